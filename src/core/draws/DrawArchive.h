// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draws/DrawFields.h"
#include "core/prizes/BetPrizes.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QTime>
#include <memory>
#include <optional>

// The draw archive: every complete, valid draw the program obtained, with its date, kept in one
// SQLite file beside the described draw fields. It only records and answers questions; nothing the
// check shows or scores is read from it. It never throws: a file that cannot be opened or written
// leaves an archive whose calls do nothing, and `error()` says why ("the check runs as without it").
//
// How to call it:
//   DrawArchive archive(ArchivePath().path);       // an empty path: off, isOpen() is false
//   if (!archive.error().isEmpty()) show(ArchiveFailureText(archive.error()));
//   ArchivedDraw draw = ArchivedDrawOf(u"dl", fields);   // the draw just stored
//   draw.date = ParseDrawDate(firstLine).value_or(today); draw.dateIsFetchDay = ...;
//   draw.source = QStringLiteral("operator");
//   const qint64 id = archive.record(draw);         // 0 when not recorded; the same id when seen before
//   if (id) archive.storePrizes(id, amounts);

// One archived draw.
struct ArchivedDraw
{
    qint64 id = 0;               // the archive's own number; 0 before it is recorded
    QString code;                // el, dl, lp, ep, epep, ej, ml
    QDate date;                  // the draw's date (or the day it was fetched, see below)
    bool dateIsFetchDay = false; // the source gave no date: `date` is the day the draw was fetched
    QTime time;                  // Multi Multi's hour where the source gave it; null otherwise
    QList<int> numbers;          // main numbers, in the order the draw fields keep them
    QList<int> extras;           // Ekstra games 1, Euro Jackpot 2, Multi Multi the Plus number; else none
    QString source;              // "operator", "site", "import", "typed"
    QDateTime firstSeen;         // when it was recorded first (set by record() when null)

    // The same draw: game, date (with its hour when both have one) and numbers; a fetch day matches a
    // dated draw of the same numbers within a week, since the site gives no date.
    bool sameDrawAs(const ArchivedDraw& other) const;
};

// The game's draw in the described draw fields (every other field 0), so that ScoreBet and the
// prize pricing score a bet against an archived draw exactly as against the latest one.
DrawFields DrawFieldsOf(const ArchivedDraw& draw);
// The game's draw as the draw fields hold it now (code, numbers, extras; no date, no source).
// nullopt when it is not a complete, valid draw of the game (a 0 left in it, a number twice, out of
// range): such a draw is never recorded.
std::optional<ArchivedDraw> ArchivedDrawOf(QStringView code, const DrawFields& fields);
// The same from a draw list ("3,9,17,24,36,45", the typed draw's and the import's shape).
std::optional<ArchivedDraw> ArchivedDrawOfList(QStringView code, QStringView list);
// Why a draw is not a complete, valid draw of its game (the typed draw's rules; Multi Multi's Plus
// number one of its twenty); empty when it is one.
QString DrawProblem(const ArchivedDraw& draw);
// The draw list of an archived draw, main numbers then extras: "3,9,17,24,36,45", "1,2,3,4,5,2";
// Multi Multi's twenty with the Plus number last, as a typed draw has it.
QString DrawListOf(const ArchivedDraw& draw);

// The operator reply's first line as a date: "2026-12-15" or "15.12.2026" (a line end and spaces
// around are ignored). nullopt for anything else, a day that does not exist ("2026-02-30") and an
// empty line.
std::optional<QDate> ParseDrawDate(QStringView firstLine);
// The first line of a reply (up to its first LF), for ParseDrawDate.
QStringView FirstLine(QStringView reply);

// The first date written within a text ("Lotto, losowanie z 15.12.2026" -> 2026-12-15), as
// ParseDrawDate reads it; nullopt when there is none.
std::optional<QDate> FindDrawDate(QStringView text);
// The hour written within a text after "godz." ("Multi Multi, losowanie z 15.12.2026, godz. 22:00"
// -> 22:00); nullopt when there is none.
std::optional<QTime> FindDrawTime(QStringView text);
// Whether a prize reply belongs to a recorded draw: its heading (the reply's first line) names the
// draw's date; where it names no date (or the draw has only its fetch day), when the draw was fetched
// in the same check. A typed draw was not fetched: only a heading with its date ties amounts to it.
bool PrizesBelongTo(const ArchivedDraw& draw, bool fetchedInThisCheck, QStringView prizeHeading);

// What the window shows beside the ball strip: "Losowanie z 15.12.2026", "Losowanie z 15.12.2026,
// 14:00" (Multi Multi with its hour), "Losowanie pobrane 17.12.2026" when the source gave no date.
QString DrawDateText(const ArchivedDraw& draw);
// "Wpisane losowanie": what the window shows for a typed draw.
QString TypedDrawText();
// "Archiwum losowań nie działa: <reason>"
QString ArchiveFailureText(const QString& reason);

// Where the archive is: the setting `archive` (environment SPRAWDZ_WYNIKI_ARCHIVE first, then the
// settings files); "~/" stands for the home folder. Unset: $XDG_DATA_HOME/sprawdz-wyniki/
// losowania.sqlite. Set to an empty value: off (`path` empty, `error` empty). A relative path: off,
// with `error` naming where it came from.
struct ArchiveLocation
{
    QString path;  // empty: no archive
    QString error; // why the setting was refused; empty when it was not
};
ArchiveLocation ArchivePath();

// The archive file. Each instance has its own connection; two processes (the window and the timer's
// check) may write at once: write-ahead log, a busy timeout, one transaction per record.
class DrawArchive
{
public:
    // Opens (creating the file and its folder, 0600 / 0700, when missing). Never throws; an empty
    // path is an archive that is off (isOpen() false, error() empty). `busyTimeoutMs` bounds the
    // wait for a lock held by another process, the opening included.
    explicit DrawArchive(const QString& path, int busyTimeoutMs = 2000);
    ~DrawArchive();
    DrawArchive(const DrawArchive&) = delete;
    DrawArchive& operator=(const DrawArchive&) = delete;

    QString path() const;
    // Open and readable (and writable unless isReadOnly()).
    bool isOpen() const;
    // A file of a newer schema: read, never written; notice() says so.
    bool isReadOnly() const;
    // Why the archive is off or the last call failed, in words for "Archiwum losowań nie działa:
    // <reason>"; empty while all is well.
    QString error() const;
    // A one-line notice that is not a failure (the newer schema); empty otherwise.
    QString notice() const;

    // Records a draw (one transaction) and returns its id; the id already there when the same draw
    // (sameDrawAs) was recorded before, after giving a fetch-day record the real date when `draw`
    // has it. 0 when nothing could be written (error() says why) or the draw is not valid.
    qint64 record(const ArchivedDraw& draw);
    // Stores a check's prize amounts with a recorded draw, replacing earlier ones. False on failure.
    bool storePrizes(qint64 drawId, const PrizeAmounts& amounts);
    // The amounts stored with a draw; nullopt when none were (the amount is then "kwota nieznana").
    std::optional<PrizeAmounts> prizes(qint64 drawId) const;

    // The draws of a game, newest first (by date, then hour, then first seen); `since` and `until`
    // bound the date, both included, when valid.
    QList<ArchivedDraw> draws(QStringView code, QDate since = {}, QDate until = {}) const;
    // The newest draw of a game.
    std::optional<ArchivedDraw> latest(QStringView code) const;
    std::optional<ArchivedDraw> draw(qint64 id) const;

    // For the timer: remembers a key ("ml:42:bets-file-hash", whatever the caller makes); true when
    // the key was new (report the win now), false when it was there already or on failure.
    bool markNotified(const QString& key);
    bool wasNotified(const QString& key) const;

    // The import: many records in one transaction. begin, then add() each, then commit(); a failure
    // or a rollback() writes nothing. add() returns true when the draw was new.
    bool beginBatch();
    std::optional<bool> addToBatch(const ArchivedDraw& draw);
    bool commitBatch();
    void rollbackBatch();

    // The version of the schema this program writes.
    static int schemaVersion();

private:
    struct Impl;
    std::unique_ptr<Impl> d;
};
