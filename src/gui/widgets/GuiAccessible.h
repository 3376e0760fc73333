#pragma once

#include <QString>

class QLabel;
class QPushButton;
class QWidget;

// What assistive technology and the keyboard get from the windows beyond what Qt gives by itself.
// Nothing here changes what is painted or what a mouse does.

// Gives a component the name a screen reader says for it and, when the name alone does not say
// enough, a description. Neither is shown on the screen.
void SetAccessible(QWidget* widget, const QString& name, const QString& description = {});

// Names a combo box. A Linux reader says a combo box's current item as its name and takes what it
// is from the label that labels it; this is such a label, never shown. It also names the box as
// SetAccessible does, for readers that take that.
void SetComboBoxLabel(QWidget* comboBox, const char* labelName, const QString& name,
                      const QString& description);

// Leaves a component out of what a screen reader walks through (a picture whose meaning another
// element tells, as the ball images are told by the strip's sentence). It stays on the screen.
void HideFromReaders(QWidget* widget);

// Enter and keypad Enter press every button of `window` that has the focus, as Space does; the
// window's buttons stay no default buttons, so Enter elsewhere presses nothing.
void PressButtonsOnEnter(QWidget* window);

// True when the last press of `button` was made with a key (Space or Enter), not with the mouse.
bool PressedByKey(const QPushButton* button);
