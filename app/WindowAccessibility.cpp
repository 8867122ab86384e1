/*
 * Sets accessible texts directly on the widgets of the window passed in, so the window must have
 * made all of them before the call.
 */
#include "WindowAccessibility.h"

#include "kxCPThreads.h"
#include "kxClosestPair.h"

#include "ui/PaintBox.h"
#include "ui/TrackBar.h"

#include <QLabel>
#include <QProgressBar>

namespace {

const QString milliseconds = QStringLiteral("ms");
// Shared by a side's area and its bar, so that both are announced in the same words.
const QString divideAndConquer = QStringLiteral("Divide and conquer");
const QString exhaustiveSearch = QStringLiteral("Exhaustive search");

} // namespace

void nameClosestPairParts(TkxClosestPairF& window)
{
    window.PaintBox1->setAccessibleName(QStringLiteral("Drawing area"));
    window.TrackBar1->setAccessibleName(QStringLiteral("Time between moves (ms)"));
    window.TrackBar1->setUnit(milliseconds);
}

void nameThreadsParts(TkxCPThreadsF& window)
{
    window.PaintBox1->setAccessibleName(divideAndConquer);
    window.PaintBox2->setAccessibleName(exhaustiveSearch);
    window.TrackBar1->setAccessibleName(QStringLiteral("Pause between steps (ms)"));
    window.TrackBar1->setUnit(milliseconds);
    window.ProgressBar1->setAccessibleName(divideAndConquer + QStringLiteral(" progress"));
    window.ProgressBar2->setAccessibleName(exhaustiveSearch + QStringLiteral(" progress"));
    // A description is used here so that the label's own text, the running count, can still be
    // read as its name.
    window.Label1->setAccessibleDescription(QStringLiteral("Seconds of racing"));
}
