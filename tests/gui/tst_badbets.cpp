// Bets files a user may really have: damaged, in another encoding, huge, or not a file at all. Each is
// checked as a game button checks it, so the message box is the one the user would see.
#include "GuiFixture.h"
#include "PaintProbe.h"
#include "PeakMemory.h"
#include "gui/widgets/GuiOwnerDrawList.h"
#include "gui/widgets/Handlers.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <atomic>
#include <cstdio>
#include <fcntl.h>
#include <optional>
#include <random>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {
const QString kLottoCode = QStringLiteral("dl");

// A whole bet before the line under test and another after it: the first must survive a bad line,
// the second must never be read past one.
const QByteArray kHead = "Zakłady na sobotę\n3,11,19,1,2,4 ;przed\n";
const QByteArray kTail = "\n3,11,19,27,35,49\n";
QByteArray Around(const QByteArray& line)
{
    return kHead + line + kTail;
}
const QString kBefore = QStringLiteral("3,11,19,1,2,4");
const QString kAfter = QStringLiteral("3,11,19,27,35,49");

QString Numbers(int from, int to)
{
    QStringList list;
    for (int n = from; n <= to; ++n)
        list.append(QString::number(n));
    return list.join(u',');
}

void Write(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
}

// Every entry of a folder with its size, time, permissions and content hash: what a write, a
// rename, a touch or a stray new file would change.
QStringList Listing(const QString& dir)
{
    QStringList entries;
    QDirIterator it(dir, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        QString hash;
        QFile file(info.filePath());
        if (info.isFile() && file.open(QIODevice::ReadOnly)) {
            QCryptographicHash sha(QCryptographicHash::Sha1);
            sha.addData(&file);
            hash = QString::fromLatin1(sha.result().toHex());
        }
        entries.append(QStringLiteral("%1 %2 %3 %4 %5")
                           .arg(info.filePath())
                           .arg(info.size())
                           .arg(info.lastModified().toMSecsSinceEpoch())
                           .arg(int(info.permissions()))
                           .arg(hash));
    }
    entries.sort();
    return entries;
}

QStringList Rows(OwnerDrawList* list)
{
    QStringList rows;
    for (int i = 0; i < list->count(); ++i)
        rows.append(list->itemText(i));
    return rows;
}

QStringList Results()
{
    QStringList results;
    for (int i = 0; i < Form1->Run.CheckedCount; ++i)
        results.append(Form1->FormatBetResult(i));
    return results;
}

// What one check left behind, compared as a whole so that a failure shows every difference.
struct Outcome
{
    QString label;
    QStringList rows;
    int loaded = 0;
    QStringList boxes;
    int beeps = 0;
};
} // namespace

class TestBadBets : public QObject
{
    Q_OBJECT

    QLabel* Label1() const { return GuiFixture::find<QLabel>(Form1, "Label1"); }

    // A first, good check gives the label and the lists something an error must not disturb.
    void CheckGoodFile(const QTemporaryDir& dir)
    {
        const int draw[] = {3, 11, 19, 27, 35, 49};
        std::copy(std::begin(draw), std::end(draw), Form1->LottoNumbers);
        const QString good = dir.filePath(QStringLiteral("dobry.txt"));
        Write(good, "3,11,19,27,35,49\n");
        Form1->CheckBets(good, kLottoCode);
        QCOMPARE(Label1()->text(), QStringLiteral("Wczytanych zestawów Lotto: 1\n") + good);
    }

    // Checks `path` the way a click does; the folder must be exactly as it was afterwards.
    void CheckAsUser(GuiFixture& f, const QString& path, const QString& folder)
    {
        const QStringList listing = Listing(folder);
        f.platform.boxes.clear();
        RunHandler([&] { Form1->CheckBets(path, kLottoCode); });
        QCOMPARE(Listing(folder), listing);
        for (const TestPlatform::Box& box : f.platform.boxes) {
            QCOMPARE(box.caption, ApplicationTitle());
            QCOMPARE(box.flags, unsigned(MB_ICONERROR | MB_OK));
        }
    }

    Outcome Seen(GuiFixture& f) const
    {
        Outcome seen{Label1()->text(), Rows(Form1->ListBox1), Form1->Run.LoadedCount, {}, f.platform.beeps};
        for (const TestPlatform::Box& box : f.platform.boxes)
            seen.boxes.append(box.text);
        return seen;
    }

    // An error leaves the label of the last good check and beeps no more; an accepted file is
    // counted in the label and ends with the beep.
    static Outcome Expected(const QString& path, const QString& message, const QStringList& rows,
                            const QString& labelBefore, int beepsBefore)
    {
        if (!message.isEmpty())
            return {labelBefore, rows, int(rows.size()), {message.arg(path)}, beepsBefore};
        return {QStringLiteral("Wczytanych zestawów Lotto: %1\n").arg(rows.size()) + path,
                rows,
                int(rows.size()),
                {},
                beepsBefore + 1};
    }

    static void Compare(const Outcome& seen, const Outcome& expected)
    {
        QCOMPARE(seen.boxes, expected.boxes);
        QCOMPARE(seen.rows, expected.rows);
        QCOMPARE(seen.loaded, expected.loaded);
        QCOMPARE(seen.label, expected.label);
        QCOMPARE(seen.beeps, expected.beeps);
    }

private slots:
    void initTestCase()
    {
        // Nothing answers: the prize stage at the end of an accepted check fails at once.
        qputenv("SPRAWDZ_WYNIKI_OPERATOR_URL", ClosedAddress());
        qputenv("SPRAWDZ_WYNIKI_SITE_URL", ClosedAddress());
    }

    // `message` is empty when the file is accepted; otherwise %1 stands for the file's path.
    // `results` are the result texts of the rows, where the scoring itself is in question.
    // `hint` is what the empty bets list tells after the check (%1 the path), empty for none.
    // clang-format off
    void badFile_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("results");
        QTest::addColumn<QString>("hint");
        const QStringList none;
        const QStringList both{kBefore, kAfter};
        // The first line names the line and the file, the second quotes the line, the last says why.
        const auto badLine = [](const QString& first, const QString& quote, const QString& reason) {
            return first + QStringLiteral("\nWiersz 3: „") + quote + QStringLiteral("”\n") + reason;
        };
        const auto badNumber = [&](const QString& token, const QString& quote, const QString& reason) {
            return badLine(QStringLiteral("Błędna liczba „%2” w wierszu 3 pliku %1").arg(u"%1", token), quote, reason);
        };
        const auto notUtf8 = [](int line, const QString& quote) {
            return QStringLiteral("Plik %1 nie jest zapisany poprawnie w UTF-8 (błędne bajty w wierszu ") +
                   QString::number(line) + QStringLiteral(")\nWiersz ") + QString::number(line) +
                   QStringLiteral(": „") + quote +
                   QStringLiteral("”\nPlik jest pewnie zapisany w kodowaniu Windows-1250. Otwórz go w edytorze "
                                  "tekstu, wybierz „Zapisz jako”, ustaw kodowanie UTF-8 i zapisz.");
        };
        const QString tooLong = "Za długa liczba: liczba w zakładzie ma jedną lub dwie cyfry (może brakuje przecinka).";
        const QString otherDigits = "Znak „%1” nie jest cyfrą 0–9: wpisz liczby zwykłymi cyframi.";
        const QString coupon = "\n\nZakład dodasz bez edytora: prawy przycisk myszy na liście → „%1”";
        const QString noBets = "W pliku %1 nie ma zakładów: zakładem jest wiersz, który zaczyna się cyfrą, np. "
                               "3,9,17,24,36,45.\nWiersze, które zaczynają się czymś innym (spacją, literą, "
                               "znakiem #), program pomija." + coupon.arg(u"Dodaj zakład…");
        const QString noHint;

        // Windows-1250 (a Polish Windows editor's file) is read as such; with a byte that Windows-1250
        // leaves undefined the file is neither, and the message stays.
        QTest::newRow("Windows-1250") << "file" << Around("3,11,19 ;\xBF\xF3\xB3w") << ""
                                      << QStringList{kBefore, "3,11,19", kAfter} << QStringList{"3", "3", "6"} << noHint;
        QTest::newRow("not Windows-1250 either") << "file" << Around("3,11 ;\xBF\xF3\x98w")
                                                 << notUtf8(3, "3,11 ;żó\u0098w") << none << none << noHint;
        // Windows Notepad's "Unicode": read as the same text in UTF-8 would be.
        for (const auto encoding : {QStringConverter::Utf16LE, QStringConverter::Utf16BE}) {
            QStringEncoder utf16(encoding, QStringConverter::Flag::WriteBom);
            QTest::addRow("UTF-16 %s with BOM", encoding == QStringConverter::Utf16LE ? "LE" : "BE") << "file"
                << QByteArray(utf16(QString::fromUtf8(Around("3,11,19 ;żółw"))))
                << "" << QStringList{kBefore, "3,11,19", kAfter} << QStringList{"3", "3", "6"} << noHint;
        }
        QTest::newRow("NUL in a number") << "file" << Around(QByteArray("3,11\0,19", 8))
            << badNumber("11\u2400", "3,11\u2400,19",
                         "Znak „\u2400” w liście liczb: zakład to same cyfry i przecinki; tekst dopisz za liczbami po spacji.")
            << QStringList{kBefore} << none << noHint;
        QTest::newRow("NUL in a note") << "file" << Around(QByteArray("3,11,19 ;a\0b", 12)) << ""
                                       << QStringList{kBefore, "3,11,19", kAfter} << none << noHint;
        QTest::newRow("NUL first") << "file" << Around(QByteArray(1, '\0') + "3,11,19") << "" << both << none << noHint;
        QTest::newRow("21 numbers") << "file" << Around(Numbers(1, 21).toLatin1())
            << badLine("Więcej niż 20 liczb w zestawie „" + Numbers(1, 21) + "” w wierszu 3 pliku %1", Numbers(1, 21),
                       "Zakład ma najwyżej 20 liczb: rozdziel je na kilka wierszy, po jednym zakładzie w wierszu.")
            << QStringList{kBefore} << none << noHint;
        QTest::newRow("beyond 32 bits") << "file" << Around("3,2147483648") << badNumber("2147483648", "3,2147483648", tooLong)
                                        << QStringList{kBefore} << none << noHint;
        QTest::newRow("below 32 bits") << "file" << Around("3,-2147483649")
            << badNumber("-2147483649", "3,-2147483649", tooLong) << QStringList{kBefore} << none << noHint;
        // A sign belongs to an integer: "+11" is 11 and hits, "-3" is a number no draw has. A line
        // that starts with a sign is not a bet at all.
        QTest::newRow("+5") << "file" << Around("+5,11,19\n3,+11,+19") << ""
                            << QStringList{kBefore, "3,+11,+19", kAfter} << QStringList{"3", "3", "6"} << noHint;
        QTest::newRow("-3") << "file" << Around("-3,11,19\n3,11,-3") << ""
                            << QStringList{kBefore, "3,11,-3", kAfter} << QStringList{"3", "2", "6"} << noHint;
        QTest::newRow("Arabic-Indic digits") << "file" << Around("3,\u0661\u0661,19")
            << badNumber("\u0661\u0661", "3,\u0661\u0661,19", otherDigits.arg(u"\u0661")) << QStringList{kBefore} << none << noHint;
        QTest::newRow("full-width digits") << "file" << Around("3,\uFF11\uFF11,19")
            << badNumber("\uFF11\uFF11", "3,\uFF11\uFF11,19", otherDigits.arg(u"\uFF11")) << QStringList{kBefore} << none << noHint;
        QTest::newRow("full-width first digit") << "file" << Around("\uFF13,11,19") << "" << both << none << noHint;
        QTest::newRow("tab in the list") << "file" << Around("3,11\t19")
            << badNumber("11\u240919", "3,11\u240919",
                         "Liczby oddzielono tabulatorami: oddziel je samymi przecinkami, bez spacji i tabulatorów. "
                         "Popraw na: „3,11,19”.")
            << QStringList{kBefore} << none << noHint;
        QTest::newRow("tab before a note") << "file" << Around("3,11,19\t;biuro")
            << badNumber("19\u2409;biuro", "3,11,19\u2409;biuro",
                         "Przed średnikiem notatki musi stać spacja, a stoi tabulator. Popraw na: „3,11,19 ;biuro”.")
            << QStringList{kBefore} << none << noHint;
        QTest::newRow("trailing comma") << "file" << Around("3,11,19,")
            << badLine("Brak liczby między przecinkami lub po ostatnim przecinku w wierszu 3 pliku %1", "3,11,19,",
                       "Przecinek na końcu listy liczb: usuń go albo dopisz po nim brakującą liczbę. Popraw na: „3,11,19”.")
            << QStringList{kBefore} << none << noHint;
        // A bad first bet: the box says what is wrong, and the empty list adds nothing.
        QTest::newRow("bad first bet") << "file" << QByteArray("3, 11, 19\n")
            << "Brak liczby między przecinkami lub po ostatnim przecinku w wierszu 1 pliku %1\nWiersz 1: „3, 11, 19”\n"
               "Po przecinku stoi spacja, a spacja kończy listę liczb: oddziel liczby samymi przecinkami, bez spacji. "
               "Popraw na: „3,11,19”." << none << none << noHint;
        QTest::newRow("only headings") << "file" << QByteArray("Zakłady\r\n\r\n 3,11,19\r\n-3\r\n#1,2\r\n") << "" << none << none
                                       << noBets;
        QTest::newRow("empty file") << "file" << QByteArray() << "" << none << none << noBets;
        QTest::newRow("BOM only") << "file" << QByteArray("\xEF\xBB\xBF") << "" << none << none << noBets;
        QTest::newRow("UTF-16 BOM only") << "file" << QByteArray("\xFF\xFE") << "" << none << none << noBets;
        // A folder is no bets file: the same as a missing file, no bets and no message.
        QTest::newRow("directory") << "directory" << QByteArray() << "" << none << none
                                   << "Brak pliku %1." + coupon.arg(u"Nowy plik zakładów…");
        QTest::newRow("no read permission") << "no permission" << Around("3,11,19")
                                            << "Nie można otworzyć pliku z zestawami %1" << none << none << noHint;
        // A file that opens but whose every read fails (the process's own memory at address 0): one
        // that even the superuser cannot read.
        QTest::newRow("read fails") << "read fails" << QByteArray() << "Nie można odczytać pliku z zestawami %1" << none
                                    << none << noHint;
    }
    // clang-format on
    void badFile()
    {
        QFETCH(QString, kind);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        QFETCH(QStringList, rows);
        QFETCH(QStringList, results);
        QFETCH(QString, hint);
        if (kind == u"no permission" && geteuid() == 0)
            QSKIP("the superuser reads a file without read permission: the read-failure row stands in");

        QTemporaryDir dir;
        GuiFixture f;
        CheckGoodFile(dir);
        QString path = dir.filePath(QStringLiteral("lotto.txt"));
        if (kind == u"directory")
            QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("lotto.txt")));
        else if (kind == u"read fails")
            path = QStringLiteral("/proc/self/mem");
        else
            Write(path, bytes);
        if (kind == u"no permission")
            QVERIFY(QFile::setPermissions(path, QFile::WriteOwner));
        const QString labelBefore = Label1()->text();
        const int beepsBefore = f.platform.beeps;

        CheckAsUser(f, path, dir.path());
        Compare(Seen(f), Expected(path, message, rows, labelBefore, beepsBefore));
        if (!results.isEmpty())
            QCOMPARE(Results(), results);

        // The hint is painted in the list's own area, never as a row, and told to a screen reader.
        OwnerDrawList* list = Form1->ListBox1;
        const QString expectedHint = hint.isEmpty() ? hint : hint.arg(path);
        QCOMPARE(list->emptyText(), expectedHint);
        QCOMPARE(list->count(), int(rows.size()));
        QCOMPARE(list->accessibleDescription().endsWith(u'\n' + expectedHint), !hint.isEmpty());
        if (rows.isEmpty()) {
            const QImage image = Grab(list->viewport());
            QCOMPARE(InkColour(image, image.rect(), Qt::white).isValid(), !hint.isEmpty());
        }
    }

    // One line of 50 MB: read once, never copied per line or drawn whole, and the line after it is
    // still found.
    // clang-format off
    void hugeLine_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<char>("fill");
        QTest::addColumn<QString>("message");
        QTest::addColumn<int>("bets");
        QTest::newRow("one long number")
            << QByteArray("3,") << '7'
            << "Błędna liczba „" + QString(80, u'7') + "…” w wierszu 3 pliku %1\nWiersz 3: „3," + QString(78, u'7') +
                   "…”\nZa długa liczba: liczba w zakładzie ma jedną lub dwie cyfry (może brakuje przecinka)." << 1;
        QTest::newRow("bet with a long comment") << QByteArray("3,11,19,27 ") << 'x' << "" << 3;
        QTest::newRow("long note") << QByteArray("3,11,19,27 ;") << 'x' << "" << 3;
        QTest::newRow("long heading") << QByteArray("Uwagi ") << 'y' << "" << 2;
    }
    // clang-format on
    void hugeLine()
    {
        QFETCH(QByteArray, start);
        QFETCH(char, fill);
        QFETCH(QString, message);
        QFETCH(int, bets);
        constexpr qint64 kSize = 50 << 20;

        QTemporaryDir dir;
        GuiFixture f;
        CheckGoodFile(dir);
        const QString path = dir.filePath(QStringLiteral("lotto.txt"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(kHead + start);
            const QByteArray chunk(1 << 20, fill);
            while (file.size() < kSize)
                file.write(chunk);
            file.write(kTail);
        }
        const QString labelBefore = Label1()->text();
        const int beepsBefore = f.platform.beeps;

        const long before = PeakKb("VmRSS:");
        ResetPeak();
        CheckAsUser(f, path, dir.path());
        // The rows are drawn as the user would see them, the long one among them.
        Form1->ListBox1->grab();
        Form1->ListBox2->grab();
        // And the long line is picked, which copies it and shows its note.
        const bool longBet = bets == 3;
        if (longBet) {
            Form1->ListBox1->setItemIndex(0);
            QTest::keyClick(Form1->ListBox1, Qt::Key_Down);
        }
        const long growthKb = PeakKb("VmHWM:") - before;

        QCOMPARE(f.platform.boxes.size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty())
            QCOMPARE(f.platform.boxes[0].text, message.arg(path));
        QCOMPARE(Form1->Run.LoadedCount, bets);
        QCOMPARE(Form1->ListBox1->itemText(0), kBefore);
        QCOMPARE(Form1->ListBox1->itemText(bets - 1), bets == 1 ? kBefore : kAfter);
        QCOMPARE(Label1()->text(), message.isEmpty()
                                       ? QStringLiteral("Wczytanych zestawów Lotto: %1\n").arg(bets) + path
                                       : labelBefore);
        QCOMPARE(f.platform.beeps, beepsBefore + (message.isEmpty() ? 1 : 0));
        if (longBet) {
            const bool note = start.endsWith(';');
            QVERIFY(f.platform.clipboard.startsWith(QString::fromLatin1(start.chopped(note ? 2 : 0))));
            QCOMPARE(f.platform.clipboard.size() > 1000, !note);
            QCOMPARE(Form1->Label3->text(), note ? QString(1000, QChar::fromLatin1(fill)) + u'…' : QString());
        }
#if defined(__SANITIZE_ADDRESS__)
        Q_UNUSED(growthKb);
#else
        // The bytes are read and decoded once (two bytes a character), and the picked line is
        // copied to the clipboard: about four times the file. A copy per line, or laying out the
        // whole line in a row or a label, would go far beyond.
        const long limitKb = long(5 * kSize / 1024);
        QVERIFY2(growthKb < limitKb, qPrintable(QStringLiteral("peak grew by %1 KB").arg(growthKb)));
#endif
    }

    // The size rule at its edge, without reading gigabytes: the files are sparse. One byte past the
    // largest the program reads is refused before a byte of it is read; a file of exactly the largest
    // size is read, so a bad first byte stops it at the first block with the message for bad bytes.
    // clang-format off
    void fileSizeLimit_data()
    {
        QTest::addColumn<QByteArray>("start");
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QString>("message");
        QTest::newRow("one byte over") << QByteArray("3,11,19,27,35,49\n") << kMostBetsFileBytes + 1
                                       << "Plik z zestawami %1 jest za duży: ma 2 GB lub więcej";
        QTest::newRow("the largest") << QByteArray("\x98,11,19,27,35,49\n") << kMostBetsFileBytes
                                     << "Plik %1 nie jest zapisany poprawnie w UTF-8 (błędne bajty w wierszu 1)\n"
                                        "Wiersz 1: „\u0098,11,19,27,35,49”\nPlik jest pewnie zapisany w kodowaniu "
                                        "Windows-1250. Otwórz go w edytorze tekstu, wybierz „Zapisz jako”, ustaw "
                                        "kodowanie UTF-8 i zapisz.";
    }
    // clang-format on
    void fileSizeLimit()
    {
        QFETCH(QByteArray, start);
        QFETCH(qint64, size);
        QFETCH(QString, message);
        QTemporaryDir dir;
        GuiFixture f;
        CheckGoodFile(dir);
        const QString path = dir.filePath(QStringLiteral("lotto.txt"));
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(start);
            QVERIFY(file.resize(size));
        }
        const Outcome expected = Expected(path, message, {}, Label1()->text(), f.platform.beeps);
        const long before = PeakKb("VmRSS:");
        ResetPeak();
        // Not through CheckAsUser: its listing would hash the two sparse gigabytes.
        f.platform.boxes.clear();
        RunHandler([&] { Form1->CheckBets(path, kLottoCode); });
        const long growthKb = PeakKb("VmHWM:") - before;
        Compare(Seen(f), expected);
#if defined(__SANITIZE_ADDRESS__)
        // The text reserved for a file of the largest size is 4 GB the program never touches, but the
        // sanitizer writes its shadow, an eighth of it.
        if (size <= kMostBetsFileBytes)
            return;
#endif
        QVERIFY2(growthKb < 64 * 1024, qPrintable(QStringLiteral("peak grew by %1 KB").arg(growthKb)));
    }

    // Another program changes the file while checks read it: shortens it, writes it again and longer,
    // replaces it by a rename, deletes it. Every state it passes through is a beginning of one text,
    // so each check must show a beginning of that text's bets, or say what went wrong with the file.
    void fileChangedDuringChecks()
    {
        // In memory where the machine has it: a disk may make each change wait for the last to be written.
        const QString memory = QStringLiteral("/dev/shm");
        QTemporaryDir dir(QFileInfo(memory).isWritable()
                              ? memory + QStringLiteral("/sprawdz-XXXXXX")
                              : QDir::tempPath() + QStringLiteral("/sprawdz-XXXXXX"));
        GuiFixture f;
        const QString path = dir.filePath(QStringLiteral("lotto.txt"));
        QByteArray text = "Zakłady – żółty kupon\n";
        QStringList bets, lines;
        for (int i = 0; bets.size() < 100000; ++i) {
            const QByteArray bet = QByteArray::number(1 + i % 49) + ",11,19,27,35," + QByteArray::number(i);
            const QByteArray line = bet + (i % 7 == 0 ? " ;zażółć gęślą jaźń" : "");
            text += line + '\n';
            bets.append(QString::fromLatin1(bet));
            lines.append(QString::fromUtf8(line));
        }
        const QByteArray whole = text;
        Write(path, whole);

        // The changer counts its own failures: a test macro belongs to the test's thread.
        std::atomic<bool> stop{false};
        std::atomic<int> changes{0}, failedChanges{0};
        std::thread changer([&] {
            std::mt19937 random(19);
            const QByteArray file = QFile::encodeName(path);
            const QByteArray other = QFile::encodeName(dir.filePath(QStringLiteral("nowy.txt")));
            // Writes the first `size` bytes of the text from the file's start, creating it when missing.
            const auto put = [&](const QByteArray& to, qsizetype size, int flags) {
                const int fd = ::open(to.constData(), O_WRONLY | O_CREAT | flags, 0644);
                if (fd < 0)
                    return false;
                const bool written = ::write(fd, whole.constData(), size_t(size)) == size;
                return ::close(fd) == 0 && written;
            };
            while (!stop && changes < 100000) {
                const qsizetype cut = std::uniform_int_distribution<qsizetype>(0, whole.size())(random);
                bool done = false;
                // Mostly shortened, the cheap change that can meet a read half-way.
                switch (changes % 8) {
                case 2: // written again in place, to its whole length
                    done = put(file, whole.size(), 0);
                    break;
                case 5:
                    done = put(other, cut, O_TRUNC) && std::rename(other.constData(), file.constData()) == 0;
                    break;
                case 7:
                    done = ::unlink(file.constData()) == 0 && put(file, cut, O_TRUNC);
                    break;
                default: { // never longer: a file lengthened by truncate() is filled with NUL bytes
                    struct stat now
                    {
                    };
                    done = ::stat(file.constData(), &now) == 0 &&
                           ::truncate(file.constData(), std::min<off_t>(cut, now.st_size)) == 0;
                    break;
                }
                }
                failedChanges += done ? 0 : 1;
                ++changes;
            }
        });

        // Stopped however the checks end, a failed comparison included.
        struct Join
        {
            std::atomic<bool>& stop;
            std::thread& thread;
            ~Join()
            {
                stop = true;
                thread.join();
            }
        };
        std::optional<Join> join;
        join.emplace(stop, changer);

        int checked = 0, refused = 0;
        for (int run = 0; run < 80; ++run) {
            f.platform.boxes.clear();
            RunHandler([&] { Form1->CheckBets(path, kLottoCode); });
            // The rows are drawn: they are views into what the check read.
            Form1->ListBox1->grab();
            const QStringList rows = Rows(Form1->ListBox1);
            QCOMPARE(Form1->Run.CheckedCount, rows.size());
            QVERIFY(rows.size() <= bets.size());
            // The last row may be a line that the end of the file cut (before its note, or in it).
            for (qsizetype i = 0; i + 1 < rows.size(); ++i)
                QCOMPARE(rows[i], bets[i]);
            if (!rows.isEmpty())
                QVERIFY2(lines[rows.size() - 1].startsWith(rows.last()), qPrintable(rows.last()));
            if (f.platform.boxes.isEmpty()) {
                QCOMPARE(Label1()->text(),
                         QStringLiteral("Wczytanych zestawów Lotto: %1\n").arg(rows.size()) + path);
                ++checked;
            } else {
                QCOMPARE(f.platform.boxes.size(), 1);
                QVERIFY2(f.platform.boxes[0].text.contains(path), qPrintable(f.platform.boxes[0].text));
                ++refused;
            }
        }
        join.reset();
        QCOMPARE(failedChanges.load(), 0);
        qInfo("%d checks finished, %d reported the file, %d changes", checked, refused, changes.load());
    }
};

QTEST_MAIN(TestBadBets)
#include "tst_badbets.moc"
