/*
 * Adds screen-reader and keyboard behaviour to Qt widgets through dynamic properties.
 * HideFromReaders marks a widget and, on first use, installs an accessibility factory that reports
 * any marked widget as invisible. PressButtonsOnEnter installs one filter object, owned by the
 * window, on the window's push buttons. The filter clicks a button on Enter and records in another
 * property whether the last press came from a key or the mouse, which PressedByKey reads.
 */
#include "gui/widgets/GuiAccessible.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace {
const char kHiddenProperty[] = "swHiddenFromReaders";
const char kByKeyProperty[] = "swPressedByKey";

// A component that readers skip: published as invisible, which AT-SPI readers leave out of what
// they read and walk, while it stays painted.
class HiddenWidget : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;
    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        s.invisible = true;
        return s;
    }
};

QAccessibleInterface* HiddenWidgetFactory(const QString&, QObject* object)
{
    // For any unmarked object the factory returns nullptr, so Qt builds its usual interface.
    if (object && object->isWidgetType() && object->property(kHiddenProperty).toBool())
        return new HiddenWidget(static_cast<QWidget*>(object));
    return nullptr;
}

class EnterPressesButton : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // Events reach the filter until the button's base destructor has run: ask for the class.
        auto* button = qobject_cast<QPushButton*>(watched);
        if (!button)
            return false;
        if (event->type() == QEvent::MouseButtonPress) {
            button->setProperty(kByKeyProperty, false);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // Space and Select are only recorded; the button itself still handles them.
        if (key->key() == Qt::Key_Space || key->key() == Qt::Key_Select)
            button->setProperty(kByKeyProperty, true);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        // Auto-repeat and presses on a disabled button are swallowed, so holding Enter clicks
        // once.
        if (key->isAutoRepeat() || !button->isEnabled())
            return true;
        button->setProperty(kByKeyProperty, true);
        button->click();
        return true;
    }
};
} // namespace

void SetAccessible(QWidget* widget, const QString& name, const QString& description)
{
    widget->setAccessibleName(name);
    if (!description.isEmpty())
        widget->setAccessibleDescription(description);
}

void SetComboBoxLabel(QWidget* comboBox, const char* labelName, const QString& name,
                      const QString& description)
{
    SetAccessible(comboBox, name, description);
    // Parented to the combo box's parent, so it is deleted with that widget.
    auto* label = new QLabel(name, comboBox->parentWidget());
    label->setObjectName(QString::fromLatin1(labelName));
    label->setBuddy(comboBox);
    label->hide();
}

void HideFromReaders(QWidget* widget)
{
    // The static initializer installs the factory once per process, however many widgets are
    // hidden.
    static const bool installed = [] {
        QAccessible::installFactory(HiddenWidgetFactory);
        return true;
    }();
    Q_UNUSED(installed);
    widget->setProperty(kHiddenProperty, true);
}

void PressButtonsOnEnter(QWidget* window)
{
    auto* filter = new EnterPressesButton(window);
    // Only buttons that exist at this call get the filter; buttons created later do not.
    for (QPushButton* button : window->findChildren<QPushButton*>())
        button->installEventFilter(filter);
}

bool PressedByKey(const QPushButton* button)
{
    return button->property(kByKeyProperty).toBool();
}
