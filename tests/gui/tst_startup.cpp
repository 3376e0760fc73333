// The program as it starts: the command line, the help box, the state of the main window before any
// check, where every component sits, and the questions asked on closing.
#include "GuiFixture.h"
#include "StandinFixture.h"

#include "core/base/Errors.h"
#include "gui/widgets/GuiUtils.h"

#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

// Every slot builds its own fixture, so rows share no window state; the StandinFixture member
// lasts for the whole run.
class StartupTest : public QObject
{
    Q_OBJECT
private slots:
    void commandLine_data();
    void commandLine();
    void stateAfterStart();
    void layout_data();
    void layout();
    void closeQuestion_data();
    void closeQuestion();
    void fetchFailureText();
    void centredOnTheScreen();
    void polishQtTexts();

private:
    StandinFixture m_standin; // "p" and "p2" read the jackpots off the site while the window is built
};

void StartupTest::commandLine_data()
{
    // Only the first argument is read, matched exactly: "P" and " p" are no options, "p" then
    // "help" acts as p alone and "help" then "p" shows help alone. "p" sets both flags, "p2" only
    // UseStatisticsSite.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("noOperator");
    QTest::addColumn<bool>("useSite");
    QTest::addColumn<bool>("helpShown");
    QTest::newRow("none") << QStringList{} << false << false << false;
    QTest::newRow("p") << QStringList{"p"} << true << true << false;
    QTest::newRow("p2") << QStringList{"p2"} << false << true << false;
    QTest::newRow("help") << QStringList{"help"} << false << false << true;
    QTest::newRow("capital P is no option") << QStringList{"P"} << false << false << false;
    QTest::newRow("leading space is no option") << QStringList{" p"} << false << false << false;
    QTest::newRow("second argument ignored") << QStringList{"p", "help"} << true << true << false;
    QTest::newRow("help first, p second") << QStringList{"help", "p"} << false << false << true;
}

void StartupTest::commandLine()
{
    QFETCH(QStringList, arguments);
    QFETCH(bool, noOperator);
    QFETCH(bool, useSite);
    QFETCH(bool, helpShown);
    GuiFixture app(arguments);
    QCOMPARE(Form1->NoOperatorService, noOperator);
    QCOMPARE(Form1->UseStatisticsSite, useSite);
    // The help box is found by caption among all boxes the test platform recorded, so other boxes
    // shown at start-up cannot hide it.
    const auto help =
        std::find_if(app.platform.boxes.cbegin(), app.platform.boxes.cend(),
                     [](const TestPlatform::Box& b) { return b.caption == "Informacje o parametrach"; });
    QCOMPARE(help != app.platform.boxes.cend(), helpShown);
    if (helpShown) {
        QCOMPARE(help->text, QString::fromUtf8(
                                 "Informacje o parametrach z którymi program może zostać uruchomiony....\n\n"
                                 "Bez parametru - wczytuje wszystko ze strony lotto.\n\n"
                                 "p - nie wczytuje ze strony lotto.\n\n"
                                 "p2 - nie wczytuje ze strony lotto, ale samą tabelkę z wygranymi do "
                                 "Multi wczyta ze strony lotto.\n\n"
                                 "help - wyświetla to okno pomocy."));
        // Information icon with a single OK button.
        QCOMPARE(help->flags, unsigned(MB_ICONINFORMATION | MB_OK));
        // The box comes while the window is being built, before anything else asks the user.
        QCOMPARE(help - app.platform.boxes.cbegin(), 0);
    }
}

void StartupTest::stateAfterStart()
{
    GuiFixture app;
    QCOMPARE(GuiFixture::find<QLabel>(Form1, "Label1")->text(), QString::fromUtf8("Wczytanych zestawów: 0"));
    // isVisibleTo is relative to Form1, so the check holds whether or not Form1 itself has been
    // shown.
    QVERIFY(!GuiFixture::find<QLabel>(Form1, "Label2")->isVisibleTo(Form1));
    QVERIFY(GuiFixture::find<QLabel>(Form1, "Label3")->text().isEmpty());
    // Balls img0 to img19: each must exist and carry no picture yet.
    for (int i = 0; i < 20; ++i) {
        auto* ball = GuiFixture::find<QLabel>(Form1, QStringLiteral("img%1").arg(i).toLatin1().constData());
        QVERIFY2(ball, qPrintable(QStringLiteral("img%1").arg(i)));
        QVERIFY(ball->pixmap().isNull());
    }
    QCOMPARE(Form1->palette().color(QPalette::Window), QColor(195, 215, 235));
    QCOMPARE(Form1->windowTitle(), QString::fromUtf8("Sprawdź wyniki lotto"));
    QCOMPARE(GuiFixture::find<QComboBox>(Form1, "ComboBox1")->count(), 11);
    QCOMPARE(GuiFixture::find<QComboBox>(Form1, "ComboBox2")->count(), 5);
    QVERIFY(Form1->FirstMultiCheck);
    QCOMPARE(app.platform.beeps, 0);
}

void StartupTest::layout_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    // Each row gives form, widget name and geometry in the parent's coordinates; rows are named
    // "Form.Widget", e.g. "Form1.ListBox2".
    const struct
    {
        const char* form;
        const char* name;
        int x, y, w, h;
    } rows[] = {
        {"Form1", "ListBox2", 8, 8, 394, 489},     {"Form1", "ListBox1", 408, 8, 394, 489},
        {"Form1", "ComboBox2", 8, 508, 225, 24},   {"Form1", "Button11", 239, 508, 100, 25},
        {"Form1", "ComboBox1", 408, 508, 225, 24}, {"Form1", "Button10", 639, 508, 100, 25},
        {"Form1", "Edit1", 8, 545, 394, 21},       {"Form1", "Button9", 408, 544, 25, 25},
        {"Form1", "Button12", 439, 544, 25, 25},   {"Form1", "Label3", 470, 548, 37, 13},
        {"Form1", "Bevel1", 8, 578, 792, 2},       {"Form1", "Button1", 8, 592, 100, 25},
        {"Form1", "Button2", 114, 592, 100, 25},   {"Form1", "Button3", 220, 592, 100, 25},
        {"Form1", "Button4", 326, 592, 100, 25},   {"Form1", "Button5", 432, 592, 100, 25},
        {"Form1", "Button6", 538, 592, 100, 25},   {"Form1", "Button7", 644, 592, 100, 25},
        {"Form1", "Button8", 750, 592, 50, 25},    {"Form1", "Image1", 696, 640, 40, 40},
        {"Form1", "Image2", 752, 640, 40, 40},     {"Form1", "Label2", 261, 683, 59, 13},
        {"Form5", "ListBox1", 13, 14, 353, 458},   {"Form5", "Label1", 13, 478, 150, 13},
        {"Form5", "Bevel1", 13, 511, 354, 2},      {"Form5", "Button1", 13, 519, 125, 25},
        {"Form5", "Button3", 144, 519, 75, 25},    {"Form5", "Button2", 292, 519, 75, 25},
        {"Form6", "Memo1", 8, 8, 361, 321},        {"Form6", "Button1", 8, 337, 125, 25},
        {"Form6", "LinkLabel1", 8, 338, 92, 23},   {"Form6", "Button2", 349, 339, 20, 25},
        {"Form7", "StringGrid1", 8, 8, 897, 531},  {"Form7", "Button1", 8, 548, 100, 25},
        {"Form7", "StringGrid2", 8, 8, 897, 531},
    };
    for (const auto& r : rows)
        QTest::addRow("%s.%s", r.form, r.name)
            << QString::fromLatin1(r.form) << QString::fromLatin1(r.name) << QRect(r.x, r.y, r.w, r.h);
}

void StartupTest::layout()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    GuiFixture app;
    // Only these four forms are searched; a form name outside them fails QVERIFY(owner).
    QWidget* forms[] = {Form1, Form5, Form6, Form7};
    QWidget* owner = nullptr;
    for (QWidget* f : forms)
        if (f->objectName() == form)
            owner = f;
    QVERIFY(owner);
    // findChild searches recursively, so the widget may sit inside another child; its geometry is
    // then relative to that direct parent, not to the form.
    auto* widget = owner->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(widget->geometry(), geometry);
}

void StartupTest::closeQuestion_data()
{
    // IDNO keeps the window and makes close() return false; IDYES closes it.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("closes");
    QTest::newRow("No keeps the window") << int(IDNO) << false;
    QTest::newRow("Yes closes it") << int(IDYES) << true;
}

void StartupTest::closeQuestion()
{
    QFETCH(int, answer);
    QFETCH(bool, closes);
    GuiFixture app;
    Form1->show();
    // The queued answer is what the test platform returns for the next box, here the closing
    // question.
    app.platform.nextAnswers = {answer};
    QCOMPARE(Form1->close(), closes);
    QCOMPARE(Form1->isVisible(), !closes);
    // Exactly one box, the question, whichever answer is given.
    QCOMPARE(app.platform.boxes.size(), 1);
    QCOMPARE(app.platform.boxes[0].caption, QString::fromUtf8("Potwierdź zamknięcie programu"));
    QCOMPARE(app.platform.boxes[0].text, QString::fromUtf8("Na pewno chcesz zamknąć program ?"));
    QCOMPARE(app.platform.boxes[0].flags, unsigned(MB_YESNO | MB_ICONINFORMATION));
}

void StartupTest::fetchFailureText()
{
    GuiFixture app;
    Form1->ShowFetchFailure();
    QCOMPARE(app.platform.boxes.size(), 1);
    QCOMPARE(app.platform.boxes[0].caption, QString::fromUtf8("Coś poszło nie tak !"));
    const QString text = app.platform.boxes[0].text;
    QVERIFY(text.startsWith(QString::fromUtf8("Wczytywane wyniki online, mogą obecnie nie być dostępne.")));
    // One backslash must stand between the two words; "\\\\" in the source is two backslashes,
    // which must not appear.
    QVERIFY(text.contains(QStringLiteral(" Dodatkowe\\Dodatkowa liczby ")));
    QVERIFY(!text.contains(QStringLiteral("\\\\")));
    QVERIFY(text.endsWith(QString::fromUtf8("oddzielone przecinkiem.")));
}

void StartupTest::centredOnTheScreen()
{
    TestPlatform platform;
    platform.screen = QSize(1920, 1080);
    Platform::setInstance(&platform);
    QWidget form;
    form.setFixedSize(810, 723);
    // With a 1920 x 1080 screen and 810 x 723 client: 960 - 405 = 555 and 540 - 361 = 179, since
    // 723 / 2 gives 361.
    CenterOnScreen(&form);
    // Halves by integer division, from the client size.
    QCOMPARE(form.pos(), QPoint(960 - 405, 540 - 361));
    // Reset so no later code reaches this stack-local platform after it is destroyed.
    Platform::setInstance(nullptr);
}

// Qt's own texts that a user meets are Polish from the start, whatever the machine's locale: the
// draw field's context menu, the open-file dialog and the text of a failed request.
void StartupTest::polishQtTexts()
{
    GuiFixture app;
    // createStandardContextMenu hands the menu to the caller, so unique_ptr deletes it.
    std::unique_ptr<QMenu> menu(Form1->Edit1->createStandardContextMenu());
    QStringList items;
    for (const QAction* a : menu->actions())
        items.append(a->text());
    QVERIFY2(items.contains(QStringLiteral("&Wklej\tCtrl+V")), qPrintable(items.join(u'|')));
    QVERIFY2(items.contains(QStringLiteral("&Cofnij\tCtrl+Z")), qPrintable(items.join(u'|')));

    QFileDialog dialog(Form1, QStringLiteral("Otwórz plik z zestawami ...."));
    // Qt's own dialog is forced so its buttons and labels are widgets that findChildren can reach.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    QStringList buttons;
    for (const QPushButton* b : dialog.findChildren<QPushButton*>())
        buttons.append(b->text());
    QVERIFY2(buttons.contains(QStringLiteral("Anuluj")), qPrintable(buttons.join(u'|')));
    QVERIFY2(buttons.contains(QStringLiteral("&Otwórz")), qPrintable(buttons.join(u'|')));
    // "lookInLabel" is the object name of that label inside Qt's non-native file dialog.
    auto* lookIn = dialog.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(lookIn);
    QCOMPARE(lookIn->text(), QStringLiteral("Szukaj w:"));

    const QString refused = QString::fromLatin1(ClosedAddress()) + QStringLiteral("/wyniki/?type=el");
    QString message;
    // Get on a refused address must throw NetworkError; if it returned instead, message stays
    // empty and the comparison fails.
    try {
        Form1->NetHTTPClient1->Get(refused);
    } catch (const NetworkError& e) {
        message = e.message();
    }
    // The message names the full URL, then the connection error in Polish.
    QCOMPARE(message, QStringLiteral("Nie udało się pobrać %1: Połączenie odrzucone").arg(refused));
}

QTEST_MAIN(StartupTest)
#include "tst_startup.moc"
