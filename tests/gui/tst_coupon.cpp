/*
 * Drives the bet coupon window TCoupon and the main window's bets menu that opens it, using
 * simulated mouse and key input and comparing the exact bytes of bet files on disk. Some tests
 * build a TCoupon directly over a BetsFileEdit, with a TestPlatform installed as the Platform
 * instance and removed at the end. Others build a GuiFixture, run Form1->CheckBets and open the
 * coupon modally from a BetsMenu action. Because a modal coupon blocks the caller, WithCoupon
 * queues a zero-time timer that finds the active modal TCoupon, runs the test's steps inside it,
 * and rejects it if it is still open. Message box answers, button choices, chosen files and the
 * clipboard come from values queued on the platform, and the boxes shown are recorded there.
 */
#include "FileBytes.h"
#include "GuiFixture.h"
#include "core/base/GameRules.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/windows/TCoupon.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProcess>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <unistd.h>

namespace {
// Collects every row text of the list in order, so one QCOMPARE can compare a whole list.
QStringList Rows(OwnerDrawList* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->itemText(i));
    return rows;
}

// Sends each character as a Latin-1 key click, so only ASCII digits and punctuation reach the
// widget as typed.
void TypeNumber(QWidget* target, const QString& digits)
{
    for (const QChar c : digits)
        QTest::keyClick(target, c.toLatin1());
}

// Runs `inCoupon` on the coupon that `open` shows modally, once it is up; false when none came.
bool WithCoupon(const std::function<void()>& open, const std::function<void(TCoupon*)>& inCoupon)
{
    bool seen = false;
    // A timer of this frame: when no coupon opens, it dies here unfired instead of firing later
    // into a frame that has returned.
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, qApp, [&] {
        // The timer fires inside the modal loop that open() starts, so the active modal widget is
        // the coupon. When some other widget or none is active, seen stays false and inCoupon
        // never runs.
        auto* coupon = qobject_cast<TCoupon*>(QApplication::activeModalWidget());
        if (!coupon)
            return;
        seen = true;
        inCoupon(coupon);
        // Rejects the coupon only if inCoupon left it open, so the modal loop started by open()
        // ends and open() can return.
        if (coupon->isVisible())
            coupon->reject();
    });
    // A zero interval fires on the first pass of an event loop, which is the modal loop inside
    // open().
    timer.start(0);
    open();
    return seen;
}

void ClickBet(QListWidget* list, int row)
{
    // Clicks the centre of the row's rectangle on the viewport, because a list widget takes item
    // clicks on its viewport.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->item(row)).center());
}

void Pick(TCoupon* coupon, const QList<int>& numbers)
{
    // Numbers is zero-based, so number n is Numbers[n - 1]: 7 clicks Numbers[6]. Each click
    // toggles, so picking a number already marked unmarks it.
    for (const int n : numbers)
        QTest::mouseClick(coupon->Numbers[n - 1], Qt::LeftButton);
}

// Asks a list for the bets menu as the right button does on `row`, as the Menu key does (row -1:
// the focused row) or as Shift+F10 does (row -2: the focused row).
void AskMenu(OwnerDrawList* list, int row)
{
    if (row == -2) {
        QTest::keyClick(list, Qt::Key_F10, Qt::ShiftModifier);
    } else if (row >= 0) {
        // A mouse request gives the row's centre in viewport coordinates, and the global point
        // comes from the viewport's mapping.
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    } else {
        // A keyboard request goes to the list itself at a fixed point, so the list must pick the
        // row from its focused item and not from the position.
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list, &event);
    }
    // Polls until the menu is visible and fails after 10 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(Form1->BetsMenu->isVisible(), 10000);
}

QAction* MenuItem(const char* name)
{
    // Finds an action by object name among the menu's children. A name that matches nothing gives
    // null, which the callers do not check.
    return Form1->BetsMenu->findChild<QAction*>(QLatin1String(name));
}

// A bets file of `bytes` checked for a game, as its button or "Z pliku" leaves it; the bets list.
OwnerDrawList* Checked(const QString& file, const QByteArray& bytes,
                       const QString& code = QStringLiteral("dl"))
{
    // Writes the bytes and then checks the file for the code, "dl" unless given. The caller gets
    // ListBox1 to read or to open the menu on.
    Write(file, bytes);
    Form1->CheckBets(file, code);
    return GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
}
} // namespace

class TestCoupon : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString path(const char* name) const { return m_dir.filePath(QLatin1String(name)); }

private slots:
    void lottoByMouseAndKeyboard()
    {
        TestPlatform platform;
        // Installs the recording platform before the coupon is built, and removes it again at the
        // end of the test.
        Platform::setInstance(&platform);
        const QString file = path("lotto.txt");
        Write(file, "# moje\r\n1,2,3,4,5,6\r\n");
        // The coupon edits the file's parsed contents, and NewBet starts an empty bet that is
        // appended when saved.
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        coupon.NewBet();
        coupon.show();
        QApplication::setActiveWindow(&coupon);
        QVERIFY(QTest::qWaitForWindowActive(&coupon, 10000));
        QCOMPARE(coupon.Instruction->text(), QStringLiteral("Wybierz 6 liczb z 49"));

        // Numbers[2] is the number 3.
        QTest::mouseClick(coupon.Numbers[2], Qt::LeftButton);
        // Arrows walk the grid, Space toggles the focused number.
        coupon.Numbers[2]->setFocus();
        // Down moves from 3 to 13 (Numbers[12]), and Left then moves to 12, where Space marks it.
        QTest::keyClick(coupon.Numbers[2], Qt::Key_Down);
        QVERIFY(coupon.Numbers[12]->hasFocus());
        QTest::keyClick(coupon.Numbers[12], Qt::Key_Left);
        QVERIFY(coupon.Numbers[11]->hasFocus());
        QTest::keyClick(coupon.Numbers[11], Qt::Key_Space);
        // Typed numbers: "2","4" is 24; "7" is 7 at once (no 70 in Lotto); "3","6" is 36.
        TypeNumber(coupon.Numbers[11], QStringLiteral("24736"));
        // The chosen numbers come back sorted, whatever order they were marked in.
        QCOMPARE(coupon.ChosenNumbers(), (QList<int>{3, 7, 12, 24, 36}));
        QCOMPARE(coupon.Counter->text(), QStringLiteral("Wybrano 5 z 6"));
        // With 5 of 6 numbers, saving is refused, and the same reason is also set as the save
        // button's accessible description.
        QVERIFY(!coupon.SaveButton->isEnabled());
        QCOMPARE(coupon.Reason->text(), QStringLiteral("5 liczb, a zakład Lotto ma 6"));
        QCOMPARE(coupon.SaveButton->accessibleDescription(), coupon.Reason->text());

        // "4" could begin 40–49: it waits for the pause.
        TypeNumber(coupon.Numbers[11], QStringLiteral("4"));
        QCOMPARE(coupon.ChosenNumbers().size(), 5);
        // Once the typing time runs out, the pending 4 is marked as a number of its own.
        QTRY_COMPARE_WITH_TIMEOUT(coupon.ChosenNumbers().size(), 6, 10000);
        QVERIFY(coupon.ChosenNumbers().contains(4));
        QCOMPARE(coupon.Counter->text(), QStringLiteral("Wybrano 6 z 6"));
        QVERIFY(coupon.SaveButton->isEnabled());
        QCOMPARE(coupon.Reason->text(), QString());

        // A full coupon takes no seventh number.
        QTest::mouseClick(coupon.Numbers[48], Qt::LeftButton);
        QVERIFY(!coupon.Numbers[48]->isChecked());
        // The refused seventh number is reported by one beep.
        QCOMPARE(platform.beeps, 1);

        QTest::keyClicks(coupon.NoteEdit, QStringLiteral("dom ;"));
        // insert() puts in a character that a Latin-1 key click cannot send.
        coupon.NoteEdit->insert(QStringLiteral("ż"));
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(coupon.result(), int(QDialog::Accepted));
        QVERIFY(coupon.Saved());
        // The new bet is appended after the existing lines with the file's CRLF ending, numbers
        // sorted, and the note written after " ;" exactly as typed, including its own ";".
        QCOMPARE(Bytes(file), QByteArray("# moje\r\n1,2,3,4,5,6\r\n3,4,7,12,24,36 ;dom ;\xC5\xBC\r\n"));
        Platform::setInstance(nullptr);
    }

    // Keys typed on the grid, one a character: "⌫" Backspace, "⏎" Enter, "⇥" Tab, "⎘" Ctrl+V, "…"
    // a pause (the typing time runs out); any other character is typed as it is.
    void typing_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("clipboard");
        QTest::addColumn<QList<int>>("mains");
        QTest::addColumn<QList<int>>("extras");
        QTest::addColumn<QString>("line"); // TypingLine at the end
        QTest::addColumn<int>("beeps");
        // clang-format off
        QTest::newRow("lotto commas, no pause") << "dl" << "3,9,17,24,36,44" << "" << QList<int>{3, 9, 17, 24, 36, 44} << QList<int>{} << "" << 0;
        QTest::newRow("lotto spaces") << "dl" << "3 9 17 24 36 44" << "" << QList<int>{3, 9, 17, 24, 36, 44} << QList<int>{} << "" << 0;
        // A semicolon separates numbers like a comma does, and Enter ends the pending 1 so that 17
        // starts a new number.
        QTest::newRow("semicolon, Enter") << "dl" << "3;1⏎17" << "" << QList<int>{1, 3, 17} << QList<int>{} << "" << 0;
        QTest::newRow("lotto 5 at once") << "dl" << "5" << "" << QList<int>{5} << QList<int>{} << "" << 0;
        QTest::newRow("lotto 49") << "dl" << "49" << "" << QList<int>{49} << QList<int>{} << "" << 0;
        // 1 could start 10 to 19, so nothing is marked yet and the typing line shows the pending
        // digit.
        QTest::newRow("lotto 1 waits") << "dl" << "1" << "" << QList<int>{} << QList<int>{} << "Wpisujesz: 1…" << 0;
        QTest::newRow("pause ends it") << "dl" << "4…" << "" << QList<int>{4} << QList<int>{} << "" << 0;
        // 2 waits (20 to 29), 4 completes 24, 7 is marked at once because 70 and above are out of
        // range, 3 waits, and 6 completes 36.
        QTest::newRow("digits run on") << "dl" << "24736" << "" << QList<int>{7, 24, 36} << QList<int>{} << "" << 0;
        // Multi runs to 80, so 8 must wait for a possible 80.
        QTest::newRow("multi 8 waits") << "ml" << "8" << "" << QList<int>{} << QList<int>{} << "Wpisujesz: 8…" << 0;
        QTest::newRow("multi 80") << "ml" << "80" << "" << QList<int>{80} << QList<int>{} << "" << 0;
        // 81 is past the highest number, so 8 is marked at once and 1 starts a new pending number.
        QTest::newRow("multi 81 is 8, then 1") << "ml" << "81" << "" << QList<int>{8} << QList<int>{} << "Wpisujesz: 1…" << 0;
        QTest::newRow("multi 9 at once") << "ml" << "9" << "" << QList<int>{9} << QList<int>{} << "" << 0;
        QTest::newRow("multi commas") << "ml" << "5,18,33,42,60" << "" << QList<int>{5, 18, 33, 42, 60} << QList<int>{} << "" << 0;
        // Space ends the pending 1 and marks it, and 2 is then left pending.
        QTest::newRow("space ends pending") << "dl" << "1 2" << "" << QList<int>{1} << QList<int>{} << "Wpisujesz: 2…" << 0;
        // "5" is marked at once. With nothing pending, the Space then toggles the focused number,
        // and no number is left marked.
        QTest::newRow("space toggles, none pending") << "dl" << "5, " << "" << QList<int>{} << QList<int>{} << "" << 0;
        QTest::newRow("space after a pause") << "ml" << "1… 2…" << "" << QList<int>{1, 2} << QList<int>{} << "" << 0;
        // Backspace drops the pending 4 before it is marked, so only 7 is chosen.
        QTest::newRow("backspace") << "dl" << "4⌫7" << "" << QList<int>{7} << QList<int>{} << "" << 0;
        // The first Backspace drops the pending 1 and the second has nothing to drop. 6 is then
        // pending (60 exists) until the comma completes it.
        QTest::newRow("backspace one of two") << "ml" << "1⌫⌫6," << "" << QList<int>{6} << QList<int>{} << "" << 0;
        // Typing a number already marked leaves it marked, beeps once and says why on the typing
        // line.
        QTest::newRow("marked stays marked") << "dl" << "17,17" << "" << QList<int>{17} << QList<int>{} << "Liczba 17 jest już zaznaczona" << 1;
        // Zero is never marked and beeps.
        QTest::newRow("zero is no number") << "dl" << "0," << "" << QList<int>{} << QList<int>{} << "" << 1;
        QTest::newRow("leading zero") << "dl" << "07" << "" << QList<int>{7} << QList<int>{} << "" << 0;
        // Tab leaves the main grid, so "3,9" after it goes to the extra-number grid.
        QTest::newRow("tab ends, extras typed") << "ej" << "7,15,23,38,4⇥3,9" << "" << QList<int>{4, 7, 15, 23, 38} << QList<int>{3, 9} << "" << 0;
        // The pasted bet replaces the 1 and 2 typed before it, and the extra spaces and newline
        // are ignored.
        QTest::newRow("paste spaces") << "dl" << "1,2⎘" << " 3 9 17  24 36 44\n" << QList<int>{3, 9, 17, 24, 36, 44} << QList<int>{} << "" << 0;
        // The note after " ;" in the clipboard is not picked up as numbers.
        QTest::newRow("paste with extras") << "ej" << "⎘" << "7,15,23,38,44,3,9 ;dom 12" << QList<int>{7, 15, 23, 38, 44} << QList<int>{3, 9} << "" << 0;
        // Six Euro numbers with no extras are taken as six main numbers.
        QTest::newRow("paste Euro system") << "ej" << "⎘" << "1,2,3,4,5,6" << QList<int>{1, 2, 3, 4, 5, 6} << QList<int>{} << "" << 0;
        // 70 is out of range, so the paste is refused whole, the 5 typed before stays, and one
        // beep sounds.
        QTest::newRow("paste no bet") << "dl" << "5⎘" << "3,9,70" << QList<int>{5} << QList<int>{} << "W schowku nie ma zakładu Lotto" << 1;
        // clang-format on
    }

    void typing()
    {
        QFETCH(QString, code);
        QFETCH(QString, keys);
        QFETCH(QString, clipboard);
        QFETCH(QList<int>, mains);
        QFETCH(QList<int>, extras);
        QFETCH(QString, line);
        QFETCH(int, beeps);
        TestPlatform platform;
        platform.clipboard = clipboard;
        Platform::setInstance(&platform);
        // FromBytes with empty bytes gives the coupon an empty bets file without reading the disk.
        TCoupon coupon(*FindGame(code), BetsFileEdit::FromBytes(path("t.txt"), {}, false));
        coupon.NewBet();
        coupon.show();
        QApplication::setActiveWindow(&coupon);
        QVERIFY(QTest::qWaitForWindowActive(&coupon));
        for (const QChar c : keys) {
            // Keys go to whichever widget has focus now, because Tab moves focus between the grids
            // during a row.
            QWidget* focused = QApplication::focusWidget();
            QVERIFY(focused);
            if (c == u'…')
                QTRY_VERIFY_WITH_TIMEOUT(!coupon.TypingLine->text().startsWith(u"Wpisujesz"), 10000);
            else if (c == u'⌫')
                QTest::keyClick(focused, Qt::Key_Backspace);
            else if (c == u'⏎')
                QTest::keyClick(focused, Qt::Key_Return);
            else if (c == u'⇥')
                QTest::keyClick(focused, Qt::Key_Tab);
            else if (c == u'⎘')
                QTest::keyClick(focused, Qt::Key_V, Qt::ControlModifier);
            else
                QTest::keyClick(focused, c.toLatin1());
        }
        QCOMPARE(coupon.ChosenNumbers(), mains);
        QCOMPARE(coupon.ChosenExtras(), extras);
        QCOMPARE(coupon.TypingLine->text(), line);
        QCOMPARE(platform.beeps, beeps);
        // The typing line's accessible name follows its text, so assistive tools read the same
        // message.
        QAccessibleInterface* said = QAccessible::queryAccessibleInterface(coupon.TypingLine);
        QCOMPARE(said->text(QAccessible::Name), line);
        QVERIFY(coupon.isVisible());
        Platform::setInstance(nullptr);
    }

    // Each grid is one Tab stop: Tab leaves the grid from any number, and comes back to the number
    // left.
    void tabChain()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        TCoupon coupon(*FindGame(u"ej"), BetsFileEdit::FromBytes(path("tab.txt"), {}, false));
        coupon.NewBet();
        coupon.show();
        QApplication::setActiveWindow(&coupon);
        QVERIFY(QTest::qWaitForWindowActive(&coupon));
        // A whole bet, so that "Zapisz" takes the focus too.
        platform.clipboard = QStringLiteral("7,15,23,38,44,3,9");
        // The paste fills all five main and two extra numbers, which enables Save so that it takes
        // part in the Tab chain.
        QTest::keyClick(coupon.Numbers[0], Qt::Key_V, Qt::ControlModifier);
        QVERIFY(coupon.SaveButton->isEnabled());
        // Right and then Down move focus from 1 through 2 to 12, which becomes the number the grid
        // remembers.
        QTest::keyClick(coupon.Numbers[0], Qt::Key_Right);
        QTest::keyClick(coupon.Numbers[1], Qt::Key_Down);
        QVERIFY(coupon.Numbers[11]->hasFocus());
        // The expected Tab stops after the main grid. The last entry shows that Tab comes back
        // into the main grid on the remembered number.
        const QList<QWidget*> chain{coupon.Extras[0],  coupon.SizeBox,      coupon.RandomButton,
                                    coupon.NoteEdit,   coupon.SinceEdit,    coupon.UntilEdit,
                                    coupon.SaveButton, coupon.CancelButton, coupon.Numbers[11]};
        for (QWidget* next : chain) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QCOMPARE(QApplication::focusWidget(), next);
        }
        // Shift+Tab from the grid goes back to the last stop before it.
        QTest::keyClick(coupon.Numbers[11], Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), coupon.CancelButton);
        Platform::setInstance(nullptr);
    }

    void escapeWritesNothing()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QString file = path("escape.txt");
        Write(file, "1,2,3,4,5,6");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        // EditLine(0) loads the file's first bet and returns true when that line is a bet.
        QVERIFY(coupon.EditLine(0));
        coupon.show();
        // Unmarks 1, so the coupon holds an unsaved change when Escape is pressed.
        QTest::mouseClick(coupon.Numbers[0], Qt::LeftButton);
        QTest::keyClick(&coupon, Qt::Key_Escape);
        QCOMPARE(coupon.result(), int(QDialog::Rejected));
        QVERIFY(!coupon.Saved());
        // The file keeps its exact bytes, still without a trailing newline.
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,6"));
        Platform::setInstance(nullptr);
    }

    void randomPick_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("size");         // main numbers asked for, 0 for the game's own
        QTest::addColumn<QList<int>>("first"); // picked by hand before
        QTest::addColumn<int>("mains");
        QTest::addColumn<int>("extras");
        QTest::addColumn<bool>("sizes"); // the bet size is offered: the game has more than one
        // The hand-picked 7 and 49 must survive the random fill up to 6 numbers.
        QTest::newRow("lotto") << "dl" << 0 << QList<int>{7, 49} << 6 << 0 << true;
        QTest::newRow("lotto system 8") << "dl" << 8 << QList<int>{} << 8 << 0 << true;
        QTest::newRow("mini") << "el" << 0 << QList<int>{42} << 5 << 0 << true;
        // Pensja has a single bet size, so the size box stays hidden.
        QTest::newRow("pensja") << "ep" << 0 << QList<int>{} << 5 << 1 << false;
        QTest::newRow("euro") << "ej" << 0 << QList<int>{50} << 5 << 2 << true;
        QTest::newRow("multi 4") << "ml" << 4 << QList<int>{80} << 4 << 0 << true;
        QTest::newRow("multi 10") << "ml" << 0 << QList<int>{} << 10 << 0 << true;
    }

    void randomPick()
    {
        QFETCH(QString, code);
        QFETCH(int, size);
        QFETCH(QList<int>, first);
        QFETCH(int, mains);
        QFETCH(int, extras);
        QFETCH(bool, sizes);
        TestPlatform platform;
        Platform::setInstance(&platform);
        const GameInfo& game = *FindGame(code);
        const QString file = path("random.txt");
        Write(file, "");
        TCoupon coupon(game, BetsFileEdit::Read(file));
        // A fixed seed makes the random fill the same on every run.
        QRandomGenerator seeded(7);
        coupon.setRandom(&seeded);
        coupon.show();
        // The size box is shown only for games with more than one bet size.
        QCOMPARE(coupon.SizeBox->isVisible(), sizes);
        if (size > 0)
            coupon.SizeBox->setCurrentIndex(coupon.SizeBox->findData(size));
        Pick(&coupon, first);
        QTest::mouseClick(coupon.RandomButton, Qt::LeftButton);

        const QList<int> chosen = coupon.ChosenNumbers();
        QCOMPARE(chosen.size(), mains);
        for (const int n : first)
            QVERIFY(chosen.contains(n));
        // Every random number lies between 1 and the game's highest number.
        QVERIFY(std::all_of(chosen.begin(), chosen.end(),
                            [&](int n) { return n >= 1 && n <= game.rules.highest; }));
        QCOMPARE(coupon.ChosenExtras().size(), extras);
        QVERIFY(coupon.SaveButton->isEnabled());
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        // The line written is one bet the check reads back as picked.
        BetsFileEdit written = BetsFileEdit::Read(file);
        QCOMPARE(written.lineCount(), 1);
        CouponBet bet;
        // The saved line must parse back into the same main and extra numbers the coupon showed.
        QVERIFY(ParseCouponBet(game, written.lineText(0), bet));
        QCOMPARE(QList<int>(bet.mains.begin(), bet.mains.end()), chosen);
        QCOMPARE(QList<int>(bet.extras.begin(), bet.extras.end()), coupon.ChosenExtras());
        QList<int> all = chosen;
        all.append(coupon.ChosenExtras());
        // BetProblem returns an empty text for a valid bet.
        QCOMPARE(BetProblem(game, all), QString());
        Platform::setInstance(nullptr);
    }

    void invalidPickTellsWhy_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("mains");
        QTest::addColumn<QList<int>>("extras");
        QTest::addColumn<QString>("reason");
        // A complete main pick without its extra number still disables saving.
        QTest::newRow("pensja without extra")
            << "ep" << QList<int>{5, 13, 22, 28, 34} << QList<int>{} << "Brak liczby dodatkowej (1–4)";
        QTest::newRow("euro one Euro")
            << "ej" << QList<int>{7, 15, 23, 38, 44} << QList<int>{3} << "Brak drugiej liczby Euro (1–12)";
        QTest::newRow("euro with Euro but 4")
            << "ej" << QList<int>{7, 15, 23, 38} << QList<int>{3, 9}
            << "4 liczby, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12)";
        // Multi takes 1 to 10 numbers, so an empty pick is named by that range.
        QTest::newRow("multi none") << "ml" << QList<int>{} << QList<int>{}
                                    << "0 liczb, a zakład Multi Multi ma od 1 do 10";
    }

    void invalidPickTellsWhy()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, mains);
        QFETCH(QList<int>, extras);
        QFETCH(QString, reason);
        TestPlatform platform;
        Platform::setInstance(&platform);
        TCoupon coupon(*FindGame(code), BetsFileEdit::FromBytes(path("x.txt"), {}, false));
        // Buttons are checked without clicks. Save state and reason still follow, so they depend
        // on the buttons' checked state.
        for (const int n : mains)
            coupon.Numbers[n - 1]->setChecked(true);
        for (const int n : extras)
            coupon.Extras[n - 1]->setChecked(true);
        QVERIFY(!coupon.SaveButton->isEnabled());
        QCOMPARE(coupon.Reason->text(), reason);
        QCOMPARE(coupon.SaveButton->accessibleDescription(), coupon.Reason->text());
        Platform::setInstance(nullptr);
    }

    // Someone else wrote the file while the coupon was open: nothing is written, the bet stays, and
    // after reading the file again the bet goes in beside the other's change.
    void changedOnDiskKeepsTheBet()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QString file = path("changed.txt");
        Write(file, "1,2,3,4,5,6\n7,8,9,10,11,12\n");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        // EditLine(1) loads the second bet, 7 to 12.
        QVERIFY(coupon.EditLine(1));
        coupon.show();
        // Unmarks 12 and marks 13.
        QTest::mouseClick(coupon.Numbers[11], Qt::LeftButton);
        QTest::mouseClick(coupon.Numbers[12], Qt::LeftButton);
        // Another writer puts a new line at the top while the coupon is open.
        Write(file, "# nowy\n1,2,3,4,5,6\n7,8,9,10,11,12\n");

        // The answer to the changed-file box is No: nothing is written, the window stays and the
        // edited numbers are kept.
        platform.nextAnswers = {IDNO};
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(Bytes(file), QByteArray("# nowy\n1,2,3,4,5,6\n7,8,9,10,11,12\n"));
        QVERIFY(coupon.isVisible());
        QCOMPARE(coupon.ChosenNumbers(), (QList<int>{7, 8, 9, 10, 11, 13}));
        QCOMPARE(platform.boxes.size(), 1);
        QVERIFY(platform.boxes[0].text.contains(file));

        platform.nextAnswers = {IDYES};
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(coupon.EditedLine(), 2);
        QCOMPARE(Bytes(file), QByteArray("# nowy\n1,2,3,4,5,6\n7,8,9,10,11,12\n"));
        // The second save writes the kept bet over its own line and leaves the other writer's line
        // in place.
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(Bytes(file), QByteArray("# nowy\n1,2,3,4,5,6\n7,8,9,10,11,13\n"));
        Platform::setInstance(nullptr);
    }

    // The same for a removal in "Zakłady w pliku…": nothing is removed, and the box says why.
    void removalRefusedWhenChangedOnDisk()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QString file = path("changed-remove.txt");
        Write(file, "1,2,3,4,5,6\n7,8,9,10,11,12\n");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        coupon.ShowFileBets();
        coupon.show();
        ClickBet(coupon.BetList, 1);
        // The file changes on disk after the bet is chosen in the list and before Remove is
        // pressed.
        Write(file, "1,2,3,4,5,6\n7,8,9,10,11,12\n# nowy\n");
        // Yes answers the removal question (the first box). The second box refuses the removal.
        platform.nextAnswers = {IDYES};
        QTest::mouseClick(coupon.RemoveButton, Qt::LeftButton);
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,6\n7,8,9,10,11,12\n# nowy\n"));
        QCOMPARE(platform.boxes.size(), 2);
        QCOMPARE(platform.boxes[1].text,
                 QStringLiteral("Plik %1 zmienił się na dysku, odkąd go wczytano, więc "
                                "nic nie usunięto. Otwórz go ponownie.")
                     .arg(file));
        QCOMPARE(coupon.BetList->count(), 2);
        QVERIFY(!coupon.Saved());
        Platform::setInstance(nullptr);
    }

    // A save the system refuses keeps the window and the bet; the old file stays as it was.
    void failedSaveKeepsTheWindow()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("lotto.txt"));
        Write(file, "1,2,3,4,5,6\n");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        coupon.show();
        Pick(&coupon, {1, 2, 3, 4, 5, 7});
        // Removing the whole temporary directory makes the save fail at the system level.
        QVERIFY(dir.remove());
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QVERIFY(coupon.isVisible());
        QVERIFY(!coupon.Saved());
        QCOMPARE(coupon.ChosenNumbers(), (QList<int>{1, 2, 3, 4, 5, 7}));
        QCOMPARE(platform.boxes.size(), 1);
        // The error box names the file that could not be written.
        QVERIFY2(platform.boxes[0].text.contains(file), qPrintable(platform.boxes[0].text));
        Platform::setInstance(nullptr);
    }

    void fileBetsList()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QString file = path("list.txt");
        // Only two of the four lines are bets: the "#" line and "nie" are not listed.
        Write(file, "# a\n1,2,3,4,5,6 ;x\nnie\n7,8,9,10,11,12\n");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        coupon.ShowFileBets();
        coupon.NewBet();
        coupon.show();
        QCOMPARE(coupon.BetList->count(), 2);
        // Two bets added in a row, the window open between them.
        Pick(&coupon, {11, 12, 13, 14, 15, 16});
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QVERIFY(coupon.isVisible());
        // After a save the coupon clears its numbers for the next bet and stays open.
        QCOMPARE(coupon.ChosenNumbers(), QList<int>());
        Pick(&coupon, {21, 22, 23, 24, 25, 26});
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(coupon.BetList->count(), 4);
        // The first bet changed, the last removed.
        coupon.BetList->setCurrentRow(0);
        QCOMPARE(coupon.ChosenNumbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(coupon.NoteEdit->text(), QStringLiteral("x"));
        // Unmarks 6 and marks 49, changing 1,2,3,4,5,6 to 1,2,3,4,5,49.
        QTest::mouseClick(coupon.Numbers[5], Qt::LeftButton);
        QTest::mouseClick(coupon.Numbers[48], Qt::LeftButton);
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        // Row 3 is the second bet added, 21 to 26. Once confirmed, it is removed from the file.
        coupon.BetList->setCurrentRow(3);
        platform.nextAnswers = {IDYES};
        QTest::mouseClick(coupon.RemoveButton, Qt::LeftButton);
        // The changed bet keeps its note in place, the non-bet line "nie" is kept, and only the
        // first added bet remains among the new ones.
        QCOMPARE(Bytes(file), QByteArray("# a\n1,2,3,4,5,49 ;x\nnie\n7,8,9,10,11,12\n11,12,13,14,15,16\n"));
        QCOMPARE(coupon.BetList->count(), 3);
        Platform::setInstance(nullptr);
    }

    void accessible()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        TCoupon coupon(*FindGame(u"ej"), BetsFileEdit::FromBytes(path("a.txt"), {}, false));
        coupon.show();
        QToolButton* twelve = coupon.Numbers[11];
        QAccessibleInterface* number = QAccessible::queryAccessibleInterface(twelve);
        QVERIFY(number);
        QCOMPARE(number->text(QAccessible::Name), QStringLiteral("12"));
        // Either role is accepted, since a checkable button may be reported as a button or as a
        // check box.
        QVERIFY(number->role() == QAccessible::Button || number->role() == QAccessible::CheckBox);
        QVERIFY(number->state().checkable);
        QVERIFY(!number->state().checked);
        QTest::mouseClick(twelve, Qt::LeftButton);
        QVERIFY(number->state().checked);
        // The accessible description reports the checked state after the name.
        QCOMPARE(number->text(QAccessible::Name) + QStringLiteral(", ") +
                     number->text(QAccessible::Description),
                 QStringLiteral("12, zaznaczona"));
        // Extras[2] is the third Euro number.
        QAccessibleInterface* euro = QAccessible::queryAccessibleInterface(coupon.Extras[2]);
        QCOMPARE(euro->text(QAccessible::Name), QStringLiteral("Euro 3"));
        QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(coupon.Counter);
        QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Wybrano 1 z 5"));
        QAccessibleInterface* save = QAccessible::queryAccessibleInterface(coupon.SaveButton);
        QVERIFY(save->state().disabled);
        // The disabled save button's accessible description gives the same reason the coupon
        // shows.
        QCOMPARE(save->text(QAccessible::Description), coupon.Reason->text());
        Platform::setInstance(nullptr);
    }

    // The bets menu of the main window's lists.
    void menuItems_data()
    {
        QTest::addColumn<bool>("checked");    // a check ran before
        QTest::addColumn<QString>("list");    // ListBox1, ListBox2
        QTest::addColumn<int>("focused");     // the row the keyboard is on, -1 none
        QTest::addColumn<int>("row");         // right button on the row; -1 the Menu key, -2 Shift+F10
        QTest::addColumn<int>("bet");         // MenuBet expected
        QTest::addColumn<QString>("enabled"); // Add Change Remove FileBets
        // With no check run, MenuBet is -1 and all four bet items are disabled.
        QTest::newRow("no check") << false << "ListBox1" << -1 << -1 << -1 << "----";
        QTest::newRow("bets row 1") << true << "ListBox1" << -1 << 1 << 1 << "ACRF";
        // With the draw 7,8,9,40,41,42, the wins list holds bets 1 and 2, so its row 1 is bet 2 in
        // the bets list.
        QTest::newRow("wins row 1") << true << "ListBox2" << 0 << 1 << 2 << "ACRF";
        // A keyboard request with no focused row allows only adding and the file's bet list.
        QTest::newRow("menu key, no row") << true << "ListBox1" << -1 << -1 << -1 << "A--F";
        QTest::newRow("menu key, row 2") << true << "ListBox1" << 2 << -1 << 2 << "ACRF";
        QTest::newRow("shift F10, no row") << true << "ListBox2" << -1 << -2 << -1 << "A--F";
        QTest::newRow("shift F10, win 1") << true << "ListBox2" << 1 << -2 << 2 << "ACRF";
    }

    void menuItems()
    {
        QFETCH(bool, checked);
        QFETCH(QString, list);
        QFETCH(int, focused);
        QFETCH(int, row);
        QFETCH(int, bet);
        QFETCH(QString, enabled);
        GuiFixture f;
        const QString file = path("menu.txt");
        Write(file, "# a\n1,2,3,4,5,6\n7,8,9,10,11,12\n7,8,9,1,2,3\n");
        // Sets the Lotto draw that the check scores the file against.
        std::copy_n(std::begin({7, 8, 9, 40, 41, 42}), 6, Form1->LottoNumbers);
        if (checked)
            Form1->CheckBets(file, QStringLiteral("dl"));
        // Picks ListBox1 or ListBox2 by object name.
        auto* box = GuiFixture::find<OwnerDrawList>(Form1, list.toLatin1().constData());
        if (focused >= 0)
            box->setItemIndex(focused);
        AskMenu(box, row);
        QCOMPARE(Form1->MenuBet, bet);
        QString shown;
        for (const char* name : {"AddBet", "ChangeBet", "RemoveBet", "FileBets"})
            shown += MenuItem(name)->isEnabled() ? QChar::fromLatin1(name[0]) : u'-';
        QCOMPARE(shown, enabled);
        auto* games = Form1->BetsMenu->findChild<QMenu*>(QStringLiteral("NewBetsFile"));
        // The new-file submenu is enabled even when no check has run.
        QVERIFY(games->isEnabled());
        // Asked for by a key, the menu starts on its first enabled item, and opens no submenu there.
        QAction* first = nullptr;
        // Finds the first enabled entry that is not a separator.
        for (QAction* action : Form1->BetsMenu->actions())
            if (!first && action->isEnabled() && !action->isSeparator())
                first = action;
        // A menu opened by a key starts on its first enabled item, and one opened by the mouse
        // starts on none.
        QCOMPARE(Form1->BetsMenu->activeAction(), row < 0 ? first : nullptr);
        QVERIFY(!games->isVisible());
        const int items = int(Form1->BetsMenu->actions().size());
        Form1->BetsMenu->hide();
        // Asked for again, the menu is made anew, not added to.
        AskMenu(box, row);
        // The same item count both times shows the menu is rebuilt rather than added to.
        QCOMPARE(int(Form1->BetsMenu->actions().size()), items);
        Form1->BetsMenu->hide();
    }

    void menuChangesAndRemoves()
    {
        GuiFixture f;
        const QString file = path("menu2.txt");
        Write(file, "# a\r\n1,2,3,4,5,6 ;x\r\n7,8,9,10,11,12\r\n");
        std::copy_n(std::begin({7, 8, 9, 40, 41, 42}), 6, Form1->LottoNumbers);
        Form1->CheckBets(file, QStringLiteral("dl"));
        OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
        // Stores the box count after the check, so only the boxes added by the removal are
        // counted.
        const int boxes = int(f.platform.boxes.size());

        AskMenu(bets, 0);
        // Unmarking 1 and marking 40 turns 1,2,3,4,5,6 into 2,3,4,5,6,40.
        QVERIFY(WithCoupon([] { MenuItem("ChangeBet")->trigger(); },
                           [](TCoupon* coupon) {
                               QCOMPARE(coupon->ChosenNumbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
                               QTest::mouseClick(coupon->Numbers[0], Qt::LeftButton);
                               QTest::mouseClick(coupon->Numbers[39], Qt::LeftButton);
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                           }));
        // The changed line keeps its note and the file's CRLF endings. The comment line stays
        // untouched.
        QCOMPARE(Bytes(file), QByteArray("# a\r\n2,3,4,5,6,40 ;x\r\n7,8,9,10,11,12\r\n"));
        QCOMPARE(Rows(bets), (QStringList{"2,3,4,5,6,40", "7,8,9,10,11,12"}));
        // Against the draw 7,8,9,40,41,42, the changed bet now hits one number, 40.
        QCOMPARE(Form1->FormatBetResult(0), QStringLiteral("1"));

        AskMenu(bets, 1);
        f.platform.nextAnswers = {IDYES};
        MenuItem("RemoveBet")->trigger();
        // One confirmation box, answered Yes, which names the bet being removed.
        QCOMPARE(f.platform.boxes.size(), boxes + 1);
        QVERIFY(f.platform.boxes.last().text.contains(u"7,8,9,10,11,12"));
        QCOMPARE(Bytes(file), QByteArray("# a\r\n2,3,4,5,6,40 ;x\r\n"));
        QCOMPARE(Rows(bets), QStringList{"2,3,4,5,6,40"});
    }

    // "Usuń zakład" asks first, in the menu and in "Zakłady w pliku…": "Nie" leaves the file and the
    // lists as they were, "Tak" takes the bet's line out.
    // clang-format off
    void removeAsksFirst_data()
    {
        QTest::addColumn<bool>("inCoupon");
        QTest::addColumn<int>("answer");
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray kept = "# a\r\n1,2,3,4,5,6 ;x\r\n7,8,9,10,11,12\r\n";
        const QByteArray removed = "# a\r\n1,2,3,4,5,6 ;x\r\n";
        QTest::newRow("menu, Nie") << false << int(IDNO) << kept;
        QTest::newRow("menu, Tak") << false << int(IDYES) << removed;
        QTest::newRow("coupon, Nie") << true << int(IDNO) << kept;
        QTest::newRow("coupon, Tak") << true << int(IDYES) << removed;
    }
    // clang-format on
    void removeAsksFirst()
    {
        QFETCH(bool, inCoupon);
        QFETCH(int, answer);
        QFETCH(QByteArray, bytes);
        GuiFixture f;
        const QString file = path("remove.txt");
        OwnerDrawList* bets = Checked(file, "# a\r\n1,2,3,4,5,6 ;x\r\n7,8,9,10,11,12\r\n");
        // Drops any boxes from the check, so the remove lambda counts only the confirmation.
        f.platform.boxes.clear();
        // Queues this row's answer before the click, because the confirmation box is shown during
        // the click.
        const auto remove = [&](const std::function<void()>& click) {
            f.platform.nextAnswers = {answer};
            click();
            QCOMPARE(f.platform.boxes.size(), 1);
            QCOMPARE(f.platform.boxes[0].text,
                     QStringLiteral("Usunąć zakład „7,8,9,10,11,12” z pliku %1?").arg(file));
            // The confirmation asks Yes/No, per its flags.
            QCOMPARE(f.platform.boxes[0].flags & MB_YESNO, unsigned(MB_YESNO));
        };
        if (inCoupon) {
            // The Menu key with no row still enables "FileBets".
            AskMenu(bets, -1);
            QVERIFY(WithCoupon([] { MenuItem("FileBets")->trigger(); },
                               [&](TCoupon* coupon) {
                                   ClickBet(coupon->BetList, 1);
                                   remove([&] { QTest::mouseClick(coupon->RemoveButton, Qt::LeftButton); });
                                   // Only Yes takes the bet out of the coupon's list.
                                   QCOMPARE(coupon->BetList->count(), answer == IDYES ? 1 : 2);
                               }));
        } else {
            AskMenu(bets, 1);
            remove([] { MenuItem("RemoveBet")->trigger(); });
        }
        QCOMPARE(Bytes(file), bytes);
        QCOMPARE(Rows(bets).size(), answer == IDYES ? 1 : 2);
    }

    // Another program wrote the file after the check: the menu acts on a bet only while its line still
    // reads as the check read it, whatever happened to the other lines. A bounds check alone would
    // change or remove whatever bet now stands on that line.
    // clang-format off
    void changedLineRefused_data()
    {
        QTest::addColumn<QByteArray>("written"); // by the other program, after the check
        QTest::addColumn<bool>("refused");
        QTest::newRow("a bet put above") << QByteArray("# a\n1,2,3,4,5,6\n20,21,22,23,24,25\n7,8,9,10,11,12\n") << true;
        QTest::newRow("the bet changed") << QByteArray("# a\n1,2,3,4,5,6\n7,8,9,10,11,13\n") << true;
        QTest::newRow("the file cut short") << QByteArray("# a\n1,2,3,4,5,6\n") << true;
        QTest::newRow("another line changed") << QByteArray("# b\n1,2,3,4,5,6\n7,8,9,10,11,12\n") << false;
    }
    // clang-format on
    void changedLineRefused()
    {
        QFETCH(QByteArray, written);
        QFETCH(bool, refused);
        GuiFixture f;
        const QString file = path("other.txt");
        const QString changed =
            QStringLiteral("Plik %1 zmienił się od ostatniego sprawdzenia. Sprawdź go ponownie i spróbuj "
                           "jeszcze raz.")
                .arg(file);
        OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
        // Each action starts from a fresh check and rewrite, so the first action's result cannot
        // affect the second.
        for (const char* item : {"ChangeBet", "RemoveBet"}) {
            Checked(file, "# a\n1,2,3,4,5,6\n7,8,9,10,11,12\n");
            Write(file, written);
            f.platform.boxes.clear();
            AskMenu(bets, 1);
            QList<int> shown;
            const bool opened = WithCoupon([&] { MenuItem(item)->trigger(); },
                                           [&](TCoupon* coupon) { shown = coupon->ChosenNumbers(); });
            // Hides the menu in case no coupon opened and it stayed up.
            Form1->BetsMenu->hide();
            const bool change = qstrcmp(item, "ChangeBet") == 0;
            // When refused, no coupon opens, one box says the file changed, the file keeps the
            // other program's bytes and the lists stay as the check left them.
            if (refused) {
                QVERIFY2(!opened, item);
                QCOMPARE(f.platform.boxes.size(), 1);
                QCOMPARE(f.platform.boxes[0].text, changed);
                QCOMPARE(Bytes(file), written);
                QCOMPARE(Rows(bets), (QStringList{"1,2,3,4,5,6", "7,8,9,10,11,12"}));
            } else if (change) {
                QVERIFY(opened);
                QCOMPARE(shown, (QList<int>{7, 8, 9, 10, 11, 12}));
                QCOMPARE(Bytes(file), written);
            } else {
                QCOMPARE(f.platform.boxes.size(), 1); // the question
                // Remove asks once and takes out only the bet's line, keeping the other program's
                // change to the first line.
                QCOMPARE(Bytes(file), QByteArray("# b\n1,2,3,4,5,6\n"));
            }
        }
    }

    // "Nowy zakład" in "Zakłady w pliku…" after a bet was chosen, or after one was removed, adds a bet:
    // it never takes the place of the chosen or the removed one's neighbour.
    // clang-format off
    void fileBetsNewAdds_data()
    {
        QTest::addColumn<bool>("removeFirst");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("chosen, then new") << false << QByteArray("# a\n1,2,3,4,5,6 dom ;x\n7,8,9,10,11,12\n11,12,13,14,15,16\n");
        QTest::newRow("removed, then new") << true << QByteArray("# a\n7,8,9,10,11,12\n11,12,13,14,15,16\n");
    }
    // clang-format on
    void fileBetsNewAdds()
    {
        QFETCH(bool, removeFirst);
        QFETCH(QByteArray, bytes);
        GuiFixture f;
        const QString file = path("new.txt");
        // The chosen bet's note and the text before it stay with that bet, not with the new one.
        OwnerDrawList* bets = Checked(file, "# a\n1,2,3,4,5,6 dom ;x\n7,8,9,10,11,12\n");
        AskMenu(bets, 1);
        QVERIFY(WithCoupon([] { MenuItem("FileBets")->trigger(); },
                           [&](TCoupon* coupon) {
                               // Chooses the first bet, so the new bet must not replace it.
                               ClickBet(coupon->BetList, 0);
                               QCOMPARE(coupon->ChosenNumbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
                               if (removeFirst) {
                                   f.platform.nextAnswers = {IDYES};
                                   QTest::mouseClick(coupon->RemoveButton, Qt::LeftButton);
                               }
                               // New clears numbers, note and list selection, so the next save
                               // appends a line.
                               QTest::mouseClick(coupon->NewButton, Qt::LeftButton);
                               QCOMPARE(coupon->ChosenNumbers(), QList<int>());
                               QCOMPARE(coupon->NoteEdit->text(), QString());
                               QCOMPARE(coupon->BetList->currentRow(), -1);
                               Pick(coupon, {11, 12, 13, 14, 15, 16});
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                               QVERIFY(coupon->isVisible());
                           }));
        QCOMPARE(Bytes(file), bytes);
        QCOMPARE(Rows(bets).last(), QStringLiteral("11,12,13,14,15,16"));
    }

    // A game button that found no file leaves "Zakłady w pliku…" on the missing file: the first save
    // creates it, and the next save in the same window adds to the file the first one wrote.
    void twoSavesIntoANewFile()
    {
        GuiFixture f;
        const QString file = path("created.txt");
        QVERIFY(!QFile::exists(file));
        // The check of a missing file leaves the coupon pointed at that path.
        Form1->CheckBets(file, QStringLiteral("dl"));
        OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
        f.platform.boxes.clear();
        AskMenu(bets, -1);
        QVERIFY(WithCoupon([] { MenuItem("FileBets")->trigger(); },
                           [&](TCoupon* coupon) {
                               QCOMPARE(coupon->BetList->count(), 0);
                               Pick(coupon, {1, 2, 3, 4, 5, 6});
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                               // The first save creates the file with a single LF-ended line.
                               QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,6\n"));
                               Pick(coupon, {7, 8, 9, 10, 11, 12});
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                               // The second save appends to the file the first one created,
                               // instead of starting over.
                               QCOMPARE(coupon->BetList->count(), 2);
                           }));
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,6\n7,8,9,10,11,12\n"));
        QCOMPARE(f.platform.boxes.size(), 0);
        QCOMPARE(Rows(bets), (QStringList{"1,2,3,4,5,6", "7,8,9,10,11,12"}));
    }

    // A bet of a game with extra numbers, changed from the menu: its extra numbers stand on the extra
    // grid, the main grid holds the main numbers only, and the changed line keeps the extras last.
    // clang-format off
    void changeShowsExtrasApart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QList<int>>("mains");
        QTest::addColumn<QList<int>>("extras");
        QTest::addColumn<QByteArray>("changed"); // the first main number one higher
        QTest::newRow("euro jackpot") << "ej" << QByteArray("7,15,23,38,44,3,9") << QList<int>{7, 15, 23, 38, 44} << QList<int>{3, 9} << QByteArray("8,15,23,38,44,3,9");
        QTest::newRow("ekstra pensja") << "ep" << QByteArray("5,13,22,28,34,3") << QList<int>{5, 13, 22, 28, 34} << QList<int>{3} << QByteArray("6,13,22,28,34,3");
    }
    // clang-format on
    void changeShowsExtrasApart()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, line);
        QFETCH(QList<int>, mains);
        QFETCH(QList<int>, extras);
        QFETCH(QByteArray, changed);
        GuiFixture f;
        const QString file = path("extras.txt");
        OwnerDrawList* bets = Checked(file, "# e\n" + line + " ;mój\n", code);
        AskMenu(bets, 0);
        QVERIFY(WithCoupon([] { MenuItem("ChangeBet")->trigger(); },
                           [&](TCoupon* coupon) {
                               QCOMPARE(coupon->ChosenNumbers(), mains);
                               QCOMPARE(coupon->ChosenExtras(), extras);
                               // The extra-number counter shows the extra grid complete, such as 2
                               // of 2 for Euro Jackpot.
                               QCOMPARE(coupon->ExtraCounter->text(),
                                        QStringLiteral("Wybrano %1 z %1").arg(extras.size()));
                               QVERIFY(coupon->SaveButton->isEnabled());
                               // Unmarks the first main number and marks the one above it, so 7
                               // becomes 8 and 5 becomes 6.
                               QTest::mouseClick(coupon->Numbers[mains[0] - 1], Qt::LeftButton);
                               QTest::mouseClick(coupon->Numbers[mains[0]], Qt::LeftButton);
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                           }));
        // The changed line keeps the extras after the mains and keeps the note.
        QCOMPARE(Bytes(file), "# e\n" + changed + " ;mój\n");
    }

    // "Losowania od … do …": empty, the bet covers every draw; filled, the line names its draws in the
    // bet line's own form; dates that make no range keep "Zapisz" off and say why.
    void couponWritesDates_data()
    {
        QTest::addColumn<QString>("since");
        QTest::addColumn<QString>("until");
        QTest::addColumn<QByteArray>("line"); // written, or empty when nothing may be
        QTest::addColumn<QString>("reason");
        // clang-format off
        QTest::newRow("none") << "" << "" << QByteArray("3,9,17,24,36,45 ;dom\n") << "";
        // A filled range is written as "od" and "do" between the numbers and the note.
        QTest::newRow("range") << "15.12.2026" << "24.12.2026" << QByteArray("3,9,17,24,36,45 od 15.12.2026 do 24.12.2026 ;dom\n") << "";
        // A date typed in ISO form is written in the coupon's own day-first form, and with no end
        // only "od" is written.
        QTest::newRow("ISO, no end") << "2026-12-15" << "" << QByteArray("3,9,17,24,36,45 od 15.12.2026 ;dom\n") << "";
        // Equal dates are written as one date, without "od" or "do".
        QTest::newRow("one day") << "15.12.2026" << "15.12.2026" << QByteArray("3,9,17,24,36,45 15.12.2026 ;dom\n") << "";
        // An end date without a start date is refused, so nothing may be written.
        QTest::newRow("until alone") << "" << "24.12.2026" << QByteArray() << "„do 24.12.2026” bez daty „od”";
        QTest::newRow("od after do") << "24.12.2026" << "15.12.2026" << QByteArray() << "Data „od” 24.12.2026 jest po dacie „do” 15.12.2026";
        QTest::newRow("no such day") << "31.02.2026" << "" << QByteArray() << "Data 31.02.2026 nie istnieje";
        QTest::newRow("not a date") << "jutro" << "" << QByteArray() << "„jutro” to nie data: wpisz ją jako DD.MM.RRRR";
        // clang-format on
    }

    void couponWritesDates()
    {
        QFETCH(QString, since);
        QFETCH(QString, until);
        QFETCH(QByteArray, line);
        QFETCH(QString, reason);
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QString file = path("dates.txt");
        Write(file, "");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        coupon.NewBet();
        coupon.show();
        QCOMPARE(coupon.SinceEdit->text(), QString());
        QCOMPARE(coupon.UntilEdit->text(), QString());
        // The numbers are given unsorted and must be written sorted.
        Pick(&coupon, {45, 3, 9, 17, 24, 36});
        QTest::keyClicks(coupon.NoteEdit, QStringLiteral("dom"));
        QTest::keyClicks(coupon.SinceEdit, since);
        QTest::keyClicks(coupon.UntilEdit, until);
        QCOMPARE(coupon.Reason->text(), reason);
        QCOMPARE(coupon.SaveButton->isEnabled(), reason.isEmpty());
        // SaveBet is called directly, bypassing the disabled button, so a refused range must write
        // nothing even when reached this way.
        coupon.SaveBet();
        QCOMPARE(Bytes(file), line);
        Platform::setInstance(nullptr);
    }

    // "Zmień zakład…" shows the line's dates and keeps them as written; dates changed are written in
    // the coupon's form, and emptied fields take them off.
    void changeKeepsDates()
    {
        GuiFixture f;
        const QString file = path("dated.txt");
        // Starts from dates written in ISO form.
        Write(file, "1,2,3,4,5,6 od 2026-12-15 do 2026-12-24 ;x\n");
        std::copy_n(std::begin({7, 8, 9, 40, 41, 42}), 6, Form1->LottoNumbers);
        Form1->CheckBets(file, QStringLiteral("dl"));
        OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
        const auto change = [&](const std::function<void(TCoupon*)>& inCoupon) {
            AskMenu(bets, 0);
            QVERIFY(WithCoupon([] { MenuItem("ChangeBet")->trigger(); }, inCoupon));
        };

        // Changing only the numbers keeps the dates exactly as they were written.
        change([](TCoupon* coupon) {
            QCOMPARE(coupon->SinceEdit->text(), QStringLiteral("15.12.2026"));
            QCOMPARE(coupon->UntilEdit->text(), QStringLiteral("24.12.2026"));
            QTest::mouseClick(coupon->Numbers[5], Qt::LeftButton);
            QTest::mouseClick(coupon->Numbers[6], Qt::LeftButton);
            QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
        });
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,7 od 2026-12-15 do 2026-12-24 ;x\n"));

        // A changed date rewrites both dates in the coupon's day-first form.
        change([](TCoupon* coupon) {
            coupon->UntilEdit->clear();
            QTest::keyClicks(coupon->UntilEdit, QStringLiteral("31.12.2026"));
            QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
        });
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,7 od 15.12.2026 do 31.12.2026 ;x\n"));

        // Emptying both fields removes the dates from the line and keeps the note.
        change([](TCoupon* coupon) {
            coupon->SinceEdit->clear();
            coupon->UntilEdit->clear();
            QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
        });
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,7 ;x\n"));
    }

    // A new player: no bets folder yet, a Lotto draw shown, the first bet made in the coupon.
    void newFileInEmptyFolder()
    {
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Dokumenty/Lotto"));
        // Points the bets folder at a path that does not exist yet.
        qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", folder.toUtf8());
        {
            GuiFixture f;
            std::copy_n(std::begin({3, 9, 17, 20, 30, 40}), 6, Form1->LottoNumbers);
            OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
            AskMenu(bets, -1);
            // The new-file submenu has one action per game, named after the game code.
            QAction* lotto = Form1->BetsMenu->findChild<QAction*>(QStringLiteral("NewBetsFile_dl"));
            QVERIFY(lotto);
            QVERIFY(WithCoupon([&] { lotto->trigger(); },
                               [](TCoupon* coupon) {
                                   Pick(coupon, {45, 3, 9, 17, 24, 36});
                                   QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                               }));
            const QString file = folder + QStringLiteral("/lotto.txt");
            // The save created the missing folders and the game's file.
            QCOMPARE(Bytes(file), QByteArray("3,9,17,24,36,45\n"));
            QCOMPARE(Form1->CheckedPath, file);
            QCOMPARE(Rows(bets), QStringList{"3,9,17,24,36,45"});
            // Against the draw 3,9,17,20,30,40, the bet hits 3, 9 and 17.
            QCOMPARE(Form1->FormatBetResult(0), QStringLiteral("3"));
        }
        qunsetenv("SPRAWDZ_WYNIKI_BETS_FOLDER");
    }

    // After a game button found no file (it looks beside the program first), the coupon makes the file
    // in the bets folder the empty list named, never beside the program; the button then finds it.
    void missingFileGoesToBetsFolder_data()
    {
        QTest::addColumn<QString>("item");
        QTest::newRow("Dodaj zakład…") << "AddBet";
        QTest::newRow("Zakłady w pliku…") << "FileBets";
    }
    void missingFileGoesToBetsFolder()
    {
        QFETCH(QString, item);
        QTemporaryDir home;
        const QString folder = home.filePath(QStringLiteral("Dokumenty/Lotto"));
        qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", folder.toUtf8());
        {
            GuiFixture f;
            const QString beside = QDir(TForm1::ProgramFolder()).filePath(QStringLiteral("lotto.txt"));
            QVERIFY(!QFileInfo::exists(beside));
            std::copy_n(std::begin({3, 9, 17, 20, 30, 40}), 6, Form1->LottoNumbers);
            // The game button looks beside the program first, finds no file there, and leaves that
            // path as the checked one.
            Form1->Button2Click();
            QCOMPARE(Form1->CheckedPath, beside);
            OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
            AskMenu(bets, -1);
            QVERIFY(WithCoupon([&] { MenuItem(item.toLatin1().constData())->trigger(); },
                               [](TCoupon* coupon) {
                                   Pick(coupon, {45, 3, 9, 17, 24, 36});
                                   QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                               }));
            const QString file = folder + QStringLiteral("/lotto.txt");
            QCOMPARE(Bytes(file), QByteArray("3,9,17,24,36,45\n"));
            // Nothing was written beside the program, and the check now points at the file in the
            // bets folder.
            QVERIFY(!QFileInfo::exists(beside));
            QCOMPARE(Form1->CheckedPath, file);
            QCOMPARE(Rows(bets), QStringList{"3,9,17,24,36,45"});
            // The button now finds the file in the bets folder.
            Form1->Button2Click();
            QCOMPARE(Form1->CheckedPath, file);
            QCOMPARE(Rows(bets), QStringList{"3,9,17,24,36,45"});
        }
        qunsetenv("SPRAWDZ_WYNIKI_BETS_FOLDER");
    }

    // A folder the player may not write refuses the save of a file he may write: the message names the
    // folder, and "Zapisz w innym miejscu…" writes the whole file with the bet where he chooses, which
    // later checks read. The old file stays byte for byte. Root writes anywhere, so as root the test
    // runs again as the unprivileged user.
    void readOnlyFolderOffersAnotherPlace()
    {
        // Root can write anywhere, so as root the test reruns itself through setpriv under an
        // unprivileged user and group.
        if (::geteuid() == 0) {
            if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
                QSKIP("setpriv (util-linux) is missing");
            QProcess copy;
            QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
            // The child gets HOME in the temp folder and no runtime-dir variable.
            env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
            env.insert(QStringLiteral("HOME"), QDir::tempPath());
            copy.setProcessEnvironment(env);
            copy.setProcessChannelMode(QProcess::MergedChannels);
            copy.start(QStringLiteral("setpriv"),
                       {QStringLiteral("--reuid=nobody"), QStringLiteral("--regid=nogroup"),
                        QStringLiteral("--clear-groups"), QStringLiteral("--"),
                        QCoreApplication::applicationFilePath(),
                        QStringLiteral("readOnlyFolderOffersAnotherPlace")});
            QVERIFY(copy.waitForFinished(60000));
            const QString output = QString::fromLocal8Bit(copy.readAll());
            // The child must exit normally with code 0 and report this very test as passed.
            QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, qPrintable(output));
            QVERIFY2(output.contains(u"PASS   : TestCoupon::readOnlyFolderOffersAnotherPlace()"),
                     qPrintable(output));
            return;
        }
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("Lotto"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/lotto.txt");
        const QByteArray before("# moje\r\n1,2,3,4,5,6 ;dom\r\n");
        Write(path, before);
        // Takes write access away from the folder. The isWritable check below skips the test when
        // that did not work for this user.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
        if (QFileInfo(folder).isWritable())
            QSKIP("the folder stays writable for this user");
        const QString betsFolder = top.filePath(QStringLiteral("Dokumenty/Lotto"));
        qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", betsFolder.toUtf8());
        const QString elsewhere = betsFolder + QStringLiteral("/lotto.txt");
        {
            GuiFixture f;
            std::copy_n(std::begin({3, 9, 17, 20, 30, 40}), 6, Form1->LottoNumbers);
            Form1->CheckBets(path, QStringLiteral("dl"));
            OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
            AskMenu(bets, -1);
            QVERIFY(WithCoupon(
                [] { MenuItem("AddBet")->trigger(); },
                [&](TCoupon* coupon) {
                    Pick(coupon, {45, 3, 9, 17, 24, 36});
                    // Turned down, the offer leaves the bet in the window.
                    QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                    QVERIFY(coupon->isVisible());
                    // A single box with two buttons, the other place first.
                    QCOMPARE(f.platform.boxButtons.size(), 1);
                    QCOMPARE(f.platform.boxButtons[0], (QStringList{"Zapisz w innym miejscu…", "Anuluj"}));
                    const QString text = f.platform.boxes.last().text;
                    QVERIFY2(text.startsWith(QStringLiteral("Folder %1 nie pozwala zapisywać: ").arg(folder)),
                             qPrintable(text));
                    QCOMPARE(Bytes(path), before);
                    // Chooses the first button and queues the file the save dialog returns.
                    f.platform.nextChoices = {0};
                    f.platform.nextFiles = {elsewhere};
                    QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                }));
            // The save dialog opens at the path in the bets folder.
            QCOMPARE(f.platform.dialogFolders.last(), elsewhere);
            QCOMPARE(Bytes(path), before);
            // The whole old file is copied with the bet appended, keeping its CRLF endings.
            QCOMPARE(Bytes(elsewhere), before + "3,9,17,24,36,45\r\n");
            QCOMPARE(Form1->CheckedPath, elsewhere);
            QCOMPARE(Rows(bets), (QStringList{"1,2,3,4,5,6", "3,9,17,24,36,45"}));
            // Chosen again, the old file's bets are read where they went.
            f.platform.nextFiles = {path};
            // Choosing the old file again leads the check to where its bets went.
            Form1->Lotto1Click();
            QCOMPARE(Form1->CheckedPath, elsewhere);
        }
        qunsetenv("SPRAWDZ_WYNIKI_BETS_FOLDER");
        // Restores the folder's permissions so QTemporaryDir can remove it.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7700)));
    }

    // A Windows-1250 file: its notes read right in the coupon, a changed bet is written back in
    // Windows-1250, and a note the code page cannot hold is refused before anything is written.
    void windows1250File()
    {
        GuiFixture f;
        const QString file = path("cp1250.txt");
        const QByteArray before("Zak\xB3"
                                "ady \x9Cwi\xB9teczne\r\n1,2,3,4,5,6 ;\xBF\xF3\xB3w\r\n");
        Write(file, before);
        std::copy_n(std::begin({1, 2, 3, 40, 41, 42}), 6, Form1->LottoNumbers);
        Form1->CheckBets(file, QStringLiteral("dl"));
        OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
        QCOMPARE(Rows(bets), QStringList{"1,2,3,4,5,6"});
        // The check reads the note in the file's code page, giving "żółw".
        QCOMPARE(Form1->Run.note(0).toString(), QStringLiteral("żółw"));
        AskMenu(bets, 0);
        QVERIFY(WithCoupon([] { MenuItem("ChangeBet")->trigger(); },
                           [&](TCoupon* coupon) {
                               QCOMPARE(coupon->NoteEdit->text(), QStringLiteral("żółw"));
                               // The Cyrillic note cannot be held in the code page: the box names
                               // Windows-1250, the window stays open and the file keeps its bytes.
                               coupon->NoteEdit->setText(QStringLiteral("фото"));
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                               QVERIFY(coupon->isVisible());
                               QVERIFY2(f.platform.boxes.last().text.contains(u"Windows-1250"),
                                        qPrintable(f.platform.boxes.last().text));
                               QCOMPARE(Bytes(file), before);
                               // A Polish note the code page can hold is written back in it. The
                               // header line keeps its original bytes.
                               coupon->NoteEdit->setText(QStringLiteral("Łódź"));
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                           }));
        QCOMPARE(Bytes(file), QByteArray("Zak\xB3"
                                         "ady \x9Cwi\xB9teczne\r\n1,2,3,4,5,6 ;\xA3\xF3"
                                         "d\x9F\r\n"));
        QCOMPARE(Form1->Run.note(0).toString(), QStringLiteral("Łódź"));
    }
};

QTEST_MAIN(TestCoupon)
#include "tst_coupon.moc"
