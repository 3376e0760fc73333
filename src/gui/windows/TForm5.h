#pragma once

#include <QDialog>
#include <QStringList>

class QLabel;
class QFrame;
class QPainter;
class QPushButton;
class OwnerDrawList;

// "Pokaż wyróżnione": the bets singled out by a drop-down of the main window, shown alone.
class TForm5 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm5(QWidget* parent = nullptr);

    OwnerDrawList* ListBox1;
    QLabel* Label1;
    QFrame* Bevel1;
    QPushButton* Button1;
    QPushButton* Button3;
    QPushButton* Button2;

    QString CountCaption;
    QString SelectedNote;
    // The rows shown, with their result texts and notes (sorting reorders all three together).
    QStringList Rows;

    void FormShow();
    void ListBox1DrawItem(int index, const QRect& rect, bool selected, QPainter* painter);
    void ListBox1Click();
    void ListBox1DblClick();
    void Button1Click();
    void Button2Click();
    void Button3Click();
    // A row as a screen reader says it: its bet and its result in words.
    QString SpokenRowText(int row) const;

protected:
    void showEvent(QShowEvent* event) override;
};

// The sort key of a result text: "5\10 +" gives 5, "10\10" gives 10.
int LeadingHitCount(const QString& resultText);

extern TForm5* Form5;
