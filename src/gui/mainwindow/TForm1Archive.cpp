// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/mainwindow/TForm1.h"

#include "core/draws/ArchiveRecorder.h"

#include <QDate>
#include <QLabel>

namespace {
// The window waits no longer than this for a lock another process (the timer's check) holds: a
// record that cannot wait is lost, a frozen window is not acceptable.
constexpr int kArchiveWaitMs = 300;
} // namespace

void TForm1::NoteDraw(const QString& code, QStringView source, QStringView firstLine)
{
    DrawDates.remove(code);
    if (source.isEmpty()) {
        // A typed draw may be a slip: shown as typed, never recorded.
        DrawDateLabel->setText(TypedDrawText());
        if (m_archive)
            m_archive->startCheck();
        return;
    }
    const QDate today = QDate::currentDate();
    ArchivedDraw shown;
    const std::optional<QDate> date = ParseDrawDate(firstLine);
    shown.date = date.value_or(today);
    shown.dateIsFetchDay = !date;
    if (date)
        DrawDates.insert(code, *date);
    DrawDateLabel->setText(DrawDateText(shown));

    if (!m_archive)
        m_archive = std::make_unique<ArchiveRecorder>(ArchivePath(), kArchiveWaitMs);
    m_archive->startCheck();
    m_archive->recordFetched(code, *this, source, firstLine, today);
    ShowArchiveMessage();
}

void TForm1::RecordStagePrizes()
{
    if (!m_archive)
        return;
    m_archive->recordPrizes(StageAmounts, PrizeHeading);
    // Multi Multi's hour comes with its prizes: the strip's date says it from then on.
    const std::optional<ArchivedDraw>& draw = m_archive->checkDraw();
    if (draw && draw->time.isValid() && DrawDateLabel->text() != DrawDateText(*draw)) {
        DrawDateLabel->setText(DrawDateText(*draw));
        SpeakStrip();
    }
    // The amounts of a later stage without a fetch (a check again after the coupon saved) are not
    // this draw's for certain.
    m_archive->startCheck();
    ShowArchiveMessage();
}

void TForm1::ShowArchiveMessage()
{
    const QString message = m_archive->takeMessage();
    if (message.isEmpty())
        return;
    // One line: a long path is cut in the label and given whole in its tooltip and to a reader.
    ArchiveLabel->setText(
        ArchiveLabel->fontMetrics().elidedText(message, Qt::ElideMiddle, ArchiveLabel->width()));
    ArchiveLabel->setToolTip(message);
    ArchiveLabel->setAccessibleName(message);
    ArchiveLabel->show();
}
