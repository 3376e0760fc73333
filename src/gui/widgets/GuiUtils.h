#pragma once

#include <QColor>
#include <QFont>
#include <QLabel>
#include <QPixmap>

class QDialog;
class QPushButton;
class QWidget;

// Colours are written as the program's TColor values (0x00BBGGRR: blue in the high byte).
QColor TColor(unsigned value);
// Tahoma at a given point size (8 pt = 11 px); the Tahoma-compatible fonts of fonts-wine are loaded at
// start-up when present, so the fixed pixel layout fits.
QFont TahomaFont(int pointSize, bool bold = false);
void LoadTahomaFonts();
// Sets a window's caption as the title bar shows it. An empty caption becomes one space: Qt hands an
// empty title to the window system as the application's name, where the title bar must stay blank.
void SetCaption(QWidget* form, const QString& caption);
// True when `pos` (in the form's coordinates) lies on the form's free area: no component under it. A
// label, an image or a bevel takes a double click for itself even without a handler, so the form's own
// double-click action does not run there; a component transparent to the mouse (the winnings memo) is
// not under it.
bool OnFreeArea(const QWidget* form, const QPoint& pos);
// Places a window's client area in the middle of the screen: screen / 2 - client / 2, integer halves.
void CenterOnScreen(QWidget* form);
// The 40 x 40 ball pictures: an orange or blue ball on white, made for a screen of `ratio` device
// pixels per pixel (the picture is then 40 x 40 at that ratio, as sharp as text).
QPixmap MakeBallPicture(bool blue, qreal ratio = 1);
// A copy of a ball picture with `text` written on it as the ball strip shows it: 12 pt bold, no
// background, its top left at (10, 10), in `colour`, at the ball picture's ratio. The white around the ball
// becomes transparent, so the window's colour shows through, as with a transparent image of the picture.
QPixmap BallWithNumber(const QPixmap& ball, const QString& text, const QColor& colour);

// The kit the four windows are built with: every component has its name as objectName and its
// place and size in pixels, as the windows' designs give them.
template <class W>
W* Place(QWidget* parent, W* widget, const char* name, int left, int top, int width, int height)
{
    widget->setParent(parent);
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}
// A label in the windows' label font (Tahoma 8 pt bold), its text at the top left. `label` may be a
// label of a class of its own.
QLabel* MakeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top, int width,
                  int height, QLabel* label = new QLabel);
// A button of a secondary window. It is no default button: Enter presses only the focused one.
QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                              int width, int height);
void SetFontColour(QWidget* w, const QColor& colour);
// The frame of a secondary window: a modal dialog with a title bar, a system menu and a close button
// (no resizing, no help button), its caption exactly as given, Tahoma 8 pt.
void MakeDialogFrame(QDialog* dialog, const char* name, const QString& caption);
// The windows' background colour (0xEBD7C3) over the whole client area.
void PaintFormColour(QWidget* form);

// A plain-text label, top left aligned, whose text may hold a file path. The bold face of the
// Tahoma-compatible font has the regular face's outlines with wider advances (its bold design lives in
// embedded bitmaps that anti-aliased text does not use), which leaves a gap of a few pixels after every
// "/" ("/ tmp/ lotto/ lotto.txt"). This label draws each "/" in the regular face, whose glyph is the
// same and whose advance fits; every other character keeps the label's font.
class PathLabel : public QLabel
{
public:
    using QLabel::QLabel;

protected:
    void paintEvent(QPaintEvent* event) override;
};
