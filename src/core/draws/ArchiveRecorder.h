// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/draws/DrawArchive.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <memory>
#include <optional>

// What a check (the window's or the command line's) records in the draw archive: its draw, then the
// prize amounts of that draw. The archive is opened at its first use, not before, so that starting
// the program never waits on it; whatever fails, the check goes on as without it, and message()
// gives the one line to show about it, once.
//
//   recorder.startCheck();
//   recorder.recordFetched(u"dl", fields, u"operator", FirstLine(reply), QDate::currentDate());
//   ...
//   recorder.recordPrizes(amounts, FirstLine(prizeReply));
//   const QString line = recorder.takeMessage(); // show it when not empty
class ArchiveRecorder
{
public:
    // `location` is where the archive is (ArchivePath()); `busyTimeoutMs` bounds every wait on a lock.
    ArchiveRecorder(ArchiveLocation location, int busyTimeoutMs);
    ~ArchiveRecorder();

    // A new check: the draw of the previous one no longer takes prize amounts.
    void startCheck();
    // The game's draw as a source gave it: `firstLine` is the operator reply's first line (the draw's
    // date when it reads as one, otherwise `today` is kept as the fetch day). Returns the record.
    std::optional<ArchivedDraw> recordFetched(QStringView code, const DrawFields& fields, QStringView source,
                                              QStringView firstLine, QDate today);
    // A typed draw with the date the player gave for it (source "typed").
    std::optional<ArchivedDraw> recordTyped(QStringView code, const DrawFields& fields, QDate date);
    // The prize amounts of this check's game, with this check's draw when they belong to it
    // (PrizesBelongTo with the prize reply's first line). Multi Multi draws twice a day and its draw
    // reply names no hour: a heading that names the draw's date and an hour gives the draw that hour.
    void recordPrizes(const PrizeAmounts& amounts, QStringView heading);

    // This check's recorded draw (after recordPrizes, with Multi Multi's hour when the prize reply's
    // heading gave it); nullopt before one or after startCheck().
    const std::optional<ArchivedDraw>& checkDraw() const { return m_checkDraw; }

    // The line to show ("Archiwum losowań nie działa: …", or the read-only notice) the first time
    // there is one; empty afterwards and while all is well.
    QString takeMessage();
    // The archive, opened now if it was not yet (nullptr when it is off or failed to open).
    DrawArchive* archive();

private:
    std::optional<ArchivedDraw> record(ArchivedDraw draw, bool fetched);
    void failed(const QString& reason);

    ArchiveLocation m_location;
    int m_busyTimeoutMs;
    std::unique_ptr<DrawArchive> m_archive;
    bool m_opened = false;
    bool m_told = false;
    QString m_message;
    std::optional<ArchivedDraw> m_checkDraw;
    bool m_checkDrawFetched = false;
};
