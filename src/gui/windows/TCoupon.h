#pragma once

#include "core/base/Games.h"
#include "core/bets/BetsFileEdit.h"

#include <QDialog>
#include <QList>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QRandomGenerator;
class QTimer;
class QToolButton;

// The coupon: a bet picked on a grid of numbers, as on the paper coupon, and written into a bets file
// only when the player presses "Zapisz". It adds a bet at the end of the file or changes one line;
// with the file's bets shown beside it, it also removes bets and adds several in a row. Not one of the
// described windows: Qt layouts, so it grows with the font and the screen's scale.
class TCoupon : public QDialog
{
    Q_OBJECT
public:
    TCoupon(const GameInfo& game, BetsFileEdit file, QWidget* parent = nullptr);

    QLabel* Instruction;
    QList<QToolButton*> Numbers; // objectName "Number12"; index = number - 1
    QList<QToolButton*> Extras;  // "Extra2"; empty for a game without extra numbers
    QLabel* Counter;
    // Beside the counter: the digits being typed ("Wpisujesz: 1…"), or why a typed or pasted number
    // changed nothing. A reader hears it as it changes.
    QLabel* TypingLine;
    QLabel* ExtraCounter; // null without extra numbers
    QComboBox* SizeBox;   // how many main numbers the bet has; hidden when a game has one size
    QPushButton* RandomButton;
    QLineEdit* NoteEdit;
    // "Losowania od … do …": the draws the bet covers, written after its numbers; both empty for a
    // bet of every draw.
    QLineEdit* SinceEdit;
    QLineEdit* UntilEdit;
    QLabel* Reason;
    QPushButton* SaveButton;
    QPushButton* CancelButton;
    QListWidget* BetList; // the file's bets, shown by ShowFileBets
    QPushButton* NewButton;
    QPushButton* RemoveButton;

    // The bet of the file's line `line` (from 0) is shown to be changed; false when the line holds no bet.
    bool EditLine(int line);
    // An empty coupon for a bet added at the end of the file.
    void NewBet();
    // Shows the file's bets beside the coupon: picking one changes it, and a save leaves the window
    // open for the next bet.
    void ShowFileBets();
    // "Chybił trafił": the missing numbers at random, none twice.
    void RandomPick();
    // Writes the bet; on any failure the window keeps it and the file stays as it was.
    void SaveBet();
    void RemoveChosenBet();

    // The random source of "Chybił trafił"; the system's unless a test sets a seeded one. Not owned.
    void setRandom(QRandomGenerator* random) { m_random = random; }
    // True once anything was written to the file.
    bool Saved() const { return m_saved; }
    const BetsFileEdit& File() const { return m_file; }
    QList<int> ChosenNumbers() const;
    QList<int> ChosenExtras() const;
    int EditedLine() const { return m_line; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QList<QToolButton*> MakeGrid(class QGridLayout* grid, int highest, const char* prefix);
    // A push button of the coupon named `name`, wide enough for its whole text.
    QPushButton* MakeButton(const QString& text, const char* name);
    void Toggled(QToolButton* button, bool checked);
    void Update();
    int Target() const;
    // Typing on a grid: digits gather into one number, which ends at a separator, at a pause, or as
    // soon as no further digit could make a number of the grid.
    void TypeDigit(QList<QToolButton*>& grid, int digit);
    void TakeBackDigit();
    void EndNumber();
    void ShowTyping(const QString& text);
    // Marks a typed number; one already marked stays so, with a beep and a line that says it.
    void MarkNumber(QList<QToolButton*>& grid, int number);
    // Ctrl+V on a grid: the clipboard's bet replaces the marks, its extra numbers after the main ones.
    void PasteBet();
    // Each grid is one Tab stop: the button last focused in it. The arrows move inside the grid.
    void MakeTabStop(QToolButton* button);
    void FillBetList();
    void BetListChosen();
    QString LineNow() const;
    // Offers to write the file with its change elsewhere, after a save refused for `why` by the
    // file's folder; Failed with no message when the player declines.
    BetsFileEdit::SaveResult SaveElsewhere(BetsFileEdit& next, const QString& why);
    // What stands between the numbers and the note: the line's own text while the dates are as read,
    // else that text with the dates of the fields in place of its own.
    QString BetweenNow() const;
    // Why the dates of the fields make no range; empty when they do (or are both empty).
    QString DatesProblem() const;

    const GameInfo& m_game;
    BetsFileEdit m_file;
    int m_line = -1;                  // the line being changed; -1 for a new bet
    QString m_lineText;               // its text as read, to find it again after a reload
    QString m_between;                // what stood between its numbers and its note
    QString m_sinceRead, m_untilRead; // the date fields as the line filled them
    QRandomGenerator* m_random;
    QTimer* m_typing;
    QString m_pending;                            // the digits typed so far of a number not yet ended
    QList<QToolButton*>* m_pendingGrid = nullptr; // the grid they were typed on
    // A number just ended by itself (complete, or the pause): the Space after it is its separator.
    bool m_separatorDue = false;
    bool m_saved = false;
    bool m_listMode = false;
};
