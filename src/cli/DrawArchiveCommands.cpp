// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/DrawArchiveCommands.h"

#include "cli/CheckArguments.h"
#include "cli/CheckReport.h"
#include "core/base/GameRules.h"
#include "core/base/Games.h"
#include "core/draws/DrawArchive.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>

namespace {
// kImport and kDraws are matched twice, once by the first scan in RunDrawArchiveCommand (bare or
// with "=value") and once by the parser. kHeader is both the optional first row of an import and
// the first line of a CSV export, so an export can be imported again.
const QString kImport = QStringLiteral("--import-draws");
const QString kDraws = QStringLiteral("--draws");
const QString kHeader = QStringLiteral("gra,data,liczby");

// Writes the text as UTF-8 bytes straight to the C stream, with no conversion to the local code
// page and no flush. Callers that need the output to appear at once flush it themselves, as
// ListDraws does.
void Print(FILE* out, const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, size_t(bytes.size()), out);
}

// True for the option word itself or for its "--option=value" form. So "--draws=lotto" counts as
// asking for --draws, while "--drawsx" does not.
bool IsOption(const QString& word, const QString& option)
{
    return word == option || word.startsWith(option + u'=');
}

// The parsed command line. importFile is set only by --import-draws and game only by --draws;
// outside help, exactly one of them ends up set. since and until stay invalid dates when not
// given, and the parser also uses their validity to notice a second occurrence.
struct ArchiveCommand
{
    enum class Format
    {
        Text,
        Csv,
        Json
    };
    QString importFile;
    const GameInfo* game = nullptr;
    Format format = Format::Text;
    QDate since;
    QDate until;
    bool help = false;
};

// Walks the words once; any bad word throws UsageError. After the loop, help wins over every
// cross-option rule. Then --import-draws and --draws exclude each other, the listing options are
// refused for an import, and the date window may not run backwards.
ArchiveCommand ParseArchiveCommand(const QStringList& arguments)
{
    ArchiveCommand command;
    bool import = false;
    bool haveFormat = false;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> joined;
        // Only words starting with "--" may carry "=value", and the split is at the first '='. For
        // example, "--since=2026-01-01" gives the name "--since" and the date; a value may itself
        // contain '='.
        if (name.startsWith(QLatin1String("--")) && name.contains(u'=')) {
            joined = name.mid(name.indexOf(u'=') + 1);
            name = name.left(name.indexOf(u'='));
        }
        // Prefers the joined value; otherwise it consumes the next word and advances i past it,
        // even when that word starts with "--". So "--draws --format" reads "--format" as a game
        // name and fails there.
        const auto value = [&]() -> QString {
            if (joined)
                return *joined;
            if (i + 1 >= arguments.size())
                throw UsageError(QStringLiteral("Brak wartości po %1").arg(name));
            return arguments[++i];
        };
        // Throws when the option was already seen. Each branch passes its own "already given"
        // test: a flag, a non-null game or a valid date.
        const auto once = [&](bool given) {
            if (given)
                throw UsageError(QStringLiteral("%1 podano więcej niż raz").arg(name));
        };
        if (name == kImport) {
            once(import);
            import = true;
            // The file name is kept as typed, relative to the working directory. An empty name is
            // refused here rather than left to fail at open.
            command.importFile = value();
            if (command.importFile.isEmpty())
                throw UsageError(QStringLiteral("Pusta nazwa pliku po --import-draws"));
        } else if (name == kDraws) {
            once(command.game != nullptr);
            const QString game = value();
            // "--draws --help" asks for this usage, which the program's --help points to.
            if (game == QLatin1String("--help") || game == QLatin1String("-h")) {
                command.help = true;
                // Skips the game lookup, so "--help" is never reported as an unknown game.
                continue;
            }
            command.game = GameByName(game);
            if (!command.game)
                throw UsageError(QStringLiteral("Nieznana gra „%1”").arg(game));
        } else if (name == QLatin1String("--format")) {
            once(haveFormat);
            haveFormat = true;
            // The format is compared after lowering, so "CSV" and "Csv" both select CSV. The error
            // message shows the lowered text.
            const QString format = value().toLower();
            if (format == u"text")
                command.format = ArchiveCommand::Format::Text;
            else if (format == u"csv")
                command.format = ArchiveCommand::Format::Csv;
            else if (format == u"json")
                command.format = ArchiveCommand::Format::Json;
            else
                throw UsageError(QStringLiteral("Nieznany format „%1” (text, csv albo json)").arg(format));
        } else if (name == QLatin1String("--since")) {
            once(command.since.isValid());
            // A valid parsed date marks --since as given, so a repeated --since fails in once().
            command.since = ParseDrawDateArgument(name, value());
        } else if (name == QLatin1String("--until")) {
            once(command.until.isValid());
            command.until = ParseDrawDateArgument(name, value());
        } else if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            command.help = true;
        } else {
            throw UsageError(QStringLiteral("Nieznana opcja „%1”").arg(name));
        }
    }
    // With help set, the options are not checked against each other, so "--import-draws x --draws
    // lotto --help" still prints the usage.
    if (command.help)
        return command;
    if (import && command.game)
        throw UsageError(QStringLiteral("Podaj jedno: --import-draws albo --draws"));
    if (import && (haveFormat || command.since.isValid() || command.until.isValid()))
        throw UsageError(QStringLiteral("--format, --since i --until należą do --draws"));
    // Equal dates are allowed and select a single day.
    if (command.since.isValid() && command.until.isValid() && command.since > command.until)
        throw UsageError(QStringLiteral("--since jest późniejsze niż --until"));
    return command;
}

// A row of the import, read and checked: what it would record, or why it cannot.
struct ImportRow
{
    // Exactly one of the two members is filled by ReadRow: the draw when the row is good,
    // otherwise the problem text.
    std::optional<ArchivedDraw> draw;
    QString problem;
};

// The list is quoted because commas also separate the three fields.
const QString kRowExample = QStringLiteral("lotto,2026-12-12,\"1,7,19,23,38,44\"");

// Checks the field count, then the game, then the date, then the list, and reports only the first
// failure. Example: an unquoted row lotto,2026-12-12,1,7,19,23,38,44 splits into 8 fields and
// yields "8 pól zamiast 3". The game and the list are trimmed; the date is passed to ParseDrawDate
// as it stands.
ImportRow ReadRow(const QStringList& fields)
{
    ImportRow row;
    if (fields.size() != 3) {
        row.problem = QStringLiteral("%1 pól zamiast 3: wiersz to gra, data i liczby w cudzysłowie, np. %2")
                          .arg(fields.size())
                          .arg(kRowExample);
        return row;
    }
    const GameInfo* game = GameByName(fields[0].trimmed());
    if (!game) {
        row.problem =
            QStringLiteral("nieznana gra „%1”: podaj mini, lotto, plus, pensja, premia, euro, multi "
                           "albo kod gry (el, dl, lp, ep, epep, ej, ml)")
                .arg(fields[0]);
        return row;
    }
    const std::optional<QDate> date = ParseDrawDate(fields[1]);
    if (!date) {
        row.problem =
            QStringLiteral("błędna data „%1”: podaj istniejący dzień jako RRRR-MM-DD, np. 2026-12-12")
                .arg(fields[1]);
        return row;
    }
    const QString list = fields[2].trimmed();
    const QString problem = TypedDrawProblem(*game, list);
    // ArchivedDrawOfList is tried only when TypedDrawProblem found nothing. If it still yields no
    // draw, the general "not a draw of this game" text is reported.
    row.draw = problem.isEmpty() ? ArchivedDrawOfList(game->code, list) : std::nullopt;
    if (!row.draw) {
        row.problem = problem.isEmpty()
                          ? QStringLiteral("to nie jest losowanie gry %1").arg(game->displayName)
                          : problem;
        return row;
    }
    // Only the date and the "import" source are set here. firstSeen is left for Import to stamp
    // during the writing pass.
    row.draw->date = *date;
    row.draw->source = QStringLiteral("import");
    return row;
}

bool IsHeader(const QStringList& fields)
{
    // Rejoins the fields and compares them without regard to case. So " GRA,DATA,LICZBY " matches,
    // but "gra, data, liczby" does not.
    return fields.join(u',').trimmed().compare(kHeader, Qt::CaseInsensitive) == 0;
}

// Reads every row of the file, calling onRow with each draw; stops at the first bad row.
// Returns the error text (naming the row) or an empty one.
template <class F> QString WalkImport(const QString& path, F&& onRow)
{
    // Opened without QIODevice::Text, so CR/LF pairs reach CsvRows, which drops them itself.
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("Nie można otworzyć pliku %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    CsvRows rows(file);
    QStringList fields;
    qint64 line = 0;
    QString error;
    bool first = true;
    // next() returns false both at the end and on an open quote. The error text, checked after the
    // loop, tells the two apart.
    while (rows.next(fields, line, error)) {
        // Only the very first row may be the header. A header row later on fails in ReadRow as an
        // unknown game.
        const bool header = first && IsHeader(fields);
        first = false;
        // A blank or whitespace-only line reads as one empty field and is skipped, so empty lines
        // anywhere, including at the end, are allowed.
        if (header || (fields.size() == 1 && fields[0].trimmed().isEmpty()))
            continue;
        const ImportRow row = ReadRow(fields);
        if (!row.draw) {
            QString problem = row.problem;
            // Drops a trailing period so that the row's own sentence does not end in a doubled
            // period before ". Nic nie zaimportowano."
            if (problem.endsWith(u'.'))
                problem.chop(1);
            return QStringLiteral("Wiersz %1 pliku %2: %3. Nic nie zaimportowano.")
                .arg(line)
                .arg(QDir::toNativeSeparators(path), problem);
        }
        // A false from onRow stops the walk with an empty result. The caller must keep its own
        // record of why, as Import does with failed.
        if (!onRow(*row.draw))
            return QString();
    }
    if (!error.isEmpty())
        return QStringLiteral("Wiersz %1 pliku %2: %3. Nic nie zaimportowano.")
            .arg(line)
            .arg(QDir::toNativeSeparators(path), error);
    // Read errors of the device show up only after the rows stop, so they are checked last.
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("Nie można odczytać pliku %1: %2")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}

// Opens the archive for a command that is about the archive itself: its trouble is the command's
// error, not a side note.
std::optional<QString> ArchiveProblem(const ArchiveLocation& location, const DrawArchive* archive)
{
    // The order matters. A bad location is reported first, and an empty path means the archive was
    // switched off. Only then is the archive object asked whether it opened, so archive must not
    // be null even when it is never dereferenced.
    if (!location.error.isEmpty())
        return ArchiveFailureText(location.error);
    if (location.path.isEmpty())
        return ArchiveFailureText(
            QStringLiteral("wyłączono je pustym ustawieniem archive (albo SPRAWDZ_WYNIKI_ARCHIVE)"));
    if (!archive->isOpen())
        return ArchiveFailureText(archive->error());
    return std::nullopt;
}

int Import(const QString& path)
{
    // Every row is checked before anything is written, so that a bad row at the end leaves the
    // archive as it was; the file is read twice rather than held whole.
    if (const QString error = WalkImport(path, [](const ArchivedDraw&) { return true; }); !error.isEmpty()) {
        Print(stderr, error + u'\n');
        return 2;
    }
    // The archive is located and opened only after the first pass succeeded, so a bad file never
    // touches it.
    const ArchiveLocation location = ArchivePath();
    DrawArchive archive(location.path, 10000);
    if (const std::optional<QString> problem = ArchiveProblem(location, &archive)) {
        Print(stderr, *problem + u'\n');
        return 2;
    }
    // A read-only archive is reported with its notice and a failed batch start with its error.
    // Both exit 2 before any row is added.
    if (archive.isReadOnly() || !archive.beginBatch()) {
        Print(stderr, ArchiveFailureText(archive.isReadOnly() ? archive.notice() : archive.error()) + u'\n');
        return 2;
    }
    qint64 added = 0;
    qint64 known = 0;
    bool failed = false;
    // One timestamp for the whole import, so every draw added by it has the same firstSeen.
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QString error = WalkImport(path, [&](ArchivedDraw draw) {
        draw.firstSeen = now;
        // addToBatch returns no value on failure, true for a draw new to the archive, and false
        // for one already there.
        const std::optional<bool> isNew = archive.addToBatch(draw);
        if (!isNew) {
            failed = true;
            return false;
        }
        ++(*isNew ? added : known);
        return true;
    });
    // Either a failed add or an error from the second reading (the file may have changed since the
    // first pass) undoes the whole batch. A failed add takes precedence in the message.
    if (failed || !error.isEmpty()) {
        archive.rollbackBatch();
        Print(stderr, (failed ? ArchiveFailureText(archive.error()) : error) + u'\n');
        return 2;
    }
    if (!archive.commitBatch()) {
        Print(stderr, ArchiveFailureText(archive.error()) + u'\n');
        return 2;
    }
    // For example, 10 rows of which 3 are already archived print "Zaimportowano 7 losowań (3 już
    // było w archiwum)."
    Print(stdout,
          QStringLiteral("Zaimportowano %1 losowań (%2 już było w archiwum).\n").arg(added).arg(known));
    return 0;
}

QString SpacedList(const QList<int>& numbers)
{
    QStringList parts;
    for (const int n : numbers)
        parts.append(QString::number(n));
    return parts.join(QStringLiteral(", "));
}

// Example: "2026-12-12 22:00  1, 7, 19, 23, 38, 44  (import)". Multi Multi shows only the first
// extra, as ", Plus: N". Other games append all extras after " + ".
QString TextLine(const GameInfo& game, const ArchivedDraw& draw)
{
    QString line = draw.date.toString(Qt::ISODate);
    if (draw.time.isValid())
        line += u' ' + draw.time.toString(QStringLiteral("HH:mm"));
    line += QStringLiteral("  ") + SpacedList(draw.numbers);
    if (game.isMultiMulti() && !draw.extras.isEmpty())
        line += QStringLiteral(", Plus: ") + QString::number(draw.extras.first());
    else if (!draw.extras.isEmpty())
        line += QStringLiteral(" + ") + SpacedList(draw.extras);
    line += QStringLiteral("  (") + draw.source;
    if (draw.dateIsFetchDay)
        line += QStringLiteral(", data pobrania");
    return line + QStringLiteral(")\n");
}

QString JsonNumbers(const QList<int>& numbers)
{
    QStringList parts;
    for (const int n : numbers)
        parts.append(QString::number(n));
    return u'[' + parts.join(QStringLiteral(", ")) + u']';
}

QString JsonLine(const ArchivedDraw& draw)
{
    // One JSON object per line, with the keys always in the same order. time is null when the draw
    // has no valid time.
    QString line = QStringLiteral("  {\"game\": ") + JsonString(draw.code) + QStringLiteral(", \"date\": ") +
                   JsonString(draw.date.toString(Qt::ISODate));
    line += QStringLiteral(", \"time\": ") + (draw.time.isValid()
                                                  ? JsonString(draw.time.toString(QStringLiteral("HH:mm")))
                                                  : QStringLiteral("null"));
    line += QStringLiteral(", \"dateIsFetchDay\": ") +
            (draw.dateIsFetchDay ? QStringLiteral("true") : QStringLiteral("false"));
    line += QStringLiteral(", \"numbers\": ") + JsonNumbers(draw.numbers) + QStringLiteral(", \"extras\": ") +
            JsonNumbers(draw.extras);
    line += QStringLiteral(", \"source\": ") + JsonString(draw.source) + QStringLiteral(", \"firstSeen\": ") +
            JsonString(draw.firstSeen.toString(Qt::ISODate)) + u'}';
    return line;
}

int ListDraws(const ArchiveCommand& command)
{
    // A non-null command.game is a precondition; RunDrawArchiveCommand calls this only when
    // --draws named a game.
    const ArchiveLocation location = ArchivePath();
    DrawArchive archive(location.path, 10000);
    if (const std::optional<QString> problem = ArchiveProblem(location, &archive)) {
        Print(stderr, *problem + u'\n');
        return 2;
    }
    // A notice alone is shown on stderr but does not stop the listing.
    if (!archive.notice().isEmpty())
        Print(stderr, archive.notice() + u'\n');
    const GameInfo& game = *command.game;
    const QList<ArchivedDraw> draws = archive.draws(game.code, command.since, command.until);
    // The error is checked after the query, so a failed query exits 2 instead of printing "no
    // draws".
    if (!archive.error().isEmpty()) {
        Print(stderr, ArchiveFailureText(archive.error()) + u'\n');
        return 2;
    }
    switch (command.format) {
    case ArchiveCommand::Format::Csv:
        // The import's own shape, so that an export imports again as it is.
        Print(stdout, kHeader + QStringLiteral("\r\n"));
        // CRLF line ends and the quoted list match what CsvRows and ReadRow accept. The game is
        // written as its code.
        for (const ArchivedDraw& draw : draws)
            Print(stdout, game.code.toString() + u',' + draw.date.toString(Qt::ISODate) +
                              QStringLiteral(",\"") + DrawListOf(draw) + QStringLiteral("\"\r\n"));
        break;
    case ArchiveCommand::Format::Json: {
        QStringList lines;
        for (const ArchivedDraw& draw : draws)
            lines.append(JsonLine(draw));
        // Objects are joined with ",\n", so no trailing comma is left; an empty result is "[]".
        Print(stdout, lines.isEmpty() ? QStringLiteral("[]\n")
                                      : QStringLiteral("[\n") + lines.join(QStringLiteral(",\n")) +
                                            QStringLiteral("\n]\n"));
        break;
    }
    case ArchiveCommand::Format::Text:
        if (draws.isEmpty())
            Print(stdout, QStringLiteral("Brak losowań gry %1 w archiwum.\n").arg(game.displayName));
        for (const ArchivedDraw& draw : draws)
            Print(stdout, TextLine(game, draw));
        break;
    }
    // Flushed here because Print never flushes, and the caller returns the status right after.
    std::fflush(stdout);
    return 0;
}
} // namespace

bool CsvRows::next(QStringList& fields, qint64& line, QString& error)
{
    // Reads physical lines until the quotes balance. A quoted field spans lines and keeps its line
    // breaks, while CR and LF outside quotes are dropped. Example: lotto,2026-12-12,"1,7,19"\r\n
    // gives the fields lotto, 2026-12-12 and 1,7,19.
    fields.clear();
    error.clear();
    QString field;
    bool quoted = false;
    bool any = false;
    // line is the first physical line of the row, taken before reading, because a quoted field may
    // carry the row over several lines.
    line = m_line + 1;
    while (!m_device.atEnd()) {
        QString text = QString::fromUtf8(m_device.readLine());
        ++m_line;
        // The byte-order mark is removed only from the very first line of the device.
        if (m_first) {
            m_first = false;
            if (text.startsWith(QChar(0xFEFF)))
                text.remove(0, 1);
        }
        any = true;
        for (qsizetype k = 0; k < text.size(); ++k) {
            const QChar c = text[k];
            if (quoted) {
                if (c == u'"') {
                    // A doubled quote inside quotes gives one quote character. The pair must lie
                    // on the same physical line, which holds because readLine keeps the line end
                    // after it.
                    if (k + 1 < text.size() && text[k + 1] == u'"') {
                        field += u'"';
                        ++k;
                    } else {
                        quoted = false;
                    }
                } else {
                    field += c;
                }
            } else if (c == u'"') {
                // A quote in the middle of an unquoted field also opens quoting: ab"c,d"e reads as
                // the single field abc,de.
                quoted = true;
            } else if (c == u',') {
                fields.append(field);
                field.clear();
            } else if (c == u'\r' || c == u'\n') {
                // the row's end; a lone CR before LF belongs to it
            } else {
                field += c;
            }
        }
        // A row ends at the first line end reached outside quotes; its last field is added then.
        if (!quoted) {
            fields.append(field);
            return true;
        }
    }
    // End of data inside quotes: the row is broken and its fields are not returned.
    if (quoted) {
        error = QStringLiteral("cudzysłów bez pary: zamknij listę liczb drugim \"");
        return false;
    }
    if (any) {
        fields.append(field);
        return true;
    }
    return false;
}

QString DrawArchiveUsage()
{
    return QStringLiteral(
        "Użycie: sprawdz-wyniki --import-draws PLIK\n"
        "        sprawdz-wyniki --draws GRA [--format text|csv|json] [--since DATA] [--until DATA]\n"
        "\n"
        "Archiwum losowań: --import-draws dopisuje losowania z pliku CSV (wiersz: gra,data,\"liczby\",\n"
        "np. lotto,2026-12-12,\"1,7,19,23,38,44\"; pierwszy wiersz może być nagłówkiem gra,data,liczby);\n"
        "przy błędnym wierszu nic nie jest dopisywane. --draws wypisuje losowania gry z archiwum, od\n"
        "najnowszego; --format csv daje plik, który --import-draws przyjmuje bez zmian.\n"
        "\n"
        "  GRA           mini, lotto, plus, pensja, premia, euro, multi (albo kod gry)\n"
        "  --since DATA  tylko losowania od tego dnia (RRRR-MM-DD)\n"
        "  --until DATA  tylko losowania do tego dnia (RRRR-MM-DD)\n");
}

std::optional<int> RunDrawArchiveCommand(int argc, char** argv)
{
    QStringList arguments;
    // argv[0], the program name, is skipped. The words are decoded with the local 8-bit encoding.
    for (int i = 1; i < argc; ++i)
        arguments.append(QString::fromLocal8Bit(argv[i]));
    bool asked = false;
    for (const QString& word : arguments) {
        // Any --check word hands the whole command line to the check command, even when --draws or
        // --import-draws is also present.
        if (IsOption(word, QStringLiteral("--check")))
            return std::nullopt;
        asked = asked || IsOption(word, kImport) || IsOption(word, kDraws);
    }
    if (!asked)
        return std::nullopt;

    // The core application is created only after the scan has found an archive command. A plain
    // start, or a --check run, therefore never gets one from here.
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sprawdz-wyniki"));
    ArchiveCommand command;
    try {
        command = ParseArchiveCommand(arguments);
    } catch (const UsageError& e) {
        // A usage error prints its message, a blank line and the full usage to stderr, then exits
        // 2.
        Print(stderr, e.message() + QStringLiteral("\n\n") + DrawArchiveUsage());
        return 2;
    }
    if (command.help) {
        Print(stdout, DrawArchiveUsage());
        return 0;
    }
    // Outside help, parsing always leaves either a game or an import file, so a null game here
    // means an import.
    return command.game ? ListDraws(command) : Import(command.importFile);
}
