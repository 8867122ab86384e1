// SPDX-License-Identifier: MIT
#include "AccessibleSlider.h"

#include "KxForm.h"
#include "TrackBar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// Threading contract: asked on the user interface thread only.
class AccessibleTrackBar final : public QAccessibleWidget, public QAccessibleValueInterface {
public:
    explicit AccessibleTrackBar(TrackBar* slider) : QAccessibleWidget(slider, QAccessible::Slider)
    {
        // Objects connected to this signal are reported as controlled by the slider; the signature
        // must match the signal's exactly, since it is looked up as text.
        addControllingSignal(QStringLiteral("valueChanged(int)"));
    }

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Value)
            return QString::number(slider()->value());
        return QAccessibleWidget::text(kind);
    }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // The cast shifts the pointer to the second base; a plain this, passed on as void*, would
        // be read with the wrong layout.
        if (type == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QVariant currentValue() const override { return slider()->value(); }
    void setCurrentValue(const QVariant& value) override
    {
        // A refused request is dropped without an error, and the value stays as it was. A variant
        // that holds no number converts to 0.
        if (takesInput(*slider()))
            slider()->setValue(value.toInt());
    }
    QVariant maximumValue() const override { return slider()->maximum(); }
    QVariant minimumValue() const override { return slider()->minimum(); }
    QVariant minimumStepSize() const override { return slider()->singleStep(); }

    void doAction(const QString& actionName) override
    {
        if (takesInput(*slider()))
            QAccessibleWidget::doAction(actionName);
    }

private:
    // The unchecked cast holds because the constructor accepts only a TrackBar.
    TrackBar* slider() const { return static_cast<TrackBar*>(widget()); }
};

} // namespace

QAccessibleInterface* accessibleSlider(TrackBar* slider)
{
    // Qt's accessibility cache takes ownership once the factory hands this over.
    return new AccessibleTrackBar(slider);
}
