// The window and the draw archive: a check against the stand-in records its draw with the reply's
// date and its prize amounts, shows that date beside the ball strip, and runs exactly as before when
// the archive cannot be used.
#include "GuiFixture.h"
#include "StandinFixture.h"
#include "TestConfig.h"
#include "core/draws/DrawArchive.h"
#include "gui/widgets/GuiOwnerDrawList.h"

#include <QAccessible>
#include <QAction>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

namespace {
// Sets the archive's place for the test's lifetime (an empty value turns the archive off).
struct ArchiveAt
{
    explicit ArchiveAt(const QString& path) { qputenv("SPRAWDZ_WYNIKI_ARCHIVE", QFile::encodeName(path)); }
    ~ArchiveAt() { qunsetenv("SPRAWDZ_WYNIKI_ARCHIVE"); }
};

// Checks the sample Lotto bets through the "Z pliku" menu, at an evening hour; `typed` in the entry
// field stands in for the fetched draw.
void CheckLotto(GuiFixture& f, const QString& typed = {})
{
    Form1->Edit1->setText(typed);
    f.platform.time = QTime(22, 30);
    f.platform.nextFiles = {QStringLiteral(SW_EXAMPLES_DIR "/bets/lotto.txt")};
    Form1->PopupMenu1->findChild<QAction*>(QStringLiteral("Lotto1"))->trigger();
}

QString StripName()
{
    return QAccessible::queryAccessibleInterface(Form1->BallStrip)->text(QAccessible::Name);
}

// What a check shows, to compare a check with the archive against one without.
struct Shown
{
    QStringList wins;
    QString strip;
    QStringList prizes;
    int boxes = 0;
};

Shown Showing(const GuiFixture& f)
{
    Shown shown;
    for (int row = 0; row < Form1->ListBox2->count(); ++row)
        shown.wins.append(Form1->ListBox2->itemText(row));
    shown.strip = StripName();
    for (const PrizeTier& tier : Form1->StageAmounts.tiers)
        shown.prizes.append(tier.label + u'=' + tier.amount);
    shown.boxes = int(f.platform.boxes.size());
    return shown;
}
} // namespace

class TestDrawArchiveWindow : public QObject
{
    Q_OBJECT
private slots:
    void checkRecordsItsDrawOnce()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("losowania.sqlite"));
        ArchiveAt at(path);
        StandinFixture s;
        GuiFixture f;
        QCOMPARE(Form1->DrawDateLabel->text(), QString()); // nothing before the first draw
        CheckLotto(f);
        QVERIFY(f.platform.boxes.isEmpty());
        QCOMPARE(Form1->DrawDateLabel->text(), QStringLiteral("Losowanie z 15.12.2026"));
        QVERIFY(Form1->DrawDateLabel->isVisible() || !Form1->isVisible());
        QCOMPARE(StripName(),
                 QStringLiteral("Wylosowane liczby: 3, 9, 17, 24, 36, 45. Losowanie z 15.12.2026."));
        QVERIFY(Form1->ArchiveLabel->isHidden());

        {
            DrawArchive archive(path);
            const QList<ArchivedDraw> draws = archive.draws(u"dl");
            QCOMPARE(draws.size(), 1);
            QCOMPARE(draws[0].date, QDate(2026, 12, 15));
            QVERIFY(!draws[0].dateIsFetchDay);
            QCOMPARE(draws[0].source, QStringLiteral("operator"));
            QCOMPARE(draws[0].numbers, (QList<int>{3, 9, 17, 24, 36, 45}));
            const std::optional<PrizeAmounts> prizes = archive.prizes(draws[0].id);
            QVERIFY(prizes);
            QCOMPARE(prizes->tiers.size(), Form1->StageAmounts.tiers.size());
            QCOMPARE(prizes->tiers[0].amount, Form1->StageAmounts.tiers[0].amount);
        }
        CheckLotto(f);
        DrawArchive archive(path);
        QCOMPARE(archive.draws(u"dl").size(), 1);
    }

    void typedDrawIsShownAsTypedAndNotRecorded()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("losowania.sqlite"));
        ArchiveAt at(path);
        StandinFixture s;
        GuiFixture f;
        CheckLotto(f, QStringLiteral("1,7,19,23,38,44"));
        QCOMPARE(Form1->DrawDateLabel->text(), QStringLiteral("Wpisane losowanie"));
        QVERIFY(StripName().endsWith(QStringLiteral("Wpisane losowanie.")));
        DrawArchive archive(path);
        QVERIFY(archive.draws(u"dl").isEmpty());
    }

    // Each fault: the check shows exactly what it shows without the archive, and one line says why.
    void faultsLeaveTheCheckAsItIs_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder cannot be made") << "folder";
        QTest::newRow("damaged file") << "damaged";
        QTest::newRow("relative path") << "relative";
    }
    void faultsLeaveTheCheckAsItIs()
    {
        QFETCH(QString, kind);
        StandinFixture s;
        Shown without;
        {
            ArchiveAt off{QString()};
            GuiFixture f;
            CheckLotto(f);
            without = Showing(f);
            QVERIFY(Form1->ArchiveLabel->isHidden());
            QCOMPARE(Form1->DrawDateLabel->text(), QStringLiteral("Losowanie z 15.12.2026"));
        }
        QTemporaryDir dir;
        QString path = dir.filePath(QStringLiteral("losowania.sqlite"));
        if (kind == u"folder") {
            QFile blocker(dir.filePath(QStringLiteral("plik")));
            QVERIFY(blocker.open(QIODevice::WriteOnly));
            path = blocker.fileName() + QStringLiteral("/losowania.sqlite");
        } else if (kind == u"damaged") {
            QFile damaged(path);
            QVERIFY(damaged.open(QIODevice::WriteOnly));
            damaged.write(QByteArray(4096, '\x7f'));
        } else {
            path = QStringLiteral("losowania.sqlite");
        }
        ArchiveAt at(path);
        GuiFixture f;
        CheckLotto(f);
        const Shown with = Showing(f);
        QCOMPARE(with.wins, without.wins);
        QCOMPARE(with.strip, without.strip);
        QCOMPARE(with.prizes, without.prizes);
        QCOMPARE(with.boxes, 0);
        QVERIFY(!Form1->ArchiveLabel->isHidden());
        QVERIFY2(Form1->ArchiveLabel->toolTip().startsWith(QStringLiteral("Archiwum losowań nie działa: ")),
                 qPrintable(Form1->ArchiveLabel->toolTip()));
        QCOMPARE(Form1->ArchiveLabel->accessibleName(), Form1->ArchiveLabel->toolTip());
        // Said once: a second check does not say it again, and the first saying stays.
        Form1->ArchiveLabel->hide();
        CheckLotto(f);
        QVERIFY(Form1->ArchiveLabel->isHidden());
        QCOMPARE(Showing(f).wins, without.wins);
    }
};

QTEST_MAIN(TestDrawArchiveWindow)
#include "tst_drawarchive.moc"
