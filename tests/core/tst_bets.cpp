/*
 * Tests the bets-file code, from reading one line up to a whole check run: which lines are bets,
 * how the note is split off, how numbers parse, how a bet scores against a stored draw, and how
 * files are decoded from UTF-8, Windows-1250 or marked UTF-16 in reads of any size. Two ways of
 * checking a file are compared throughout. RunCheck fills a CheckRunData, and ScanCheck hands each
 * bet to a callback; RunRows and ScanRows turn both into the same row strings so one QCOMPARE
 * covers every field. File tests write bytes into a TempFile and repeat with each size from
 * ReadBlocks, so read boundaries fall inside characters, CR LF pairs and the mark. Every check
 * scores against the single draw that TestDraw builds.
 */
#include "TestConfig.h"
#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/bets/CheckRun.h"
#include "core/bets/EmptyBetsHint.h"

#include <QFile>
#include <QFileInfo>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>
#include <tuple>
#include <vector>

// Registers std::vector<qint32> with the meta-type system so invalidBetsKeptApart_data can use it
// as a QTest column type for bet indices.
Q_DECLARE_METATYPE(std::vector<qint32>)

namespace {
// One stored draw for every game, each with its own numbers, so that a bet scored against the
// wrong game's draw gives a different count.
DrawFields TestDraw()
{
    DrawFields d;
    const int mini[] = {2, 9, 15, 22, 41};
    const int lotto[] = {3, 11, 19, 27, 35, 49};
    const int plus[] = {1, 8, 16, 24, 33, 45};
    const int pensja[] = {4, 10, 18, 25, 31};
    const int premia[] = {6, 12, 20, 28, 34};
    const int euro[] = {7, 14, 23, 38, 50};
    // The twenty Multi Multi numbers include 33, which is also MultiPlus below, so one bet number
    // can be both a main hit and a plus hit.
    const int multi[] = {1, 4, 9, 13, 17, 21, 26, 30, 33, 38, 42, 47, 51, 55, 60, 64, 68, 71, 75, 80};
    std::copy(std::begin(mini), std::end(mini), d.MiniNumbers);
    std::copy(std::begin(lotto), std::end(lotto), d.LottoNumbers);
    std::copy(std::begin(plus), std::end(plus), d.LottoPlusNumbers);
    std::copy(std::begin(pensja), std::end(pensja), d.PensjaNumbers);
    std::copy(std::begin(premia), std::end(premia), d.PremiaNumbers);
    std::copy(std::begin(euro), std::end(euro), d.EuroNumbers);
    std::copy(std::begin(multi), std::end(multi), d.MultiNumbers);
    // The extras differ between games. The bet "4,10,18,1,2,3" ends in 3, so it gets an extra hit
    // under "ep" and none under "epep", whose extra is 2.
    d.PensjaExtra = 3;
    d.PremiaExtra = 2;
    d.EuroExtra[0] = 5;
    d.EuroExtra[1] = 9;
    d.MultiPlus = 33;
    return d;
}

// Consecutive ints starting at `from`, e.g. Range(1, 3) gives {1, 2, 3}. A count of zero or less
// gives an empty list.
QList<int> Range(int from, int count)
{
    QList<int> list;
    for (int i = 0; i < count; ++i)
        list.append(from + i);
    return list;
}

// Range joined with commas, e.g. Numbers(50, 3) gives "50,51,52". It builds the 20- and 21-number
// lines without writing them out.
QString Numbers(int from, int count)
{
    QStringList list;
    for (int n : Range(from, count))
        list.append(QString::number(n));
    return list.join(u',');
}

// Copies the first `size` slots of a parsed bet into a QList so they compare directly with an
// expected column.
QList<int> Slots(const BetNumbers& numbers)
{
    return QList<int>(numbers.values, numbers.values + numbers.size);
}

// A negative noteStart means the line has no note. The result is then a null QString, which
// QCOMPARE treats as equal to the empty expected note "".
QString Note(QStringView line, const BetNoteSplit& split)
{
    return split.noteStart < 0 ? QString() : line.sliced(split.noteStart).toString();
}

// Each instance owns its own temporary folder. The folder and every file written into it are
// removed when the instance goes out of scope at the end of a test.
class TempFile
{
public:
    // Only builds the path and creates nothing. utf16LikeUtf8 needs the path before any bytes
    // exist.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    // Writes under `name` with WriteOnly, which truncates. Repeated writes to the same name, as in
    // utf16LikeUtf8, replace the earlier content.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("bets.txt"))
    {
        const QString path = this->path(name);
        QFile file(path);
        // A failed open or a short write stops the whole test binary. Otherwise the following
        // checks would read a file holding other bytes than the row meant.
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    }

private:
    QTemporaryDir m_dir;
};

// Runs a full check and returns the ConversionError message, or a null string when none was
// thrown. The boolean result of RunCheck is dropped. `run` keeps whatever RunCheck left in it, so
// callers can still inspect counts after an error.
QString RunError(const QString& path, QStringView code, CheckRunData& run,
                 qsizetype readBlock = kBetsFileReadBlock)
{
    try {
        RunCheck(path, code, TestDraw(), run, {}, readBlock);
    } catch (const ConversionError& e) {
        return e.message();
    }
    return QString();
}

// A bet as "line|shown|note|hits|size|extra hits|win|problem", to compare the two ways of checking a
// file.
QString BetRow(int line, QStringView shown, QStringView note, const BetScore& score, bool win,
               const QString& problem)
{
    // The fields are joined with '|' in a fixed order, so a mismatch between the two checking
    // paths shows as a readable difference in one row.
    return QStringLiteral("%1|%2|%3|%4|%5|%6|%7|%8")
        .arg(line)
        .arg(shown, note)
        .arg(score.hits)
        .arg(score.size)
        .arg(score.extraHits)
        .arg(win)
        .arg(problem);
}

// Rebuilds the per-bet rows from a finished run in the same format ScanRows produces, so the two
// paths can be compared as lists.
QStringList RunRows(const CheckRunData& run)
{
    QStringList rows;
    // run.wins holds indices of winning bets, not flags. This turns them into one flag per bet,
    // e.g. wins {0, 2} over three bets gives true, false, true.
    std::vector<bool> wins(run.bets.size());
    for (const qint32 w : run.wins)
        wins[size_t(w)] = true;
    // The shown text, note and problem come from the run's accessors. The numbers come from
    // ScoredBet::score().
    for (int i = 0; i < int(run.bets.size()); ++i)
        rows.append(BetRow(run.bets[size_t(i)].line, run.shownText(i), run.note(i),
                           run.bets[size_t(i)].score(), wins[size_t(i)], run.problem(i)));
    return rows;
}

// What ScanCheck hands over, and the message it ends with.
struct Scan
{
    QStringList rows;
    QString error;
};
// Collects one row per bet that ScanCheck delivers. If a ConversionError ends the scan, the rows
// delivered before it stay and the message goes to `error`.
Scan ScanRows(const QString& path, QStringView code, qsizetype readBlock = kBetsFileReadBlock)
{
    Scan scan;
    try {
        ScanCheck(
            path, code, TestDraw(),
            [&](const ScannedBet& b) {
                // A ScannedBet carries its whole line text, so the shown part and the note are
                // split here the same way run.shownText and run.note split them.
                const BetNoteSplit split = SplitBetNote(b.text);
                // With no note, a null view gives an empty note field, which matches what RunRows
                // writes for a bet without a note.
                const QStringView note = split.noteStart < 0 ? QStringView() : b.text.sliced(split.noteStart);
                scan.rows.append(
                    BetRow(b.line, b.text.first(split.shownLength), note, b.score, b.win, b.problem));
            },
            {}, readBlock);
    } catch (const ConversionError& e) {
        scan.error = e.message();
    }
    return scan;
}

// The read sizes a file is tried with: the program's, and reads so short that they end inside
// characters, CR LF pairs and the byte-order mark (for the short files only: a byte a read is slow).
QList<qsizetype> ReadBlocks(const QByteArray& bytes)
{
    if (bytes.size() > 4096)
        return {kBetsFileReadBlock};
    return {kBetsFileReadBlock, 1, 2, 3, 5};
}
} // namespace

// Each private slot is a QTest case. A slot named foo_data fills a table, and foo then runs once
// for each of its rows.
class TestBets : public QObject
{
    Q_OBJECT
private slots:
    // How one line of a bets file reads: is it a bet, its numbers, what the lists show, its note.
    // clang-format off
    void betLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("isBet");
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("note");
        // The bad-text column uses null to mean the list parses. An empty but non-null string, as
        // in the trailing-comma rows, means parsing fails with an empty token.
        QTest::addColumn<QString>("badText"); // null when the list parses

        // `none` is an empty list and `ok` a null string: the default columns for lines that are
        // not bets or that parse.
        const QList<int> none;
        const QString ok;
        QTest::newRow("empty") << "" << false << none << "" << "" << ok;
        QTest::newRow("heading") << "Zakłady na sobotę" << false << none << "" << "" << ok;
        // A line is a bet only if its first character is an ASCII digit. A space, '#', a sign, ';'
        // or a full-width digit in front makes it no bet.
        QTest::newRow("leading space") << " 1,2,3" << false << none << "" << "" << ok;
        QTest::newRow("hash") << "#1,2,3" << false << none << "" << "" << ok;
        QTest::newRow("sign") << "-1,2,3" << false << none << "" << "" << ok;
        QTest::newRow("semicolon") << ";1,2,3" << false << none << "" << "" << ok;
        QTest::newRow("full-width digit") << "１,2,3" << false << none << "" << "" << ok;

        // The split happens at " ;": the shown text ends before the space, and the note starts
        // after the semicolon.
        QTest::newRow("note") << "1,2,3,4,5,6 ;my note" << true << QList<int>{1, 2, 3, 4, 5, 6} << "1,2,3,4,5,6"
                              << "my note" << ok;
        // Words after a space stay part of the shown text, and there is no note.
        QTest::newRow("words after a space")
            << "1,2,3,4,5,6 extra words" << true << QList<int>{1, 2, 3, 4, 5, 6} << "1,2,3,4,5,6 extra words" << "" << ok;
        // Only the first " ;" splits. A later " ;" stays inside the note.
        QTest::newRow("words, then a note") << "1,2,3 z biura ;od Ani ;i Jana" << true << QList<int>{1, 2, 3} << "1,2,3 z biura"
            << "od Ani ;i Jana" << ok;
        QTest::newRow("note kept untrimmed") << "1,2 ; żółw  " << true << QList<int>{1, 2} << "1,2" << " żółw  " << ok;
        QTest::newRow("empty note") << "1,2 ;" << true << QList<int>{1, 2} << "1,2" << "" << ok;
        QTest::newRow("leading zeros") << "07,08,09" << true << QList<int>{7, 8, 9} << "07,08,09" << "" << ok;
        // A 0 still parses as a number. Scoring and the validity check treat it differently later.
        QTest::newRow("0 in the middle") << "1,2,0,4" << true << QList<int>{1, 2, 0, 4} << "1,2,0,4" << "" << ok;
        QTest::newRow("one number") << "5" << true << QList<int>{5} << "5" << "" << ok;
        // Twenty numbers is the most that parses. The "21 numbers" row fails with the whole list
        // as its bad text.
        QTest::newRow("20 numbers") << Numbers(1, 20) << true << Range(1, 20) << Numbers(1, 20) << "" << ok;

        // Without a space, ';' is no note marker. The last token "3;note" becomes the bad text.
        QTest::newRow("semicolon without space") << "1,2,3;note" << true << none << "1,2,3;note" << "" << "3;note";
        QTest::newRow("trailing comma") << "1,2,3,4,5,6," << true << none << "1,2,3,4,5,6," << "" << "";
        QTest::newRow("two commas") << "1,,2" << true << none << "1,,2" << "" << "";
        QTest::newRow("comma before the note") << "1,2, ;x" << true << none << "1,2," << "x" << "";
        // A tab is no separator, so "2\t3" is a single bad token.
        QTest::newRow("tab") << "1,2\t3" << true << none << "1,2\t3" << "" << "2\t3";
        QTest::newRow("letters") << "1,x7,3" << true << none << "1,x7,3" << "" << "x7";
        // 4294967296 does not fit in 32 bits, so parsing fails on that token.
        QTest::newRow("beyond 32 bits") << "1,4294967296" << true << none << "1,4294967296" << "" << "4294967296";
        QTest::newRow("21 numbers") << Numbers(1, 21) + " ;za dużo" << true << none << Numbers(1, 21)
                                    << "za dużo" << Numbers(1, 21);
    }
    // clang-format on
    void betLine()
    {
        QFETCH(QString, line);
        QFETCH(bool, isBet);
        QFETCH(QList<int>, numbers);
        QFETCH(QString, shown);
        QFETCH(QString, note);
        QFETCH(QString, badText);

        // IsBetLine decides first. For a line that is not a bet nothing else is checked, because
        // the split and the parse only apply to bets.
        QCOMPARE(IsBetLine(line), isBet);
        if (!isBet)
            return;
        const BetNoteSplit split = SplitBetNote(line);
        QCOMPARE(QStringView(line).first(split.shownLength).toString(), shown);
        QCOMPARE(Note(line, split), note);
        // TryParseBetNumbers reports failure through an error code and the bad token without
        // throwing. ParseBetNumbers must agree: it returns the same count or throws
        // ConversionError.
        const BetParse parsed = TryParseBetNumbers(line);
        if (badText.isNull()) {
            QCOMPARE(parsed.error, BetParse::None);
            QCOMPARE(Slots(parsed.numbers), numbers);
            QCOMPARE(ParseBetNumbers(line).size, numbers.size());
        } else {
            QVERIFY(parsed.error != BetParse::None);
            QCOMPARE(parsed.badText.toString(), badText);
            QVERIFY_THROWS_EXCEPTION(ConversionError, ParseBetNumbers(line));
        }
    }

    // A bet against the stored draw of its game: hits, size, extra hits, the result text and the win rule.
    // clang-format off
    void scoring_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("extraHits");
        QTest::addColumn<QString>("result");
        QTest::addColumn<bool>("win");

        // Mini Lotto draw {2,9,15,22,41} against 2,9,15,30,31 gives 3 hits of 5, and 3 hits
        // already wins in this game.
        QTest::newRow("mini lotto 3") << "el" << "2,9,15,30,31" << 3 << 5 << 0 << "3" << true;
        // The bet 3,11,19,27,1,2 has four numbers in the Lotto draw. The next row, with 2 hits,
        // shows that 2 does not win.
        QTest::newRow("lotto 4") << "dl" << "3,11,19,27,1,2" << 4 << 6 << 0 << "4" << true;
        QTest::newRow("lotto 2") << "dl" << "3,11,20,40,41,42" << 2 << 6 << 0 << "2" << false;
        // Lotto Plus scores against its own draw {1,8,16,24,33,45}. The bet that hits 4 in Lotto
        // hits only 1 here.
        QTest::newRow("lotto plus, own draw") << "lp" << "3,11,19,27,1,2" << 1 << 6 << 0 << "1" << false;
        QTest::newRow("lotto plus 6") << "lp" << "1,8,16,24,33,45" << 6 << 6 << 0 << "6" << true;
        // Repeated numbers each count: 3,3,3 against a draw holding 3 gives 3 hits.
        QTest::newRow("repeated number") << "dl" << "3,3,3,1,2,4" << 3 << 6 << 0 << "3" << true;
        // Counting stops at the first 0. Only 3 and 11 are counted, although size stays 6 and 19,
        // 27 and 35 follow in the draw.
        QTest::newRow("0 in the middle") << "dl" << "3,11,0,19,27,35" << 2 << 6 << 0 << "2" << false;
        // Numbers outside any range neither hit nor stop counting. 11, 19 and 27 hit, so 3 of 5.
        QTest::newRow("numbers out of any range") << "dl" << "300,-3,11,19,27" << 3 << 5 << 0 << "3" << true;

        // In Ekstra Pensja the last number is the extra: 4,10,18 hit the main draw, and the final
        // 3 equals PensjaExtra. The result text shows main hits, four spaces, then extra hits and
        // the extra count.
        QTest::newRow("pensja, extra hit") << "ep" << "4,10,18,1,2,3" << 3 << 6 << 1 << "3    1\\1" << true;
        QTest::newRow("premia, own draw") << "epep" << "4,10,18,1,2,3" << 0 << 6 << 0 << "0    0\\1" << false;
        QTest::newRow("premia 4 + extra") << "epep" << "6,12,20,28,1,2" << 4 << 6 << 1 << "4    1\\1" << true;
        // The 3 in third place is a main number and misses. Only the final 3 counts as extra, so 1
        // + 1, which does not win.
        QTest::newRow("pensja, extra repeats a main") << "ep" << "1,2,3,4,5,3" << 1 << 6 << 1 << "1    1\\1" << false;
        // With a 0, the number just before it is the extra and everything after it is ignored.
        // Mains 4 and 10 hit, the extra 3 hits, and 18 is not counted.
        QTest::newRow("pensja, extra before a 0") << "ep" << "4,10,3,0,18" << 2 << 5 << 1 << "2    1\\1" << false;
        // A 0 in first place leaves nothing to count.
        QTest::newRow("pensja, first number 0") << "ep" << "0,4,10" << 0 << 3 << 0 << "0    0\\1" << false;
        // Five main hits win. The last number, 64, is not the extra 3, so extraHits is 0.
        QTest::newRow("pensja, 20 numbers all main") << "ep"
            << "4,10,18,25,31," + Numbers(50, 15) << 5 << 20 << 0 << "5    0\\1" << true;

        // In EuroJackpot the last two numbers are the extras. 5 and 9 match EuroExtra, and the
        // three main hits make it a win.
        QTest::newRow("euro 3 + 2") << "ej" << "7,14,23,1,2,5,9" << 3 << 7 << 2 << "3    2\\2" << true;
        // The extras may come in either order: 9,5 still gives 2 extra hits. Two main hits do not
        // win even with both extras.
        QTest::newRow("euro 2 + 2") << "ej" << "7,14,1,2,3,9,5" << 2 << 7 << 2 << "2    2\\2" << false;
        // 5 and 9 placed at the start are main numbers, not extras, so they score nothing.
        QTest::newRow("euro numbers only count last") << "ej" << "5,9,1,2,3,4,6" << 0 << 7 << 0 << "0    0\\2" << false;
        // A single number stands in the extras' place, so 9 gives one extra hit and no main hit.
        QTest::newRow("euro, one number") << "ej" << "9" << 0 << 1 << 1 << "0    1\\2" << false;
        // Only 7 comes before the 0, and it is taken as an extra. It is not 5 or 9, so nothing
        // counts, although 7 is a main number.
        QTest::newRow("euro, 0 second") << "ej" << "7,0,9,5" << 0 << 4 << 0 << "0    0\\2" << false;
        QTest::newRow("euro, 20 numbers all main") << "ej"
            << "7,14,23,38,50,5,9," + Numbers(60, 13) << 5 << 20 << 0 << "5    0\\2" << true;

        // Multi Multi results read hits\size, and 4 of 4 wins. In the next row the last number is
        // 33, the plus number, so extraHits is 1 and the text gains " +".
        QTest::newRow("multi 4 of 4") << "ml" << "1,4,9,13" << 4 << 4 << 0 << "4\\4" << true;
        QTest::newRow("multi 4 of 4, plus") << "ml" << "1,4,9,33" << 4 << 4 << 1 << "4\\4 +" << true;
        QTest::newRow("multi 6 of 10") << "ml" << "1,4,9,13,17,21,2,3,5,6" << 6 << 10 << 0 << "6\\10" << false;
        // Ten picked numbers need 7 hits to win. The row above, with 6, does not.
        QTest::newRow("multi 7 of 10") << "ml" << "1,4,9,13,17,21,26,3,5,6" << 7 << 10 << 0 << "7\\10" << true;
        // Both 33s count as main hits and as plus hits: 3 hits, extraHits 2, shown without " +".
        QTest::newRow("multi plus also a main hit, repeated") << "ml" << "33,33,1" << 3 << 3 << 2 << "3\\3" << true;
        QTest::newRow("multi 0 in the middle") << "ml" << "1,4,0,9" << 2 << 4 << 0 << "2\\4" << false;
        QTest::newRow("multi 20 of 20") << "ml" << "1,4,9,13,17,21,26,30,33,38,42,47,51,55,60,64,68,71,75,80" << 20
                                        << 20 << 1 << "20\\20 +" << true;
    }
    // clang-format on
    void scoring()
    {
        QFETCH(QString, code);
        QFETCH(QString, line);
        QFETCH(int, hits);
        QFETCH(int, size);
        QFETCH(int, extraHits);
        QFETCH(QString, result);
        QFETCH(bool, win);

        // Scoring takes the parsed numbers, the game code and the draw. The result text and the
        // win rule depend only on the code and the score.
        const BetScore score = ScoreBet(ParseBetNumbers(line), code, TestDraw());
        QCOMPARE(score.hits, hits);
        QCOMPARE(score.size, size);
        QCOMPARE(score.extraHits, extraHits);
        QCOMPARE(FormatBetResult(code, score), result);
        QCOMPARE(IsWin(code, score), win);
    }

    // clang-format off
    void lineEnds_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("LF") << QByteArray("1,2\n3,4\n") << QStringList{"1,2", "3,4"};
        QTest::newRow("CR LF") << QByteArray("1,2\r\n3,4\r\n") << QStringList{"1,2", "3,4"};
        QTest::newRow("CR only") << QByteArray("1,2\r3,4\r5,6") << QStringList{"1,2", "3,4", "5,6"};
        // A line end at the very end of the file adds no empty line after it.
        QTest::newRow("lone CR at the end") << QByteArray("1,2\r3,4\r") << QStringList{"1,2", "3,4"};
        // CR LF is one line end. The following LF, CR and CR each end a line of their own, giving
        // three empty lines between "a" and "b".
        QTest::newRow("mixed, blank lines") << QByteArray("a\r\n\n\r\rb") << QStringList{"a", "", "", "", "b"};
        QTest::newRow("BOM") << QByteArray("\xEF\xBB\xBF"
                                           "1,2 ;\xC5\xBC\xC3\xB3\xC5\x82w\n") << QStringList{"1,2 ;żółw"};
        // An empty file and a file holding only the mark both have no lines at all.
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("BOM only") << QByteArray("\xEF\xBB\xBF") << QStringList{};
        // The file is read a block at a time: a character or a CR LF that the end of a block cuts is
        // whole in the text. `cut` bytes of the character stand before the end of the first block.
        const QByteArray emoji = "\xF0\x9F\x98\x80";
        const QByteArray z = "\xC5\xBC";
        for (const auto& [name, character, cut] :
             {std::tuple{"emoji", emoji, 1}, {"emoji", emoji, 2}, {"emoji", emoji, 3}, {"ż", z, 1}}) {
            // The heading fills the first block minus `cut` bytes, so the character starts `cut`
            // bytes before the block end. For example, cut 1 with the four-byte emoji leaves three
            // of its bytes in the next read.
            const QByteArray heading(kBetsFileReadBlock - cut, 'x');
            QTest::addRow("%s cut after %d bytes by a block", name, cut) << heading + character + "\n1,2\n"
                << QStringList{QString::fromUtf8(heading + character), "1,2"};
        }
        // A heading one byte short of a block puts the CR as the block's last byte. The following
        // LF must join it as one line end rather than make an empty line.
        const QByteArray heading(kBetsFileReadBlock - 1, 'x');
        QTest::newRow("CR LF cut by a block") << heading + "\r\n1,2" << QStringList{heading, "1,2"};
        QTest::newRow("CR at the end of a block") << heading + "\r1,2" << QStringList{heading, "1,2"};
        // A line two and a half blocks long has to be joined across three reads.
        const QByteArray longLine(kBetsFileReadBlock * 5 / 2, '7');
        QTest::newRow("a line over three blocks") << "1\r\n" + longLine + "\r\n\r\n2" << QStringList{"1", longLine, "", "2"};
    }
    // clang-format on
    void lineEnds()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TempFile dir;
        const QString path = dir.write(bytes);
        // Every read size must give the same lines. The message names the size, so a failure shows
        // which size broke the reading.
        for (const qsizetype block : ReadBlocks(bytes)) {
            const BetsFile file = LoadBetsFile(path, block);
            QStringList read;
            for (int i = 0; i < file.count(); ++i)
                read.append(file.line(i).toString());
            QVERIFY2(read == lines, qPrintable(QStringLiteral("reads of %1 bytes").arg(block)));
        }
        // The reader that keeps no file finds the same lines, in order.
        QStringList scanned;
        // The streaming reader must pass consecutive indices starting at 0, one per line, in file
        // order.
        ScanBetsFileLines(path, [&](int index, QStringView line) {
            QCOMPARE(index, int(scanned.size()));
            scanned.append(line.toString());
        });
        QCOMPARE(scanned, lines);
    }

    // Bad bytes are an error naming the file and the line, never replacement characters. The line is
    // quoted, its bytes from the first bad one read as Windows-1250 (what such a file most likely is),
    // and the message says how to save the file as UTF-8. Each file here is not Windows-1250 either: a
    // last line holds a byte that Windows-1250 leaves undefined.
    // clang-format off
    void invalidUtf8_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("quote");
        // The quote decodes the line from its first bad byte on as Windows-1250, so the stray byte
        // shows as a character instead of a replacement mark.
        QTest::newRow("stray byte") << QByteArray("1,2\n3,4\n5,\xFF\n") << 3 << "5,˙";
        QTest::newRow("Windows-1250 note") << QByteArray("1,2 ;\xBF\xF3\xB3w\r\n3,4") << 1 << "1,2 ;żółw";
        QTest::newRow("UTF-8, then Windows-1250") << QByteArray("1,2 ;\xC5\xBC\xC3\xB3\xB3w\n") << 1 << "1,2 ;żółw";
        QTest::newRow("overlong") << QByteArray("a\r\nb\r\n\xC0\xAF") << 3 << "ŔŻ";
        QTest::newRow("surrogate") << QByteArray("a\rb\r\xED\xA0\x80") << 3 << "í\u00A0€";
        QTest::newRow("cut at the end") << QByteArray("a\n\n1,2 ;\xE2\x82") << 3 << "1,2 ;â‚";
        QTest::newRow("in a later block") << QByteArray(kBetsFileReadBlock * 2, 'x') + "\r\n\r\n1,2 ;\xC5" + "\n1,2" << 3
                                          << "1,2 ;Ĺ";
        // The quote keeps at most 80 characters and then '…'. Here the line is all 'x' up to the
        // bad byte, which falls beyond the cut.
        QTest::newRow("cut at the end of a block") << QByteArray(kBetsFileReadBlock - 1, 'x') + "\xC5\n" << 1
                                                   << QString(80, u'x') + u'…';
        // The quote ends where the line does, however many reads that takes, or where it is cut.
        QTest::newRow("line goes on") << QByteArray("1,2 ;\xB3" + QByteArray(100, 'y') + "\n3") << 1
                                      << "1,2 ;ł" + QString(74, u'y') + u'…';
        // A U+FEFF that a read puts at the start of a piece is text like any other.
        QTest::newRow("U+FEFF before bad bytes") << QByteArray("1,2\n\xEF\xBB\xBF\x8B") << 2
                                                 << QChar(0xFEFF) + QStringLiteral("‹");
        // A tab in the quoted line is shown as the visible tab symbol U+2409.
        QTest::newRow("tab in the quote") << QByteArray("1,2\t;\xB3\r\n") << 1 << "1,2␉;ł";
        // The file is decoded whole before a line is scored: bad bytes after a bad line are the error.
        QTest::newRow("after a bad line") << QByteArray("1,x\n") + QByteArray(kBetsFileReadBlock, 'x') + "\n\xFF" << 3
                                          << "˙";
    }
    // clang-format on
    void invalidUtf8()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        QFETCH(QString, quote);
        TempFile dir;
        // The appended final line keeps each file from reading whole as Windows-1250. Every row
        // must therefore end in this error, not in the Windows-1250 reading. ReadBlocks sees the
        // extra bytes too.
        bytes += "\n\x98";
        // The file name itself is non-ASCII, so the message must carry the path unchanged.
        const QString path = dir.write(bytes, QStringLiteral("zła.txt"));
        // %2 appears twice. Filling path, line and quote in one multi-argument arg() call
        // substitutes both %2 places at once.
        const QString message =
            QStringLiteral("Plik %1 nie jest zapisany poprawnie w UTF-8 (błędne bajty w wierszu %2)\n"
                           "Wiersz %2: „%3”\n"
                           "Plik jest pewnie zapisany w kodowaniu Windows-1250. Otwórz go w edytorze tekstu, "
                           "wybierz „Zapisz jako”, ustaw kodowanie UTF-8 i zapisz.")
                .arg(path, QString::number(line), quote);
        // For every read size the run fails with the same message and has checked no bet, even
        // where earlier lines are valid bets.
        for (const qsizetype block : ReadBlocks(bytes)) {
            CheckRunData run;
            QCOMPARE(RunError(path, u"dl", run, block), message);
            QCOMPARE(run.CheckedCount, 0);
            QVERIFY(run.bets.empty());
        }
        QCOMPARE(ScanRows(path, u"dl").error, message);
    }

    // A file without a byte-order mark that is not UTF-8 but whose every byte is a Windows-1250
    // character is read whole as Windows-1250: lines before the first bad UTF-8 byte too, also when a
    // read ends before that byte and what came before was UTF-8 as well. Both ways of checking agree.
    // clang-format off
    void windows1250_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("heading and note") << QByteArray("Zak\xB3" "ady \x9Cwi\xB9teczne\r\n3,11,19,27,35,49 ;od Ani \xBF\xF3\xB3w\r\n")
                                          << QStringList{"Zakłady świąteczne", "3,11,19,27,35,49 ;od Ani żółw"};
        // Bytes that were valid UTF-8 before the bad byte are read as Windows-1250 too, so the
        // expected line holds their Windows-1250 characters.
        QTest::newRow("valid UTF-8 up to the bad byte") << QByteArray("1,2 ;\xC5\xBC\xC3\xB3\xB3w")
                                                        << QStringList{"1,2 ;ĹĽĂłłw"};
        // The first line is valid UTF-8 and ends two blocks before the bad byte. It is still
        // reread as Windows-1250, so the choice of encoding is made for the whole file.
        QTest::newRow("bad byte late") << QByteArray("\xC5\x82\n") + QByteArray(kBetsFileReadBlock * 2, '#') + "\n1,2 ;\xA3\n"
                                       << QStringList{"Ĺ‚", QString(kBetsFileReadBlock * 2, u'#'), "1,2 ;Ł"};
        // A sequence cut off at the end of the file is read as Windows-1250 here. In invalidUtf8
        // the same bytes fail only because a last line follows with a byte that Windows-1250
        // leaves undefined.
        QTest::newRow("cut at the end") << QByteArray("1,2 ;\xE2\x82") << QStringList{"1,2 ;â‚"};
    }
    // clang-format on
    void windows1250()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QStringList, lines);
        TempFile dir;
        const QString path = dir.write(bytes);
        // A precondition of every row: the bytes must pass the Windows-1250 test the reader uses.
        QVERIFY(BetsTextIsWindows1250(bytes));
        for (const qsizetype block : ReadBlocks(bytes)) {
            const BetsFile file = LoadBetsFile(path, block);
            QStringList read;
            for (int i = 0; i < file.count(); ++i)
                read.append(file.line(i).toString());
            QCOMPARE(read, lines);
            CheckRunData run;
            // Decoding succeeds, so the run must not throw at any read size, and both checking
            // paths must give the same rows.
            QCOMPARE(RunError(path, u"dl", run, block), QString());
            const Scan scan = ScanRows(path, u"dl", block);
            QCOMPARE(scan.error, QString());
            QCOMPARE(scan.rows, RunRows(run));
        }
        // ReadBetsFile, given the path and the bytes, must find as many lines as the block reads
        // did.
        QCOMPARE(ReadBetsFile(path, bytes).count(), int(lines.size()));
    }

    // A file that starts with a UTF-16 byte-order mark (Windows Notepad's "Unicode") is UTF-16 of that
    // byte order: its lines, notes, bets and errors are those of the same text in UTF-8, whatever the
    // reads cut (half a character, a surrogate pair, the mark).
    // clang-format off
    void utf16LikeUtf8_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("bets and notes") << "Zakłady – żółty kupon\r\n3,11,19,27,35,49 ;od Ani 😀\r\n\r\n7,8,9,10,11,12 ;ż\n"
                                           "3,11,19,1,2,4";
        QTest::newRow("CR only, line end last") << "3,11,19,27,35,49\r😀😀\r1,2,3,4,5,6\r";
        QTest::newRow("a bad line") << "3,11,19,27,35,49\n3, 11, 19 ;ó\n1,2,3,4,5,6\n";
        // With empty text, the encoder writes only the mark, which must read as a file with no
        // lines.
        QTest::newRow("mark only") << "";
        // A U+FEFF after the mark is text: a line that starts with it is no bet.
        QTest::newRow("second mark") << "\uFEFF3,11,19,27,35,49\n3,11,19,27,35,49";
    }
    // clang-format on
    void utf16LikeUtf8()
    {
        QFETCH(QString, text);
        TempFile dir;
        const QString path = dir.path(QStringLiteral("bets.txt"));
        // Writes the bytes under one fixed name, so error messages naming the path match across
        // encodings. It then gathers both error messages, the run rows, the scanned rows and the
        // streamed lines into one list, with "|" between the parts. Only the run uses the read
        // size under test.
        const auto outcome = [&](const QByteArray& bytes, qsizetype block) {
            dir.write(bytes);
            CheckRunData run;
            const QString error = RunError(path, u"dl", run, block);
            QStringList lines;
            ScanBetsFileLines(path, [&](int, QStringView line) { lines.append(line.toString()); });
            const Scan scan = ScanRows(path, u"dl");
            return QStringList{error, scan.error} + RunRows(run) + QStringList{u"|"_qs} + scan.rows +
                   QStringList{u"|"_qs} + lines;
        };
        // The UTF-8 outcome, read with the default block, is the reference every UTF-16 form must
        // match.
        const QByteArray utf8 = text.toUtf8();
        const QStringList expected = outcome(utf8, kBetsFileReadBlock);
        QVERIFY(!expected.contains(u"\uFFFD"_qs));
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            // WriteBom puts the byte-order mark of the chosen encoding first. The check below
            // confirms the file starts with one of the two UTF-16 marks.
            const QByteArray utf16 = QStringEncoder(encoding, QStringConverter::Flag::WriteBom)(text);
            QVERIFY(utf16.startsWith("\xFF\xFE") || utf16.startsWith("\xFE\xFF"));
            for (const qsizetype block : ReadBlocks(utf16))
                QCOMPARE(outcome(utf16, block), expected);
        }
    }

    // A UTF-16 file that breaks off inside a character or holds half a surrogate pair names the line.
    // clang-format off
    void utf16Damaged_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("line");
        QTest::newRow("odd byte at the end") << QByteArray("\xFF\xFE" "1\0,\0" "2\0\n\0" "3", 11) << 2;
        QTest::newRow("lone low surrogate") << QByteArray("\xFF\xFE" "1\0\n\0" "\x00\xDC" "2\0", 10) << 2;
        QTest::newRow("high surrogate at the end") << QByteArray("\xFE\xFF" "\0" "1\0\r\0\n" "\xD8\x3D", 10) << 2;
        QTest::newRow("high surrogate, then a letter") << QByteArray("\xFE\xFF" "\xD8\x3D" "\0a", 6) << 1;
    }
    // clang-format on
    void utf16Damaged()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(int, line);
        TempFile dir;
        const QString path = dir.write(bytes);
        // Unlike the UTF-8 error, this message quotes no line and does not suggest Windows-1250.
        const QString message =
            QStringLiteral(
                "Plik %1 zapisany w UTF-16 jest uszkodzony (błędne bajty w wierszu %2)\n"
                "Otwórz go w edytorze tekstu, wybierz „Zapisz jako”, ustaw kodowanie UTF-8 i zapisz.")
                .arg(path, QString::number(line));
        // At every read size the run fails with this message and keeps no bet.
        for (const qsizetype block : ReadBlocks(bytes)) {
            CheckRunData run;
            QCOMPARE(RunError(path, u"dl", run, block), message);
            QVERIFY(run.bets.empty());
        }
        QCOMPARE(ScanRows(path, u"dl").error, message);
    }

    void runFillsBothLists()
    {
        TempFile dir;
        // Of six lines, only three are bets: the heading, the blank line and the line starting
        // with a space are skipped.
        const QString path = dir.write("Moje zakłady\r\n"
                                       "\r\n"
                                       "3,11,19,27,1,2 ;od Ani\r\n"
                                       " 3,11,19,27,35,49 wyłączony spacją\r\n"
                                       "3,11,20,40,41,42\r\n"
                                       "3,11,19,40,41,42 biuro\r\n");
        CheckRunData run;
        QVERIFY(RunCheck(path, u"dl", TestDraw(), run));
        QCOMPARE(run.GameCode, QStringLiteral("dl"));
        // Three bets score 4, 2 and 3 hits, so bets 0 and 2 win. Bet 2 keeps its word "biuro" in
        // the shown text and has no note.
        QCOMPARE(run.CheckedCount, 3);
        QCOMPARE(run.LoadedCount, 3);
        QCOMPARE(run.WinCount, 2);
        QCOMPARE(run.bets.size(), size_t(3));
        QCOMPARE(run.wins, (std::vector<qint32>{0, 2}));
        QCOMPARE(run.shownText(0).toString(), QStringLiteral("3,11,19,27,1,2"));
        QCOMPARE(run.note(0).toString(), QStringLiteral("od Ani"));
        QCOMPARE(run.shownText(2).toString(), QStringLiteral("3,11,19,40,41,42 biuro"));
        QVERIFY(run.note(2).isEmpty());
        QCOMPARE(run.resultText(0), QStringLiteral("4"));
        QCOMPARE(run.resultText(1), QStringLiteral("2"));
        // win(1) is the second entry of the win list, bet 2, which hits 3, 11 and 19.
        QCOMPARE(int(run.win(1).hits), 3);

        // The same file for Lotto Plus: the same bets against another draw.
        QVERIFY(RunCheck(path, u"lp", TestDraw(), run));
        QCOMPARE(run.CheckedCount, 3);
        QCOMPARE(run.WinCount, 0);
        QCOMPARE(run.resultText(0), QStringLiteral("1"));
    }

    // Bets that cannot be bets of the game are listed and scored like the others, win-list places
    // included, and only marked apart with their reason; both ways of checking agree.
    // clang-format off
    void invalidBetsKeptApart_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QByteArray>("bets");
        QTest::addColumn<std::vector<qint32>>("invalid");
        // Problems are listed per bet in bet order. Indices count bets only, so the "# przerwa"
        // line takes no place.
        QTest::addColumn<QStringList>("problems"); // of every bet, in order
        QTest::addColumn<std::vector<qint32>>("wins");

        // A bet with a repeated 35 still scores 6 hits and wins. So do the five-number bet and the
        // bet with 50. The bet with 0 stops at it with 3 hits, which still wins. The eight-number
        // bet has no problem for Lotto.
        QTest::newRow("Lotto") << "dl" << QByteArray("3,11,19,27,35,35 ;dwa razy\n"
                                                     "3,11,19,27,35,49\n"
                                                     "# przerwa\n"
                                                     "3,11,19,27,35\n"
                                                     "3,11,19,27,35,50\n"
                                                     "3,11,19,0,35,49\n"
                                                     "3,11,19,27,35,49,1,2\n")
            << std::vector<qint32>{0, 2, 3, 4}
            << QStringList{"liczba 35 dwa razy", "", "5 liczb, a zakład Lotto ma 6", "50 spoza zakresu 1–49",
                           "0 spoza zakresu 1–49", ""}
            << std::vector<qint32>{0, 1, 2, 3, 4, 5};
        // Spaces in place of commas leave the first numbers alone on the line; text after a whole bet
        // is only text.
        const QString spaces = " (liczby oddzielono spacjami zamiast przecinków)";
        // "3 11 19 27 35 49" reads as the single number 3 followed by words, so it has one hit and
        // no win. "3,11,19 27 35 49" keeps three numbers and wins with 3 hits. A number after a
        // full bet is only text.
        QTest::newRow("Lotto, spaces") << "dl" << QByteArray("3 11 19 27 35 49\n3,11,19 27 35 49\n"
                                                             "3,11,19,27,35,49 2024\n3,11,19,27,35,35 7\n")
            << std::vector<qint32>{0, 1, 3}
            << QStringList{"1 liczba, a zakład Lotto ma 6" + spaces, "3 liczby, a zakład Lotto ma 6" + spaces, "",
                           "liczba 35 dwa razy"}
            << std::vector<qint32>{1, 2, 3};
        // Five numbers leave Ekstra Pensja without its extra. An extra of 9 is out of its range.
        // Both still score 5 main hits and win.
        QTest::newRow("Ekstra Pensja") << "ep" << QByteArray("4,10,18,25,31\n4,10,18,25,31,9\n4,10,18,25,31,3\n")
            << std::vector<qint32>{0, 1}
            << QStringList{"brak liczby dodatkowej (1–4)", "liczba dodatkowa 9 spoza zakresu 1–4", ""}
            << std::vector<qint32>{0, 1, 2};
        // Eleven numbers exceed Multi Multi's ten but still hit 11 and win. 81 is out of range and
        // wins nothing.
        QTest::newRow("Multi Multi") << "ml" << QByteArray("1,4,9,13,17,21,26,30,33,38,42\n1,4\n81\n")
            << std::vector<qint32>{0, 2}
            << QStringList{"11 liczb, a zakład Multi Multi ma od 1 do 10", "", "81 spoza zakresu 1–80"}
            << std::vector<qint32>{0, 1};
    }
    // clang-format on
    void invalidBetsKeptApart()
    {
        QFETCH(QString, code);
        QFETCH(QByteArray, bets);
        QFETCH(std::vector<qint32>, invalid);
        QFETCH(QStringList, problems);
        QFETCH(std::vector<qint32>, wins);
        TempFile dir;
        const QString path = dir.write(bets);
        CheckRunData run;
        QVERIFY(RunCheck(path, code, TestDraw(), run));
        // CheckedCount must equal the number of bets. A bet is invalid exactly when its problem
        // text is not empty.
        QCOMPARE(run.CheckedCount, int(problems.size()));
        QCOMPARE(run.invalid, invalid);
        QCOMPARE(run.wins, wins);
        QStringList found;
        for (int i = 0; i < run.CheckedCount; ++i) {
            found.append(run.problem(i));
            QCOMPARE(run.isInvalid(i), !found.last().isEmpty());
        }
        QCOMPARE(found, problems);
        // The streaming path must report the same problems and wins as the run.
        QCOMPARE(ScanRows(path, code).rows, RunRows(run));

        // The next run starts with none.
        QVERIFY(
            RunCheck(dir.write("3,11,19,27,35,49\n", QStringLiteral("valid.txt")), u"dl", TestDraw(), run));
        // A new run clears the invalid list left by the previous run on the same CheckRunData.
        QVERIFY(run.invalid.empty());
    }

    void onlyHeadings()
    {
        TempFile dir;
        CheckRunData run;
        // A file with no bet line is still a successful run, with zero bets loaded.
        QVERIFY(RunCheck(dir.write("Zakłady\n\n 1,2,3\n#4,5,6\n"), u"el", TestDraw(), run));
        QCOMPARE(run.LoadedCount, 0);
        QCOMPARE(run.WinCount, 0);
    }

    void missingFileKeepsLastLines()
    {
        TempFile dir;
        CheckRunData run;
        QVERIFY(RunCheck(dir.write("3,11,19 ;a\n"), u"dl", TestDraw(), run));
        // A missing file fails the run and resets the game code, counts, bets and wins. BetLines
        // still holds the lines of the previous file.
        QVERIFY(!RunCheck(dir.path(QStringLiteral("brak.txt")), u"ml", TestDraw(), run));
        QCOMPARE(run.GameCode, QStringLiteral("ml"));
        QCOMPARE(run.CheckedCount, 0);
        QCOMPARE(run.LoadedCount, 0);
        QCOMPARE(run.WinCount, 0);
        QVERIFY(run.bets.empty());
        QVERIFY(run.wins.empty());
        QCOMPARE(run.BetLines.count(), 1);
        QCOMPARE(run.BetLines.line(0).toString(), QStringLiteral("3,11,19 ;a"));
        // A folder is not a bets file.
        QVERIFY(!RunCheck(QFileInfo(run.BetLines.path).absolutePath(), u"dl", TestDraw(), run));
    }

    // The sample files shipped for players must read cleanly for every game that uses them.
    // clang-format off
    void sampleFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("bets");
        QTest::newRow("mini") << "mini.txt" << "el" << 14;
        QTest::newRow("lotto") << "lotto.txt" << "dl" << 20;
        // One sample file serves two games: lotto.txt for "dl" and "lp", pensja.txt for "ep" and
        // "epep". The column gives the expected LoadedCount.
        QTest::newRow("lotto plus") << "lotto.txt" << "lp" << 20;
        QTest::newRow("pensja") << "pensja.txt" << "ep" << 19;
        QTest::newRow("premia") << "pensja.txt" << "epep" << 19;
        QTest::newRow("euro jackpot") << "jack.txt" << "ej" << 18;
        QTest::newRow("multi multi") << "multi.txt" << "ml" << 16;
    }
    // clang-format on
    void sampleFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, code);
        QFETCH(int, bets);
        CheckRunData run;
        // SW_EXAMPLES_DIR is a string literal macro joined with the subfolder at compile time.
        const QString path = QStringLiteral(SW_EXAMPLES_DIR "/bets/") + file;
        // One line that does not read stops a whole check run, so every bet line must; and a
        // sample bet holds only numbers a player can choose.
        QCOMPARE(RunError(path, code, run), QString());
        QCOMPARE(run.LoadedCount, bets);
        const Scan scan = ScanRows(path, code);
        QCOMPARE(scan.error, QString());
        QCOMPARE(scan.rows, RunRows(run));
        // bet.line indexes BetLines, so each loaded bet is parsed again from its own line. Every
        // number must be above 0, because 0 would stop the scoring.
        for (const ScoredBet& bet : run.bets) {
            const QStringView line = run.BetLines.line(bet.line);
            const BetNumbers numbers = ParseBetNumbers(line);
            for (int i = 0; i < numbers.size; ++i)
                QVERIFY2(numbers.values[i] > 0, qPrintable(line.toString()));
        }
    }

    // What the empty bets list says after a check that read no bet. A file the button looked for is
    // named with the places it looked in; any other path is named whole. The example is a bet of the
    // game (Multi Multi: ten of its twenty drawn numbers).
    // clang-format off
    void emptyListHint_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("betsFolder");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("hint");
        const QString newFile = "\n\nZakład dodasz bez edytora: prawy przycisk myszy na liście → „Nowy plik zakładów…”";
        const QString addBet = "\n\nZakład dodasz bez edytora: prawy przycisk myszy na liście → „Dodaj zakład…”";
        const QString noBets = "W pliku %1 nie ma zakładów: zakładem jest wiersz, który zaczyna się cyfrą, np. %2.\n"
                               "Wiersze, które zaczynają się czymś innym (spacją, literą, znakiem #), program pomija.";
        // A path the program did not look for is named whole.
        QTest::newRow("another file") << "dl" << "/home/g/inne.txt" << "/home/g/Lotto" << false
                                      << "Brak pliku /home/g/inne.txt." + newFile;
        // With an empty bets folder, only the place next to the program is listed. The example for
        // "ej" has five main numbers and two extras.
        QTest::newRow("default file, no bets folder") << "ej" << "/opt/sw/jack.txt" << "" << false
            << "Brak pliku jack.txt.\nProgram szukał go obok programu: /opt/sw/jack.txt\n\nZapisz swoje zakłady w tym "
               "pliku: jeden zakład w wierszu, liczby oddzielone przecinkami, np. 7,15,23,38,44,3,9." + newFile;
        // With a bets folder, both places are listed and the file is to be saved in the folder.
        QTest::newRow("default file, bets folder") << "ml" << "/opt/sw/multi.txt" << "/home/g/Lotto" << false
            << "Brak pliku multi.txt.\nProgram szukał go:\n1. obok programu: /opt/sw/multi.txt\n2. w folderze z "
               "zakładami: /home/g/Lotto/multi.txt\n\nZapisz swoje zakłady w pliku /home/g/Lotto/multi.txt (najpierw "
               "utwórz folder /home/g/Lotto): jeden zakład w wierszu, liczby oddzielone przecinkami, np. "
               "2,5,9,14,18,23,27,31,36,40." + newFile;
        // When the file was found but holds no bet, NoBetsHint names the path and shows the game's
        // example bet.
        QTest::newRow("no bets, Ekstra Pensja") << "ep" << "/opt/sw/pensja.txt" << "" << true
                                                << noBets.arg(u"/opt/sw/pensja.txt", u"5,13,22,28,34,2") + addBet;
    }
    // clang-format on
    void emptyListHint()
    {
        QFETCH(QString, code);
        QFETCH(QString, path);
        QFETCH(QString, betsFolder);
        QFETCH(bool, found);
        QFETCH(QString, hint);
        // FindGame's result is dereferenced without a check, so every row's code must name a known
        // game.
        const GameInfo& game = *FindGame(code);
        QCOMPARE(found ? NoBetsHint(game, path)
                       : MissingBetsFileHint(game, path, {"/opt/sw", betsFolder, false}),
                 hint);
        // Every example is a bet the game accepts.
        QCOMPARE(BetProblem(game, Slots(ParseBetNumbers(ExampleBet(game)))), QString());
    }

    // A bad line stops the run where it stands: the bets before it stay, counted. The message names
    // the line, quotes it, says what is wrong and how to put it right, and gives the fixed line where
    // the fix is plain.
    // clang-format off
    void badLineStopsTheRun_data()
    {
        QTest::addColumn<QString>("badLine");
        // The message column keeps %1 for the file's path. It is filled only in
        // badLineStopsTheRun, once the temporary path is known.
        QTest::addColumn<QString>("message"); // %1: the file's path; then "Wiersz 4: „…”" and the reason
        QTest::addColumn<QString>("quote");   // null: the line as it stands
        QTest::addColumn<QString>("reason");
        const QString noNumber = QStringLiteral("Brak liczby między przecinkami lub po ostatnim przecinku w wierszu 4 pliku %1");
        const QString badNumber = QStringLiteral("Błędna liczba „%2” w wierszu 4 pliku %1");
        const QString same;
        // Filling %1 with the literal "%1" leaves the path placeholder for later and puts the
        // token in %2.
        const auto bad = [&](const char* token) { return badNumber.arg(u"%1", QString::fromUtf8(token)); };
        const QString letter = QStringLiteral("Litera w liście liczb: zakład to liczby zapisane cyframi i oddzielone "
                                              "przecinkami; notatkę dopisz za nimi po spacji i średniku („ ;notatka”).");
        const QString tooLong = QStringLiteral("Za długa liczba: liczba w zakładzie ma jedną lub dwie cyfry (może brakuje przecinka).");

        QTest::newRow("letters") << "3,x7,19" << bad("x7") << same << letter;
        QTest::newRow("letter O for a zero") << "3,1O,19" << bad("1O") << same << letter;
        QTest::newRow("semicolon without its space") << "3,11;biuro" << bad("11;biuro") << same
            << "Przed średnikiem notatki musi stać spacja. Popraw na: „3,11 ;biuro”.";
        // A tab appears as U+2409 in both the token and the quote, and the reason gives the
        // corrected line.
        QTest::newRow("tab before a note") << "3,11,19\t;biuro" << bad("19\u2409;biuro") << "3,11,19\u2409;biuro"
            << "Przed średnikiem notatki musi stać spacja, a stoi tabulator. Popraw na: „3,11,19 ;biuro”.";
        QTest::newRow("tabs in place of commas") << "3\t11\t19\t27" << bad("3\u240911\u240919\u240927")
            << "3\u240911\u240919\u240927"
            << "Liczby oddzielono tabulatorami: oddziel je samymi przecinkami, bez spacji i tabulatorów. Popraw na: „3,11,19,27”.";
        QTest::newRow("tab before words") << "3,11\tz biura" << bad("11\u2409z") << "3,11\u2409z biura"
            << "Tabulator w liście liczb: tekst za liczbami oddziel spacją, a notatkę spacją i średnikiem („ ;”). "
               "Popraw na: „3,11 z biura”.";
        // A space after the first comma ends the number list, so the comma has no number after it.
        // The suggested line keeps the note's own comma.
        QTest::newRow("space after each comma") << "3, 11, 19, 27 ;od Ani, Jana" << noNumber << same
            << "Po przecinku stoi spacja, a spacja kończy listę liczb: oddziel liczby samymi przecinkami, bez spacji. "
               "Popraw na: „3,11,19,27 ;od Ani, Jana”.";
        QTest::newRow("trailing comma") << "3,11," << noNumber << same
            << "Przecinek na końcu listy liczb: usuń go albo dopisz po nim brakującą liczbę. Popraw na: „3,11”.";
        QTest::newRow("comma before a note") << "3,11, ;biuro" << noNumber << same
            << "Przecinek na końcu listy liczb: usuń go albo dopisz po nim brakującą liczbę. Popraw na: „3,11 ;biuro”.";
        QTest::newRow("two commas") << "3,,11" << noNumber << same
            << "Dwa przecinki obok siebie: między nimi brakuje liczby. Usuń jeden przecinek albo wpisz brakującą liczbę.";
        QTest::newRow("21 numbers") << Numbers(1, 21) + " ;x"
            << "Więcej niż 20 liczb w zestawie „" + Numbers(1, 21) + "” w wierszu 4 pliku %1" << same
            << "Zakład ma najwyżej 20 liczb: rozdziel je na kilka wierszy, po jednym zakładzie w wierszu.";
        QTest::newRow("beyond 32 bits") << "3,2147483648" << bad("2147483648") << same << tooLong;
        // A token of 100 nines is cut to 80 characters plus '…' in the message. The quote, "1,"
        // plus 78 nines, also stops at 80 characters.
        QTest::newRow("long token cut") << "1," + QString(100, u'9')
            << "Błędna liczba „" + QString(80, u'9') + "…” w wierszu 4 pliku %1" << "1," + QString(78, u'9') + u'…'
            << tooLong;
        QTest::newRow("other digits") << "3,\u0661\u0661" << bad("\u0661\u0661") << same
            << "Znak „\u0661” nie jest cyfrą 0–9: wpisz liczby zwykłymi cyframi.";
        QTest::newRow("a sign alone") << "3,-,5" << bad("-") << same << "Sam znak „-” bez liczby: wpisz po nim liczbę albo go usuń.";
        QTest::newRow("dots") << "3.11.19" << bad("3.11.19") << same
            << "Znak „.” w liście liczb: zakład to same cyfry i przecinki; tekst dopisz za liczbami po spacji.";
        // A NUL is shown as U+2400 in the token and in the quote.
        QTest::newRow("NUL") << QStringLiteral("3,1") + QChar(0) << bad("1\u2400") << "3,1\u2400"
            << "Znak „\u2400” w liście liczb: zakład to same cyfry i przecinki; tekst dopisz za liczbami po spacji.";
    }
    // clang-format on
    void badLineStopsTheRun()
    {
        QFETCH(QString, badLine);
        QFETCH(QString, message);
        QFETCH(QString, quote);
        QFETCH(QString, reason);
        TempFile dir;
        const QString path =
            dir.write("Zakłady\n3,11,19,1,2,4\n3,5,6,7,8,9\n" + badLine.toUtf8() + "\n3,11,19,27,35,49\n");
        // The expected text is the row's message with the path filled in, the quoted line (or its
        // shown form), then the reason.
        const QString expected = message.arg(path) + QStringLiteral("\nWiersz 4: „") +
                                 (quote.isNull() ? badLine : quote) + QStringLiteral("”\n") + reason;
        CheckRunData run;
        QCOMPARE(RunError(path, u"dl", run), expected);
        const Scan scan = ScanRows(path, u"dl");
        QCOMPARE(scan.error, expected);
        QCOMPARE(scan.rows, RunRows(run));
        QCOMPARE(run.CheckedCount, 2);
        QCOMPARE(run.LoadedCount, 2);
        QCOMPARE(run.WinCount, 1);
        QCOMPARE(run.bets.size(), size_t(2));
        QCOMPARE(run.shownText(1).toString(), QStringLiteral("3,5,6,7,8,9"));
    }
};

// Runs the tests with a core application and no GUI.
QTEST_GUILESS_MAIN(TestBets)
#include "tst_bets.moc"
