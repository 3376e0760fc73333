#include "GuiFixture.h"
#include "Interact.h"
#include "StandinFixture.h"
#include "TestConfig.h"
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>

namespace {
QWidget* Window(const QString& name)
{
    for (QWidget* w : {static_cast<QWidget*>(Form1), static_cast<QWidget*>(Form5),
                       static_cast<QWidget*>(Form6), static_cast<QWidget*>(Form7)})
        if (w->objectName() == name)
            return w;
    return nullptr;
}

QAccessibleInterface* Accessible(QWidget* widget)
{
    return QAccessible::queryAccessibleInterface(widget);
}

// A row of a list as a screen reader gets it: its name (the spoken text) and its description.
QStringList SpokenRow(OwnerDrawList* list, int row)
{
    QAccessibleInterface* cell = Accessible(list)->tableInterface()->cellAt(row, 0);
    if (!cell)
        return {};
    return {cell->text(QAccessible::Name), cell->text(QAccessible::Description)};
}

QString ToolTipOf(OwnerDrawList* list, int row)
{
    return list->model()->index(row, 0).data(Qt::ToolTipRole).toString();
}

// The game buttons find their default files in the sample bets folder: the test's own folder holds
// none of them.
void UseSampleBets()
{
    qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", SW_EXAMPLES_DIR "/bets");
}

// Checks a sample bets file through the "Z pliku" menu item `item`, at an evening hour.
void CheckSample(GuiFixture& f, const QString& item, const QString& file)
{
    f.platform.time = QTime(22, 30);
    f.platform.nextFiles = {QStringLiteral(SW_EXAMPLES_DIR "/bets/") + file};
    Form1->PopupMenu1->findChild<QAction*>(item)->trigger();
}

// Shows the main window as a player has it, focused.
void ShowMainWindow()
{
    Form1->show();
    Form1->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form1, 10000));
}
} // namespace

class TestAccessible : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase() { UseSampleBets(); }

    // What a screen reader says for each component: a name of its own (never just the current item
    // of a combo box, never the same for the two "Pokaż wyróżnione"), and the kind of thing it is.
    void componentsHaveNames_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("component");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("role");
        const struct
        {
            const char* window;
            const char* component;
            const char* name;
            QAccessible::Role role;
        } rows[] = {
            {"Form1", "ListBox2", "Wygrane zakłady", QAccessible::List},
            {"Form1", "ListBox1", "Wszystkie zakłady", QAccessible::List},
            {"Form1", "ComboBox2", "Wyróżnij wygrane", QAccessible::ComboBox},
            {"Form1", "Button11", "Pokaż wyróżnione wygrane", QAccessible::Button},
            {"Form1", "ComboBox1", "Wyróżnij zakłady", QAccessible::ComboBox},
            {"Form1", "Button10", "Pokaż wyróżnione zakłady", QAccessible::Button},
            {"Form1", "Edit1", "Wylosowane liczby", QAccessible::EditableText},
            {"Form1", "Button9", "Wyczyść liczby", QAccessible::Button},
            {"Form1", "Button12", "Wygrane", QAccessible::Button},
            {"Form1", "Button2", "Lotto", QAccessible::Button},
            {"Form1", "Button7", "Multi Multi", QAccessible::Button},
            {"Form1", "Button8", "Z pliku", QAccessible::Button},
            {"Form1", "BallStrip", "Brak wylosowanych liczb.", QAccessible::StaticText},
            {"Form5", "ListBox1", "Wyróżnione zakłady", QAccessible::List},
            {"Form5", "Button1", "Wszystko do schowka", QAccessible::Button},
            {"Form5", "Button3", "Sortuj", QAccessible::Button},
            {"Form5", "Button2", "Zamknij", QAccessible::Button},
            {"Form6", "Memo1", "Wygrane", QAccessible::EditableText},
            {"Form6", "Button1", "Pozostałe wygrane", QAccessible::Button},
            {"Form6", "Button2", "Poszerz okno", QAccessible::Button},
            {"Form7", "StringGrid1", "Wygrane z losowania", QAccessible::Table},
            {"Form7", "StringGrid2", "Wygrane w PLN", QAccessible::Table},
            {"Form7", "Button1", "Wygrane w PLN", QAccessible::Button},
        };
        for (const auto& r : rows)
            QTest::addRow("%s.%s", r.window, r.component)
                << QString::fromLatin1(r.window) << QString::fromLatin1(r.component)
                << QString::fromUtf8(r.name) << int(r.role);
    }
    void componentsHaveNames()
    {
        QFETCH(QString, window);
        QFETCH(QString, component);
        QFETCH(QString, name);
        QFETCH(int, role);
        GuiFixture f;
        QWidget* widget = Window(window)->findChild<QWidget*>(component);
        QVERIFY(widget);
        QAccessibleInterface* a = Accessible(widget);
        QVERIFY(a);
        QCOMPARE(int(a->role()), role);
        if (a->role() == QAccessible::ComboBox) {
            // A combo box is named by the label that labels it; its own name is its current item.
            const auto labels = a->relations(QAccessible::Label);
            QCOMPARE(labels.size(), 1);
            QCOMPARE(labels.first().first->text(QAccessible::Name), name);
            QVERIFY(!labels.first().first->object()->property("visible").toBool());
        } else {
            QCOMPARE(a->text(QAccessible::Name), name);
        }
    }

    // The two windows without a caption are named for a reader; the ball images are left out of what
    // a reader walks, the strip tells them; the lists and the draw field say what they hold.
    void windowsAndPicturesAsReadersFindThem()
    {
        GuiFixture f;
        QCOMPARE(Accessible(Form6)->text(QAccessible::Name), QStringLiteral("Wygrane"));
        QCOMPARE(Accessible(Form7)->text(QAccessible::Name), QStringLiteral("Tabela wygranych Multi Multi"));
        for (QLabel* image : Form1->img)
            QVERIFY(Accessible(image)->state().invisible);
        QVERIFY(!Accessible(Form1->BallStrip)->state().invisible);
        QVERIFY(!Accessible(Form1->Button2)->state().invisible);
        for (QWidget* w : {static_cast<QWidget*>(Form1->ListBox1), static_cast<QWidget*>(Form1->ListBox2),
                           static_cast<QWidget*>(Form1->Edit1)})
            QVERIFY2(!Accessible(w)->text(QAccessible::Description).isEmpty(), qPrintable(w->objectName()));
        // Names are not shown: the captions stay.
        QCOMPARE(Form1->Button10->text(), QStringLiteral("Pokaż wyróżnione"));
        QCOMPARE(Form1->Button11->text(), QStringLiteral("Pokaż wyróżnione"));
        QCOMPARE(Form1->Button9->text(), QStringLiteral("C"));
        QCOMPARE(Form6->Button2->text(), QStringLiteral(">"));
    }

    // After a check, each row is read as its bet, its result in words, whether it won and, for a
    // winning row, the prize exactly as its tooltip says it; the ball strip reads the draw and its date.
    // clang-format off
    void rowsAndDrawAreRead_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("strip");
        QTest::addColumn<QString>("firstWin");
        QTest::addColumn<int>("losingRow");
        QTest::addColumn<QString>("losing");

        QTest::newRow("Lotto") << "Lotto1" << "lotto.txt"
            << "Wylosowane liczby: 3, 9, 17, 24, 36, 45. Losowanie z 15.12.2026."
            << "3, 9, 17, 24, 36, 44; 5 trafień; Wygrana: 5 – 6 472,35 zł; notatka: stałe od 2015"
            << 4 << "1, 2, 3, 4, 5, 6; 1 trafienie; bez wygranej";
        QTest::newRow("Multi Multi") << "MultiMulti1" << "multi.txt"
            << "Wylosowane liczby: 2, 5, 9, 13, 18, 21, 26, 30, 33, 37, 42, 46, 51, 55, 59, 63, 68, 72, 76, 79; liczba Plus: 33. Losowanie z 15.12.2026, 22:00."
            << "2, 5, 9, 13, 18, 21, 26, 30, 33, 37; 10 trafień z 10 liczb, z liczbą Plus; "
               "Wygrana: 10/10 + – 2 500 000,00 zł; notatka: dziesięć z dziesięciu na próbę"
            << 2 << "1, 3, 6, 10, 14, 19, 23, 28, 32, 36; 0 trafień z 10 liczb; bez wygranej";
    }
    // clang-format on
    void rowsAndDrawAreRead()
    {
        QFETCH(QString, item);
        QFETCH(QString, file);
        QFETCH(QString, strip);
        QFETCH(QString, firstWin);
        QFETCH(int, losingRow);
        QFETCH(QString, losing);
        StandinFixture s;
        GuiFixture f;
        CheckSample(f, item, file);
        QVERIFY(f.platform.boxes.isEmpty());
        QVERIFY(Form1->ListBox2->count() > 0);

        QCOMPARE(Accessible(Form1->BallStrip)->text(QAccessible::Name), strip);
        const QStringList win = SpokenRow(Form1->ListBox2, 0);
        QCOMPARE(win.value(0), firstWin);
        QCOMPARE(win.value(1), ToolTipOf(Form1->ListBox2, 0));
        // The same bet read in the bets list says the same.
        QCOMPARE(SpokenRow(Form1->ListBox1, Form1->Run.wins[0]), win);
        const QStringList lose = SpokenRow(Form1->ListBox1, losingRow);
        QCOMPARE(lose.value(0), losing);
        QCOMPARE(lose.value(1), QString());
    }

    // Moved into by Tab, a list frames the row the keyboard is on while it has the focus; the rest
    // of the row is painted as before. (The style frames it only after keyboard moves: a click on a
    // list shows no frame.)
    void focusedRowIsFramed()
    {
        StandinFixture s;
        GuiFixture f;
        CheckSample(f, QStringLiteral("Lotto1"), QStringLiteral("lotto.txt"));
        ShowMainWindow();
        OwnerDrawList* list = Form1->ListBox1;
        Form1->ListBox2->setFocus();
        QTest::keyClick(Form1->ListBox2, Qt::Key_Tab);
        QVERIFY(list->hasFocus());
        QTest::keyClick(list, Qt::Key_Down);
        const QModelIndex current = list->currentIndex();
        QVERIFY(current.isValid());
        const QRect row = list->visualRect(current).intersected(list->viewport()->rect());
        const QImage focused = list->viewport()->grab(row).toImage();
        Form1->Button2->setFocus();
        QVERIFY(!list->hasFocus());
        const QImage unfocused = list->viewport()->grab(row).toImage();
        QVERIFY(focused != unfocused);
        const QRect inside = QRect(QPoint(0, 0), row.size()).adjusted(1, 1, -1, -1);
        QCOMPARE(focused.copy(inside), unfocused.copy(inside));
    }

    // The highlighted bets window reads its rows as the bet and its result in words.
    void highlightedRowsAreRead()
    {
        StandinFixture s;
        GuiFixture f;
        CheckSample(f, QStringLiteral("MultiMulti1"), QStringLiteral("multi.txt"));
        Form1->ComboBox1->setCurrentIndex(10);
        QStringList rows;
        QVERIFY(RunModal(
            Form5, [] { Form1->Button10Click(); },
            [&] {
                for (int i = 0; i < Form5->ListBox1->count(); ++i)
                    rows.append(SpokenRow(Form5->ListBox1, i).value(0));
            }));
        QCOMPARE(rows.value(0),
                 QStringLiteral("2, 5, 9, 13, 18, 21, 26, 30, 33, 37; 10 trafień z 10 liczb, z liczbą Plus"));
        QCOMPARE(rows.value(2), QStringLiteral("1, 3, 6, 10, 14, 19, 23, 28, 32, 36; 0 trafień z 10 liczb"));
    }

    // The winnings text is reached by Tab and walked by the arrows; the summary is in it. A double
    // click on the memo still reaches the window.
    void winningsTextIsReachable()
    {
        StandinFixture s;
        GuiFixture f;
        CheckSample(f, QStringLiteral("Lotto1"), QStringLiteral("lotto.txt"));
        QString read;
        QString shown;
        int caretBefore = -1;
        int caretAfter = -1;
        bool focused = false;
        const bool opened = RunModal(
            Form6, [] { Form1->Button12Click(); },
            [&] {
                Form6->activateWindow();
                if (!QTest::qWaitForWindowActive(Form6, 10000)) {
                    qWarning("not active");
                    return;
                }
                // From the window's last button, Tab goes round to the memo.
                Form6->Button2->setFocus();
                for (int i = 0; i < 3 && Form6->focusWidget() != Form6->Memo1; ++i)
                    QTest::keyClick(Form6->focusWidget(), Qt::Key_Tab);
                focused = Form6->focusWidget() == Form6->Memo1;
                QAccessibleInterface* memo = Accessible(Form6->Memo1);
                QAccessibleTextInterface* text = memo->textInterface();
                read = text->text(0, text->characterCount());
                // The memo's plain text turns no-break spaces into spaces; a reader gets them as they are.
                shown = Form6->Memo1->toPlainText();
                read.replace(QChar(0x00A0), u' ');
                caretBefore = text->cursorPosition();
                QTest::keyClick(Form6->Memo1, Qt::Key_Down);
                caretAfter = text->cursorPosition();
                const int heightBefore = Form6->height();
                QTest::mouseDClick(Form6, Qt::LeftButton, {}, Form6->Memo1->geometry().center());
                if (Form6->height() == heightBefore)
                    read.clear();
            });
        QVERIFY(opened);
        QVERIFY(focused);
        QCOMPARE(read, shown);
        QVERIFY(read.contains(QStringLiteral("Twoje wygrane: 7 zakładów, razem ")));
        QVERIFY(caretAfter > caretBefore);
    }

    // Enter (and keypad Enter) on a focused game button runs its check: the draw is asked of the
    // service and the bets are read.
    void enterPressesTheFocusedGameButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Enter") << int(Qt::Key_Return);
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
    }
    void enterPressesTheFocusedGameButton()
    {
        QFETCH(int, key);
        StandinFixture s;
        GuiFixture f;
        f.platform.time = QTime(22, 30);
        ShowMainWindow();
        Form1->Button2->setFocus();
        QTest::keyClick(Form1->Button2, Qt::Key(key));
        QVERIFY(s.operatorRequests().contains(QStringLiteral("/wyniki/?type=dl")));
        QVERIFY(Form1->ListBox1->count() > 0);
        QCOMPARE(Form1->Run.GameCode, QStringLiteral("dl"));
    }

    // Enter in a secondary window presses its focused button too; Escape closes each of them.
    void secondaryWindowsByKeyboard_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("Form5") << "Form5";
        QTest::newRow("Form6") << "Form6";
        QTest::newRow("Form7") << "Form7";
    }
    void secondaryWindowsByKeyboard()
    {
        QFETCH(QString, window);
        GuiFixture f;
        auto* dialog = qobject_cast<QDialog*>(Window(window));
        bool closedByEscape = false;
        bool gridSwitched = true;
        const bool opened = RunModal(
            dialog, [dialog] { dialog->exec(); },
            [&] {
                if (dialog == Form7) {
                    Form7->Button1->setFocus();
                    QTest::keyClick(Form7->Button1, Qt::Key_Return);
                    gridSwitched =
                        Form7->StringGrid2->isVisibleTo(Form7) && !Form7->StringGrid1->isVisibleTo(Form7);
                }
                QTest::keyClick(dialog, Qt::Key_Escape);
                closedByEscape = !dialog->isVisible();
            });
        QVERIFY(opened);
        QVERIFY(closedByEscape);
        QVERIFY(gridSwitched);
    }

    // "Z pliku" opened by a key shows its menu under the button; opened by the mouse, at the pointer.
    void fileMenuByKeyOpensAtTheButton_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("Space") << int(Qt::Key_Space);
        QTest::newRow("Enter") << int(Qt::Key_Return);
    }
    void fileMenuByKeyOpensAtTheButton()
    {
        QFETCH(int, key);
        GuiFixture f;
        f.platform.cursor = QPoint(321, 234);
        ShowMainWindow();
        QMenu* menu = Form1->PopupMenu1;
        bool shown = false;
        const auto closeWhenShown = [&] {
            QTimer::singleShot(0, menu, [&] {
                shown = menu->isVisible();
                menu->close();
            });
        };
        closeWhenShown();
        Form1->Button8->setFocus();
        QTest::keyClick(Form1->Button8, Qt::Key(key));
        QVERIFY(shown);
        QCOMPARE(Form1->PopupPoint, Form1->Button8->mapToGlobal(QPoint(0, Form1->Button8->height())));

        shown = false;
        closeWhenShown();
        QTest::mouseClick(Form1->Button8, Qt::LeftButton);
        QVERIFY(shown);
        QCOMPARE(Form1->PopupPoint, QPoint(321, 234));
    }
};

QTEST_MAIN(TestAccessible)
#include "tst_accessible.moc"
