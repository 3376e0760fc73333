/*
 * Data-driven Qt tests of the game rule checks: BetProblem on a parsed comma-separated line and on
 * separate main and extra lists, TypedDrawProblem on raw typed draw text, and BetInstruction for
 * the coupon prompt. Each case names a game by its short code. FindGame resolves the code, and the
 * test dereferences the result without a check, so every code used must exist. An empty expected
 * string means the input is accepted. Otherwise the exact Polish message is compared, so any
 * change of wording in the rules must be made here too.
 */
#include "core/base/GameRules.h"
#include "core/bets/CheckRun.h"

#include <QTest>

// Whether a bet line or a typed draw can exist in its game, and the reason a player reads when not.
class TestRules : public QObject
{
    Q_OBJECT

private slots:
    // The rows also fix which message wins when a line breaks more than one rule. A line that is
    // both short and holds a 0 reports its count, not the range, so the count is checked before
    // the numbers themselves.
    void betProblem_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("problem");

        QTest::newRow("lotto") << "dl"
                               << "3,9,17,24,36,45"
                               << "";
        // 1 and 49 are both accepted, so the range is inclusive at each end.
        QTest::newRow("lotto ends of range") << "dl"
                                             << "1,2,3,4,5,49"
                                             << "";
        QTest::newRow("lotto 50") << "dl"
                                  << "3,9,17,24,36,50"
                                  << "50 spoza zakresu 1–49";
        QTest::newRow("lotto 0") << "dl"
                                 << "1,2,0,4,5,6"
                                 << "0 spoza zakresu 1–49";
        // A repeat is reported with how often the number appears: twice gives "dwa razy", and the
        // next row's three copies give "trzy razy".
        QTest::newRow("lotto repeat") << "dl"
                                      << "3,9,17,24,36,36"
                                      << "liczba 36 dwa razy";
        QTest::newRow("lotto three times") << "dl"
                                           << "3,3,3,24,36,40"
                                           << "liczba 3 trzy razy";
        // The count message follows Polish plural forms: 5 gives "liczb" here, and 4 gives
        // "liczby" in the row after.
        QTest::newRow("lotto five") << "dl"
                                    << "3,9,17,24,36"
                                    << "5 liczb, a zakład Lotto ma 6";
        QTest::newRow("lotto short with 0") << "dl"
                                            << "1,2,0,4"
                                            << "4 liczby, a zakład Lotto ma 6";
        // Seven to twelve numbers form a system bet and pass. 12 is the largest accepted, as the
        // 13 row below shows.
        QTest::newRow("lotto system 7") << "dl"
                                        << "1,2,3,4,5,6,7"
                                        << "";
        QTest::newRow("lotto system 12") << "dl"
                                         << "1,2,3,4,5,6,7,8,9,10,11,12"
                                         << "";
        // One past the largest system names both the plain bet size and the allowed system range.
        QTest::newRow("lotto 13") << "dl"
                                  << "1,2,3,4,5,6,7,8,9,10,11,12,13"
                                  << "13 liczb, a zakład Lotto ma 6; system: od 7 do 12";
        // Each game's largest system is its own: one past it is refused with that game's sizes.
        QTest::newRow("lotto plus 13") << "lp"
                                       << "1,2,3,4,5,6,7,8,9,10,11,12,13"
                                       << "13 liczb, a zakład Lotto Plus ma 6; system: od 7 do 12";
        // Mini Lotto systems start at 6, one above its plain 5 numbers, and also end at 12.
        QTest::newRow("mini 13") << "el"
                                 << "1,2,3,4,5,6,7,8,9,10,11,12,13"
                                 << "13 liczb, a zakład Mini Lotto ma 5; system: od 6 do 12";
        // Given one flat line, the checker splits it itself. 13 numbers fail on count, and the
        // message states both parts of a bet and the 6 to 10 main numbers a system allows.
        QTest::newRow("euro 11 main numbers")
            << "ej"
            << "1,2,3,4,5,6,7,8,9,10,11,1,2"
            << "13 liczb, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12); "
               "system: od 6 do 10 i 2 liczby Euro";
        QTest::newRow("lotto plus 50") << "lp"
                                       << "1,2,3,4,5,50"
                                       << "50 spoza zakresu 1–49";
        QTest::newRow("mini") << "el"
                              << "1,2,3,4,42"
                              << "";
        QTest::newRow("mini 43") << "el"
                                 << "1,2,3,4,43"
                                 << "43 spoza zakresu 1–42";
        QTest::newRow("mini six is a system") << "el"
                                              << "1,2,3,4,5,6"
                                              << "";
        // The sixth number is the extra number, which must be in 1–4. Here 4 sits at the top of
        // that range.
        QTest::newRow("pensja") << "ep"
                                << "5,13,22,28,34,4"
                                << "";
        // Five in-range numbers are read as complete mains with the extra missing, not as a short
        // line.
        QTest::newRow("pensja no extra") << "ep"
                                         << "5,13,22,28,34"
                                         << "brak liczby dodatkowej (1–4)";
        QTest::newRow("pensja extra 9") << "ep"
                                        << "5,13,22,28,34,9"
                                        << "liczba dodatkowa 9 spoza zakresu 1–4";
        // These two rows use code epep and expect the same ranges and messages as ep.
        QTest::newRow("pensja extra 0") << "epep"
                                        << "5,13,22,28,34,0"
                                        << "liczba dodatkowa 0 spoza zakresu 1–4";
        QTest::newRow("pensja 36") << "epep"
                                   << "5,13,22,28,36,1"
                                   << "36 spoza zakresu 1–35";
        // The extra number is checked only against its own range, so it may equal one of the
        // mains.
        QTest::newRow("pensja extra may equal a main") << "ep"
                                                       << "1,13,22,28,34,1"
                                                       << "";
        // This game takes no systems: seven numbers fail on count, and the message gives no system
        // range.
        QTest::newRow("pensja no systems") << "ep"
                                           << "1,2,3,4,5,6,1"
                                           << "7 liczb, a zakład Ekstra Pensja ma 5 i liczbę dodatkową (1–4)";
        QTest::newRow("pensja 20 numbers")
            << "ep"
            << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"
            << "20 liczb, a zakład Ekstra Pensja ma 5 i liczbę dodatkową (1–4)";
        // Five mains in 1–50 followed by two Euro numbers in 1–12; 50 is accepted as a main.
        QTest::newRow("euro") << "ej"
                              << "7,15,23,38,50,1,12"
                              << "";
        // Five numbers mean both Euro numbers are missing, and the next row's six mean only the
        // second one is.
        QTest::newRow("euro five") << "ej"
                                   << "7,15,23,38,44"
                                   << "brak liczb Euro (2 liczby 1–12)";
        QTest::newRow("euro six") << "ej"
                                  << "7,15,23,38,44,3"
                                  << "brak drugiej liczby Euro (1–12)";
        // Four numbers are fewer than the mains alone, so the count message is used instead of a
        // missing-Euro one.
        QTest::newRow("euro four") << "ej"
                                   << "7,15,23,38"
                                   << "4 liczby, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12)";
        // 13 fails only as a Euro number, in the last place; as a main it would be in range.
        QTest::newRow("euro 13") << "ej"
                                 << "7,15,23,38,44,3,13"
                                 << "liczba Euro 13 spoza zakresu 1–12";
        // Repeats are checked within the Euro pair separately from the mains.
        QTest::newRow("euro repeat") << "ej"
                                     << "7,15,23,38,44,5,5"
                                     << "liczba Euro 5 dwa razy";
        // Ten mains plus two Euro numbers is the largest system. 1 and 2 appear both as mains and
        // as Euro numbers without counting as repeats.
        QTest::newRow("euro system 10") << "ej"
                                        << "1,2,3,4,5,6,7,8,9,10,1,2"
                                        << "";
        QTest::newRow("euro 20 numbers") << "ej"
                                         << "1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17,18,19,20"
                                         << "20 liczb, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12); "
                                            "system: od 6 do 10 i 2 liczby Euro";
        // Multi Multi takes any count from 1 to 10 numbers out of 80, with no extra number, so a
        // single 80 passes.
        QTest::newRow("multi one") << "ml"
                                   << "80"
                                   << "";
        QTest::newRow("multi ten") << "ml"
                                   << "1,2,3,4,5,6,7,8,9,80"
                                   << "";
        QTest::newRow("multi 81") << "ml"
                                  << "1,81"
                                  << "81 spoza zakresu 1–80";
        QTest::newRow("multi eleven") << "ml"
                                      << "1,2,3,4,5,6,7,8,9,10,11"
                                      << "11 liczb, a zakład Multi Multi ma od 1 do 10";
        QTest::newRow("multi repeat") << "ml"
                                      << "7,7"
                                      << "liczba 7 dwa razy";
    }
    // ParseBetNumbers gives values and a size. The pair built from them limits BetProblem to the
    // first size entries.
    void betProblem()
    {
        QFETCH(QString, code);
        QFETCH(QString, line);
        QFETCH(QString, problem);
        const BetNumbers parsed = ParseBetNumbers(line);
        QCOMPARE(BetProblem(*FindGame(code), {parsed.values, size_t(parsed.size)}), problem);
    }

    // A coupon tells its main and extra numbers apart, so a short main grid is never taken for a
    // missing Euro number.
    void splitBetProblem_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("mains");
        QTest::addColumn<QList<int>>("extras");
        QTest::addColumn<QString>("problem");

        // Each game's own main and extra lists are passed here, so the position of a number never
        // decides whether it counts as an Euro number.
        QTest::newRow("euro") << "ej" << QList<int>{7, 15, 23, 38, 44} << QList<int>{3, 9} << "";
        QTest::newRow("euro four mains") << "ej" << QList<int>{7, 15, 23, 38} << QList<int>{3, 9}
                                         << "4 liczby, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12)";
        QTest::newRow("euro one Euro")
            << "ej" << QList<int>{7, 15, 23, 38, 44} << QList<int>{3} << "brak drugiej liczby Euro (1–12)";
        // A six-main system with one Euro number still reports the missing second Euro number.
        QTest::newRow("euro system one Euro") << "ej" << QList<int>{7, 15, 23, 38, 44, 45} << QList<int>{3}
                                              << "brak drugiej liczby Euro (1–12)";
        QTest::newRow("euro no Euro")
            << "ej" << QList<int>{7, 15, 23, 38, 44} << QList<int>{} << "brak liczb Euro (2 liczby 1–12)";
        // Eleven mains go past the 10-main system limit even with two valid Euro numbers.
        QTest::newRow("euro 11 mains")
            << "ej" << QList<int>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11} << QList<int>{3, 9}
            << "11 liczb, a zakład Euro Jackpot ma 5 i 2 liczby Euro (1–12); "
               "system: od 6 do 10 i 2 liczby Euro";
        QTest::newRow("euro repeat Euro")
            << "ej" << QList<int>{7, 15, 23, 38, 44} << QList<int>{3, 3} << "liczba Euro 3 dwa razy";
        QTest::newRow("pensja no extra")
            << "ep" << QList<int>{5, 13, 22, 28, 34} << QList<int>{} << "brak liczby dodatkowej (1–4)";
        QTest::newRow("pensja extra, four mains")
            << "ep" << QList<int>{5, 13, 22, 28} << QList<int>{2}
            << "4 liczby, a zakład Ekstra Pensja ma 5 i liczbę dodatkową (1–4)";
        // Games without extras get an empty extras list. Their messages then match the flat-line
        // overload.
        QTest::newRow("lotto five") << "dl" << QList<int>{1, 2, 3, 4, 5} << QList<int>{}
                                    << "5 liczb, a zakład Lotto ma 6";
        // An empty grid fails on count with "0 liczb" rather than being taken as no bet.
        QTest::newRow("multi none") << "ml" << QList<int>{} << QList<int>{}
                                    << "0 liczb, a zakład Multi Multi ma od 1 do 10";
        QTest::newRow("multi 80") << "ml" << QList<int>{80} << QList<int>{} << "";
    }

    void splitBetProblem()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, mains);
        QFETCH(QList<int>, extras);
        QFETCH(QString, problem);
        // This is the overload that takes two lists, so no split by position happens.
        QCOMPARE(BetProblem(*FindGame(code), mains, extras), problem);
    }

    // Typed draws are checked as raw text before parsing. Spacing, stray commas and non-numbers
    // each have their own message, and every failing message ends with the game's typing hint and
    // an example.
    void typedDraw_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("problem");

        // This hint is added to every failing Lotto message. It starts with the colon that joins
        // it to the problem text.
        const QString lotto = ": wpisz 6 liczb od 1 do 49 oddzielone przecinkami, np. 3,9,17,24,36,45.";
        // Order does not matter in a typed draw: 45 given first is accepted.
        QTest::newRow("lotto") << "dl"
                               << "45,3,9,17,24,36"
                               << "";
        QTest::newRow("lotto five") << "dl"
                                    << "3,9,17,24,36"
                                    << "Wpisano 5 liczb, a losowanie Lotto ma 6" + lotto;
        // Unlike a bet, a draw has no systems, so seven numbers fail on count.
        QTest::newRow("lotto seven") << "dl"
                                     << "3,9,17,24,36,45,1"
                                     << "Wpisano 7 liczb, a losowanie Lotto ma 6" + lotto;
        QTest::newRow("lotto repeat") << "dl"
                                      << "3,9,17,24,36,36"
                                      << "Liczba 36 wpisana dwa razy" + lotto;
        QTest::newRow("lotto 50") << "dl"
                                  << "3,9,17,24,36,50"
                                  << "Liczba 50 spoza zakresu 1–49" + lotto;
        // The whitespace message depends on where the spaces sit: spaces in place of commas, a
        // space after a comma, any other space, or nothing but spaces.
        QTest::newRow("spaces") << "dl"
                                << "3 9 17 24 36 45"
                                << "Liczby oddzielono spacjami, a nie przecinkami" + lotto;
        QTest::newRow("space after comma") << "dl"
                                           << "3, 9,17,24,36,45"
                                           << "Po przecinku stoi spacja" + lotto;
        QTest::newRow("trailing space") << "dl"
                                        << "3,9,17,24,36,45 "
                                        << "W polu są spacje" + lotto;
        QTest::newRow("spaces only")
            << "dl"
            << "   "
            << "Pole zawiera same spacje (aby pobrać wyniki online, zostaw je puste)" + lotto;
        // Empty items are named by where they fall: two commas together, a comma at the end, or a
        // comma at the start.
        QTest::newRow("two commas") << "dl"
                                    << "3,9,,17,24,36,45"
                                    << "Dwa przecinki obok siebie" + lotto;
        QTest::newRow("comma at end") << "dl"
                                      << "3,9,17,24,36,45,"
                                      << "Przecinek na końcu" + lotto;
        QTest::newRow("comma at start") << "dl"
                                        << ",3,9,17,24,36,45"
                                        << "Przecinek na początku" + lotto;
        // A token that is not a number is quoted back inside Polish quotation marks.
        QTest::newRow("letter") << "dl"
                                << "3,9,17,2a,36,45"
                                << "„2a” nie jest liczbą" + lotto;
        QTest::newRow("mini") << "el"
                              << "5,1,30,12,7"
                              << "";
        QTest::newRow("pensja") << "ep"
                                << "5,13,22,28,34,2"
                                << "";
        // The hint depends on the game: for games with extra numbers it describes the extra part
        // and gives an example that includes it.
        QTest::newRow("pensja extra 5")
            << "ep"
            << "5,13,22,28,34,5"
            << "Liczba dodatkowa 5 spoza zakresu 1–4: wpisz 5 liczb od 1 do 35 i liczbę dodatkową od 1 do 4, "
               "oddzielone przecinkami, np. 5,13,22,28,34,2.";
        QTest::newRow("euro") << "ej"
                              << "7,15,23,38,44,3,9"
                              << "";
        QTest::newRow("euro repeat") << "ej"
                                     << "7,15,23,38,44,9,9"
                                     << "Liczba Euro 9 wpisana dwa razy: wpisz 5 liczb od 1 do 50 i 2 liczby "
                                        "Euro od 1 do 12, oddzielone "
                                        "przecinkami, np. 7,15,23,38,44,3,9.";
        // A Multi Multi draw has 20 numbers. The last is the Plus number, so it is one of the
        // twenty, not an entry beyond them.
        const QString multi20 = "2,5,9,14,18,23,27,31,36,40,44,49,53,58,62,66,71,74,77,80";
        QTest::newRow("multi, Plus last and one of the twenty") << "ml" << multi20 << "";
        // Adding a 21st number, even one that repeats a drawn one, fails on count first. The hint
        // uses the twenty as its example.
        QTest::newRow("multi 21, a Plus number apart") << "ml" << multi20 + ",5"
                                                       << "Wpisano 21 liczb, a losowanie Multi Multi ma 20: "
                                                          "wpisz 20 liczb od 1 do 80 oddzielone przecinkami "
                                                          "(ostatnia to liczba Plus), np. " +
                                                              multi20 + ".";
    }
    void typedDraw()
    {
        QFETCH(QString, code);
        QFETCH(QString, typed);
        QFETCH(QString, problem);
        // TypedDrawProblem gets the raw string, so the whitespace and comma cases reach it
        // unparsed.
        QCOMPARE(TypedDrawProblem(*FindGame(code), typed), problem);
    }

    // The prompt gives the pick and pool sizes, adds the extra or Euro part for games that have
    // one, and gives a 1 to 10 range for Multi Multi.
    void instruction_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("text");
        QTest::newRow("lotto") << "dl"
                               << "Wybierz 6 liczb z 49";
        QTest::newRow("mini") << "el"
                              << "Wybierz 5 liczb z 42";
        QTest::newRow("pensja") << "ep"
                                << "Wybierz 5 liczb z 35 i liczbę dodatkową z 4";
        QTest::newRow("euro") << "ej"
                              << "Wybierz 5 liczb z 50 i 2 liczby Euro z 12";
        QTest::newRow("multi") << "ml"
                               << "Wybierz od 1 do 10 liczb z 80";
    }
    void instruction()
    {
        QFETCH(QString, code);
        QFETCH(QString, text);
        QCOMPARE(BetInstruction(*FindGame(code)), text);
    }
};

// Runs under a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestRules)
#include "tst_rules.moc"
