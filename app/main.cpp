// SPDX-License-Identifier: MIT
#include "kxMenuPrinc.h"

#include "platform/Platform.h"
#include "ui/KxApplication.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

int main(int argc, char** argv)
{
    if (!platform::displayAvailable()) {
        std::fprintf(stderr, "kalvex: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return EXIT_FAILURE;
    }
    std::unique_ptr<KxApplication> application;
    std::unique_ptr<TkxMenuPrincF> menu;
    const bool failed = !guarded([&] {
        application = std::make_unique<KxApplication>(argc, argv);
        KxApplication::setDesktopFileName(QStringLiteral(KALVEX_APPLICATION_ID));
        menu = std::make_unique<TkxMenuPrincF>(nullptr);
        // shown as laid out: show() would take the state a platform gives main windows, which in a
        // browser is the whole page
        menu->setVisible(true);
        application->exec();
    });
    // a failed start-up's message stays until OK; closing it, the last window, ends the program
    if (failed && application != nullptr) {
        menu.reset();
        application->exec();
    }
    return 0;
}
