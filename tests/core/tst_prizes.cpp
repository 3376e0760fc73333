/*
 * Checks the prize readers: the built-in Multi Multi table MultiPrizeTable, an 11-column grid
 * stored row after row, the Plus prize type chosen by time of day, the splitting of replies into
 * lines, and three readings of a Multi Multi reply into Plus entries, memo lines and an 11 x 11
 * cell grid. Other games' replies become labelled memo lines. The site's Multi Multi page is read
 * into comma rows by ReadSiteMultiRows and TidySiteMultiRows. The last test chains the site path
 * end to end: the rows become reply text through SiteMultiPrizeText, ReadPlusPrizeLines supplies
 * the Plus column that ReadMultiPrizeMemo needs, and the cells must equal the built-in table's
 * amounts.
 */
#include "TestConfig.h"
#include "core/base/Errors.h"
#include "core/base/TextUtils.h"
#include "core/prizes/PrizeReplies.h"
#include "core/prizes/PrizeTables.h"
#include "core/prizes/SiteMultiPrizes.h"

#include <QFile>
#include <QTest>

namespace {
// A cell index of the 11 x 11 arrays, written as the grid is read: column, then row.
int CellIndex(int column, int row)
{
    // The reply grids are indexed column-first, unlike MultiPrizeTable, which is row * 11 +
    // column: column 2, row 3 is cell 25.
    return column * 11 + row;
}

// A Multi Multi reply with `prizeLines` complete prize lines; line m holds m fields "m.k".
QString NumberedMultiReply(int prizeLines)
{
    // The heading line comes first; the readers skip it.
    QString reply = QStringLiteral("Multi Multi\n");
    for (int m = 1; m <= prizeLines; ++m) {
        QStringList fields;
        for (int k = 1; k <= m; ++k)
            fields.append(QStringLiteral("%1.%2").arg(m).arg(k));
        // Each prize line ends in LF, so every one of them counts as complete.
        reply += fields.join(u',') + u'\n';
    }
    return reply;
}

// Gives "\t(P1 +)" to "\t(P10 +)", so each memo line shows which Plus entry it was paired with.
QStringList TenPlusEntries()
{
    QStringList entries;
    for (int m = 1; m <= 10; ++m)
        entries.append(QStringLiteral("\t(P%1 +)").arg(m));
    return entries;
}

QStringList MultiPrizePage()
{
    // A missing fixture stops the whole run through qFatal.
    QFile file(QStringLiteral(SW_TEST_DATA_DIR "/site/multi-lotek.html"));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture multi-lotek.html");
    return SplitLines(QString::fromUtf8(file.readAll()));
}

// The built-in table's amount as the site writes it into a reply: no spaces, and no "-" (the site
// leaves those cells out).
QString SiteAmount(int tableRow, int column)
{
    // tableRow is a MultiPrizeTable row: "2 500 000" becomes "2500000" and "-" becomes an empty
    // string, the form a site reply carries.
    QString amount = MultiPrizeTable[tableRow * 11 + column];
    amount.remove(u' ');
    return amount == u"-" ? QString() : amount;
}
} // namespace

class TestPrizes : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void builtInTableCells_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("text");
        // Row 0 holds the headings and column 0 the row labels, so the corner is empty.
        QTest::newRow("corner") << 0 << 0 << "";
        // Heading columns 1 to 10 count the numbers chosen from 10 down to 1.
        QTest::newRow("heading 10") << 0 << 1 << "10";
        QTest::newRow("heading 1") << 0 << 10 << "1";
        // Rows alternate: odd rows hold base amounts and the even row after each holds the Plus
        // amount for the same hits.
        QTest::newRow("10 of 10") << 1 << 1 << "250 000";
        QTest::newRow("10 of 10 plus") << 2 << 1 << "2 500 000";
        QTest::newRow("four digits without separator") << 5 << 2 << "2000";
        // A cell is empty where the hits exceed the numbers chosen; here 9 hits with 8 chosen.
        QTest::newRow("9 hits of 8 chosen") << 3 << 3 << "";
        // "-" marks a cell that is possible but wins nothing.
        QTest::newRow("3 of 8 wins nothing") << 15 << 3 << "-";
        QTest::newRow("3 of 7") << 15 << 4 << "2";
        QTest::newRow("2 of 5 wins nothing") << 17 << 6 << "-";
        QTest::newRow("2 of 4") << 17 << 7 << "2";
        QTest::newRow("1 of 2 wins nothing") << 19 << 9 << "-";
        QTest::newRow("1 of 1") << 19 << 10 << "4";
        QTest::newRow("1 of 1 plus") << 20 << 10 << "88";
    }
    // clang-format on
    void builtInTableCells()
    {
        QFETCH(int, row);
        QFETCH(int, column);
        QFETCH(QString, text);
        QCOMPARE(MultiPrizeTable[row * 11 + column], text);
    }

    // Labels in column 0; empty exactly where the hits exceed the numbers chosen; every Plus cell
    // that can win holds an amount.
    void builtInTableShape()
    {
        for (int row = 1; row <= 20; ++row) {
            // Two rows per hit count: rows 1 and 2 are 10 hits, rows 19 and 20 are 1 hit ((19 - 1)
            // / 2 = 9, so 10 - 9 = 1).
            const int hits = 10 - (row - 1) / 2;
            const bool plus = row % 2 == 0;
            QCOMPARE(MultiPrizeTable[row * 11], plus ? QStringLiteral("PLUS") : QString::number(hits));
            for (int column = 1; column <= 10; ++column) {
                // Column 1 is 10 chosen and column 10 is 1 chosen, matching the headings.
                const int chosen = 11 - column;
                const QString& cell = MultiPrizeTable[row * 11 + column];
                // Impossible cells must be empty; a Plus cell that can win must hold a real
                // amount, while a base cell may hold "-".
                if (hits > chosen)
                    QVERIFY2(cell.isEmpty(),
                             qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
                else if (plus)
                    QVERIFY2(!cell.isEmpty() && cell != u"-",
                             qPrintable(QStringLiteral("row %1 column %2").arg(row).arg(column)));
                else
                    QVERIFY(!cell.isEmpty());
            }
        }
    }

    // clang-format off
    void plusPrizeType_data()
    {
        QTest::addColumn<QTime>("time");
        QTest::addColumn<QString>("type");
        // From 14:00 up to 21:59:59 the type is "mm14plus"; every other time, across midnight,
        // gives "mm22plus".
        QTest::newRow("midnight") << QTime(0, 0) << "mm22plus";
        QTest::newRow("13:59") << QTime(13, 59, 59) << "mm22plus";
        QTest::newRow("14:00") << QTime(14, 0) << "mm14plus";
        QTest::newRow("21:59") << QTime(21, 59, 59) << "mm14plus";
        QTest::newRow("22:00") << QTime(22, 0) << "mm22plus";
    }
    // clang-format on
    void plusPrizeType()
    {
        QFETCH(QTime, time);
        QFETCH(QString, type);
        QCOMPARE(PlusPrizeType(time), type);
    }

    // clang-format off
    void replyLines_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QStringList>("lines");
        // Only pieces that end in LF are lines; a trailing piece without one is dropped.
        QTest::newRow("last piece without LF dropped") << "a\nb\nc" << false << QStringList{"a", "b"};
        QTest::newRow("no LF at all") << "heading" << false << QStringList{};
        // Without crlf a CR stays part of the line.
        QTest::newRow("CR kept from the operator") << "a\r\n" << false << QStringList{"a\r"};
        // With crlf, CR LF ends a line; the empty first line stands for the heading a site reply
        // lacks.
        QTest::newRow("CR LF of the site") << "\na\r\n,b\r\n" << true << QStringList{"", "a", ",b"};
        QTest::newRow("empty lines kept") << "\n\n" << false << QStringList{"", ""};
    }
    // clang-format on
    void replyLines()
    {
        QFETCH(QString, reply);
        QFETCH(bool, crlf);
        QFETCH(QStringList, lines);
        QCOMPARE(PrizeReplyLines(reply, crlf), lines);
    }

    // clang-format off
    void plusPrizeLines_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<bool>("fails");
        QTest::newRow("spaces removed") << "Multi Multi Plus\n2 500 000\n50 000,300 000\n"
                                        << false << QStringList{"\t(2500000 +)", "\t(300000 +)"} << false;
        QTest::newRow("last line without LF") << "H\n2500000\n50000,300000" << false << QStringList{"\t(2500000 +)"} << false;
        // An empty last field still gives an entry, "\t( +)".
        QTest::newRow("line ending with a comma") << "H\n1\n5,\n" << false << QStringList{"\t(1 +)", "\t( +)"} << false;
        QTest::newRow("heading only") << "H\n" << false << QStringList{} << false;
        // Line 1 is one amount and needs no comma; from line 2 on the last field is taken.
        QTest::newRow("no comma fails") << "H\n1\n5\n6,7\n" << false << QStringList{"\t(1 +)"} << true;
        // The empty first line is taken as the heading.
        QTest::newRow("site rows") << "\n2500000\r\n50000,300000\r\n"
                                   << true << QStringList{"\t(2500000 +)", "\t(300000 +)"} << false;
        // Line m's last field is "m.m"; the eleventh and twelfth lines have no entry.
        QStringList ten;
        for (int m = 1; m <= 10; ++m)
            ten.append(QStringLiteral("\t(%1.%2 +)").arg(m).arg(m));
        QTest::newRow("cut after ten lines") << NumberedMultiReply(10) + "11\n12,13\n" << false << ten << false;
    }
    // clang-format on
    void plusPrizeLines()
    {
        QFETCH(QString, reply);
        QFETCH(bool, crlf);
        QFETCH(QStringList, entries);
        QFETCH(bool, fails);
        QStringList out;
        if (fails)
            QVERIFY_THROWS_EXCEPTION(AppError, ReadPlusPrizeLines(reply, crlf, out));
        else
            ReadPlusPrizeLines(reply, crlf, out);
        QCOMPARE(out, entries);
    }

    // clang-format off
    void multiPrizeMemo_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("crlf");
        QTest::addColumn<QStringList>("plus");
        QTest::addColumn<QStringList>("memo");
        QTest::addColumn<bool>("fails");
        const QStringList plus = {"\t(2500000 +)", "\t(300000 +)"};
        // After the heading and a blank line, line m becomes a label from 10/10 down, its last
        // field with spaces kept, and the m-th Plus entry: "10 000,70 000" gives "09/09:\t70 000".
        QTest::newRow("base amounts keep spaces") << "Multi Multi 14:00\n250 000\n10 000,70 000\n" << false << plus
            << QStringList{"Multi Multi 14:00", "", "10/10:\t250 000\t(2500000 +)",
                           "09/09:\t70 000\t(300000 +)"} << false;
        QTest::newRow("site rows: empty heading") << "\n250000\r\n10000,70000\r\n"
            << true << plus << QStringList{"", "", "10/10:\t250000\t(2500000 +)", "09/09:\t70000\t(300000 +)"} << false;
        QTest::newRow("last line without LF") << "H\n250000\n10000,70000" << false << plus
                                              << QStringList{"H", "", "10/10:\t250000\t(2500000 +)"} << false;
        QTest::newRow("heading only") << "H\n" << false << plus << QStringList{"H", ""} << false;
        // With no complete line not even the heading is written.
        QTest::newRow("nothing complete") << "H" << false << plus << QStringList{} << false;
        QTest::newRow("no comma fails") << "H\n1\n2\n" << false << plus << QStringList{"H", "", "10/10:\t1\t(2500000 +)"} << true;
        // One Plus entry for two prize lines throws at the second line, after the first is
        // written.
        QTest::newRow("no Plus entry fails") << "H\n1\n2,3\n"
            << false << plus.mid(0, 1) << QStringList{"H", "", "10/10:\t1\t(2500000 +)"} << true;
        QTest::newRow("no Plus entries at all") << "H\n1\n" << false << QStringList{} << QStringList{"H", ""} << true;
        QStringList ten = {"Multi Multi", ""};
        for (int m = 1; m <= 10; ++m)
            ten.append(QStringLiteral("%1/%1:\t%2.%2\t(P%2 +)").arg(TwoDigitText(11 - m)).arg(m));
        // The eleventh line "11" gets no memo line.
        QTest::newRow("ten lines, then cut") << NumberedMultiReply(10) + "11\n" << false << TenPlusEntries() << ten << false;
    }
    // clang-format on
    void multiPrizeMemo()
    {
        QFETCH(QString, reply);
        QFETCH(bool, crlf);
        QFETCH(QStringList, plus);
        QFETCH(QStringList, memo);
        QFETCH(bool, fails);
        QStringList out;
        if (fails)
            QVERIFY_THROWS_EXCEPTION(AppError, ReadMultiPrizeMemo(reply, crlf, plus, out));
        else
            ReadMultiPrizeMemo(reply, crlf, plus, out);
        QCOMPARE(out, memo);
    }

    // clang-format off
    void gamePrizeMemo_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("memo");
        // Each line gets its tier label and " zł"; the amount is copied as it stands, spaces
        // included.
        QTest::newRow("lotto") << "Lotto 2024-05-02\n2 000 000,00\n5 432,10\n170,50\n24,00\n"
                               << "dl" << QStringList{"Lotto 2024-05-02",    "",
                                                      "6:\t2 000 000,00 zł", "5:\t5 432,10 zł",
                                                      "4:\t170,50 zł",       "3:\t24,00 zł"};
        QTest::newRow("lotto plus") << "LP\n1 000 000\n" << "lp" << QStringList{"LP", "", "6:\t1 000 000 zł"};
        QTest::newRow("mini lotto") << "ML\n100 000\n300\n20\n" << "el"
                                    << QStringList{"ML", "", "5:\t100 000 zł", "4:\t300 zł", "3:\t20 zł"};
        QTest::newRow("ekstra premia") << "EP\n100 000\n20 000\n"
            << "epep" << QStringList{"EP", "", "5 + 1:\t100 000 zł", "5 + 0:\t20 000 zł"};
        QTest::newRow("heading only") << "Lotto\n" << "dl" << QStringList{"Lotto", ""};
        // The last line, lacking an LF, is dropped.
        QTest::newRow("last line without LF") << "Lotto\n1\n2" << "dl" << QStringList{"Lotto", "", "6:\t1 zł"};

        QString pensjaReply = QStringLiteral("EP\n");
        QStringList pensjaMemo = {"EP", ""};
        const QStringList pensjaLabels = {"5 + 1", "5 + 0", "4 + 1", "4 + 0",
                                          "3 + 1", "3 + 0", "2 + 1", "2 + 0"};
        // Nine amounts but eight labels, so the ninth line gets no memo line.
        for (int n = 1; n <= 9; ++n) {
            pensjaReply += QString::number(n) + u'\n';
            if (n <= 8)
                pensjaMemo.append(pensjaLabels[n - 1] + QStringLiteral(":\t%1 zł").arg(n));
        }
        QTest::newRow("ekstra pensja: lines beyond the labels cut") << pensjaReply << "ep" << pensjaMemo;

        QString euroReply = QStringLiteral("EJ\n");
        QStringList euroMemo = {"EJ", ""};
        // The memo follows this tier order, which is not sorted by hits: "4 + 0" comes after "3 +
        // 2".
        const QStringList euroLabels = {"5 + 2", "5 + 1", "5 + 0", "4 + 2", "4 + 1", "3 + 2",
                                        "4 + 0", "2 + 2", "3 + 1", "3 + 0", "1 + 2", "2 + 1"};
        for (int n = 1; n <= 13; ++n) {
            euroReply += QString::number(n) + u'\n';
            if (n <= 12)
                euroMemo.append(euroLabels[n - 1] + QStringLiteral(":\t%1 zł").arg(n));
        }
        QTest::newRow("euro jackpot: tier order, lines beyond the labels cut") << euroReply << "ej" << euroMemo;
    }
    // clang-format on
    void gamePrizeMemo()
    {
        QFETCH(QString, reply);
        QFETCH(QString, code);
        QFETCH(QStringList, memo);
        QStringList out;
        ReadGamePrizeMemo(reply, code, out);
        QCOMPARE(out, memo);
    }

    // clang-format off
    void multiPrizeCells_data()
    {
        QTest::addColumn<QString>("reply");
        QTest::addColumn<bool>("crlf");
        // "column,row=text" for every cell written; all others must keep what they held.
        QTest::addColumn<QStringList>("written");
        QTest::newRow("10000,70000") << "H\n250 000\n10000,70000\n"
                                     << false << QStringList{"1,1=250 000", "1,2=10000", "2,2=70000"};
        // Empty fields are written too, so they replace the old text with an empty string.
        QTest::newRow("empty fields") << "H\n1\n,5\n,,\n"
            << false << QStringList{"1,1=1", "1,2=", "2,2=5", "1,3=", "2,3=", "3,3="};
        // A line without a comma goes whole into column 1.
        QTest::newRow("line without comma into column 1") << "H\n1\n7\n" << false << QStringList{"1,1=1", "1,2=7"};
        QTest::newRow("site rows") << "\n1\r\n2,3\r\n" << true << QStringList{"1,1=1", "1,2=2", "2,2=3"};
        // The line without an LF is not written.
        QTest::newRow("last line without LF") << "H\n1\n2,3" << false << QStringList{"1,1=1"};
        QTest::newRow("heading only") << "H\n" << false << QStringList{};
        QStringList ten;
        for (int m = 1; m <= 10; ++m)
            for (int k = 1; k <= m; ++k)
                ten.append(QStringLiteral("%1,%2=%2.%1").arg(k).arg(m));
        // An eleventh line and fields past the tenth have no cell.
        QString oversized = NumberedMultiReply(10);
        oversized.replace(QStringLiteral(",10.10\n"), QStringLiteral(",10.10,10.11,10.12\n"));
        QTest::newRow("cut to the grid") << oversized + "11.1,11.2\n" << false << ten;
    }
    // clang-format on
    void multiPrizeCells()
    {
        QFETCH(QString, reply);
        QFETCH(bool, crlf);
        QFETCH(QStringList, written);
        // Starting every cell as "old" separates cells left alone from cells written empty.
        QString cells[121];
        for (QString& cell : cells)
            cell = QStringLiteral("old");
        ReadMultiPrizeCells(reply, crlf, cells);
        QString expected[121];
        for (QString& cell : expected)
            cell = QStringLiteral("old");
        // "2,3=" for example sets CellIndex(2, 3), cell 25, to an empty string.
        for (const QString& entry : std::as_const(written)) {
            const qsizetype comma = entry.indexOf(u',');
            const qsizetype equals = entry.indexOf(u'=');
            expected[CellIndex(ToInt(entry.first(comma)),
                               ToInt(entry.sliced(comma + 1, equals - comma - 1)))] =
                entry.sliced(equals + 1);
        }
        for (int i = 0; i < 121; ++i)
            QCOMPARE(cells[i], expected[i]);
    }

    // clang-format off
    void siteMultiRows_data()
    {
        QTest::addColumn<QStringList>("page");
        QTest::addColumn<int>("table");
        QTest::addColumn<QStringList>("rows");
        const QString marker =
            QStringLiteral("<tr><td colspan=\"10\"><span>ILOŚĆ SKREŚLONYCH LICZB</span></td>");
        // Lines before the marker are ignored even when they look like it; spaces and "&nbsp;" are
        // removed from cells, and "</tbody>" ends the table.
        QTest::newRow("lines before the marker, spaces and &nbsp;") << QStringList{"<td>1</td>",
                           "<p>ILE LICZB</span></td> </p>",
                           marker,
                           "</tr><tbody>",
                           "<tr><td>250 000</td></tr>",
                           "\t<tr><td>10&nbsp;000</td><td>70 000</td></tr>",
                           "<tr><td>1&nbsp;&nbsp;300</td></tr>",
                           "</tbody>",
                           "<tr><td>9</td></tr>"} << 1 << QStringList{"250000", "10000,70000", "1300"};
        // Empty cells add no field, and a line whose only cell holds "&nbsp;" or blanks adds no
        // row.
        QTest::newRow("empty cells") << QStringList{marker, "<tr><td></td><td>4</td></tr>", "<td>&nbsp;</td>",
                                                    "<tr><td> &nbsp; </td></tr>"} << 1 << QStringList{"4"};
        // A cell without a closing tag runs to the end of the line, tag text included.
        QTest::newRow("cell without its closing tag") << QStringList{marker, "<tr><td>12<td>3"} << 1 << QStringList{"12<td>3"};
        // A line with the marker text that ends in "</tr>" does not open the table, so nothing is
        // read.
        QTest::newRow("marker not at the line's end")
            << QStringList{"<span>LICZB</span></td></tr>", "<tr><td>1</td></tr>"} << 1 << QStringList{};
        // Table 2 starts after the second marker; with only one there are no rows.
        QTest::newRow("table 2 missing") << QStringList{marker, "<tr><td>1</td></tr>"} << 2 << QStringList{};

        QStringList base = {marker};
        for (int m = 1; m <= 10; ++m)
            base.append(QStringLiteral("<tr><td>%1</td></tr>").arg(m));
        // Tidying gives rows 8, 9 and 10 three, six and nine leading empty fields.
        QTest::newRow("rows 8-10 get leading empty fields")
            << base << 1 << QStringList{"1", "2", "3", "4", "5", "6", "7", ",,,8", ",,,,,,9", ",,,,,,,,,10"};

        // Lines 8-10, 11-16 and 17-24 of the Plus table are one row each; a skipped "<td>&nbsp;</td>"
        // line does not count.
        QStringList plus = {marker, "<tr><td>0</td></tr>", marker};
        for (int line = 1; line <= 24; ++line) {
            plus.append(QStringLiteral("<td>%1</td>").arg(line));
            if (line == 9)
                plus.append(QStringLiteral("<td>&nbsp;</td>"));
        }
        plus.append(QStringLiteral("<td>25</td></tbody>"));
        QTest::newRow("Plus table: merged lines") << plus << 2 << QStringList{"1",
                                                                              "2",
                                                                              "3",
                                                                              "4",
                                                                              "5",
                                                                              "6",
                                                                              "7",
                                                                              "8,9,10",
                                                                              "11,12,13,14,15,16",
                                                                              "17,18,19,20,21,22,23,24"};
        // Only the first cell of the first row is kept, and the spanned "2 500 000", spaces
        // removed, is put before the single cell of each later row.
        QTest::newRow("Plus table: the merged amount opens later rows") << QStringList{marker, marker,
                           "<tr><td>1</td><td rowspan=\"3\"><h6>1</h6></td><td>2 500 000</td><td>7</td></tr>",
                           "<tr><td>2</td></tr>", "<tr><td>3</td></tr>"} << 2 << QStringList{"1", "2500000,2", "2500000,3"};
    }
    // clang-format on
    void siteMultiRows()
    {
        QFETCH(QStringList, page);
        QFETCH(int, table);
        QFETCH(QStringList, rows);
        QStringList out = ReadSiteMultiRows(page, table);
        // Tidying runs after reading and is told the table number, since the two tables are tidied
        // differently.
        TidySiteMultiRows(out, table);
        QCOMPARE(out, rows);
    }

    // The site's page read through the same parsers as an operator's reply gives the built-in
    // table's amounts in the same cells.
    void sitePageThroughTheReplyParsers()
    {
        const QStringList page = MultiPrizePage();
        QStringList baseRows = ReadSiteMultiRows(page, 1);
        TidySiteMultiRows(baseRows, 1);
        QStringList plusRows = ReadSiteMultiRows(page, 2);
        TidySiteMultiRows(plusRows, 2);
        QCOMPARE(baseRows.size(), 10);
        QCOMPARE(plusRows.size(), 10);
        // The leading LF stands for the empty heading line a site reply has.
        const QString baseReply = u'\n' + SiteMultiPrizeText(baseRows);
        const QString plusReply = u'\n' + SiteMultiPrizeText(plusRows);
        // The last base row is 1 of 1: nine empty fields put its amount into column 10, and its CR
        // LF end is why the readers get crlf true.
        QVERIFY(baseReply.endsWith(QStringLiteral(",,,,,,,,,4\r\n")));

        QString base[121];
        QString plus[121];
        ReadMultiPrizeCells(baseReply, true, base);
        ReadMultiPrizeCells(plusReply, true, plus);
        for (int m = 1; m <= 10; ++m)
            for (int k = 1; k <= 10; ++k) {
                const QByteArray where = QStringLiteral("column %1 row %2").arg(k).arg(m).toLatin1();
                QVERIFY2(base[CellIndex(k, m)] == SiteAmount(2 * m - 1, k), where.constData());
                QVERIFY2(plus[CellIndex(k, m)] == SiteAmount(2 * m, k), where.constData());
            }

        QStringList plusLines;
        ReadPlusPrizeLines(plusReply, true, plusLines);
        QStringList memo;
        ReadMultiPrizeMemo(baseReply, true, plusLines, memo);
        // Twelve memo lines: the heading, the blank line and one for each of the ten prize lines.
        QCOMPARE(memo.size(), 12);
        QCOMPARE(memo.first(), QString());
        QCOMPARE(memo[2], QStringLiteral("10/10:\t250000\t(2500000 +)"));
        QCOMPARE(memo[9], QStringLiteral("03/03:\t54\t(214 +)"));
        QCOMPARE(memo[11], QStringLiteral("01/01:\t4\t(88 +)"));
    }
};

QTEST_APPLESS_MAIN(TestPrizes)
#include "tst_prizes.moc"
