/*
 * Checks the low-level text helpers and the game catalogue with data-driven Qt tests. Each _data
 * slot adds named rows, and the slot of the same name fetches them and compares the helper's
 * result. Conversions are strict: ToInt throws ConversionError, and DecodeUtf8Strict reports the
 * offset of the first bad byte. FindGame returns null for an unknown code. Many rows sit at the
 * edges: empty text, counts past the end, negative numbers, the limits of int and charset names
 * written in other forms.
 */
#include "core/base/Errors.h"
#include "core/base/Games.h"
#include "core/base/TextUtils.h"

#include <QTest>

class TestTextUtils : public QObject
{
    Q_OBJECT
private slots:
    // clang-format off
    void twoDigitText_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("7") << 7 << "07";
        QTest::newRow("9") << 9 << "09";
        QTest::newRow("10") << 10 << "10";
        QTest::newRow("123") << 123 << "123";
        // Negative numbers are padded after the minus sign: -1 gives "-01", while -10 already has
        // two digits and keeps them.
        QTest::newRow("-1") << -1 << "-01";
        QTest::newRow("-3") << -3 << "-03";
        QTest::newRow("-10") << -10 << "-10";
        QTest::newRow("-12") << -12 << "-12";
    }
    // clang-format on
    void twoDigitText()
    {
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(TwoDigitText(n), expected);
    }

    // clang-format off
    void dropLeading_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("expected");
        QTest::newRow("by 1") << "abc" << 1 << "bc";
        QTest::newRow("by 0") << "abc" << 0 << "abc";
        QTest::newRow("by length") << "abc" << 3 << "";
        // A count past the length gives an empty text rather than failing.
        QTest::newRow("beyond") << "abc" << 5 << "";
        // "Kumulacja " is ten characters and "25:" three more, so dropping 13 leaves the last
        // "25".
        QTest::newRow("13 of jackpot") << "Kumulacja 25:25" << 13 << "25";
    }
    // clang-format on
    void dropLeading()
    {
        QFETCH(QString, text);
        QFETCH(int, n);
        QFETCH(QString, expected);
        QCOMPARE(DropLeading(text, n), expected);
    }

    // clang-format off
    void reverseText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "";
        QTest::newRow("one") << "a" << "a";
        // Characters are reversed one by one, spaces included: "000 052" becomes "250 000".
        QTest::newRow("word") << "000 052" << "250 000";
    }
    // clang-format on
    void reverseText()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(ReverseText(text), expected);
    }

    // clang-format off
    void sortAscending_data()
    {
        QTest::addColumn<QList<int>>("values");
        QTest::addColumn<QList<int>>("expected");
        // Duplicates are kept, so both 5s stay in the result.
        QTest::newRow("example") << QList<int>{30, 5, 12, 5, 1} << QList<int>{1, 5, 5, 12, 30};
        QTest::newRow("one") << QList<int>{4} << QList<int>{4};
        QTest::newRow("none") << QList<int>{} << QList<int>{};
        QTest::newRow("negative") << QList<int>{3, -2, 0} << QList<int>{-2, 0, 3};
    }
    // clang-format on
    void sortAscending()
    {
        QFETCH(QList<int>, values);
        QFETCH(QList<int>, expected);
        // SortAscending works in place on a pointer and a count, so the fetched list itself is
        // compared afterwards.
        SortAscending(values.data(), int(values.size()));
        QCOMPARE(values, expected);
    }

    // clang-format off
    void toInt_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<int>("value");
        QTest::newRow("plain") << "42" << true << 42;
        QTest::newRow("leading zero") << "07" << true << 7;
        QTest::newRow("minus") << "-3" << true << -3;
        QTest::newRow("plus") << "+5" << true << 5;
        // Both ends of int are accepted, and one past the maximum is refused instead of wrapping.
        QTest::newRow("max") << "2147483647" << true << 2147483647;
        QTest::newRow("min") << "-2147483648" << true << int(-2147483648LL);
        QTest::newRow("overflow") << "2147483648" << false << 0;
        QTest::newRow("empty") << "" << false << 0;
        QTest::newRow("sign only") << "-" << false << 0;
        // Whitespace, leading or trailing, makes the text fail; nothing is trimmed before parsing.
        QTest::newRow("space") << " 1" << false << 0;
        QTest::newRow("tab") << "1\t" << false << 0;
        QTest::newRow("letters") << "1a" << false << 0;
        QTest::newRow("CR") << "5\r" << false << 0;
        // Only ASCII 0–9 count as digits: other Unicode digits are refused, not converted.
        QTest::newRow("arabic-indic digit") << QString(QChar(0x0663)) << false << 0;
        QTest::newRow("fullwidth digit") << QString(QChar(0xFF13)) << false << 0;
    }
    // clang-format on
    void toInt()
    {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(int, value);
        // Failure shows only through the exception; the value column is not read when ok is false.
        if (ok) {
            QCOMPARE(ToInt(text), value);
        } else {
            try {
                ToInt(text);
                QFAIL("no conversion error");
            } catch (const ConversionError& e) {
                // The message must quote the refused text, and the message is printed when it does
                // not.
                QVERIFY2(e.message().contains(text), qPrintable(e.message()));
            }
        }
    }

    // clang-format off
    void splitLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("empty") << "" << QStringList{};
        QTest::newRow("LF") << "a\nb" << QStringList{"a", "b"};
        // A final break ends the last line without adding an empty one, but an empty line between
        // two breaks is kept.
        QTest::newRow("trailing LF") << "a\nb\n" << QStringList{"a", "b"};
        QTest::newRow("CRLF") << "a\r\nb\r\n" << QStringList{"a", "b"};
        QTest::newRow("CR") << "a\rb" << QStringList{"a", "b"};
        QTest::newRow("blank line kept") << "a\n\nb" << QStringList{"a", "", "b"};
        // "\n\r" counts as two breaks with a blank line between them; only "\r\n" in that order
        // counts as one.
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << QStringList{"a", "", "b"};
    }
    // clang-format on
    void splitLines()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        QCOMPARE(SplitLines(text), lines);
    }

    void markers()
    {
        // MarkerAt compares at a given offset and ignores case, so "<H4>Lotto" at 2 matches
        // "<h4>lotto". The text must hold the whole marker, so a shorter tail fails.
        QVERIFY(MarkerAt(u"xx<H4>Lotto Plus", 2, u"<h4>lotto"));
        QVERIFY(!MarkerAt(u"<h4>lott", 0, u"<h4>lotto"));
        // FindMarker returns the offset of a case-blind match, 4 here. It returns -1 when no match
        // exists, even when the marker is longer than the text.
        QCOMPARE(FindMarker(u"abc KUMULACJA lotto: <span>", u"kumulacja lotto: <span>"), 4);
        QCOMPARE(FindMarker(u"abc", u"abcd"), -1);
        // TextAt is the case-sensitive counterpart: "</TD>" does not match "</td>".
        QVERIFY(TextAt(u"a</td>", 1, u"</td>"));
        QVERIFY(!TextAt(u"a</TD>", 1, u"</td>"));
    }

    void decodeUtf8()
    {
        QString out;
        qsizetype bad = -1;
        // A leading UTF-8 byte order mark is dropped from the output.
        QVERIFY(DecodeUtf8Strict("\xEF\xBB\xBFzażółć", out, bad));
        QCOMPARE(out, QStringLiteral("zażółć"));
        QVERIFY(!DecodeUtf8Strict("ab\xC3", out, bad));
        // bad is the byte offset of the first invalid sequence: the sequence cut short at index 2,
        // after "ab".
        QCOMPARE(bad, 2);
        QVERIFY(!DecodeUtf8Strict("a\xED\xA0\x80", out, bad)); // an encoded surrogate
        // The refused sequence starts at offset 1, just after "a".
        QCOMPARE(bad, 1);
        QVERIFY(!DecodeUtf8Strict("\xC0\xAF", out, bad)); // overlong
    }

    // clang-format off
    void catalogue_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::newRow("el") << "el" << "Mini Lotto" << true;
        QTest::newRow("dl") << "dl" << "Lotto" << true;
        QTest::newRow("lp") << "lp" << "Lotto Plus" << true;
        QTest::newRow("ep") << "ep" << "Ekstra Pensja" << true;
        QTest::newRow("epep") << "epep" << "Ekstra Premia" << true;
        QTest::newRow("ej") << "ej" << "Euro Jackpot" << true;
        QTest::newRow("ml") << "ml" << "Multi Multi" << true;
        // Codes match exactly and case-sensitively. An upper-case, prefix or empty code finds no
        // game, and GameDisplayName then gives "Multi Multi".
        QTest::newRow("upper EL") << "EL" << "Multi Multi" << false;
        QTest::newRow("prefix e") << "e" << "Multi Multi" << false;
        QTest::newRow("empty") << "" << "Multi Multi" << false;
    }
    // clang-format on
    void catalogue()
    {
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, known);
        QCOMPARE(GameDisplayName(code), name);
        QCOMPARE(FindGame(code) != nullptr, known);
    }
    void sharedFiles()
    {
        // FindGame's result is dereferenced here, so these four codes must stay known. Lotto and
        // Lotto Plus share a default file, and so do the two Ekstra games.
        QCOMPARE(FindGame(u"dl")->defaultFile, FindGame(u"lp")->defaultFile);
        QCOMPARE(FindGame(u"ep")->defaultFile, FindGame(u"epep")->defaultFile);
        QCOMPARE(FindGame(u"ep")->defaultFile, QStringView(u"pensja.txt"));
    }
    // clang-format off
    void copyUntil_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("terminator");
        QTest::addColumn<QString>("expected");
        QTest::newRow("up to the terminator") << "<td>1 021</td><td>" << 4 << "</td>" << "1 021";
        QTest::newRow("terminator at the start is copied") << "</td>7</td>" << 0 << "</td>" << "</td>7";
        // The terminator " z" is found right after "5", so only one character is copied.
        QTest::newRow("one character before the terminator") << "5 zł" << 0 << " z" << "5";
        // With no terminator the copy runs to the end of the line.
        QTest::newRow("missing terminator: the line's end") << "15 mln</span>" << 0 << " z" << "15 mln</span>";
        // Matching is exact: " ZŁ" is not " z", so the copy stops only at the last " z".
        QTest::newRow("terminator compared exactly") << "15 MLN ZŁ z" << 0 << " z" << "15 MLN ZŁ";
        QTest::newRow("from the last character") << "ab z" << 3 << " z" << "z";
        QTest::newRow("from the line's end") << "ab" << 2 << " z" << "";
        // A start at or past the end gives an empty view, not an error.
        QTest::newRow("from beyond the end") << "ab" << 11 << " z" << "";
    }
    // clang-format on
    void copyUntil()
    {
        QFETCH(QString, line);
        QFETCH(int, from);
        QFETCH(QString, terminator);
        QFETCH(QString, expected);
        // The result is a view into line, so it is only used while line is alive.
        const QStringView copy = CopyUntil(line, from, terminator);
        QCOMPARE(copy.toString(), expected);
        if (!copy.isEmpty()) // a view into the line, so the caller knows where the copy ended
            QCOMPARE(copy.data(), line.constData() + from);
    }

    // The charset of a reply body is the Content-Type's; Polish text must come through from the
    // encodings a server may still use.
    // clang-format off
    void replyBody_data()
    {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QString>("text");
        // The same Polish sentence in three byte forms; every row must decode to the one QString
        // below.
        const QByteArray utf8 = "Kraków, Łódź: 1 200 000 zł";
        const QByteArray cp1250 = "Krak\xf3w, \xa3\xf3" "d\x9f: 1 200 000 z\xb3";
        const QByteArray latin2 = "Krak\xf3w, \xa3\xf3" "d\xbc: 1 200 000 z\xb3";
        const QString text = QStringLiteral("Kraków, Łódź: 1 200 000 zł");
        // Without a header, or without a charset parameter, the body is read as UTF-8.
        QTest::newRow("no header") << utf8 << QByteArray() << text;
        QTest::newRow("no charset") << utf8 << QByteArray("text/html") << text;
        QTest::newRow("utf-8") << utf8 << QByteArray("text/plain; charset=utf-8") << text;
        QTest::newRow("windows-1250") << cp1250 << QByteArray("text/html; charset=windows-1250") << text;
        // The charset parameter is matched regardless of case and quotes, and the name CP1250 is
        // accepted as well.
        QTest::newRow("cp1250, quoted, capitals") << cp1250 << QByteArray("text/html; Charset=\"CP1250\"") << text;
        // Parameters after the charset are ignored.
        QTest::newRow("charset then more") << cp1250 << QByteArray("text/html; charset=windows-1250; x=y") << text;
        QTest::newRow("iso-8859-2") << latin2 << QByteArray("text/html; charset=ISO-8859-2") << text;
        // An unknown charset falls back to UTF-8 instead of failing.
        QTest::newRow("unknown charset is utf-8") << utf8 << QByteArray("text/html; charset=x-nothing") << text;
    }
    // clang-format on
    void replyBody()
    {
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(QString, text);
        QCOMPARE(DecodeReplyBody(body, contentType), text);
    }
};

// The appless main creates no QApplication, so these helpers must work without one.
QTEST_APPLESS_MAIN(TestTextUtils)
#include "tst_textutils.moc"
