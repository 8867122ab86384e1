// SPDX-License-Identifier: MIT
#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>

// The program's shown windows as a screen reader meets them, read from their accessible
// interfaces: for each window its title, place, whether it is modal or blocked, and its buttons,
// sliders, progress bars, labels and images with their names, values and descriptions, in screen
// coordinates (the page's CSS pixels). Written as JSON for the page's twin (web/accessibility-twin.js).
// Each part carries an id the page hands back with an action; objects() maps it to the part.
//
// Threading contract: the user interface thread only.
class WebAccessibleTree {
public:
    QByteArray read();

    // the object the page means by id, if it is still there
    QObject* object(double id) const;

private:
    QHash<double, QPointer<QObject>> objects;
};
