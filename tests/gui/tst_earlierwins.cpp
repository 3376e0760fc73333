#include "FileBytes.h"
#include "GuiFixture.h"
#include "core/draws/DrawArchive.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/windows/TEarlierWins.h"

#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QSizeGrip>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeWidget>
#include <functional>

namespace {
ArchivedDraw Draw(QStringView code, QDate date, QList<int> numbers, QList<int> extras = {})
{
    ArchivedDraw draw;
    draw.code = code.toString();
    draw.date = date;
    draw.numbers = std::move(numbers);
    draw.extras = std::move(extras);
    draw.source = QStringLiteral("operator");
    return draw;
}

PrizeAmounts LottoAmounts(const QString& five, const QString& four, const QString& three)
{
    PrizeAmounts amounts;
    amounts.code = QStringLiteral("dl");
    amounts.tiers = {{QStringLiteral("6"), QStringLiteral("2 000 000,00")},
                     {QStringLiteral("5"), five},
                     {QStringLiteral("4"), four},
                     {QStringLiteral("3"), three}};
    return amounts;
}

// Runs `inWindow` on the window that `open` shows modally, once it has shown what it read.
bool WithWindow(const std::function<void()>& open, const std::function<void(TEarlierWins*)>& inWindow)
{
    bool seen = false;
    QTimer::singleShot(0, qApp, [&] {
        auto* window = qobject_cast<TEarlierWins*>(QApplication::activeModalWidget());
        if (!window)
            return;
        seen = true;
        if (!QTest::qWaitFor([window] { return !window->Reading(); }, 20000))
            qWarning("the window is still reading");
        inWindow(window);
        if (window->isVisible())
            window->reject();
    });
    open();
    return seen;
}

// Waits until the window has read again after a change of its period.
void WaitForReading(TEarlierWins* window)
{
    QTRY_VERIFY_WITH_TIMEOUT(!window->Reading(), 20000);
}

QStringList Column(const QTreeWidget* list, int column)
{
    QStringList texts;
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        texts.append(list->topLevelItem(i)->text(column));
    return texts;
}
} // namespace

// The window over a real archive file made through the archive, and real bets files in the player's
// bets folder. Today is 17.12.2026 (the test platform's date).
class TestEarlierWins : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    QString m_archive;

    QString bets(const char* name) const
    {
        return m_dir.filePath(QStringLiteral("bets/") + QLatin1String(name));
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("bets")));
        m_archive = m_dir.filePath(QStringLiteral("losowania.sqlite"));
        qputenv("SPRAWDZ_WYNIKI_ARCHIVE", m_archive.toUtf8());
        qputenv("SPRAWDZ_WYNIKI_BETS_FOLDER", m_dir.filePath(QStringLiteral("bets")).toUtf8());
        // The default files are looked for beside the program first.
        for (const GameInfo& game : Games())
            QVERIFY(!QFileInfo::exists(TForm1::ProgramFolder() + u'/' + game.defaultFile.toString()));

        DrawArchive archive(m_archive);
        QVERIFY2(archive.isOpen(), qPrintable(archive.error()));
        // Lotto: the 15th with amounts, the 10th without, and one of early November.
        const qint64 fifteenth = archive.record(Draw(u"dl", QDate(2026, 12, 15), {3, 9, 17, 24, 36, 45}));
        QVERIFY(fifteenth);
        QVERIFY(
            archive.storePrizes(fifteenth, LottoAmounts(QStringLiteral("5 000,00"), QStringLiteral("180,00"),
                                                        QStringLiteral("24,00"))));
        QVERIFY(archive.record(Draw(u"dl", QDate(2026, 12, 10), {1, 2, 3, 4, 5, 6})));
        const qint64 november = archive.record(Draw(u"dl", QDate(2026, 11, 2), {3, 9, 17, 40, 41, 42}));
        QVERIFY(
            archive.storePrizes(november, LottoAmounts(QStringLiteral("6 000,00"), QStringLiteral("210,00"),
                                                       QStringLiteral("26,00"))));
        // One day before the 60 days: never covered by a period (4 hits for the undated bet).
        QVERIFY(archive.record(Draw(u"dl", QDate(2026, 10, 17), {3, 9, 17, 24, 1, 2})));
        // Euro Jackpot: 3 + 0 on the 12th, no amounts archived.
        QVERIFY(archive.record(Draw(u"ej", QDate(2026, 12, 12), {5, 12, 18, 31, 40}, {3, 8})));

        Write(bets("lotto.txt"), "# Lotto\n"
                                 "3,9,17,24,36,44 ;dom\n"                        // 5 on the 15th, 3 on 2 Nov
                                 "3,9,17,20,21,22 od 01.11.2026 do 30.11.2026\n" // dated: 3 on 2 Nov
                                 "1,2,3,30,31,32 31.02.2026\n" // no range: never scored (3 on the 10th)
                                 "3,9,17,24,36,36\n");         // not a bet: never a win (5 on the 15th)
        Write(bets("jack.txt"), "5,12,18,1,2,9,10\n");
    }

    void cleanupTestCase()
    {
        qunsetenv("SPRAWDZ_WYNIKI_ARCHIVE");
        qunsetenv("SPRAWDZ_WYNIKI_BETS_FOLDER");
    }

    // Every game at once, from the menu of either list and from the key: the wins of the period's
    // draws and of the dated bets' own, newest first, each with its own draw's amount and deadline.
    void openedFromMenuAndKey_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("menu") << "menu";
        QTest::newRow("Ctrl+H") << "key";
        QTest::newRow("Ctrl+H in the draw field") << "field";
    }

    void openedFromMenuAndKey()
    {
        QFETCH(QString, how);
        GuiFixture f;
        const auto open = [&] {
            if (how == QLatin1String("menu")) {
                auto* list = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
                QContextMenuEvent event(QContextMenuEvent::Keyboard, QPoint(5, 5),
                                        list->mapToGlobal(QPoint(5, 5)));
                QApplication::sendEvent(list, &event);
                QTRY_VERIFY(Form1->BetsMenu->isVisible());
                QAction* item = Form1->BetsMenu->findChild<QAction*>(QStringLiteral("EarlierWins"));
                QVERIFY(item);
                QCOMPARE(item->text(), QStringLiteral("Wygrane we wcześniejszych losowaniach…"));
                QVERIFY(item->isEnabled());
                item->trigger();
            } else {
                QWidget* target = how == QLatin1String("field") ? static_cast<QWidget*>(Form1->Edit1) : Form1;
                Form1->show();
                QApplication::setActiveWindow(Form1);
                QVERIFY(QTest::qWaitForWindowActive(Form1));
                target->setFocus();
                QTest::keyClick(target, Qt::Key_H, Qt::ControlModifier);
            }
        };
        QVERIFY(WithWindow(open, [](TEarlierWins* window) {
            QCOMPARE(window->objectName(), QStringLiteral("EarlierWins"));
            QCOMPARE(window->windowTitle(), QStringLiteral("Wygrane we wcześniejszych losowaniach"));
            // The undated bets: the last 7 days, so the 15th and the 10th (and the Euro 12th).
            QCOMPARE(window->PeriodBox->currentText(), QStringLiteral("ostatnie 7 dni"));
            const QTreeWidget* wins = window->WinsList;
            QCOMPARE(Column(wins, TEarlierWins::DateColumn),
                     (QStringList{"15.12.2026", "12.12.2026", "02.11.2026"}));
            QCOMPARE(Column(wins, TEarlierWins::GameColumn), (QStringList{"Lotto", "Euro Jackpot", "Lotto"}));
            QCOMPARE(Column(wins, TEarlierWins::LineColumn), (QStringList{"2", "1", "3"}));
            QCOMPARE(Column(wins, TEarlierWins::BetColumn),
                     (QStringList{"3,9,17,24,36,44", "5,12,18,1,2,9,10",
                                  "3,9,17,20,21,22 od 01.11.2026 do 30.11.2026"}));
            QCOMPARE(Column(wins, TEarlierWins::NoteColumn), (QStringList{"dom", "", ""}));
            QCOMPARE(Column(wins, TEarlierWins::TierColumn), (QStringList{"5", "3 + 0", "3"}));
            // Each draw's own amount; none archived for the Euro draw.
            QCOMPARE(Column(wins, TEarlierWins::AmountColumn),
                     (QStringList{"5 000,00 zł", "kwota nieznana", "26,00 zł"}));
            QCOMPARE(Column(wins, TEarlierWins::DeadlineColumn),
                     (QStringList{"odbierz do 13.02.2027 (zostało 58 dni)",
                                  "odbierz do 10.02.2027 (zostało 55 dni)",
                                  "odbierz do 01.01.2027 (zostało 15 dni)"}));
            const QString summary = window->Summary->toPlainText();
            QVERIFY2(summary.contains(u"Mini Lotto: brak pliku "), qPrintable(summary));
            QVERIFY2(summary.contains(u"Lotto: Twoje wygrane: 2 zakłady, razem 5 026,00 zł"),
                     qPrintable(summary));
            QVERIFY2(summary.contains(u"Euro Jackpot: Twoje wygrane: 1 zakład; 1 bez znanej kwoty"),
                     qPrintable(summary));
            QVERIFY2(
                summary.contains(u"Wszystkie gry: Twoje wygrane: 3 zakłady, razem 5 026,00 zł; 1 bez znanej "
                                 u"kwoty"),
                qPrintable(summary));
            // The line whose date does not exist, once although Lotto and Lotto Plus share the file.
            QCOMPARE(summary.count(u"lotto.txt, wiersz 4: data 31.02.2026 nie istnieje"), 1);
            QVERIFY(!window->Status->text().isEmpty());
        }));
    }

    // The period of the undated bets; dated bets keep their own dates whatever it is.
    void periodChoice_data()
    {
        QTest::addColumn<int>("choice");
        QTest::addColumn<QDate>("since"); // for "od daty…"
        QTest::addColumn<QStringList>("dates");
        QTest::newRow("7 days") << 0 << QDate() << QStringList{"15.12.2026", "12.12.2026", "02.11.2026"};
        QTest::newRow("30 days: the 10th too, no win")
            << 1 << QDate() << QStringList{"15.12.2026", "12.12.2026", "02.11.2026"};
        QTest::newRow("60 days: 2 Nov for the undated bet as well")
            << 2 << QDate() << QStringList{"15.12.2026", "12.12.2026", "02.11.2026", "02.11.2026"};
        QTest::newRow("from the 13th") << 3 << QDate(2026, 12, 13) << QStringList{"15.12.2026", "02.11.2026"};
        QTest::newRow("from the 16th") << 3 << QDate(2026, 12, 16) << QStringList{"02.11.2026"};
    }

    void periodChoice()
    {
        QFETCH(int, choice);
        QFETCH(QDate, since);
        QFETCH(QStringList, dates);
        GuiFixture f;
        QVERIFY(WithWindow([] { Form1->EarlierWinsClick(); },
                           [&](TEarlierWins* window) {
                               QVERIFY(!window->SinceDate->isEnabled());
                               window->PeriodBox->setCurrentIndex(choice);
                               QCOMPARE(window->SinceDate->isEnabled(), choice == 3);
                               if (since.isValid())
                                   window->SinceDate->setDate(since);
                               WaitForReading(window);
                               QCOMPARE(Column(window->WinsList, TEarlierWins::DateColumn), dates);
                           }));
    }

    // Within seven days of the deadline a win is marked; past it, it says so and is not.
    void deadlineMark()
    {
        GuiFixture f;
        f.platform.date = QDate(2027, 2, 8); // the 15th's deadline in 5 days; 2 Nov's has passed
        QVERIFY(
            WithWindow([] { Form1->EarlierWinsClick(); },
                       [](TEarlierWins* window) {
                           window->PeriodBox->setCurrentIndex(2);
                           WaitForReading(window);
                           const QTreeWidget* wins = window->WinsList;
                           QCOMPARE(Column(wins, TEarlierWins::DeadlineColumn),
                                    (QStringList{"odbierz do 13.02.2027 (zostało 5 dni)",
                                                 "odbierz do 10.02.2027 (zostały 2 dni)",
                                                 "termin odbioru minął 01.01.2027"}));
                           QVERIFY(wins->topLevelItem(0)->font(TEarlierWins::DeadlineColumn).bold());
                           QVERIFY(!wins->topLevelItem(0)->toolTip(TEarlierWins::DeadlineColumn).isEmpty());
                           QVERIFY(wins->topLevelItem(1)->font(TEarlierWins::DeadlineColumn).bold());
                           QVERIFY(!wins->topLevelItem(2)->font(TEarlierWins::DeadlineColumn).bold());
                           QVERIFY(wins->topLevelItem(2)->toolTip(TEarlierWins::DeadlineColumn).isEmpty());
                       }));
    }

    // What a screen reader says for a row, and the names of the window's parts; Escape closes.
    void spokenRowsAndEscape()
    {
        GuiFixture f;
        bool closed = false;
        QVERIFY(WithWindow(
            [] { Form1->EarlierWinsClick(); },
            [&](TEarlierWins* window) {
                QTreeWidget* wins = window->WinsList;
                QAccessibleInterface* list = QAccessible::queryAccessibleInterface(wins);
                QVERIFY(list);
                QCOMPARE(list->text(QAccessible::Name),
                         QStringLiteral("Wygrane we wcześniejszych losowaniach"));
                QAccessibleTableInterface* table = list->tableInterface();
                QVERIFY(table);
                QAccessibleInterface* first = table->cellAt(0, TEarlierWins::DateColumn);
                QVERIFY(first);
                QCOMPARE(first->text(QAccessible::Name),
                         QStringLiteral(
                             "15.12.2026, Lotto, wiersz 2: 3, 9, 17, 24, 36, 44; 5 trafień; Wygrana: 5 – "
                             "5 000,00 zł; notatka: dom; odbierz do 13.02.2027 (zostało 58 dni)"));
                // A combo box is told by the label that labels it (a reader says its item as its name).
                const auto labels =
                    QAccessible::queryAccessibleInterface(window->PeriodBox)->relations(QAccessible::Label);
                QCOMPARE(labels.size(), 1);
                QCOMPARE(labels.first().first->text(QAccessible::Name),
                         QStringLiteral("Zakłady bez dat sprawdź na losowaniach z:"));
                QCOMPARE(QAccessible::queryAccessibleInterface(window->Summary)->text(QAccessible::Name),
                         QStringLiteral("Podsumowanie"));
                for (QWidget* part : window->findChildren<QWidget*>())
                    if (part->parentWidget() == window && !qobject_cast<QSizeGrip*>(part))
                        QVERIFY2(!part->objectName().isEmpty(), part->metaObject()->className());
                wins->setFocus();
                QTest::keyClick(wins, Qt::Key_Escape);
                closed = !window->isVisible();
            }));
        QVERIFY(closed);
    }

    // An archive that is off, or a file that is not an archive: the window opens and says why.
    void archiveOffOrBroken_data()
    {
        QTest::addColumn<QByteArray>("setting");
        QTest::addColumn<QString>("starts");
        QTest::newRow("off") << QByteArray("") << "Archiwum losowań jest wyłączone";
        QTest::newRow("not a database") << QByteArray("broken") << "Archiwum losowań nie działa: ";
        QTest::newRow("empty") << QByteArray("empty") << "Archiwum losowań jest puste.";
    }

    void archiveOffOrBroken()
    {
        QFETCH(QByteArray, setting);
        QFETCH(QString, starts);
        QTemporaryDir dir;
        QByteArray value = setting;
        if (setting == "broken") {
            value = dir.filePath(QStringLiteral("zepsute.sqlite")).toUtf8();
            Write(QString::fromUtf8(value), "to nie jest baza danych, tylko tekst\n");
        } else if (setting == "empty") {
            value = dir.filePath(QStringLiteral("puste.sqlite")).toUtf8();
        }
        qputenv("SPRAWDZ_WYNIKI_ARCHIVE", value);
        const auto restore = qScopeGuard([this] { qputenv("SPRAWDZ_WYNIKI_ARCHIVE", m_archive.toUtf8()); });
        {
            GuiFixture f;
            QVERIFY(WithWindow([] { Form1->EarlierWinsClick(); },
                               [&](TEarlierWins* window) {
                                   QVERIFY2(window->Status->text().startsWith(starts),
                                            qPrintable(window->Status->text()));
                                   if (setting == "empty") {
                                       QVERIFY(window->Status->text().contains(u"--import-draws"));
                                       QVERIFY(window->Status->text().contains(u"zegar"));
                                   }
                                   QCOMPARE(window->WinsList->topLevelItemCount(), 0);
                               }));
        }
    }

    // The tooltip of a winning row of the latest check gains the deadline where its draw is dated: the
    // operator's reply names the date; a typed draw and the site's draw have none.
    void latestCheckTooltip_data()
    {
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("firstLine");
        QTest::addColumn<QString>("tip");
        // clang-format off
        QTest::newRow("operator, dated") << "operator" << "2026-12-15" << "Wygrana: 5 – kwota nieznana\nodbierz do 13.02.2027 (zostało 58 dni)";
        QTest::newRow("operator, past") << "operator" << "2026-10-15" << "Wygrana: 5 – kwota nieznana\ntermin odbioru minął 14.12.2026";
        QTest::newRow("site, no date") << "site" << "" << "Wygrana: 5 – kwota nieznana";
        QTest::newRow("typed") << "" << "" << "Wygrana: 5 – kwota nieznana";
        // The fetch failed: the bets were scored against numbers kept from before.
        QTest::newRow("draw not read") << "not read" << "2026-12-15" << "Wygrana: 5 – kwota nieznana (nie wczytano losowania)";
        // clang-format on
    }

    void latestCheckTooltip()
    {
        QFETCH(QString, source);
        QFETCH(QString, firstLine);
        QFETCH(QString, tip);
        // Nothing of this check goes into the fixture's archive.
        qputenv("SPRAWDZ_WYNIKI_ARCHIVE", QByteArray());
        const auto restore = qScopeGuard([this] { qputenv("SPRAWDZ_WYNIKI_ARCHIVE", m_archive.toUtf8()); });
        {
            GuiFixture f;
            std::copy_n(std::begin({3, 9, 17, 24, 36, 45}), 6, Form1->LottoNumbers);
            // A dated draw of Lotto before: its date is not this draw's.
            Form1->NoteDraw(QStringLiteral("dl"), u"operator", u"2026-12-01");
            const bool notRead = source == QLatin1String("not read");
            Form1->NoteDraw(QStringLiteral("dl"), notRead ? u"operator" : QStringView(source), firstLine);
            Form1->StageAmounts.drawNotRead = notRead;
            Form1->ReadBets(bets("lotto.txt"), QStringLiteral("dl"));
            auto* list = GuiFixture::find<OwnerDrawList>(Form1, "ListBox1");
            QCOMPARE(list->model()->index(0, 0).data(Qt::ToolTipRole).toString(), tip);
            auto* wins = GuiFixture::find<OwnerDrawList>(Form1, "ListBox2");
            QCOMPARE(wins->model()->index(0, 0).data(Qt::ToolTipRole).toString(), tip);
            // A bet that is not one wins nothing and has no deadline.
            QCOMPARE(list->model()->index(3, 0).data(Qt::ToolTipRole).toString(),
                     QStringLiteral("Zakład nieprawidłowy: liczba 36 dwa razy"));
        }
    }

    // A file the player chose for a game is the one the window reads for it.
    void lastCheckedFileWins()
    {
        GuiFixture f;
        const QString other = m_dir.filePath(QStringLiteral("inny.txt"));
        Write(other, "1,2,3,4,5,6 10.12.2026\n");
        std::copy_n(std::begin({1, 2, 3, 4, 5, 6}), 6, Form1->LottoNumbers);
        Form1->ReadBets(other, QStringLiteral("dl"));
        QVERIFY(WithWindow([] { Form1->EarlierWinsClick(); },
                           [](TEarlierWins* window) {
                               QCOMPARE(Column(window->WinsList, TEarlierWins::BetColumn),
                                        (QStringList{"5,12,18,1,2,9,10", "1,2,3,4,5,6 10.12.2026"}));
                               QCOMPARE(Column(window->WinsList, TEarlierWins::AmountColumn),
                                        (QStringList{"kwota nieznana", "kwota nieznana"}));
                           }));
    }
};

QTEST_MAIN(TestEarlierWins)
#include "tst_earlierwins.moc"
