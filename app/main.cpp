// SPDX-License-Identifier: MIT
#include "kxMenuPrinc.h"

#include "ui/KxApplication.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {

// true when a window system can be reached, or a platform plugin was chosen explicitly
bool displayAvailable()
{
#ifdef __linux__
    const auto isSet = [](const char* name) {
        const char* value = std::getenv(name);
        return value != nullptr && *value != '\0';
    };
    return isSet("QT_QPA_PLATFORM") || isSet("DISPLAY") || isSet("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    if (!displayAvailable()) {
        std::fprintf(stderr, "kalvex: no display found (neither DISPLAY nor WAYLAND_DISPLAY is set)\n");
        return EXIT_FAILURE;
    }
    std::unique_ptr<KxApplication> application;
    std::unique_ptr<TkxMenuPrincF> menu;
    bool failed = false;
    try {
        application = std::make_unique<KxApplication>(argc, argv);
        KxApplication::setDesktopFileName(QStringLiteral(KALVEX_APPLICATION_ID));
        menu = std::make_unique<TkxMenuPrincF>(nullptr);
        // shown as laid out: show() would take the state a platform gives main windows, which in a
        // browser is the whole page
        menu->setVisible(true);
        application->exec();
    } catch (const std::exception& exception) {
        failed = true;
        showException(exception);
    } catch (...) {
        failed = true;
        showUnknownException();
    }
    // a failed start-up's message stays until OK; closing it, the last window, ends the program
    if (failed && application != nullptr) {
        menu.reset();
        application->exec();
    }
    return 0;
}
