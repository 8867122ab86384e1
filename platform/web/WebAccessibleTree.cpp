// SPDX-License-Identifier: MIT
#include "WebAccessibleTree.h"

#include "WebModalKeyboard.h"

#include <QAccessible>
#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QWidget>
#include <QWindow>

#include <algorithm>

namespace {

// Walks the accessible interfaces of the visible windows and turns them into JSON for the page.
// read() visits each window's descendants, has partOf() describe those worth showing, and files
// each object in the objects hash under its id. object() later looks ids up in that same hash, so
// only ids from the latest read() resolve. An id is the object's address as a double, the number
// type of JSON here, exact up to 2^53 and so for every 32-bit address.
double idOf(QObject* object)
{
    return static_cast<double>(reinterpret_cast<quintptr>(object));
}

QJsonObject placed(QJsonObject node, const QRect& rect)
{
    node[QStringLiteral("x")] = rect.x();
    node[QStringLiteral("y")] = rect.y();
    node[QStringLiteral("w")] = rect.width();
    node[QStringLiteral("h")] = rect.height();
    return node;
}

// the part of the page that stands for one accessible object, or an empty object for a container
QJsonObject partOf(QAccessibleInterface& part)
{
    QJsonObject node;
    const QString name = part.text(QAccessible::Name);
    const QString description = part.text(QAccessible::Description);
    switch (part.role()) {
    case QAccessible::PushButton:
        node[QStringLiteral("kind")] = QStringLiteral("button");
        node[QStringLiteral("enabled")] = !part.state().disabled;
        break;
    case QAccessible::Slider:
    case QAccessible::ProgressBar: {
        const bool slider = part.role() == QAccessible::Slider;
        node[QStringLiteral("kind")] = slider ? QStringLiteral("slider") : QStringLiteral("progress");
        // A part without a value interface still goes out with its kind, but carries no value,
        // min, max or step.
        if (QAccessibleValueInterface* value = part.valueInterface()) {
            node[QStringLiteral("value")] = value->currentValue().toDouble();
            node[QStringLiteral("min")] = value->minimumValue().toDouble();
            node[QStringLiteral("max")] = value->maximumValue().toDouble();
            // A step below 1 is raised to 1: 0 or 0.5 becomes 1, while 5 stays 5.
            node[QStringLiteral("step")] = std::max(1.0, value->minimumStepSize().toDouble());
        }
        node[QStringLiteral("enabled")] = !part.state().disabled;
        break;
    }
    case QAccessible::StaticText:
        node[QStringLiteral("kind")] = QStringLiteral("label");
        break;
    case QAccessible::Graphic:
        node[QStringLiteral("kind")] = QStringLiteral("image");
        break;
    default:
        // The empty object makes read() leave out this part alone; its children are still visited.
        return {};
    }
    node[QStringLiteral("name")] = name;
    node[QStringLiteral("description")] = description;
    return placed(node, part.rect());
}

// The type is compared whole, so popups, tool tips and tool windows are left out even while
// visible.
bool isProgramWindow(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isVisible() && (type == Qt::Window || type == Qt::Dialog);
}

} // namespace

QByteArray WebAccessibleTree::read()
{
    // Ids from an earlier read() whose objects are not met again must stop resolving.
    objects.clear();
    QWindow* modal = QGuiApplication::modalWindow();
    QJsonArray windows;
    QJsonArray topWindows;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        QAccessibleInterface* window = isProgramWindow(*widget) ? QAccessible::queryAccessibleInterface(widget) : nullptr;
        if (window == nullptr)
            continue;
        QJsonArray parts;
        // depth first, as the parts are read on the desktop
        std::vector<QAccessibleInterface*> pending{window};
        while (!pending.empty()) {
            QAccessibleInterface* next = pending.back();
            pending.pop_back();
            if (next != window && !next->state().invisible) {
                QJsonObject part = partOf(*next);
                if (!part.isEmpty()) {
                    part[QStringLiteral("id")] = idOf(next->object());
                    objects.insert(idOf(next->object()), next->object());
                    parts.append(part);
                }
            }
            // Pushed last to first because the stack pops from the back: children A, B, C come out
            // as A, then A's own children, then B.
            for (int index = next->childCount() - 1; index >= 0; --index)
                if (QAccessibleInterface* child = next->child(index))
                    pending.push_back(child);
        }
        // With no modal window, or before the widget has a native window, it counts as not
        // blocked.
        const bool blocked = modal != nullptr && widget->windowHandle() != nullptr &&
                             webWindowBlocked(*widget->windowHandle(), *modal);
        QJsonObject entry;
        entry[QStringLiteral("id")] = idOf(widget);
        entry[QStringLiteral("title")] = widget->windowTitle();
        entry[QStringLiteral("modal")] = widget->isModal();
        entry[QStringLiteral("blocked")] = blocked;
        entry[QStringLiteral("parts")] = parts;
        objects.insert(idOf(widget), widget);
        // the windows that take input come last, over the ones they block
        (blocked ? windows : topWindows).append(placed(entry, window->rect()));
    }
    // If A and C are blocked by dialog B, the order A, B, C becomes A, C, B.
    for (const auto& window : topWindows)
        windows.append(window);
    return QJsonDocument(QJsonObject{{QStringLiteral("windows"), windows}}).toJson(QJsonDocument::Compact);
}

QObject* WebAccessibleTree::object(double id) const
{
    // An unknown id gives a null QPointer, as does an object destroyed since read().
    return objects.value(id).data();
}
