/*
 * Tests the words a screen reader gets for bet results, draws and bet texts, each compared with an
 * exact Polish sentence. Result rows look a game up by its code, build a BetScore from hits, size
 * and extra hits, and check SpokenResult twice: once on the score itself and once on the score
 * that ScoreOfResultText reads back from FormatBetResult's text. Formatting and parsing must
 * therefore agree. Draw rows pass a plain array, its count and two extra numbers to SpokenDraw.
 */
#include "core/base/Games.h"
#include "core/prizes/SpokenTexts.h"

#include <QTest>

// What a screen reader says for results and draws, where the screen shows signs and balls.
class TestSpoken : public QObject
{
    Q_OBJECT
private slots:
    // A result text of each kind of game, in words, and read back from the text alone (the
    // highlighted bets window keeps only the text).
    void resultsInWords_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("hits");
        QTest::addColumn<int>("size");
        QTest::addColumn<int>("extraHits");
        QTest::addColumn<QString>("spoken");
        // The noun follows the count, as these rows fix: 1 takes "trafienie", 4 takes "trafienia",
        // and 5, 0 and 12 take "trafień".
        QTest::newRow("Lotto 4") << "dl" << 4 << 6 << 0 << "4 trafienia";
        QTest::newRow("Mini Lotto 1") << "el" << 1 << 5 << 0 << "1 trafienie";
        QTest::newRow("Lotto 5") << "dl" << 5 << 6 << 0 << "5 trafień";
        QTest::newRow("Ekstra Pensja with extra")
            << "ep" << 3 << 6 << 1 << "3 trafienia, liczba dodatkowa trafiona";
        QTest::newRow("Ekstra Premia without")
            << "epep" << 2 << 6 << 0 << "2 trafienia, liczba dodatkowa nietrafiona";
        // For Euro Jackpot, extraHits 1 is told as one of two Euro numbers, not as a yes or no
        // like the single extra number above.
        QTest::newRow("Euro Jackpot") << "ej" << 2 << 7 << 1 << "2 trafienia, 1 z 2 liczb Euro";
        QTest::newRow("Multi Multi Plus") << "ml" << 5 << 10 << 1 << "5 trafień z 10 liczb, z liczbą Plus";
        // A size of 1 takes the singular "z 1 liczby", while 2, 10 and 12 take "liczb".
        QTest::newRow("Multi Multi one number") << "ml" << 0 << 1 << 0 << "0 trafień z 1 liczby";
        QTest::newRow("Multi Multi 12 hits") << "ml" << 12 << 12 << 0 << "12 trafień z 12 liczb";
        QTest::newRow("Multi Multi 22") << "ml" << 2 << 2 << 0 << "2 trafienia z 2 liczb";
    }
    void resultsInWords()
    {
        QFETCH(QString, code);
        QFETCH(int, hits);
        QFETCH(int, size);
        QFETCH(int, extraHits);
        QFETCH(QString, spoken);
        const GameInfo* game = FindGame(code);
        const BetScore score{hits, size, extraHits};
        QCOMPARE(SpokenResult(game, score), spoken);
        // The score rebuilt from the result text must give the same sentence. Parsing therefore
        // cannot lose the hits, size or extra hits that SpokenResult uses.
        const BetScore back = ScoreOfResultText(game, FormatBetResult(game, score));
        QCOMPARE(SpokenResult(game, back), spoken);
    }

    void drawAsASentence_data()
    {
        QTest::addColumn<QList<int>>("numbers");
        QTest::addColumn<int>("extra1");
        QTest::addColumn<int>("extra2");
        QTest::addColumn<QString>("spoken");
        // An empty draw gets its own sentence, not a colon with nothing after it.
        QTest::newRow("none") << QList<int>{} << 0 << 0 << "Brak wylosowanych liczb.";
        QTest::newRow("Lotto") << QList<int>{3, 9, 17, 24, 36, 45} << 0 << 0
                               << "Wylosowane liczby: 3, 9, 17, 24, 36, 45.";
        QTest::newRow("Ekstra Pensja") << QList<int>{1, 2, 3, 4, 5} << 2 << 0
                                       << "Wylosowane liczby: 1, 2, 3, 4, 5; liczba dodatkowa: 2.";
        // An extra number of 0 is left out of the sentence, so 0 stands for no extra number.
        QTest::newRow("Ekstra Pensja, extra 0")
            << QList<int>{1, 2, 3, 4, 5} << 0 << 0 << "Wylosowane liczby: 1, 2, 3, 4, 5.";
        QTest::newRow("Euro Jackpot") << QList<int>{5, 12, 18, 31, 40} << 3 << 8
                                      << "Wylosowane liczby: 5, 12, 18, 31, 40; liczby Euro: 3 i 8.";
        // With extra1 at 0 only the second Euro number is told, and the noun turns singular.
        QTest::newRow("Euro Jackpot, second only") << QList<int>{5, 12, 18, 31, 40} << 0 << 8
                                                   << "Wylosowane liczby: 5, 12, 18, 31, 40; liczba Euro: 8.";
        // The twenty numbers are 4, 8, …, 80, and the expected sentence is built from the same
        // multiples, so 8 is among them and 7 is not.
        QList<int> twenty;
        for (int n = 1; n <= 20; ++n)
            twenty.append(n * 4);
        QString multi = QStringLiteral("Wylosowane liczby: 4");
        for (int n = 2; n <= 20; ++n)
            multi += QStringLiteral(", ") + QString::number(n * 4);
        QTest::newRow("Multi Multi") << twenty << 8 << 0 << multi + QStringLiteral("; liczba Plus: 8.");
        // No ball is blue when the Plus number is none of the twenty: none is told.
        QTest::newRow("Multi Multi, Plus not drawn") << twenty << 7 << 0 << multi + u'.';
    }
    void drawAsASentence()
    {
        QFETCH(QList<int>, numbers);
        QFETCH(int, extra1);
        QFETCH(int, extra2);
        QFETCH(QString, spoken);
        // SpokenDraw takes a pointer and a count rather than a list; for the empty row the count
        // passed is 0.
        QCOMPARE(SpokenDraw(numbers.constData(), int(numbers.size()), extra1, extra2), spoken);
    }

    void betTextSpacedForReading()
    {
        // The second text, with a letter among the numbers, a space already there and a trailing
        // comma, must come back exactly as given.
        QCOMPARE(SpokenBetText(u"3,9,17,24,36,44 system"), QStringLiteral("3, 9, 17, 24, 36, 44 system"));
        QCOMPARE(SpokenBetText(u"1, 2,x,3,"), QStringLiteral("1, 2,x,3,"));
    }
};

// The appless main creates no QApplication, so the spoken texts must not need one.
QTEST_APPLESS_MAIN(TestSpoken)
#include "tst_spoken.moc"
