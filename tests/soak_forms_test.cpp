// SPDX-License-Identifier: MIT
// Opens and closes each window a thousand times from the menu, with points added and, in the
// Threads window, a race started and closed each time: every point node is freed, no window or
// worker stays, and memory stops growing once the first hundred cycles have warmed up. On Linux
// that memory is the resident set; on Windows it is the committed private memory and the counts
// of GDI and USER objects (see support/footprint/ for why not the working set).

#include "app/MovingPointField.h"
#include "app/kxCPThreads.h"
#include "app/kxClosestPair.h"
#include "app/kxMenuPrinc.h"
#include "app/kxSobre.h"
#include "ProcessFootprint.h"
#include "support/UiTestSupport.h"
#include "ui/SpeedButton.h"
#include "ui/TrackBar.h"

#include <QApplication>
#include <QTimer>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <functional>

namespace {

constexpr int kCycles = 1000;
constexpr int kWarmCycle = 100;
constexpr std::int64_t kAllowedGrowthBytes = 1024 * 1024;
// a leak of one object a window would show as hundreds; a few may go to the system's caches
constexpr std::int64_t kAllowedObjectGrowth = 16;

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
// the sanitizers' own bookkeeping and quarantines grow resident memory by design
constexpr bool kMeasureMemory = false;
#else
constexpr bool kMeasureMemory = true;
#endif

// Opens a window with a menu button and, once it is the modal window, runs use on it and closes it.
void openUseAndClose(SpeedButton* opener, const std::function<void(QWidget*)>& use)
{
    QTimer::singleShot(0, [use] {
        QWidget* window = QApplication::activeModalWidget();
        ASSERT_NE(window, nullptr);
        use(window);
        window->close();
    });
    uitest::untilOpenedModalEnds([opener] { opener->click(); });
}

TEST(Soak, EachWindowOpensAndClosesAThousandTimesWithoutLeftovers)
{
    TkxMenuPrincF menu(nullptr);
    menu.show();
    const std::int64_t nodesBefore = pointNodesLive;
    std::int64_t warmMemory = 0;
    std::int64_t warmObjects = 0;
    std::int64_t pointsAdded = 0;
    std::int64_t nodesSeenOpen = 0;
    for (int cycle = 1; cycle <= kCycles; ++cycle) {
        openUseAndClose(menu.SpeedButtonClosestPair, [&](QWidget*) {
            kxClosestPairF->PaintBox1MouseDown(10, 10);
            kxClosestPairF->SpeedButtonRandomClick();
            kxClosestPairF->SpeedButtonMotionClick();
            kxClosestPairF->Timer1Timer();
            pointsAdded += movingPointField().list()->count;
        });
        openUseAndClose(menu.SpeedButtonThreads, [&](QWidget*) {
            kxCPThreadsF->TrackBar1->setValue(cycle % 2 == 0 ? 0 : 1000);
            kxCPThreadsF->PaintBox1MouseDown(5, 5);
            kxCPThreadsF->SpeedButtonRandomClick();
            kxCPThreadsF->SpeedButtonStartClick();
            nodesSeenOpen = pointNodesLive - nodesBefore;
            pointsAdded += cpList->count + bfList->count;
        });
        openUseAndClose(menu.SpeedButtonAbout, [](QWidget*) {});
        ASSERT_EQ(kxClosestPairF, nullptr);
        ASSERT_EQ(kxCPThreadsF, nullptr);
        ASSERT_EQ(kxSobreF, nullptr);
        ASSERT_FALSE(cpList);
        ASSERT_FALSE(movingPointField().isOpen());
        uitest::flushDeferredDeletes();
        ASSERT_EQ(pointNodesLive, nodesBefore) << "cycle " << cycle;
        if (cycle == kWarmCycle) {
            warmMemory = footprint::memoryInUse();
            warmObjects = footprint::windowSystemObjects();
        }
    }
    EXPECT_EQ(nodesSeenOpen, 41);
    EXPECT_EQ(pointsAdded, static_cast<std::int64_t>(kCycles) * (21 + 41));
    const std::int64_t growth = footprint::memoryInUse() - warmMemory;
    std::printf("soak: %d cycles, %lld points added and freed, memory growth from cycle %d to %d: %lld bytes%s\n",
                kCycles, static_cast<long long>(pointsAdded), kWarmCycle, kCycles, static_cast<long long>(growth),
                kMeasureMemory ? "" : " (not judged under a sanitizer)");
    if (kMeasureMemory) {
        EXPECT_LT(growth, kAllowedGrowthBytes);
    }
    const std::int64_t objects = footprint::windowSystemObjects();
    if (objects >= 0) {
        std::printf("soak: window system objects at cycle %d: %lld, at cycle %d: %lld\n", kWarmCycle,
                    static_cast<long long>(warmObjects), kCycles, static_cast<long long>(objects));
        EXPECT_LE(objects - warmObjects, kAllowedObjectGrowth);
    }
}

} // namespace
