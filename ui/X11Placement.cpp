// SPDX-License-Identifier: MIT
#include "X11Placement.h"

#include <QGuiApplication>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

} // namespace

std::optional<QPoint> x11ClientOrigin(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created))
        return std::nullopt;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    const std::unique_ptr<xcb_translate_coordinates_reply_t, decltype(&std::free)> reply(
        xcb_translate_coordinates_reply(connection, xcb_translate_coordinates(connection, id, screen->root, 0, 0),
                                        nullptr),
        &std::free);
    if (reply == nullptr)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

void x11MoveClient(const QWidget& window, QPoint origin)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr || !window.testAttribute(Qt::WA_WState_Created))
        return;
    const std::uint32_t position[] = {static_cast<std::uint32_t>(origin.x()), static_cast<std::uint32_t>(origin.y())};
    xcb_configure_window(connection, static_cast<xcb_window_t>(window.winId()),
                         XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position);
    xcb_flush(connection);
}
