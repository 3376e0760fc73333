// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/draws/ArchiveRecorder.h"

#include <utility>

// Nothing is opened here; the archive opens on the first call to archive().
ArchiveRecorder::ArchiveRecorder(ArchiveLocation location, int busyTimeoutMs)
    : m_location(std::move(location)), m_busyTimeoutMs(busyTimeoutMs)
{
}

ArchiveRecorder::~ArchiveRecorder() = default;

// Only the first non-empty reason becomes the message. A read-only notice also sets m_told, so
// once it is given, later failures add no message.
void ArchiveRecorder::failed(const QString& reason)
{
    // Told once: a window or a script that checks every game would repeat one reason seven times.
    if (!m_told && !reason.isEmpty()) {
        m_message = ArchiveFailureText(reason);
        m_told = true;
    }
}

DrawArchive* ArchiveRecorder::archive()
{
    // m_opened is set before the attempt, so a failed open is never retried and later calls just
    // return nullptr.
    if (!m_opened) {
        m_opened = true;
        // A location error takes precedence over the path; an empty path with no error means the
        // archive is turned off: nullptr and no message.
        if (!m_location.error.isEmpty()) {
            failed(m_location.error);
        } else if (!m_location.path.isEmpty()) {
            m_archive = std::make_unique<DrawArchive>(m_location.path, m_busyTimeoutMs);
            if (!m_archive->isOpen()) {
                failed(m_archive->error());
            } else if (!m_archive->notice().isEmpty() && !m_told) {
                m_message = m_archive->notice();
                m_told = true;
            }
        }
    }
    return m_archive && m_archive->isOpen() ? m_archive.get() : nullptr;
}

void ArchiveRecorder::startCheck()
{
    m_checkDraw.reset();
    m_checkDrawFetched = false;
}

// A read-only archive records nothing and adds no failure, since its notice was already given. An
// id of 0 means the write failed.
std::optional<ArchivedDraw> ArchiveRecorder::record(ArchivedDraw draw, bool fetched)
{
    DrawArchive* open = archive();
    if (!open || open->isReadOnly())
        return std::nullopt;
    draw.id = open->record(draw);
    if (draw.id == 0) {
        failed(open->error());
        return std::nullopt;
    }
    // Kept with its id so that recordPrizes can attach amounts to this row.
    m_checkDraw = draw;
    m_checkDrawFetched = fetched;
    return draw;
}

std::optional<ArchivedDraw> ArchiveRecorder::recordFetched(QStringView code, const DrawFields& fields,
                                                           QStringView source, QStringView firstLine,
                                                           QDate today)
{
    std::optional<ArchivedDraw> draw = ArchivedDrawOf(code, fields);
    if (!draw)
        return std::nullopt;
    draw->source = source.toString();
    const std::optional<QDate> date = ParseDrawDate(firstLine);
    // A first line that is not a date makes today the date, flagged as a fetch day.
    draw->date = date.value_or(today);
    draw->dateIsFetchDay = !date;
    return record(*draw, true);
}

std::optional<ArchivedDraw> ArchiveRecorder::recordTyped(QStringView code, const DrawFields& fields,
                                                         QDate date)
{
    std::optional<ArchivedDraw> draw = ArchivedDrawOf(code, fields);
    // A typed draw without a valid date is not recorded at all.
    if (!draw || !date.isValid())
        return std::nullopt;
    draw->source = QStringLiteral("typed");
    draw->date = date;
    return record(*draw, false);
}

void ArchiveRecorder::recordPrizes(const PrizeAmounts& amounts, QStringView heading)
{
    // Amounts of another game, or amounts that were not read, never attach to this check's draw.
    if (!m_checkDraw || amounts.code != m_checkDraw->code || amounts.drawNotRead)
        return;
    if (!PrizesBelongTo(*m_checkDraw, m_checkDrawFetched, heading))
        return;
    if (amounts.tiers.isEmpty() && !amounts.multiFetched)
        return; // nothing was read: "kwota nieznana" stays the honest answer
    DrawArchive* open = archive();
    if (!open)
        return;
    if (!open->storePrizes(m_checkDraw->id, amounts)) {
        failed(open->error());
        return;
    }
    const std::optional<QDate> date = FindDrawDate(heading);
    const std::optional<QTime> time = FindDrawTime(heading);
    // An hour is added only when the draw has none yet, the heading names both an hour and the
    // draw's own date, and that date is a real draw date rather than a fetch day.
    if (m_checkDraw->time.isNull() && time && date && *date == m_checkDraw->date &&
        !m_checkDraw->dateIsFetchDay) {
        ArchivedDraw timed = *m_checkDraw;
        timed.time = *time;
        // record finds the same row by key and date and fills in its time; any other id means the
        // write failed.
        if (open->record(timed) == m_checkDraw->id)
            m_checkDraw = timed;
        else
            failed(open->error());
    }
}

QString ArchiveRecorder::takeMessage()
{
    // Returns the message and clears it; m_told stays set, so no later message appears.
    return std::exchange(m_message, QString());
}
