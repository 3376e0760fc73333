#pragma once

#include <QDialog>

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The winnings window: the prize text of the last check's game.
class TForm6 : public QDialog
{
    Q_OBJECT
public:
    explicit TForm6(QWidget* parent = nullptr);

    QPlainTextEdit* Memo1;
    QPushButton* Button1;
    QLabel* LinkLabel1;
    QPushButton* Button2;

    void Button1Click();
    void Button2Click();
    void FormDblClick();
    // Sets the link label's caption; the label grows or shrinks to its text (one line, height kept), so
    // a long list of winning places is not cut at the designed width.
    void SetLinkCaption(const QString& text);
    // The client size, which the layouts toggle.
    void SetClientSize(int width, int height);

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

extern TForm6* Form6;
