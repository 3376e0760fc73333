/*
 * Tests the bets-file editor on real temporary files: each case reads a file with
 * BetsFileEdit::Read or FromBytes, applies appendLine, replaceLine or removeLine, saves, and
 * compares the exact bytes on disk. Data-driven slots pair a _data method that fills named columns
 * with a body that fetches them by the same names and types. Faults that need another user or a
 * file-size limit run the save in a forked child through InChild, so the test process keeps its
 * own privileges and limits, and the child's exit code carries the verdict. The last slots check
 * that FormatBetLine and ParseCouponBet round-trip a bet line for several game codes.
 */
#include "FileBytes.h"
#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/bets/BetsFileEdit.h"
#include "core/bets/CheckRun.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <functional>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Registering the status enum as a metatype lets it be a QTest data column and be read back with
// QFETCH.
Q_DECLARE_METATYPE(BetsFileEdit::SaveResult::Status)

namespace {
const GameInfo& Game(QStringView code)
{
    // Callers must pass a code that FindGame knows, because the result is dereferenced without a
    // check.
    return *FindGame(code);
}

// Runs `save` in a child process and returns its exit status: what a save does under a user or a
// limit that this process must not take on itself. `asNobody` drops to the unprivileged user first
// (root writes through read-only modes).
int InChild(bool asNobody, const std::function<int()>& save)
{
    // The child gets a copy of the whole process, including any captured editor, so a save there
    // changes only the child's copy. This is why failedSaveLosesNothing can still compare
    // file.bytes() in the parent afterwards.
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The group is dropped before the user, because after the user ID is dropped the process
        // may no longer change its group. Exit code 90 tells the caller that the switch failed,
        // and the caller turns that into a skip.
        if (asNobody && (::setresgid(65534, 65534, 65534) != 0 || ::setresuid(65534, 65534, 65534) != 0))
            ::_exit(90);
        ::_exit(save());
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    // A normal exit passes its code through. A child killed by a signal maps to 100 plus the
    // signal number, so it can never read as success: SIGKILL (9) gives 109.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 100 + WTERMSIG(status);
}
} // namespace

// The editor of a bets file: each edit touches its own line, and a save either writes the whole new
// file or leaves the old one byte for byte.
class TestBetsEdit : public QObject
{
    Q_OBJECT

private slots:
    // Each row holds the bytes before the edit, the edit kind, the index of the line to edit (add
    // ignores it and passes -1), the new text and the exact bytes expected after the save.
    void roundTrip_data()
    {
        QTest::addColumn<QByteArray>("in");
        QTest::addColumn<QString>("edit"); // add, change, remove
        QTest::addColumn<int>("line");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("out");

        QTest::newRow("add to LF") << QByteArray("1,2,3,4,5,6\n") << "add" << -1 << "7,8,9,10,11,12"
                                   << QByteArray("1,2,3,4,5,6\n7,8,9,10,11,12\n");
        // The BOM and the CR LF ends are kept, and the non-ASCII note is written as UTF-8.
        QTest::newRow("add to CR LF with BOM")
            << QByteArray("\xEF\xBB\xBF# moje\r\n1,2,3,4,5,6 ;dom\r\n") << "add" << -1 << "3,9 ;ż"
            << QByteArray("\xEF\xBB\xBF# moje\r\n1,2,3,4,5,6 ;dom\r\n3,9 ;\xC5\xBC\r\n");
        // The missing end moves to the new last line: the old last line gets the file's CR LF, and
        // the appended line is left without an end.
        QTest::newRow("add after a last line without end") << QByteArray("a\r\n1,2,3,4,5,6") << "add" << -1
                                                           << "7,8" << QByteArray("a\r\n1,2,3,4,5,6\r\n7,8");
        // With no line end in the file to copy, LF is used, and the missing end again moves to the
        // added line.
        QTest::newRow("add to one line without end")
            << QByteArray("1,2") << "add" << -1 << "7,8" << QByteArray("1,2\n7,8");
        QTest::newRow("add to empty") << QByteArray() << "add" << -1 << "7,8" << QByteArray("7,8\n");
        QTest::newRow("add to BOM only") << QByteArray("\xEF\xBB\xBF") << "add" << -1 << "7,8"
                                         << QByteArray("\xEF\xBB\xBF"
                                                       "7,8\n");
        // A file that ends its lines with a lone CR gets a lone CR after the added line.
        QTest::newRow("add to CR") << QByteArray("x\r1,2\r") << "add" << -1 << "7,8"
                                   << QByteArray("x\r1,2\r7,8\r");
        // A line break inside the added text becomes one space, so a single add never produces two
        // lines: "a\r\nb" is written as "a b".
        QTest::newRow("add note with line end")
            << QByteArray("x\n") << "add" << -1 << "1,2 ;a\r\nb" << QByteArray("x\n1,2 ;a b\n");
        // The index counts every line, comments and blank lines included, so index 1 is the line
        // after "# a".
        QTest::newRow("change between comments")
            << QByteArray("# a\r\n1,2,3 ;x\r\n\r\nnie zakład\r\n4,5,6\r\n") << "change" << 1 << "7,8,9 ;y"
            << QByteArray("# a\r\n7,8,9 ;y\r\n\r\nnie zakład\r\n4,5,6\r\n");
        QTest::newRow("change last line without end") << QByteArray("\xEF\xBB\xBF"
                                                                    "1,2\n3,4")
                                                      << "change" << 1 << "5,6"
                                                      << QByteArray("\xEF\xBB\xBF"
                                                                    "1,2\n5,6");
        QTest::newRow("change keeps a note with ' ;'") << QByteArray("1,2 ;a ;b\n3,4\n") << "change" << 1
                                                       << "3,5 ;c ;d" << QByteArray("1,2 ;a ;b\n3,5 ;c ;d\n");
        // Each line keeps its own end: index 2 is "3", and its lone CR stays after the
        // replacement.
        QTest::newRow("change mixed ends")
            << QByteArray("1\r\n2\n3\r4") << "change" << 2 << "9" << QByteArray("1\r\n2\n9\r4");
        QTest::newRow("remove middle CR LF") << QByteArray("# a\r\n1,2\r\nx\r\n3,4\r\n") << "remove" << 1
                                             << "" << QByteArray("# a\r\nx\r\n3,4\r\n");
        QTest::newRow("remove first after BOM") << QByteArray("\xEF\xBB\xBF"
                                                              "1,2\n3,4\n")
                                                << "remove" << 0 << ""
                                                << QByteArray("\xEF\xBB\xBF"
                                                              "3,4\n");
        // Removing the last line, which had no end, leaves the end of the line before it in place.
        QTest::newRow("remove last without end")
            << QByteArray("1,2\n3,4") << "remove" << 1 << "" << QByteArray("1,2\n");
        // Only the bet line goes; the blank line before it and that line's LF stay.
        QTest::newRow("remove blank-line neighbour")
            << QByteArray("1,2\n\n3,4\n") << "remove" << 2 << "" << QByteArray("1,2\n\n");
    }

    void roundTrip()
    {
        QFETCH(QByteArray, in);
        QFETCH(QString, edit);
        QFETCH(int, line);
        QFETCH(QString, text);
        QFETCH(QByteArray, out);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("lotto.txt"));
        Write(path, in);
        // Read also records what it found on disk, and the save checks the file against that
        // record before writing.
        BetsFileEdit file = BetsFileEdit::Read(path);
        if (edit == u"add")
            file.appendLine(text);
        else if (edit == u"change")
            file.replaceLine(line, text);
        else
            file.removeLine(line);
        const BetsFileEdit::SaveResult saved = file.save();
        // The message is compared before the status so that a failure reports the editor's reason.
        QCOMPARE(saved.message, QString());
        QCOMPARE(saved.status, BetsFileEdit::SaveResult::Saved);
        QCOMPARE(Bytes(path), out);
    }

    // The editor's line numbers are the check's: a row of the lists names the line to change.
    void linesAreTheChecks()
    {
        // The input mixes a BOM, CR LF, a lone CR, LF, a blank line and a last line without an
        // end, so both readers must split lines identically for their indices to agree.
        const QByteArray bytes("\xEF\xBB\xBF# x\r\n1,2,3,4,5,6 ;a\r\rnie\n\n7,8,9,10,11,12\r\n13,14");
        const BetsFile checked = ReadBetsFile(QStringLiteral("f"), bytes);
        const BetsFileEdit edit = BetsFileEdit::FromBytes(QStringLiteral("f"), bytes);
        QCOMPARE(edit.lineCount(), checked.count());
        for (int i = 0; i < checked.count(); ++i)
            QCOMPARE(edit.lineText(i), checked.line(i).toString());
    }

    void newFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("nowy.txt"));
        // A path with no file gives an empty editor rather than an error, and the later save
        // creates the file.
        BetsFileEdit file = BetsFileEdit::Read(path);
        QCOMPARE(file.lineCount(), 0);
        file.appendLine(u"1,2,3,4,5,6");
        QCOMPARE(file.save().status, BetsFileEdit::SaveResult::Saved);
        QCOMPARE(Bytes(path), QByteArray("1,2,3,4,5,6\n"));
        // Someone made the file meanwhile: a second editor that found none must not overwrite it.
        BetsFileEdit other = BetsFileEdit::FromBytes(path, {}, false);
        other.appendLine(u"7");
        QCOMPARE(other.save().status, BetsFileEdit::SaveResult::ChangedOnDisk);
        QCOMPARE(Bytes(path), QByteArray("1,2,3,4,5,6\n"));
    }

    // A file only touched (its times moved, its bytes as read) is still the player's file to save.
    void touchedFileSaves()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("t.txt"));
        Write(path, "1,2\n");
        BetsFileEdit file = BetsFileEdit::Read(path);
        // Only the modification time moves and the contents stay what Read saw, so the save must
        // judge by bytes, not by times.
        QFile touched(path);
        QVERIFY(touched.open(QIODevice::ReadWrite));
        QVERIFY(
            touched.setFileTime(QDateTime::currentDateTime().addSecs(60), QFileDevice::FileModificationTime));
        touched.close();
        file.appendLine(u"3");
        QCOMPARE(file.save().status, BetsFileEdit::SaveResult::Saved);
        QCOMPARE(Bytes(path), QByteArray("1,2\n3\n"));
    }

    // After a save the file on disk is what that save wrote, edited lines and unchanged ones alike: a
    // later save tells a touched file from a rewritten one by those bytes (past a block boundary too).
    void laterSaveComparesWhatWasWritten_data()
    {
        QTest::addColumn<int>("commentBytes");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<BetsFileEdit::SaveResult::Status>("status");
        // 3 << 19 makes a comment of 1,572,864 bytes, which pushes the bet lines far into the
        // file. Zero keeps the whole file small.
        for (const int comment : {0, 3 << 19}) {
            const QByteArray size = comment ? "large" : "small";
            QTest::newRow(size + " touched") << comment << "touched" << BetsFileEdit::SaveResult::Saved;
            // Replacing "9,10" with "9,11" keeps the size, so the size alone cannot reveal the
            // rewrite.
            QTest::newRow(size + " same size changed")
                << comment << "same size" << BetsFileEdit::SaveResult::ChangedOnDisk;
        }
    }

    void laterSaveComparesWhatWasWritten()
    {
        QFETCH(int, commentBytes);
        QFETCH(QString, fault);
        QFETCH(BetsFileEdit::SaveResult::Status, status);

        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("l.txt"));
        const QByteArray head = "# " + QByteArray(commentBytes, 'x') + "\r\n";
        Write(path, head + "1,2\r\n3,4\r\n5,6");
        BetsFileEdit file = BetsFileEdit::Read(path);
        file.replaceLine(1, u"7,8");
        file.appendLine(u"9,10");
        QCOMPARE(file.save().status, BetsFileEdit::SaveResult::Saved);
        // The old last line "5,6" had no end, so after the save it gains CR LF, and the appended
        // "9,10" ends the file without one.
        const QByteArray first = head + "7,8\r\n3,4\r\n5,6\r\n9,10";
        QCOMPARE(Bytes(path), first);

        if (fault == u"touched") {
            QFile touched(path);
            QVERIFY(touched.open(QIODevice::ReadWrite));
            QVERIFY(touched.setFileTime(QDateTime::currentDateTime().addSecs(60),
                                        QFileDevice::FileModificationTime));
        } else {
            // Write(path, QByteArray(first).replace("9,10", "9,11"));
            Write(path, QByteArray(first).replace("9,10", "9,11"));
        }
        const QByteArray onDisk = Bytes(path);
        // Index 4 is "9,10": index 0 is the comment, 1 is "7,8", 2 is "3,4" and 3 is "5,6".
        file.replaceLine(4, u"11,12");
        // A touched file still matches the bytes the first save wrote, so the save goes ahead. A
        // rewritten file does not match, so the save is refused and onDisk must stay as it is.
        QCOMPARE(file.save().status, status);
        QCOMPARE(Bytes(path),
                 status == BetsFileEdit::SaveResult::Saved ? head + "7,8\r\n3,4\r\n5,6\r\n11,12" : onDisk);
    }

    void utf16Refused()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("u.txt"));
        // The explicit length of 8 keeps the embedded NUL bytes, which would otherwise end the
        // literal.
        Write(path, QByteArray("\xFF\xFE"
                               "1\0,\0"
                               "2\0",
                               8));
        // Read throws ConversionError instead of returning an editor, and the message must name
        // both the path and the encoding.
        try {
            BetsFileEdit::Read(path);
            QFAIL("a UTF-16 file was taken for editing");
        } catch (const ConversionError& e) {
            QVERIFY(e.message().contains(path));
            QVERIFY(e.message().contains(u"UTF-16"));
        }
    }

    void keepsModeAndLink()
    {
        QTemporaryDir dir;
        const QString target = dir.filePath(QStringLiteral("prawdziwy.txt"));
        const QString link = dir.filePath(QStringLiteral("lotto.txt"));
        Write(target, "1,2\n");
        QVERIFY(QFile::setPermissions(target, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup));
        QVERIFY(QFile::link(target, link));
        BetsFileEdit file = BetsFileEdit::Read(link);
        file.appendLine(u"3,4");
        QCOMPARE(file.save().status, BetsFileEdit::SaveResult::Saved);
        // The save writes through the link to its target and must not replace the link with a
        // plain file.
        QVERIFY(QFileInfo(link).isSymLink());
        QCOMPARE(Bytes(target), QByteArray("1,2\n3,4\n"));
        // Qt also reports the ReadUser and WriteUser bits when the current user owns the file, so
        // they appear next to the owner bits set above and show that the mode was kept.
        QCOMPARE(QFile::permissions(target), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                                 QFile::ReadUser | QFile::WriteUser);
        // The next save compares against what this one wrote.
        file.appendLine(u"5");
        QCOMPARE(file.save().status, BetsFileEdit::SaveResult::Saved);
        QCOMPARE(Bytes(target), QByteArray("1,2\n3,4\n5\n"));
    }

    // A file changed in content, changed at the same size, or removed counts as ChangedOnDisk. A
    // failure of the write itself counts as Failed.
    void failedSaveLosesNothing_data()
    {
        QTest::addColumn<QString>("fault");
        QTest::addColumn<BetsFileEdit::SaveResult::Status>("status");
        QTest::newRow("changed on disk") << "changed" << BetsFileEdit::SaveResult::ChangedOnDisk;
        QTest::newRow("same size changed") << "same size" << BetsFileEdit::SaveResult::ChangedOnDisk;
        QTest::newRow("removed") << "removed" << BetsFileEdit::SaveResult::ChangedOnDisk;
        QTest::newRow("folder removed") << "folder removed" << BetsFileEdit::SaveResult::Failed;
        QTest::newRow("read-only file") << "read-only file" << BetsFileEdit::SaveResult::Failed;
        QTest::newRow("read-only folder") << "read-only folder" << BetsFileEdit::SaveResult::Failed;
        QTest::newRow("full disk") << "full disk" << BetsFileEdit::SaveResult::Failed;
    }

    void failedSaveLosesNothing()
    {
        QFETCH(QString, fault);
        QFETCH(BetsFileEdit::SaveResult::Status, status);

        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("Lotto"));
        QVERIFY(QDir().mkpath(folder));
        const QString path = folder + QStringLiteral("/lotto.txt");
        QByteArray before("# moje\r\n1,2,3,4,5,6 ;dom\r\n");
        // The 4096-byte comment line makes the file larger than the 1024-byte file-size limit that
        // the full-disk case sets, so writing the new file must fail.
        before += QByteArray(4096, '#') + "\r\n";
        Write(path, before);
        BetsFileEdit file = BetsFileEdit::Read(path);
        file.appendLine(u"7,8,9,10,11,12");
        // bytes() is the whole new file in memory, and the final check shows that a failed save
        // keeps it.
        const QByteArray wanted = file.bytes();

        // Permission bits do not stop root, so the read-only cases run as the unprivileged user
        // when the test itself runs as root.
        const bool unprivileged = fault.startsWith(u"read-only");
        if (unprivileged && ::geteuid() == 0) {
            // The unprivileged user must reach the folder, but not write where the fault forbids it.
            QVERIFY(QFile::setPermissions(top.path(), QFileDevice::Permissions(0x7777)));
            QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x7777)));
        }
        if (fault == u"changed")
            Write(path, before + "13,14\r\n");
        else if (fault == u"same size")
            Write(path, QByteArray(before).replace("dom", "kot"));
        else if (fault == u"removed")
            QVERIFY(QFile::remove(path));
        else if (fault == u"folder removed")
            QVERIFY(QDir(folder).removeRecursively());
        else if (fault == u"read-only file")
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
        else if (fault == u"read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther |
                                                      QFile::ExeOther | QFile::ReadGroup | QFile::ExeGroup));
        // This snapshot is taken after the fault, so it is what the refused or failed save must
        // leave on disk.
        const QByteArray onDisk = Bytes(path);

        BetsFileEdit::SaveResult saved;
        if (unprivileged || fault == u"full disk") {
            // The user is dropped only under root, because a non-root test user is already stopped
            // by the read-only bits.
            const int code = InChild(unprivileged && ::geteuid() == 0, [&] {
                if (fault == u"full disk") {
                    // Past the limit a write fails with EFBIG instead of ending the process.
                    std::signal(SIGXFSZ, SIG_IGN);
                    // Both the soft and the hard limit are 1024 bytes, below the size of the file
                    // being saved.
                    const rlimit limit{1024, 1024};
                    if (::setrlimit(RLIMIT_FSIZE, &limit) != 0)
                        return 91;
                }
                const BetsFileEdit::SaveResult r = file.save();
                // The child exits 0 only if the save Failed and its message names the path and is
                // longer than the fixed prefix plus the path, so it also states a cause. Otherwise
                // it exits with 1 plus the status, so the parent's comparison shows which status
                // came back.
                return r.status == BetsFileEdit::SaveResult::Failed && r.message.contains(path) &&
                               r.message.size() >
                                   QStringLiteral("Nie można zapisać pliku : ").size() + path.size()
                           ? 0
                           : 1 + int(r.status);
            });
            if (code == 90)
                QSKIP("cannot become the unprivileged user (no setuid here)");
            QCOMPARE(code, 0);
        } else {
            saved = file.save();
            QCOMPARE(saved.status, status);
            if (status == BetsFileEdit::SaveResult::Failed)
                QVERIFY2(saved.message.contains(path), qPrintable(saved.message));
        }
        // In every fault the file is left as the fault made it, and the editor still holds the
        // wanted bytes.
        QCOMPARE(Bytes(path), onDisk);
        QCOMPARE(file.bytes(), wanted);
        // Nothing of the new file is left beside the old one.
        if (QFileInfo(folder).isDir())
            QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), fault == u"removed" ? 0 : 1);
    }

    // A folder that allows no new file is named as the cause, and the whole file with the change can be
    // written elsewhere instead; the old file stays as it was.
    void readOnlyFolderSavesElsewhere()
    {
        QTemporaryDir top;
        const QString folder = top.filePath(QStringLiteral("Lotto"));
        const QString other = top.filePath(QStringLiteral("Inne"));
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(QDir().mkpath(other));
        const QString path = folder + QStringLiteral("/lotto.txt");
        const QByteArray before("# moje\r\n1,2,3,4,5,6 ;dom\r\n");
        Write(path, before);
        BetsFileEdit file = BetsFileEdit::Read(path);
        file.appendLine(u"7,8,9,10,11,12");
        const QByteArray wanted = file.bytes();
        // The unprivileged user reaches both folders and writes the file, but makes nothing beside it.
        if (::geteuid() == 0) {
            // The top folder and the other folder get every permission bit, and the file gets read
            // and write for all (0x6666), so the unprivileged user can reach the folders and write
            // the file.
            QVERIFY(QFile::setPermissions(top.path(), QFileDevice::Permissions(0x7777)));
            QVERIFY(QFile::setPermissions(other, QFileDevice::Permissions(0x7777)));
            QVERIFY(QFile::setPermissions(path, QFileDevice::Permissions(0x6666)));
        }
        // 0x5555 gives the folder read and execute for every class with no write, so no new file
        // can be made in it. This applies to non-root runs too.
        QVERIFY(QFile::setPermissions(folder, QFileDevice::Permissions(0x5555)));
        const QString elsewhere = other + QStringLiteral("/lotto.txt");
        const QString folderMessage = QStringLiteral("Folder %1 nie pozwala zapisywać: ").arg(folder);
        // The child checks three steps in order. The save must fail with folderNotWritable and a
        // message that starts with the folder text and names the path. saveAs must then write
        // elsewhere and switch path(). A further save must go to the new file. Codes 1 to 3 tell
        // which step went wrong.
        const int code = InChild(::geteuid() == 0, [&] {
            BetsFileEdit::SaveResult r = file.save();
            if (r.status != BetsFileEdit::SaveResult::Failed || !r.folderNotWritable ||
                !r.message.startsWith(folderMessage) || !r.message.contains(path))
                return 1;
            r = file.saveAs(elsewhere);
            if (r.status != BetsFileEdit::SaveResult::Saved || file.path() != elsewhere)
                return 2;
            // The next save goes to the new file.
            file.appendLine(u"13,14,15,16,17,18");
            return file.save().status == BetsFileEdit::SaveResult::Saved ? 0 : 3;
        });
        if (code == 90)
            QSKIP("cannot become the unprivileged user (no setuid here)");
        // If a non-root user can still write the folder despite its mode, the first step cannot
        // fail, so the test is skipped.
        if (code == 1 && ::geteuid() != 0 && QFileInfo(folder).isWritable())
            QSKIP("the folder stays writable for this user");
        QCOMPARE(code, 0);
        QCOMPARE(Bytes(path), before);
        // The line added after saveAs gets the CR LF ends taken from the original file.
        QCOMPARE(Bytes(elsewhere), wanted + "13,14,15,16,17,18\r\n");
        QCOMPARE(QDir(folder).entryList(QDir::Files | QDir::Hidden).size(), 1);
    }

    // A Windows-1250 file gets its new lines in Windows-1250, every other byte kept; a character the
    // code page lacks is named before anything is written.
    void windows1250Lines()
    {
        const QByteArray bytes("Zak\xB3"
                               "ady\r\n1,2,3,4,5,6 ;\xBF\xF3\xB3w\r\n");
        // lineText returns the lines decoded through the code page, as the two comparisons below
        // show.
        BetsFileEdit file = BetsFileEdit::FromBytes(QStringLiteral("f"), bytes);
        QVERIFY(file.isWindows1250());
        QCOMPARE(file.lineText(0), QStringLiteral("Zakłady"));
        QCOMPARE(file.lineText(1), QStringLiteral("1,2,3,4,5,6 ;żółw"));
        // An empty result means every character has a byte in the code page, so the line can be
        // written.
        QCOMPARE(file.unwritable(u"7,8,9,10,11,12 ;Łódź „€”"), QString());
        file.appendLine(u"7,8,9,10,11,12 ;Łódź „€”");
        file.replaceLine(0, u"Zakłady świąteczne");
        // Only the replaced and the appended lines are encoded anew; the note on the unchanged bet
        // line keeps its original bytes.
        QCOMPARE(file.bytes(), QByteArray("Zak\xB3"
                                          "ady \x9Cwi\xB9teczne\r\n1,2,3,4,5,6 ;\xBF\xF3\xB3w\r\n"
                                          "7,8,9,10,11,12 ;\xA3\xF3"
                                          "d\x9F \x84\x80\x94\r\n"));
        // Each of these characters is absent from the code page: a Cyrillic letter, a C1 control
        // and an emoji. Each one must give a message that names the file and the encoding.
        for (const QString& lacking : {QStringLiteral("ф"), QStringLiteral("\u0081"), QStringLiteral("😀")})
            QVERIFY2(file.unwritable(QStringLiteral("1,2 ;a") + lacking)
                         .startsWith(QStringLiteral(
                             "Plik f jest zapisany w kodowaniu Windows-1250, w którym nie ma znaku „")),
                     qPrintable(lacking));
        // A UTF-8 file takes every character.
        QCOMPARE(BetsFileEdit::FromBytes(QStringLiteral("g"), "1,2\n").unwritable(u"ф😀"), QString());
    }

    // The mains are given unsorted and the extras may be too; the formatted line lists both in
    // ascending order, mains first, then the note after " ;".
    void formatAndParse_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QList<int>>("mains");
        QTest::addColumn<QList<int>>("extras");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QString>("line");

        QTest::newRow("lotto") << "dl" << QList<int>{45, 3, 9, 17, 24, 36} << QList<int>{} << "dom"
                               << "3,9,17,24,36,45 ;dom";
        // An empty note adds no " ;" at all.
        QTest::newRow("pensja") << "ep" << QList<int>{34, 5, 13, 22, 28} << QList<int>{2} << ""
                                << "5,13,22,28,34,2";
        // A note that itself contains " ;" is written as given.
        QTest::newRow("euro") << "ej" << QList<int>{44, 7, 15, 23, 38} << QList<int>{9, 3} << "a ;b"
                              << "7,15,23,38,44,3,9 ;a ;b";
        QTest::newRow("multi 3") << "ml" << QList<int>{80, 1, 40} << QList<int>{} << ""
                                 << "1,40,80";
    }

    void formatAndParse()
    {
        QFETCH(QString, code);
        QFETCH(QList<int>, mains);
        QFETCH(QList<int>, extras);
        QFETCH(QString, note);
        QFETCH(QString, line);
        const GameInfo& game = Game(code);
        QCOMPARE(FormatBetLine(game, mains, extras, note), line);

        CouponBet bet;
        QVERIFY(ParseCouponBet(game, line, bet));
        // Parsing returns the mains in ascending order, so the expected list is sorted before the
        // comparison.
        std::sort(mains.begin(), mains.end());
        QCOMPARE(QList<int>(bet.mains.begin(), bet.mains.end()), mains);
        QCOMPARE(bet.extras.size(), size_t(extras.size()));
        QCOMPARE(bet.note, note);
        // Formatting the parsed bet, together with its between text, must give back the very same
        // line.
        QCOMPARE(FormatBetLine(game, bet.mains, bet.extras, bet.note, bet.between), line);
    }

    // Text between the numbers and the note stays when a bet is changed.
    void parseKeepsBetween()
    {
        CouponBet bet;
        QVERIFY(ParseCouponBet(Game(u"dl"), u"1,2,3,4,5,6 dom ;kot", bet));
        // The between text keeps its leading space, so a changed bet can write it back exactly.
        QCOMPARE(bet.between, QStringLiteral(" dom"));
        QCOMPARE(bet.note, QStringLiteral("kot"));
        // A comment line and a line with a field that is not a number are both rejected.
        QVERIFY(!ParseCouponBet(Game(u"dl"), u"# 1,2", bet));
        QVERIFY(!ParseCouponBet(Game(u"dl"), u"1,x,3", bet));
    }
};

// The test runs without a GUI application object.
QTEST_GUILESS_MAIN(TestBetsEdit)
#include "tst_betsedit.moc"
