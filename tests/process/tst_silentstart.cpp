#include "ClosedAddress.h"
#include "SilentServer.h"
#include "TestConfig.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>

// The real program on a real X server (Xvfb), watched from outside through the X protocol, as a person
// sees its windows: under "p" with a statistics site that never answers, the main window comes first,
// then the start-up error over it, and closing the box ends the program with status 0.
namespace {
struct TopLevel
{
    xcb_window_t id = 0;
    QString title;
    bool dialog = false;
};

template <class Reply> using Owned = std::unique_ptr<Reply, decltype(&std::free)>;
template <class Reply> Owned<Reply> Own(Reply* reply)
{
    return Owned<Reply>(reply, &std::free);
}
} // namespace

class TestSilentStart : public QObject
{
    Q_OBJECT

    QTemporaryDir m_temp; // the single-instance lock lives here, away from a real session's
    QProcess m_xvfb;
    QByteArray m_display;
    xcb_connection_t* m_x = nullptr;
    QList<xcb_window_t> m_mapped;

    xcb_atom_t Atom(const char* name)
    {
        auto reply =
            Own(xcb_intern_atom_reply(m_x, xcb_intern_atom(m_x, 0, uint16_t(qstrlen(name)), name), nullptr));
        return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    }

    // The windows shown on the screen: with no window manager, the children of the root window.
    QList<TopLevel> Shown()
    {
        QList<TopLevel> shown;
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        auto tree = Own(xcb_query_tree_reply(m_x, xcb_query_tree(m_x, root), nullptr));
        if (!tree)
            return shown;
        const xcb_atom_t name = Atom("_NET_WM_NAME");
        const xcb_atom_t utf8 = Atom("UTF8_STRING");
        const xcb_atom_t type = Atom("_NET_WM_WINDOW_TYPE");
        const xcb_atom_t dialog = Atom("_NET_WM_WINDOW_TYPE_DIALOG");
        const xcb_window_t* children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i) {
            auto attributes = Own(
                xcb_get_window_attributes_reply(m_x, xcb_get_window_attributes(m_x, children[i]), nullptr));
            if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
                continue;
            TopLevel window{children[i], {}, false};
            auto title = Own(xcb_get_property_reply(
                m_x, xcb_get_property(m_x, 0, children[i], name, utf8, 0, 1024), nullptr));
            if (title)
                window.title =
                    QString::fromUtf8(static_cast<const char*>(xcb_get_property_value(title.get())),
                                      xcb_get_property_value_length(title.get()));
            auto types = Own(xcb_get_property_reply(
                m_x, xcb_get_property(m_x, 0, children[i], type, XCB_ATOM_ATOM, 0, 32), nullptr));
            if (types) {
                const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(types.get()));
                for (int a = 0; a < xcb_get_property_value_length(types.get()) / 4; ++a)
                    window.dialog = window.dialog || atoms[a] == dialog;
            }
            if (window.title.contains(QStringLiteral("Sprawdź wyniki lotto")))
                shown.append(window);
        }
        return shown;
    }

    // The top-level windows in the order the X server mapped them, since the test began to watch.
    QList<xcb_window_t> Mapped()
    {
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_x)) {
            if ((event->response_type & 0x7F) == XCB_MAP_NOTIFY)
                m_mapped.append(reinterpret_cast<xcb_map_notify_event_t*>(event)->window);
            std::free(event);
        }
        return m_mapped;
    }

    bool Has(const QList<TopLevel>& windows, bool dialog)
    {
        return std::any_of(windows.begin(), windows.end(),
                           [dialog](const TopLevel& w) { return w.dialog == dialog; });
    }

    // What the close button of a window frame does: the window manager's request to close.
    void AskToClose(xcb_window_t window)
    {
        xcb_client_message_event_t event{};
        event.response_type = XCB_CLIENT_MESSAGE;
        event.format = 32;
        event.window = window;
        event.type = Atom("WM_PROTOCOLS");
        event.data.data32[0] = Atom("WM_DELETE_WINDOW");
        event.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(m_x, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&event));
        xcb_flush(m_x);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_temp.isValid());
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {"-displayfd", "1", "-screen", "0", "1024x768x24", "-nolisten", "tcp"});
        QVERIFY2(m_xvfb.waitForStarted(10000), "Xvfb is missing: scripts/setup.sh installs it");
        QTRY_VERIFY_WITH_TIMEOUT((m_display += m_xvfb.readAllStandardOutput()).endsWith('\n'), 15000);
        m_display = ':' + m_display.trimmed();
        m_x = xcb_connect(m_display.constData(), nullptr);
        QVERIFY(m_x && !xcb_connection_has_error(m_x));
        // Every window mapped on the screen is reported, in the server's order.
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_x)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_x, root, XCB_CW_EVENT_MASK, &mask);
        xcb_flush(m_x);
    }
    void cleanupTestCase()
    {
        if (m_x)
            xcb_disconnect(m_x);
        m_xvfb.terminate();
        m_xvfb.waitForFinished(10000);
    }

    void windowFirstThenStartUpError()
    {
        SilentServer site;
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(m_display));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("TMPDIR"), m_temp.path());
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_SITE_URL"), QString::fromLatin1(site.url()));
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_OPERATOR_URL"), QString::fromLatin1(ClosedAddress()));
        // Short, for a test: which window came first is read off the order they were mapped in, so the
        // wait need not outlast a busy machine's slowest look at the screen.
        env.insert(QStringLiteral("SPRAWDZ_WYNIKI_TIMEOUT_MS"), QStringLiteral("4000"));
        // libxkbcommon-x11, which the X platform loads, hands strndup a length past its buffer end; the
        // sanitizer build would stop there, long before any code of ours runs.
        env.insert(QStringLiteral("ASAN_OPTIONS"),
                   env.value(QStringLiteral("ASAN_OPTIONS")) + QStringLiteral(":intercept_strndup=0"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::ForwardedChannels);
        program.start(QStringLiteral(SW_PROGRAM_PATH), {QStringLiteral("p")});
        QVERIFY2(program.waitForStarted(10000), qPrintable(program.errorString()));

        // The main window, and the site asked once.
        QTRY_VERIFY_WITH_TIMEOUT(Has(Shown(), false), 20000);
        QTRY_COMPARE_WITH_TIMEOUT(site.connections(), 1, 20000);

        // Then the start-up error over it, mapped after the main window: the window did not wait for
        // the site.
        QTRY_VERIFY_WITH_TIMEOUT(Has(Shown(), true), 30000);
        const QList<TopLevel> shown = Shown();
        QVERIFY(Has(shown, false));
        QCOMPARE(program.state(), QProcess::Running);
        const QList<xcb_window_t> mapped = Mapped();
        qsizetype window = -1;
        qsizetype box = -1;
        for (const TopLevel& w : shown)
            (w.dialog ? box : window) = mapped.indexOf(w.id);
        QVERIFY2(window >= 0 && box >= 0, "a window shown was never reported mapped");
        QVERIFY2(window < box, "the start-up error came before the main window");

        for (const TopLevel& window : shown)
            if (window.dialog)
                AskToClose(window.id);
        QVERIFY2(program.waitForFinished(20000), "the program kept running after the start-up error");
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.exitCode(), 0);
        QCOMPARE(site.connections(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSilentStart)
#include "tst_silentstart.moc"
