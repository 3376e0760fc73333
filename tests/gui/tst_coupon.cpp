#include "FileBytes.h"
#include "GuiFixture.h"
#include "core/base/GameRules.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/windows/TCoupon.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>

namespace {
QStringList Rows(OwnerDrawList* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->itemText(i));
    return rows;
}

void TypeNumber(QWidget* target, const QString& digits)
{
    for (const QChar c : digits)
        QTest::keyClick(target, c.toLatin1());
}

// Runs `inCoupon` on the coupon that `open` shows modally, once it is up.
bool WithCoupon(const std::function<void()>& open, const std::function<void(TCoupon*)>& inCoupon)
{
    bool seen = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* coupon = qobject_cast<TCoupon*>(QApplication::activeModalWidget());
        if (!coupon)
            return;
        seen = true;
        inCoupon(coupon);
        if (coupon->isVisible())
            coupon->reject();
    });
    open();
    return seen;
}

void Pick(TCoupon* coupon, const QList<int>& numbers)
{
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
        const QPoint at = list->visualRect(list->model()->index(row, 0)).center();
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, list->viewport()->mapToGlobal(at));
        QApplication::sendEvent(list->viewport(), &event);
    } else {
        QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5), list->mapToGlobal(QPoint(5, 5)));
        QApplication::sendEvent(list, &event);
    }
    QTRY_VERIFY(Form1->BetsMenu->isVisible());
}

QAction* MenuItem(const char* name)
{
    return Form1->BetsMenu->findChild<QAction*>(QLatin1String(name));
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
        Platform::setInstance(&platform);
        const QString file = path("lotto.txt");
        Write(file, "# moje\r\n1,2,3,4,5,6\r\n");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        coupon.NewBet();
        coupon.show();
        QApplication::setActiveWindow(&coupon);
        QVERIFY(QTest::qWaitForWindowActive(&coupon));
        QCOMPARE(coupon.Instruction->text(), QStringLiteral("Wybierz 6 liczb z 49"));

        QTest::mouseClick(coupon.Numbers[2], Qt::LeftButton);
        // Arrows walk the grid, Space toggles the focused number.
        coupon.Numbers[2]->setFocus();
        QTest::keyClick(coupon.Numbers[2], Qt::Key_Down);
        QVERIFY(coupon.Numbers[12]->hasFocus());
        QTest::keyClick(coupon.Numbers[12], Qt::Key_Left);
        QVERIFY(coupon.Numbers[11]->hasFocus());
        QTest::keyClick(coupon.Numbers[11], Qt::Key_Space);
        // Typed numbers: "2","4" is 24; "7" is 7 at once (no 70 in Lotto); "3","6" is 36.
        TypeNumber(coupon.Numbers[11], QStringLiteral("24736"));
        QCOMPARE(coupon.ChosenNumbers(), (QList<int>{3, 7, 12, 24, 36}));
        QCOMPARE(coupon.Counter->text(), QStringLiteral("Wybrano 5 z 6"));
        QVERIFY(!coupon.SaveButton->isEnabled());
        QCOMPARE(coupon.Reason->text(), QStringLiteral("5 liczb, a zakład Lotto ma 6"));
        QCOMPARE(coupon.SaveButton->accessibleDescription(), coupon.Reason->text());

        // "4" could begin 40–49: it waits for the pause.
        TypeNumber(coupon.Numbers[11], QStringLiteral("4"));
        QCOMPARE(coupon.ChosenNumbers().size(), 5);
        QTRY_COMPARE(coupon.ChosenNumbers().size(), 6);
        QVERIFY(coupon.ChosenNumbers().contains(4));
        QCOMPARE(coupon.Counter->text(), QStringLiteral("Wybrano 6 z 6"));
        QVERIFY(coupon.SaveButton->isEnabled());
        QCOMPARE(coupon.Reason->text(), QString());

        // A full coupon takes no seventh number.
        QTest::mouseClick(coupon.Numbers[48], Qt::LeftButton);
        QVERIFY(!coupon.Numbers[48]->isChecked());
        QCOMPARE(platform.beeps, 1);

        QTest::keyClicks(coupon.NoteEdit, QStringLiteral("dom ;"));
        coupon.NoteEdit->insert(QStringLiteral("ż"));
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(coupon.result(), int(QDialog::Accepted));
        QVERIFY(coupon.Saved());
        QCOMPARE(Bytes(file), QByteArray("# moje\r\n1,2,3,4,5,6\r\n3,4,7,12,24,36 ;dom ;\xC5\xBC\r\n"));
        Platform::setInstance(nullptr);
    }

    void escapeWritesNothing()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QString file = path("escape.txt");
        Write(file, "1,2,3,4,5,6");
        TCoupon coupon(*FindGame(u"dl"), BetsFileEdit::Read(file));
        QVERIFY(coupon.EditLine(0));
        coupon.show();
        QTest::mouseClick(coupon.Numbers[0], Qt::LeftButton);
        QTest::keyClick(&coupon, Qt::Key_Escape);
        QCOMPARE(coupon.result(), int(QDialog::Rejected));
        QVERIFY(!coupon.Saved());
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
        QTest::newRow("lotto") << "dl" << 0 << QList<int>{7, 49} << 6 << 0 << true;
        QTest::newRow("lotto system 8") << "dl" << 8 << QList<int>{} << 8 << 0 << true;
        QTest::newRow("mini") << "el" << 0 << QList<int>{42} << 5 << 0 << true;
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
        QRandomGenerator seeded(7);
        coupon.setRandom(&seeded);
        coupon.show();
        QCOMPARE(coupon.SizeBox->isVisible(), sizes);
        if (size > 0)
            coupon.SizeBox->setCurrentIndex(coupon.SizeBox->findData(size));
        Pick(&coupon, first);
        QTest::mouseClick(coupon.RandomButton, Qt::LeftButton);

        const QList<int> chosen = coupon.ChosenNumbers();
        QCOMPARE(chosen.size(), mains);
        for (const int n : first)
            QVERIFY(chosen.contains(n));
        QVERIFY(std::all_of(chosen.begin(), chosen.end(),
                            [&](int n) { return n >= 1 && n <= game.rules.highest; }));
        QCOMPARE(coupon.ChosenExtras().size(), extras);
        QVERIFY(coupon.SaveButton->isEnabled());
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        // The line written is one bet the check reads back as picked.
        BetsFileEdit written = BetsFileEdit::Read(file);
        QCOMPARE(written.lineCount(), 1);
        CouponBet bet;
        QVERIFY(ParseCouponBet(game, written.lineText(0), bet));
        QCOMPARE(QList<int>(bet.mains.begin(), bet.mains.end()), chosen);
        QCOMPARE(QList<int>(bet.extras.begin(), bet.extras.end()), coupon.ChosenExtras());
        QList<int> all = chosen;
        all.append(coupon.ChosenExtras());
        QCOMPARE(BetProblem(game, all), QString());
        Platform::setInstance(nullptr);
    }

    void invalidPickTellsWhy_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("mains");
        QTest::addColumn<QList<int>>("extras");
        QTest::addColumn<QString>("reason");
        QTest::newRow("pensja without extra")
            << "ep" << QList<int>{5, 13, 22, 28, 34} << QList<int>{} << "Brak liczby dodatkowej (1–4)";
        QTest::newRow("euro one Euro")
            << "ej" << QList<int>{7, 15, 23, 38, 44} << QList<int>{3} << "Brak drugiej liczby Euro (1–12)";
        QTest::newRow("euro with Euro but 4")
            << "ej" << QList<int>{7, 15, 23, 38} << QList<int>{3, 9}
            << "4 liczby, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12)";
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
        QVERIFY(coupon.EditLine(1));
        coupon.show();
        QTest::mouseClick(coupon.Numbers[11], Qt::LeftButton);
        QTest::mouseClick(coupon.Numbers[12], Qt::LeftButton);
        Write(file, "# nowy\n1,2,3,4,5,6\n7,8,9,10,11,12\n");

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
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(Bytes(file), QByteArray("# nowy\n1,2,3,4,5,6\n7,8,9,10,11,13\n"));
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
        QVERIFY(dir.remove());
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QVERIFY(coupon.isVisible());
        QVERIFY(!coupon.Saved());
        QCOMPARE(coupon.ChosenNumbers(), (QList<int>{1, 2, 3, 4, 5, 7}));
        QCOMPARE(platform.boxes.size(), 1);
        QVERIFY2(platform.boxes[0].text.contains(file), qPrintable(platform.boxes[0].text));
        Platform::setInstance(nullptr);
    }

    void fileBetsList()
    {
        TestPlatform platform;
        Platform::setInstance(&platform);
        const QString file = path("list.txt");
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
        QCOMPARE(coupon.ChosenNumbers(), QList<int>());
        Pick(&coupon, {21, 22, 23, 24, 25, 26});
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        QCOMPARE(coupon.BetList->count(), 4);
        // The first bet changed, the last removed.
        coupon.BetList->setCurrentRow(0);
        QCOMPARE(coupon.ChosenNumbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
        QCOMPARE(coupon.NoteEdit->text(), QStringLiteral("x"));
        QTest::mouseClick(coupon.Numbers[5], Qt::LeftButton);
        QTest::mouseClick(coupon.Numbers[48], Qt::LeftButton);
        QTest::mouseClick(coupon.SaveButton, Qt::LeftButton);
        coupon.BetList->setCurrentRow(3);
        platform.nextAnswers = {IDYES};
        QTest::mouseClick(coupon.RemoveButton, Qt::LeftButton);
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
        QVERIFY(number->role() == QAccessible::Button || number->role() == QAccessible::CheckBox);
        QVERIFY(number->state().checkable);
        QVERIFY(!number->state().checked);
        QTest::mouseClick(twelve, Qt::LeftButton);
        QVERIFY(number->state().checked);
        QCOMPARE(number->text(QAccessible::Name) + QStringLiteral(", ") +
                     number->text(QAccessible::Description),
                 QStringLiteral("12, zaznaczona"));
        QAccessibleInterface* euro = QAccessible::queryAccessibleInterface(coupon.Extras[2]);
        QCOMPARE(euro->text(QAccessible::Name), QStringLiteral("Euro 3"));
        QAccessibleInterface* counter = QAccessible::queryAccessibleInterface(coupon.Counter);
        QCOMPARE(counter->text(QAccessible::Name), QStringLiteral("Wybrano 1 z 5"));
        QAccessibleInterface* save = QAccessible::queryAccessibleInterface(coupon.SaveButton);
        QVERIFY(save->state().disabled);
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
        QTest::newRow("no check") << false << "ListBox1" << -1 << -1 << -1 << "----";
        QTest::newRow("bets row 1") << true << "ListBox1" << -1 << 1 << 1 << "ACRF";
        QTest::newRow("wins row 1") << true << "ListBox2" << 0 << 1 << 2 << "ACRF";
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
        std::copy_n(std::begin({7, 8, 9, 40, 41, 42}), 6, Form1->LottoNumbers);
        if (checked)
            Form1->CheckBets(file, QStringLiteral("dl"));
        auto* box = GuiFixture::find<OwnerDrawList>(Form1, list.toLatin1().constData());
        if (focused >= 0)
            box->setItemIndex(focused);
        AskMenu(box, row);
        QCOMPARE(Form1->MenuBet, bet);
        QString shown;
        for (const char* name : {"AddBet", "ChangeBet", "RemoveBet", "FileBets"})
            shown += MenuItem(name)->isEnabled() ? QChar::fromLatin1(name[0]) : u'-';
        QCOMPARE(shown, enabled);
        QVERIFY(Form1->BetsMenu->findChild<QMenu*>(QStringLiteral("NewBetsFile"))->isEnabled());
        const int items = int(Form1->BetsMenu->actions().size());
        Form1->BetsMenu->hide();
        // Asked for again, the menu is made anew, not added to.
        AskMenu(box, row);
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
        const int boxes = int(f.platform.boxes.size());

        AskMenu(bets, 0);
        QVERIFY(WithCoupon([] { MenuItem("ChangeBet")->trigger(); },
                           [](TCoupon* coupon) {
                               QCOMPARE(coupon->ChosenNumbers(), (QList<int>{1, 2, 3, 4, 5, 6}));
                               QTest::mouseClick(coupon->Numbers[0], Qt::LeftButton);
                               QTest::mouseClick(coupon->Numbers[39], Qt::LeftButton);
                               QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                           }));
        QCOMPARE(Bytes(file), QByteArray("# a\r\n2,3,4,5,6,40 ;x\r\n7,8,9,10,11,12\r\n"));
        QCOMPARE(Rows(bets), (QStringList{"2,3,4,5,6,40", "7,8,9,10,11,12"}));
        QCOMPARE(Form1->FormatBetResult(0), QStringLiteral("1"));

        AskMenu(bets, 1);
        f.platform.nextAnswers = {IDYES};
        MenuItem("RemoveBet")->trigger();
        QCOMPARE(f.platform.boxes.size(), boxes + 1);
        QVERIFY(f.platform.boxes.last().text.contains(u"7,8,9,10,11,12"));
        QCOMPARE(Bytes(file), QByteArray("# a\r\n2,3,4,5,6,40 ;x\r\n"));
        QCOMPARE(Rows(bets), QStringList{"2,3,4,5,6,40"});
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
        QTest::newRow("range") << "15.12.2026" << "24.12.2026" << QByteArray("3,9,17,24,36,45 od 15.12.2026 do 24.12.2026 ;dom\n") << "";
        QTest::newRow("ISO, no end") << "2026-12-15" << "" << QByteArray("3,9,17,24,36,45 od 15.12.2026 ;dom\n") << "";
        QTest::newRow("one day") << "15.12.2026" << "15.12.2026" << QByteArray("3,9,17,24,36,45 15.12.2026 ;dom\n") << "";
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
        Pick(&coupon, {45, 3, 9, 17, 24, 36});
        QTest::keyClicks(coupon.NoteEdit, QStringLiteral("dom"));
        QTest::keyClicks(coupon.SinceEdit, since);
        QTest::keyClicks(coupon.UntilEdit, until);
        QCOMPARE(coupon.Reason->text(), reason);
        QCOMPARE(coupon.SaveButton->isEnabled(), reason.isEmpty());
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
        Write(file, "1,2,3,4,5,6 od 2026-12-15 do 2026-12-24 ;x\n");
        std::copy_n(std::begin({7, 8, 9, 40, 41, 42}), 6, Form1->LottoNumbers);
        Form1->CheckBets(file, QStringLiteral("dl"));
        OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
        const auto change = [&](const std::function<void(TCoupon*)>& inCoupon) {
            AskMenu(bets, 0);
            QVERIFY(WithCoupon([] { MenuItem("ChangeBet")->trigger(); }, inCoupon));
        };

        change([](TCoupon* coupon) {
            QCOMPARE(coupon->SinceEdit->text(), QStringLiteral("15.12.2026"));
            QCOMPARE(coupon->UntilEdit->text(), QStringLiteral("24.12.2026"));
            QTest::mouseClick(coupon->Numbers[5], Qt::LeftButton);
            QTest::mouseClick(coupon->Numbers[6], Qt::LeftButton);
            QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
        });
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,7 od 2026-12-15 do 2026-12-24 ;x\n"));

        change([](TCoupon* coupon) {
            coupon->UntilEdit->clear();
            QTest::keyClicks(coupon->UntilEdit, QStringLiteral("31.12.2026"));
            QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
        });
        QCOMPARE(Bytes(file), QByteArray("1,2,3,4,5,7 od 15.12.2026 do 31.12.2026 ;x\n"));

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
        qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", folder.toUtf8());
        {
            GuiFixture f;
            std::copy_n(std::begin({3, 9, 17, 20, 30, 40}), 6, Form1->LottoNumbers);
            OwnerDrawList* bets = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
            AskMenu(bets, -1);
            QAction* lotto = Form1->BetsMenu->findChild<QAction*>(QStringLiteral("NewBetsFile_dl"));
            QVERIFY(lotto);
            QVERIFY(WithCoupon([&] { lotto->trigger(); },
                               [](TCoupon* coupon) {
                                   Pick(coupon, {45, 3, 9, 17, 24, 36});
                                   QTest::mouseClick(coupon->SaveButton, Qt::LeftButton);
                               }));
            const QString file = folder + QStringLiteral("/lotto.txt");
            QCOMPARE(Bytes(file), QByteArray("3,9,17,24,36,45\n"));
            QCOMPARE(Form1->CheckedPath, file);
            QCOMPARE(Rows(bets), QStringList{"3,9,17,24,36,45"});
            QCOMPARE(Form1->FormatBetResult(0), QStringLiteral("3"));
        }
        qunsetenv("SPRAWDZ_WYNIKI_BETS_FOLDER");
    }
};

QTEST_MAIN(TestCoupon)
#include "tst_coupon.moc"
