// SPDX-License-Identifier: MIT
#include "AccessibleButton.h"

#include "SpeedButton.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Threading contract: asked on the user interface thread only.
class AccessibleSpeedButton final : public QAccessibleWidget {
public:
    explicit AccessibleSpeedButton(SpeedButton* button) : QAccessibleWidget(button, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = button()->isDown();
        return state;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (button()->isEnabled())
            names.prepend(pressAction());
        return names;
    }

    void doAction(const QString& actionName) override
    {
        if (actionName == pressAction())
            button()->pressLater();
        else
            QAccessibleWidget::doAction(actionName);
    }

    QStringList keyBindingsForAction(const QString& actionName) const override
    {
        if (actionName == pressAction())
            return {};
        return QAccessibleWidget::keyBindingsForAction(actionName);
    }

private:
    SpeedButton* button() const { return static_cast<SpeedButton*>(widget()); }
};

} // namespace

QAccessibleInterface* accessibleButton(SpeedButton* button)
{
    return new AccessibleSpeedButton(button);
}
