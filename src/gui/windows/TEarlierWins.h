#pragma once

#include "core/bets/DrawCoverage.h"

#include <QDate>
#include <QDialog>
#include <QList>
#include <QString>
#include <memory>
#include <vector>

class QComboBox;
class QDateEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QThread;
class QTreeWidget;

// "Wygrane we wcześniejszych losowaniach": the wins of every game's bets on the archived draws they
// cover, read from the archive and the bets files on a thread of its own so that the window answers
// while they are read. A dated bet covers the draws of its dates; an undated one those of the period
// chosen here. Not one of the described windows: Qt layouts, so it grows with the font and the
// screen's scale.
class TEarlierWins : public QDialog
{
    Q_OBJECT
public:
    // The bets file of one game: the file its button finds, or the one last checked for it.
    struct GameFile
    {
        QString code;
        QString path;
        QString error; // why no file could be named (a bad bets_folder setting); path is empty then
    };
    // `archivePath` empty with `archiveError` empty: the archive is off. `claimDays` is the
    // claim_days setting, or 0 with `settingError` saying why it could not be read.
    struct Sources
    {
        QList<GameFile> files;
        QString archivePath;
        QString archiveError;
        int claimDays = 0;
        QString settingError;
    };

    explicit TEarlierWins(Sources sources, QWidget* parent = nullptr);
    ~TEarlierWins() override;

    QComboBox* PeriodBox;
    QDateEdit* SinceDate;
    QLabel* Status;
    QTreeWidget* WinsList;
    QPlainTextEdit* Summary;
    QPushButton* CloseButton;

    // The period of the undated bets as chosen now, ending today (the platform's date).
    CoveragePeriod Period() const;
    // True while the archive and the files are being read.
    bool Reading() const { return m_worker != nullptr; }

    enum Column
    {
        DateColumn,
        GameColumn,
        LineColumn,
        BetColumn,
        NoteColumn,
        TierColumn,
        AmountColumn,
        DeadlineColumn,
    };
    // What the reading found for one game.
    struct GameOutcome
    {
        QString code;
        QString path;
        bool fileFound = false;
        QString error; // the file could not be read or a line not parsed
        CoverageResult result;
    };
    struct Outcome
    {
        QString archiveError; // the archive could not be opened or read
        QString archiveNotice;
        bool archiveEmpty = false; // not one draw of any game
        std::vector<GameOutcome> games;
    };

signals:
    // Emitted when a reading has been shown (tests wait for it).
    void shown();

private:
    void Read();
    void Show(const Outcome& outcome);
    void ShowSummary(const Outcome& outcome);
    void PeriodChanged();

    Sources m_sources;
    QThread* m_worker = nullptr;
    bool m_again = false; // the period changed while a reading ran
};
