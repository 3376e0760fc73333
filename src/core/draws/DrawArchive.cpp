// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draws/DrawArchive.h"

#include "core/base/Errors.h"
#include "core/base/GameRules.h"
#include "core/base/Games.h"
#include "core/base/Settings.h"
#include "core/base/TextUtils.h"
#include "core/draws/DrawLists.h"

#include <QAtomicInteger>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QThread>
#include <QVariant>

#include <algorithm>

namespace {
// The schema this program writes. A file of a higher version comes from a newer program: it is read,
// never written, since a write could break what that program keeps there.
constexpr int kSchemaVersion = 1;

// A fetch day is the day the draw was read, on or after the draw itself; a game draws at least weekly.
constexpr qint64 kFetchDaySlack = 7;

// IF NOT EXISTS lets prepareSchema run these statements again on a file another process has just
// prepared. A prizes row goes away with its draw through the cascade, which needs foreign_keys ON,
// set in openDatabase. notified's primary key lets markNotified insert a key only once.
const char* const kSchema[] = {
    // `key` is the draw's numbers in ascending order (main|extras), the same for every source, so
    // that the site's page order and the operator's sorted order find one record.
    "CREATE TABLE IF NOT EXISTS draws ("
    " id INTEGER PRIMARY KEY,"
    " game TEXT NOT NULL,"
    " date TEXT NOT NULL,"
    " date_is_fetch_day INTEGER NOT NULL DEFAULT 0,"
    " time TEXT,"
    " numbers TEXT NOT NULL,"
    " extras TEXT NOT NULL,"
    " key TEXT NOT NULL,"
    " source TEXT NOT NULL,"
    " first_seen TEXT NOT NULL)",
    "CREATE INDEX IF NOT EXISTS draws_by_game_date ON draws (game, date)",
    "CREATE INDEX IF NOT EXISTS draws_by_key ON draws (game, key, date)",
    "CREATE TABLE IF NOT EXISTS prizes ("
    " draw_id INTEGER PRIMARY KEY REFERENCES draws (id) ON DELETE CASCADE,"
    " amounts TEXT NOT NULL,"
    " stored TEXT NOT NULL)",
    "CREATE TABLE IF NOT EXISTS notified (key TEXT PRIMARY KEY, at TEXT NOT NULL)",
};

// Never null: SQLite keeps a null QString as NULL.
QString JoinNumbers(const QList<int>& numbers)
{
    // An explicit empty literal, not a null QString, so the NOT NULL columns accept a draw with no
    // extras.
    if (numbers.isEmpty())
        return QStringLiteral("");
    QStringList parts;
    parts.reserve(numbers.size());
    for (const int n : numbers)
        parts.append(QString::number(n));
    return parts.join(u',');
}

QList<int> SplitNumbers(const QString& text)
{
    QList<int> numbers;
    // Parts that are not integers are skipped: "3,,x,9" gives {3,9}.
    for (const QStringView part : QStringView(text).tokenize(u',', Qt::SkipEmptyParts)) {
        int value = 0;
        if (TryToInt(part, value))
            numbers.append(value);
    }
    return numbers;
}

QList<int> Sorted(QList<int> numbers)
{
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString KeyOf(const ArchivedDraw& draw)
{
    // Sorted numerically: numbers 17,3,9 with extra 2 give "3,9,17|2", whatever order the source
    // used.
    return JoinNumbers(Sorted(draw.numbers)) + u'|' + JoinNumbers(Sorted(draw.extras));
}

QString TimeText(QTime time)
{
    return time.isValid() ? time.toString(QStringLiteral("HH:mm")) : QString();
}

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Multi Multi's Plus number is one of its twenty: the draw list holds the twenty with the Plus last.
QList<int> ListValues(const GameInfo& game, const ArchivedDraw& draw)
{
    if (game.isMultiMulti()) {
        QList<int> values = draw.numbers;
        // The Plus number is moved to the end; if it is not among the twenty, the list stays as it
        // is and the Plus is not added.
        if (!draw.extras.isEmpty() && values.removeOne(draw.extras.first()))
            values.append(draw.extras.first());
        return values;
    }
    return draw.numbers + draw.extras;
}

QJsonObject AmountsToJson(const PrizeAmounts& amounts)
{
    QJsonObject object;
    object[QStringLiteral("code")] = amounts.code;
    object[QStringLiteral("siteLabels")] = amounts.siteLabels;
    QJsonArray tiers;
    for (const PrizeTier& tier : amounts.tiers)
        tiers.append(QJsonArray{tier.label, tier.amount});
    object[QStringLiteral("tiers")] = tiers;
    // The cell arrays are written only when they were fetched, and read back only when both are
    // complete.
    if (amounts.multiFetched) {
        QJsonArray cells;
        QJsonArray plusCells;
        for (const QString& cell : amounts.multiCells)
            cells.append(cell);
        for (const QString& cell : amounts.multiPlusCells)
            plusCells.append(cell);
        object[QStringLiteral("multiCells")] = cells;
        object[QStringLiteral("multiPlusCells")] = plusCells;
    }
    return object;
}

std::optional<PrizeAmounts> AmountsFromJson(const QByteArray& text)
{
    const QJsonDocument document = QJsonDocument::fromJson(text);
    if (!document.isObject())
        return std::nullopt;
    const QJsonObject object = document.object();
    PrizeAmounts amounts;
    amounts.code = object.value(QStringLiteral("code")).toString();
    amounts.siteLabels = object.value(QStringLiteral("siteLabels")).toBool();
    for (const QJsonValue tier : object.value(QStringLiteral("tiers")).toArray()) {
        const QJsonArray pair = tier.toArray();
        // A missing or short pair reads as empty strings, since QJsonArray::at out of range gives
        // an undefined value.
        amounts.tiers.append({pair.at(0).toString(), pair.at(1).toString()});
    }
    const QJsonArray cells = object.value(QStringLiteral("multiCells")).toArray();
    const QJsonArray plusCells = object.value(QStringLiteral("multiPlusCells")).toArray();
    // Anything but exactly 121 entries in both arrays leaves the cells unread and multiFetched
    // false.
    if (cells.size() == 121 && plusCells.size() == 121) {
        amounts.multiFetched = true;
        for (qsizetype k = 0; k < 121; ++k) {
            amounts.multiCells[size_t(k)] = cells.at(k).toString();
            amounts.multiPlusCells[size_t(k)] = plusCells.at(k).toString();
        }
    }
    return amounts;
}

// Numbers the connection names; atomic, so two opens never share a number.
QAtomicInteger<quint64> connectionCounter;
} // namespace

bool ArchivedDraw::sameDrawAs(const ArchivedDraw& other) const
{
    // Different games, or different numbers in any order, never match.
    if (code != other.code || KeyOf(*this) != KeyOf(other))
        return false;
    // Two real dates must be equal, and the hours too unless either is unknown.
    if (!dateIsFetchDay && !other.dateIsFetchDay)
        return date == other.date && (time.isNull() || other.time.isNull() || time == other.time);
    // With a fetch day on either side, a week's slack: a draw on day D matches a fetch-day record
    // of D+3, but not one of D+8.
    return qAbs(date.daysTo(other.date)) <= kFetchDaySlack;
}

DrawFields DrawFieldsOf(const ArchivedDraw& draw)
{
    DrawFields fields;
    const GameInfo* game = FindGame(draw.code);
    if (!game)
        return fields;
    // places writes through into fields, which is why fields is returned after the loops fill it.
    const DrawSlots places = game->drawSlots(fields);
    // Numbers beyond the game's main or extra count are dropped.
    for (qsizetype k = 0; k < qMin<qsizetype>(draw.numbers.size(), game->mainCount); ++k)
        places.main[k] = draw.numbers[k];
    for (qsizetype k = 0; k < qMin<qsizetype>(draw.extras.size(), game->extraCount); ++k)
        places.extras[k] = draw.extras[k];
    return fields;
}

std::optional<ArchivedDraw> ArchivedDrawOf(QStringView code, const DrawFields& fields)
{
    const GameInfo* game = FindGame(code);
    if (!game)
        return std::nullopt;
    const DrawSlots places = game->slotsOf(fields);
    ArchivedDraw draw;
    draw.code = game->code.toString();
    // Exactly mainCount and extraCount slots are read, and the result is then rejected by
    // DrawProblem if it is not a valid draw.
    for (int k = 0; k < game->mainCount; ++k)
        draw.numbers.append(places.main[k]);
    for (int k = 0; k < game->extraCount; ++k)
        draw.extras.append(places.extras[k]);
    if (!DrawProblem(draw).isEmpty())
        return std::nullopt;
    return draw;
}

std::optional<ArchivedDraw> ArchivedDrawOfList(QStringView code, QStringView list)
{
    const GameInfo* game = FindGame(code);
    if (!game || !TypedDrawProblem(*game, list).isEmpty())
        return std::nullopt;
    DrawFields fields;
    // A list that passed TypedDrawProblem but still fails to store gives nullopt rather than an
    // exception.
    try {
        StoreOperatorDraw(list, game->code, fields);
    } catch (const AppError&) {
        return std::nullopt;
    }
    return ArchivedDrawOf(game->code, fields);
}

QString DrawListOf(const ArchivedDraw& draw)
{
    const GameInfo* game = FindGame(draw.code);
    // An unknown game gives a null QString.
    return game ? JoinNumbers(ListValues(*game, draw)) : QString();
}

QString DrawProblem(const ArchivedDraw& draw)
{
    const GameInfo* game = FindGame(draw.code);
    if (!game)
        return QStringLiteral("Nieznana gra „%1”").arg(draw.code);
    // The checks run in order: known game, full counts, Plus among the twenty, then the typed-list
    // rules on the list form.
    if (draw.numbers.size() != game->mainCount || draw.extras.size() != game->extraCount)
        return QStringLiteral("Niepełne losowanie gry %1").arg(game->displayName);
    if (game->isMultiMulti() && !draw.numbers.contains(draw.extras.first()))
        return QStringLiteral("Liczba Plus %1 nie jest jedną z 20 wylosowanych").arg(draw.extras.first());
    return TypedDrawProblem(*game, DrawListOf(draw));
}

QStringView FirstLine(QStringView reply)
{
    const qsizetype end = reply.indexOf(u'\n');
    // With no newline the whole reply is the first line; a trailing '\r' stays and ParseDrawDate
    // trims it.
    return end < 0 ? reply : reply.first(end);
}

std::optional<QDate> ParseDrawDate(QStringView firstLine)
{
    const QString line = firstLine.trimmed().toString();
    for (const QString& format : {QStringLiteral("yyyy-MM-dd"), QStringLiteral("dd.MM.yyyy")}) {
        // Exactly the pattern's length: Qt would also take "2026-12-5" for "yyyy-MM-dd".
        if (line.size() != 10)
            break;
        const QDate date = QDate::fromString(line, format);
        if (date.isValid())
            return date;
    }
    return std::nullopt;
}

std::optional<QDate> FindDrawDate(QStringView text)
{
    // The lookarounds keep the date from being part of a longer digit run. Only the first match is
    // tried, and an impossible day in it gives nullopt rather than a search for another.
    static const QRegularExpression date(
        QStringLiteral("(?<![0-9])([0-9]{4}-[0-9]{2}-[0-9]{2}|[0-9]{2}\\.[0-9]{2}\\.[0-9]{4})(?![0-9])"));
    const QRegularExpressionMatch match = date.match(text);
    return match.hasMatch() ? ParseDrawDate(match.capturedView(1)) : std::nullopt;
}

std::optional<QTime> FindDrawTime(QStringView text)
{
    // "godz." then optional whitespace then H:mm; an hour over 23 makes QTime invalid, so nullopt.
    static const QRegularExpression hour(QStringLiteral("godz\\.\\s*([0-9]{1,2}:[0-9]{2})(?![0-9])"));
    const QRegularExpressionMatch match = hour.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const QTime time = QTime::fromString(match.captured(1), QStringLiteral("H:mm"));
    return time.isValid() ? std::optional<QTime>(time) : std::nullopt;
}

bool PrizesBelongTo(const ArchivedDraw& draw, bool fetchedInThisCheck, QStringView prizeHeading)
{
    // A heading date decides only against a real draw date. Without a heading date, or with a
    // fetch day, only a draw fetched in this very check takes the amounts.
    const std::optional<QDate> heading = FindDrawDate(prizeHeading);
    if (heading && !draw.dateIsFetchDay)
        return *heading == draw.date;
    return fetchedInThisCheck;
}

QString DrawDateText(const ArchivedDraw& draw)
{
    if (!draw.date.isValid())
        return QString();
    const QString day = draw.date.toString(QStringLiteral("dd.MM.yyyy"));
    // A fetch day is shown as the day of fetching, never with an hour.
    if (draw.dateIsFetchDay)
        return QStringLiteral("Losowanie pobrane %1").arg(day);
    if (draw.time.isValid())
        return QStringLiteral("Losowanie z %1, %2").arg(day, TimeText(draw.time));
    return QStringLiteral("Losowanie z %1").arg(day);
}

QString TypedDrawText()
{
    return QStringLiteral("Wpisane losowanie");
}

QString ArchiveFailureText(const QString& reason)
{
    return QStringLiteral("Archiwum losowań nie działa: %1").arg(reason);
}

ArchiveLocation ArchivePath()
{
    ArchiveLocation location;
    Setting setting;
    try {
        setting = ReadSettingOrEmpty(QString::fromLatin1(kArchiveKey));
    } catch (const SettingsError& error) {
        location.error = error.message();
        return location;
    }
    // Unset: the user's generic data folder, under sprawdz-wyniki/losowania.sqlite.
    if (setting.isDefault()) {
        const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
        if (data.isEmpty()) {
            location.error = QStringLiteral("nie wiadomo, gdzie jest folder danych użytkownika");
            return location;
        }
        location.path = QDir(data).filePath(QStringLiteral("sprawdz-wyniki/losowania.sqlite"));
        return location;
    }
    QString path = setting.value;
    // An empty setting returns both path and error empty, which the recorder treats as off.
    if (path.isEmpty())
        return location; // turned off
    // Only "~" and "~/…" are expanded; "~name" stays relative and is rejected below.
    if (path == u'~' || path.startsWith(QLatin1String("~/")))
        path = QDir::homePath() + path.mid(1);
    if (QDir::isRelativePath(path)) {
        location.error = QStringLiteral("nieprawidłowy plik archiwum „%1” w %2: wymagana jest pełna ścieżka "
                                        "(albo ~/…)")
                             .arg(setting.value, setting.origin());
        return location;
    }
    location.path = QDir::cleanPath(path);
    return location;
}

struct DrawArchive::Impl
{
    QString path;
    QString connection;
    // Milliseconds, used both as SQLite's busy timeout and as the limit of openFile's retries.
    int busyTimeoutMs = 2000;
    bool open = false;
    bool readOnly = false;
    // Set while beginBatch's transaction is open; record then joins it instead of starting its
    // own.
    bool inBatch = false;
    QString error;
    QString notice;
    // The last failure was another process holding the file (SQLITE_BUSY or SQLITE_LOCKED).
    mutable bool busy = false;

    // false: returns the registered connection without opening it.
    QSqlDatabase db() const { return QSqlDatabase::database(connection, false); }

    // The reason a statement failed, as the player reads it after "Archiwum losowań nie działa: ".
    QString reasonOf(const QSqlError& sqlError) const
    {
        // The native code comes as text; the database's own text is preferred over the driver's.
        const QString native = sqlError.nativeErrorCode();
        QString text = sqlError.databaseText();
        if (text.isEmpty())
            text = sqlError.driverText();
        // SQLITE_BUSY (5), SQLITE_LOCKED (6): another process held the file past the timeout.
        if (native == u"5" || native == u"6") {
            // Read by openFile to decide whether opening is worth trying again.
            busy = true;
            return QStringLiteral("plik %1 jest zajęty przez inny program (%2)").arg(Native(path), text);
        }
        // SQLITE_CORRUPT (11), SQLITE_NOTADB (26).
        if (native == u"11" || native == u"26")
            return QStringLiteral("plik %1 jest uszkodzony albo nie jest archiwum losowań (%2)")
                .arg(Native(path), text);
        // SQLITE_FULL (13).
        if (native == u"13")
            return QStringLiteral("brak miejsca na dysku dla pliku %1 (%2)").arg(Native(path), text);
        return QStringLiteral("błąd pliku %1: %2").arg(Native(path), text);
    }

    bool run(QSqlQuery& query)
    {
        if (query.exec())
            return true;
        // error keeps the last failure and is not cleared by a later success.
        error = reasonOf(query.lastError());
        return false;
    }

    bool run(const QString& statement)
    {
        QSqlQuery query(db());
        if (query.exec(statement))
            return true;
        error = reasonOf(query.lastError());
        return false;
    }

    // A write transaction from its start: a deferred one that upgrades later can fail at once with
    // "database is locked" where the busy timeout would have waited.
    bool begin() { return run(QStringLiteral("BEGIN IMMEDIATE")); }
    bool commit()
    {
        if (run(QStringLiteral("COMMIT")))
            return true;
        // A failed COMMIT is rolled back, so the connection is not left inside a transaction.
        rollback();
        return false;
    }
    void rollback()
    {
        QSqlQuery query(db());
        query.exec(QStringLiteral("ROLLBACK"));
    }

    bool writable()
    {
        if (!open)
            return false;
        if (readOnly) {
            // A read-only archive reports its notice as the reason, so the caller's message
            // explains the refusal.
            error = notice;
            return false;
        }
        return true;
    }

    void openFile();
    void openDatabase();
    bool prepareSchema();
    std::optional<qint64> find(const ArchivedDraw& draw, bool& updated);
    qint64 insertOrFind(const ArchivedDraw& draw, bool& added);
    static ArchivedDraw fromQuery(const QSqlQuery& query);
};

void DrawArchive::Impl::openFile()
{
    const QFileInfo file(path);
    const QDir folder = file.absoluteDir();
    if (!folder.exists()) {
        if (!QDir().mkpath(folder.absolutePath())) {
            error = QStringLiteral("nie można utworzyć folderu %1").arg(Native(folder.absolutePath()));
            return;
        }
        // Owner-only rights are set only on a folder created here; an existing folder is left as
        // it is.
        QFile::setPermissions(folder.absolutePath(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    if (!file.exists()) {
        // Created here with the owner's rights only, before SQLite opens it: its -wal and -shm files
        // take the same rights from it.
        QFile create(path);
        // Another process may make it at the same moment: then it is there, and that is enough.
        if (!create.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFile::ReadOwner | QFile::WriteOwner) &&
            !QFileInfo::exists(path)) {
            error =
                QStringLiteral("nie można utworzyć pliku %1 (%2)").arg(Native(path), create.errorString());
            return;
        }
    }

    // Two processes opening a new file at once: one turns it to the write-ahead log or makes its tables
    // while the other is told "database is locked" at once by some of those steps, whatever the busy
    // timeout. The opening is tried again until the timeout has passed.
    QElapsedTimer waited;
    waited.start();
    for (;;) {
        busy = false;
        error.clear();
        openDatabase();
        // Only a busy failure is retried; any other error, or success, ends the loop. With 2000 ms
        // and 20 ms pauses that is roughly a hundred tries at most.
        if (open || !busy || waited.elapsed() >= busyTimeoutMs)
            return;
        {
            // The handle is scoped so that no QSqlDatabase copy is alive when removeDatabase drops
            // the connection, as Qt requires.
            QSqlDatabase database = db();
            if (database.isOpen())
                database.close();
        }
        QSqlDatabase::removeDatabase(connection);
        QThread::msleep(20);
    }
}

void DrawArchive::Impl::openDatabase()
{
    // A fresh name for every attempt, since the previous attempt's name was removed.
    connection = QStringLiteral("sprawdz-wyniki-archive-%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
    if (!database.isValid()) {
        error = QStringLiteral("brak sterownika SQLite biblioteki Qt (pakiet libqt6sql6-sqlite)");
        return;
    }
    database.setDatabaseName(path);
    const QString timeout = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs);
    // SQLite then waits up to busyTimeoutMs on a lock before reporting busy.
    database.setConnectOptions(timeout);
    if (!database.open()) {
        error = reasonOf(database.lastError());
        return;
    }

    QSqlQuery version(database);
    // A new, empty file reads version 0, which leads to prepareSchema below.
    if (!version.exec(QStringLiteral("PRAGMA user_version")) || !version.next()) {
        error = reasonOf(version.lastError());
        // A file that is not a database can fail with no error text; it then gets the generic
        // message.
        if (error.isEmpty() || version.lastError().type() == QSqlError::NoError)
            error =
                QStringLiteral("plik %1 jest uszkodzony albo nie jest archiwum losowań").arg(Native(path));
        return;
    }
    const int found = version.value(0).toInt();
    // The statement is finished before the connection is closed or reused.
    version.finish();
    // A newer schema is reopened read-only: no WAL switch and no schema changes are made.
    if (found > kSchemaVersion) {
        database.close();
        database.setConnectOptions(timeout + QStringLiteral(";QSQLITE_OPEN_READONLY"));
        if (!database.open()) {
            error = reasonOf(database.lastError());
            return;
        }
        readOnly = true;
        notice = QStringLiteral("Archiwum losowań %1 zapisał nowszy program (wersja %2, ta zna %3): "
                                "tylko do odczytu")
                     .arg(Native(path))
                     .arg(found)
                     .arg(kSchemaVersion);
        open = true;
        return;
    }
    // Several processes share the file: readers never wait for a writer, and a write is whole or absent.
    QSqlQuery wal(database);
    if (!wal.exec(QStringLiteral("PRAGMA journal_mode=WAL"))) {
        error = reasonOf(wal.lastError());
        return;
    }
    wal.finish();
    if (!run(QStringLiteral("PRAGMA foreign_keys=ON")))
        return;
    // At our own version the tables are taken as present; only a lower version is prepared.
    if (found < kSchemaVersion && !prepareSchema())
        return;
    open = true;
}

bool DrawArchive::Impl::prepareSchema()
{
    // One immediate transaction around the check and all the statements, so two processes cannot
    // build the schema halfway together.
    if (!begin())
        return false;
    // Another process may have made the schema meanwhile: every statement below may run again.
    QSqlQuery check(db());
    if (!check.exec(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' AND name NOT IN "
                                   "('draws', 'prizes', 'notified')")) ||
        !check.next()) {
        error = reasonOf(check.lastError());
        rollback();
        return false;
    }
    // A file with tables of its own is not ours to change: it is refused and left as it was.
    if (check.value(0).toInt() > 0) {
        check.finish();
        rollback();
        error = QStringLiteral("plik %1 nie jest archiwum losowań (ma inne tabele)").arg(Native(path));
        return false;
    }
    check.finish();
    for (const char* statement : kSchema) {
        if (!run(QString::fromLatin1(statement))) {
            rollback();
            return false;
        }
    }
    // Set in the same transaction as the tables, so the version never appears without them.
    if (!run(QStringLiteral("PRAGMA user_version = %1").arg(kSchemaVersion))) {
        rollback();
        return false;
    }
    return commit();
}

// Indexes follow SW_DRAW_COLUMNS; unreadable texts give an invalid date or time rather than a
// failure.
ArchivedDraw DrawArchive::Impl::fromQuery(const QSqlQuery& query)
{
    ArchivedDraw draw;
    draw.id = query.value(0).toLongLong();
    draw.code = query.value(1).toString();
    draw.date = QDate::fromString(query.value(2).toString(), Qt::ISODate);
    draw.dateIsFetchDay = query.value(3).toInt() != 0;
    const QString time = query.value(4).toString();
    if (!time.isEmpty())
        draw.time = QTime::fromString(time, QStringLiteral("HH:mm"));
    draw.numbers = SplitNumbers(query.value(5).toString());
    draw.extras = SplitNumbers(query.value(6).toString());
    draw.source = query.value(7).toString();
    draw.firstSeen = QDateTime::fromString(query.value(8).toString(), Qt::ISODate);
    return draw;
}

// Its order must match the indexes fromQuery reads.
#define SW_DRAW_COLUMNS "id, game, date, date_is_fetch_day, time, numbers, extras, source, first_seen"

// Returns nullopt when a statement fails, 0 when no row is the same draw, and the row's id
// otherwise.
std::optional<qint64> DrawArchive::Impl::find(const ArchivedDraw& draw, bool& updated)
{
    updated = false;
    QSqlQuery query(db());
    // Only a fetch day may lie apart from the same draw's date, and by a week at the most.
    query.prepare(QStringLiteral("SELECT " SW_DRAW_COLUMNS
                                 " FROM draws WHERE game = ? AND key = ? AND date >= ? AND date <= ?"));
    query.addBindValue(draw.code);
    query.addBindValue(KeyOf(draw));
    // ISO dates compare as text in date order, so the ±7-day window is a plain string range.
    query.addBindValue(draw.date.addDays(-kFetchDaySlack).toString(Qt::ISODate));
    query.addBindValue(draw.date.addDays(kFetchDaySlack).toString(Qt::ISODate));
    if (!run(query))
        return std::nullopt;
    std::optional<ArchivedDraw> same;
    while (query.next()) {
        const ArchivedDraw found = fromQuery(query);
        // The first row that sameDrawAs accepts is taken; the others are not looked at.
        if (found.sameDrawAs(draw)) {
            same = found;
            break;
        }
    }
    query.finish();
    if (!same)
        return qint64(0);
    // A draw first read from the site keeps the day it was fetched until a source names its date.
    const bool betterDate = same->dateIsFetchDay && !draw.dateIsFetchDay;
    const bool betterTime = same->time.isNull() && draw.time.isValid();
    // A stored row only gains: a real date replaces a fetch day, and an hour fills a missing one.
    // Neither is removed or overwritten by a worse value.
    if (betterDate || betterTime) {
        QSqlQuery update(db());
        update.prepare(
            QStringLiteral("UPDATE draws SET date = ?, date_is_fetch_day = ?, time = ? WHERE id = ?"));
        const ArchivedDraw& dated = betterDate ? draw : *same;
        update.addBindValue(dated.date.toString(Qt::ISODate));
        update.addBindValue(dated.dateIsFetchDay ? 1 : 0);
        const QTime time = betterTime ? draw.time : same->time;
        // A null QString variant binds as SQL NULL, keeping the column empty rather than "".
        update.addBindValue(time.isValid() ? QVariant(TimeText(time))
                                           : QVariant(QMetaType(QMetaType::QString)));
        update.addBindValue(same->id);
        if (!run(update))
            return std::nullopt;
        updated = true;
    }
    return same->id;
}

// Returns 0 on failure; added is true only for a new row, not when an existing one was found or
// updated.
qint64 DrawArchive::Impl::insertOrFind(const ArchivedDraw& draw, bool& added)
{
    added = false;
    bool updated = false;
    const std::optional<qint64> existing = find(draw, updated);
    if (!existing)
        return 0;
    if (*existing > 0)
        return *existing;
    QSqlQuery insert(db());
    insert.prepare(
        QStringLiteral("INSERT INTO draws (game, date, date_is_fetch_day, time, numbers, extras, key, "
                       "source, first_seen) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    insert.addBindValue(draw.code);
    insert.addBindValue(draw.date.toString(Qt::ISODate));
    insert.addBindValue(draw.dateIsFetchDay ? 1 : 0);
    insert.addBindValue(draw.time.isValid() ? QVariant(TimeText(draw.time))
                                            : QVariant(QMetaType(QMetaType::QString)));
    insert.addBindValue(JoinNumbers(draw.numbers));
    insert.addBindValue(JoinNumbers(draw.extras));
    insert.addBindValue(KeyOf(draw));
    insert.addBindValue(draw.source);
    // firstSeen is stored as UTC with milliseconds, set to now when the draw has none.
    const QDateTime seen = draw.firstSeen.isValid() ? draw.firstSeen : QDateTime::currentDateTimeUtc();
    insert.addBindValue(seen.toUTC().toString(Qt::ISODateWithMs));
    if (!run(insert))
        return 0;
    added = true;
    return insert.lastInsertId().toLongLong();
}

DrawArchive::DrawArchive(const QString& path, int busyTimeoutMs) : d(std::make_unique<Impl>())
{
    d->path = path;
    d->busyTimeoutMs = busyTimeoutMs;
    // An empty path never opens: isOpen is false and error stays empty.
    if (!path.isEmpty())
        d->openFile();
}

DrawArchive::~DrawArchive()
{
    if (d->connection.isEmpty())
        return;
    {
        QSqlDatabase database = QSqlDatabase::database(d->connection, false);
        if (database.isOpen()) {
            // An unfinished batch is rolled back before the connection closes.
            if (d->inBatch)
                d->rollback();
            database.close();
        }
    }
    QSqlDatabase::removeDatabase(d->connection);
}

QString DrawArchive::path() const
{
    return d->path;
}

bool DrawArchive::isOpen() const
{
    return d->open;
}

bool DrawArchive::isReadOnly() const
{
    return d->readOnly;
}

QString DrawArchive::error() const
{
    return d->error;
}

QString DrawArchive::notice() const
{
    return d->notice;
}

int DrawArchive::schemaVersion()
{
    return kSchemaVersion;
}

qint64 DrawArchive::record(const ArchivedDraw& draw)
{
    if (!d->writable())
        return 0;
    const QString problem = DrawProblem(draw);
    if (!problem.isEmpty() || !draw.date.isValid()) {
        d->error = problem.isEmpty() ? QStringLiteral("losowanie bez daty") : problem;
        return 0;
    }
    // Inside a batch the draw joins its transaction and nothing is committed here.
    if (d->inBatch) {
        bool added = false;
        return d->insertOrFind(draw, added);
    }
    if (!d->begin())
        return 0;
    bool added = false;
    const qint64 id = d->insertOrFind(draw, added);
    if (id == 0) {
        d->rollback();
        return 0;
    }
    // A failed commit has already been rolled back by commit(), so 0 is all that is left to
    // report.
    return d->commit() ? id : 0;
}

bool DrawArchive::storePrizes(qint64 drawId, const PrizeAmounts& amounts)
{
    if (!d->writable() || drawId <= 0)
        return false;
    QSqlQuery query(d->db());
    query.prepare(
        QStringLiteral("INSERT OR REPLACE INTO prizes (draw_id, amounts, stored) VALUES (?, ?, ?)"));
    query.addBindValue(drawId);
    query.addBindValue(
        QString::fromUtf8(QJsonDocument(AmountsToJson(amounts)).toJson(QJsonDocument::Compact)));
    query.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    return d->run(query);
}

std::optional<PrizeAmounts> DrawArchive::prizes(qint64 drawId) const
{
    if (!d->open)
        return std::nullopt;
    QSqlQuery query(d->db());
    query.prepare(QStringLiteral("SELECT amounts FROM prizes WHERE draw_id = ?"));
    query.addBindValue(drawId);
    if (!d->run(query) || !query.next())
        return std::nullopt;
    // nullopt also when the stored text is not a JSON object.
    return AmountsFromJson(query.value(0).toString().toUtf8());
}

// Newest first; reads work on a read-only archive too, since only open is required.
QList<ArchivedDraw> DrawArchive::draws(QStringView code, QDate since, QDate until) const
{
    QList<ArchivedDraw> list;
    if (!d->open)
        return list;
    QSqlQuery query(d->db());
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT " SW_DRAW_COLUMNS
                                 " FROM draws WHERE game = ? AND date >= ? AND date <= ? "
                                 "ORDER BY date DESC, coalesce(time, '') DESC, first_seen DESC, id DESC"));
    query.addBindValue(code.toString());
    // Invalid bounds become texts that sort below or above any ISO date, so that side is open.
    query.addBindValue(since.isValid() ? since.toString(Qt::ISODate) : QStringLiteral("0000-00-00"));
    query.addBindValue(until.isValid() ? until.toString(Qt::ISODate) : QStringLiteral("9999-99-99"));
    if (!d->run(query))
        return list;
    while (query.next())
        list.append(Impl::fromQuery(query));
    return list;
}

std::optional<ArchivedDraw> DrawArchive::latest(QStringView code) const
{
    if (!d->open)
        return std::nullopt;
    QSqlQuery query(d->db());
    query.prepare(
        QStringLiteral("SELECT " SW_DRAW_COLUMNS " FROM draws WHERE game = ? "
                       "ORDER BY date DESC, coalesce(time, '') DESC, first_seen DESC, id DESC LIMIT 1"));
    query.addBindValue(code.toString());
    if (!d->run(query) || !query.next())
        return std::nullopt;
    return Impl::fromQuery(query);
}

std::optional<ArchivedDraw> DrawArchive::draw(qint64 id) const
{
    if (!d->open)
        return std::nullopt;
    QSqlQuery query(d->db());
    query.prepare(QStringLiteral("SELECT " SW_DRAW_COLUMNS " FROM draws WHERE id = ?"));
    query.addBindValue(id);
    if (!d->run(query) || !query.next())
        return std::nullopt;
    return Impl::fromQuery(query);
}

bool DrawArchive::markNotified(const QString& key)
{
    if (!d->writable())
        return false;
    QSqlQuery query(d->db());
    query.prepare(QStringLiteral("INSERT OR IGNORE INTO notified (key, at) VALUES (?, ?)"));
    query.addBindValue(key);
    query.addBindValue(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    // true only the first time a key is marked; a repeat inserts nothing and affects 0 rows.
    return d->run(query) && query.numRowsAffected() == 1;
}

bool DrawArchive::wasNotified(const QString& key) const
{
    if (!d->open)
        return false;
    QSqlQuery query(d->db());
    query.prepare(QStringLiteral("SELECT 1 FROM notified WHERE key = ?"));
    query.addBindValue(key);
    return d->run(query) && query.next();
}

bool DrawArchive::beginBatch()
{
    // Batches do not nest; inBatch becomes true only if BEGIN succeeded.
    if (!d->writable() || d->inBatch)
        return false;
    d->inBatch = d->begin();
    return d->inBatch;
}

std::optional<bool> DrawArchive::addToBatch(const ArchivedDraw& draw)
{
    if (!d->inBatch)
        return std::nullopt;
    const QString problem = DrawProblem(draw);
    if (!problem.isEmpty() || !draw.date.isValid()) {
        d->error = problem.isEmpty() ? QStringLiteral("losowanie bez daty") : problem;
        return std::nullopt;
    }
    bool added = false;
    // A failed draw leaves the batch open; the caller decides whether to commit or roll back.
    if (d->insertOrFind(draw, added) == 0)
        return std::nullopt;
    return added;
}

bool DrawArchive::commitBatch()
{
    if (!d->inBatch)
        return false;
    // inBatch is cleared first, so even a failed commit ends the batch.
    d->inBatch = false;
    return d->commit();
}

void DrawArchive::rollbackBatch()
{
    if (!d->inBatch)
        return;
    d->inBatch = false;
    d->rollback();
}
