// SPDX-License-Identifier: MIT
#include "AccessibleArea.h"

#include "AccessibleButton.h"
#include "AccessibleSlider.h"
#include "PaintBox.h"
#include "PictureDescription.h"
#include "SpeedButton.h"
#include "TrackBar.h"

#include <QAccessible>
#include <QAccessibleWidget>

namespace {

// A paint box: an image whose description follows its picture.
//
// Threading contract: asked on the user interface thread only. The description comes from the
// summary the point-mark operations keep with the pixels, read under the surface lock, never from
// a point list, so it may be asked while a race worker owns the list and draws on the same area.
class AccessibleArea final : public QAccessibleWidget, public QAccessibleImageInterface {
public:
    explicit AccessibleArea(PaintBox* box) : QAccessibleWidget(box, QAccessible::Graphic) {}

    QString text(QAccessible::Text kind) const override
    {
        if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
            return QStringLiteral("Drawing area");
        if (kind == QAccessible::Description)
            return imageDescription();
        return QAccessibleWidget::text(kind);
    }

    // an image has no parts of its own
    int childCount() const override { return 0; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::ImageInterface)
            return static_cast<QAccessibleImageInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString imageDescription() const override
    {
        return describePicture(static_cast<PaintBox*>(widget())->surface().summarySnapshot());
    }
    QSize imageSize() const override { return widget()->size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }
};

// A window or panel whose accessible children leave out the shapes: each lies under a paint box
// of the same size and shows nothing of its own.
class ContainerWithoutShapes final : public QAccessibleWidget {
public:
    using QAccessibleWidget::QAccessibleWidget;

    int childCount() const override { return static_cast<int>(shownChildren().size()); }

    QAccessibleInterface* child(int index) const override
    {
        const QWidgetList children = shownChildren();
        if (index < 0 || index >= children.size())
            return nullptr;
        return QAccessible::queryAccessibleInterface(children.at(index));
    }

    int indexOfChild(const QAccessibleInterface* child) const override
    {
        if (child == nullptr)
            return -1;
        return static_cast<int>(shownChildren().indexOf(qobject_cast<QWidget*>(child->object())));
    }

private:
    QWidgetList shownChildren() const
    {
        QWidgetList children;
        for (QObject* object : widget()->children()) {
            auto* child = qobject_cast<QWidget*>(object);
            if (child != nullptr && !child->isWindow() && qobject_cast<Shape*>(child) == nullptr)
                children.append(child);
        }
        return children;
    }
};

// asked for each class of an object from the most derived up; the first answer wins
QAccessibleInterface* accessibleFactory(const QString& className, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr)
        return nullptr;
    if (className == QLatin1String("PaintBox"))
        return new AccessibleArea(static_cast<PaintBox*>(widget));
    if (className == QLatin1String("SpeedButton"))
        return accessibleButton(static_cast<SpeedButton*>(widget));
    if (className == QLatin1String("TrackBar"))
        return accessibleSlider(static_cast<TrackBar*>(widget));
    // the roles Qt gives these containers, which hold the shapes
    if (className == QLatin1String("KxForm"))
        return new ContainerWithoutShapes(widget, QAccessible::Dialog);
    if (className == QLatin1String("QFrame"))
        return new ContainerWithoutShapes(widget, QAccessible::Border);
    return nullptr;
}

} // namespace

void installAccessibleInterfaces()
{
    static const bool installed = [] {
        QAccessible::installFactory(accessibleFactory);
        return true;
    }();
    static_cast<void>(installed);
}

void announcePictureChange(PaintBox& box, PictureSummary& lastAnnounced)
{
    if (!QAccessible::isActive())
        return;
    const PictureSummary now = box.surface().summarySnapshot();
    if (now == lastAnnounced)
        return;
    lastAnnounced = now;
    QAccessibleEvent event(&box, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}
