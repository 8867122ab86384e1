// SPDX-License-Identifier: MIT
#include "X11WindowPlacement.h"

#include "platform/qt/QtPlatform.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <thread>
#include <vector>

namespace {

// How long a window manager that offers to tell a frame before mapping gets to answer, and how
// often the property is read meanwhile; openbox answers within a millisecond.
constexpr auto frameAnswerWait = std::chrono::milliseconds(200);
constexpr auto frameAnswerLookEvery = std::chrono::milliseconds(2);

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, FreeReply>;

struct Atoms {
    xcb_atom_t supportingWmCheck = XCB_ATOM_NONE;
    xcb_atom_t supported = XCB_ATOM_NONE;
    xcb_atom_t requestFrameExtents = XCB_ATOM_NONE;
    xcb_atom_t frameExtents = XCB_ATOM_NONE;
};

// what the window was placed with, in device pixels
struct Placed {
    QRect available;
    QSize client;
    QMargins frame;
    QPoint origin;
};

// the frame last seen around one of the program's windows: the guess for a window manager that
// does not tell a frame before mapping
QMargins lastFrameSeen;

xcb_connection_t* x11Connection()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 != nullptr ? x11->connection() : nullptr;
}

Atoms internAtoms(xcb_connection_t* connection)
{
    constexpr std::array names{"_NET_SUPPORTING_WM_CHECK", "_NET_SUPPORTED", "_NET_REQUEST_FRAME_EXTENTS",
                               "_NET_FRAME_EXTENTS"};
    std::array<xcb_intern_atom_cookie_t, names.size()> cookies{};
    for (std::size_t index = 0; index < names.size(); ++index)
        cookies[index] =
            xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(names[index])), names[index]);
    std::array<xcb_atom_t, names.size()> atoms{};
    for (std::size_t index = 0; index < names.size(); ++index) {
        const ReplyPointer<xcb_intern_atom_reply_t> reply(xcb_intern_atom_reply(connection, cookies[index], nullptr));
        atoms[index] = reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
    }
    return {atoms[0], atoms[1], atoms[2], atoms[3]};
}

// a property of 32-bit items, empty when the window lacks it
std::vector<std::uint32_t> property32(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name,
                                      xcb_atom_t type)
{
    constexpr std::uint32_t longestItems = 4096;
    const ReplyPointer<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, name, type, 0, longestItems), nullptr));
    if (reply == nullptr || reply->format != 32 || reply->type != type)
        return {};
    const auto* items = static_cast<const std::uint32_t*>(xcb_get_property_value(reply.get()));
    return {items, items + xcb_get_property_value_length(reply.get()) / 4};
}

// an EWMH window manager runs: the root names a check window that names itself
bool hasWindowManager(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms)
{
    const auto check = property32(connection, root, atoms.supportingWmCheck, XCB_ATOM_WINDOW);
    return !check.empty() && property32(connection, check[0], atoms.supportingWmCheck, XCB_ATOM_WINDOW) == check;
}

bool managerSupports(xcb_connection_t* connection, xcb_window_t root, const Atoms& atoms, xcb_atom_t feature)
{
    const auto supported = property32(connection, root, atoms.supported, XCB_ATOM_ATOM);
    return std::find(supported.begin(), supported.end(), feature) != supported.end();
}

std::optional<QMargins> frameExtents(xcb_connection_t* connection, xcb_window_t window, const Atoms& atoms)
{
    const auto extents = property32(connection, window, atoms.frameExtents, XCB_ATOM_CARDINAL);
    if (extents.size() != 4)
        return std::nullopt;
    // left, right, top, bottom
    return QMargins(static_cast<int>(extents[0]), static_cast<int>(extents[2]), static_cast<int>(extents[1]),
                    static_cast<int>(extents[3]));
}

// Asks the window manager for the frame it will put around the unmapped window and reads the
// answer from the window's property until it comes or the wait is over. The old property goes
// first, so whatever is read is this answer.
std::optional<QMargins> askFrameExtents(xcb_connection_t* connection, xcb_window_t root, xcb_window_t window,
                                        const Atoms& atoms)
{
    xcb_delete_property(connection, window, atoms.frameExtents);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = window;
    request.type = atoms.requestFrameExtents;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    const auto deadline = std::chrono::steady_clock::now() + frameAnswerWait;
    while (true) {
        if (const std::optional<QMargins> extents = frameExtents(connection, window, atoms))
            return extents;
        if (xcb_connection_has_error(connection) != 0 || std::chrono::steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(frameAnswerLookEvery);
    }
}

std::optional<QPoint> clientOrigin(xcb_connection_t* connection, xcb_window_t window, xcb_window_t root)
{
    const ReplyPointer<xcb_translate_coordinates_reply_t> reply(xcb_translate_coordinates_reply(
        connection, xcb_translate_coordinates(connection, window, root, 0, 0), nullptr));
    if (reply == nullptr)
        return std::nullopt;
    return QPoint(reply->dst_x, reply->dst_y);
}

// asks for the client area at this root position; a window manager keeps the client there, since
// Qt gives a window placed with setGeometry the static gravity
void moveClient(xcb_connection_t* connection, xcb_window_t window, QPoint origin)
{
    const std::array position{static_cast<std::uint32_t>(origin.x()), static_cast<std::uint32_t>(origin.y())};
    xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, position.data());
    xcb_flush(connection);
}

// A screen's top-left corner has the same coordinates in Qt's logical pixels and in device pixels;
// inside the screen the two differ by its device pixel ratio.
QRect toDevicePixels(const QRect& logical, QPoint screenOrigin, qreal ratio)
{
    const QPointF topLeft = QPointF(screenOrigin) + QPointF(logical.topLeft() - screenOrigin) * ratio;
    return {topLeft.toPoint(), (QSizeF(logical.size()) * ratio).toSize()};
}

QPoint toLogicalPixels(QPoint device, QPoint screenOrigin, qreal ratio)
{
    return (QPointF(screenOrigin) + QPointF(device - screenOrigin) / ratio).toPoint();
}

// From placement until the window manager has mapped the window with a frame, watches the
// window's events as Qt reads them. If the frame turns out to differ from the one the window was
// placed with, and the window is still where it was put, moves it once; then stops watching.
class FrameSettling final : public QAbstractNativeEventFilter {
public:
    FrameSettling(xcb_connection_t* xConnection, xcb_window_t watched, xcb_window_t rootWindow, const Atoms& knownAtoms,
                  const Placed& placedWith)
        : connection(xConnection), window(watched), root(rootWindow), atoms(knownAtoms), placed(placedWith)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (done || eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        switch (event->response_type & ~0x80) {
        case XCB_MAP_NOTIFY:
            if (reinterpret_cast<const xcb_map_notify_event_t*>(event)->window == window) {
                mapped = true;
                settle();
            }
            break;
        case XCB_PROPERTY_NOTIFY: {
            const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
            if (mapped && change->window == window && change->atom == atoms.frameExtents)
                settle();
            break;
        }
        case XCB_UNMAP_NOTIFY:
            if (reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window == window)
                finish();
            break;
        case XCB_DESTROY_NOTIFY:
            if (reinterpret_cast<const xcb_destroy_notify_event_t*>(event)->window == window)
                finish();
            break;
        default:
            break;
        }
        return false;
    }

private:
    void settle()
    {
        const std::optional<QMargins> frame = frameExtents(connection, window, atoms);
        if (!frame)
            return; // a manager that frames late announces the frame with a property change
        lastFrameSeen = *frame;
        if (*frame != placed.frame && clientOrigin(connection, window, root) == placed.origin)
            moveClient(connection, window, platform::qt::centredClientOrigin(placed.available, placed.client, *frame));
        finish();
    }

    void finish()
    {
        done = true;
        QCoreApplication::instance()->removeNativeEventFilter(this);
    }

    xcb_connection_t* connection;
    xcb_window_t window;
    xcb_window_t root;
    Atoms atoms;
    Placed placed;
    bool mapped = false;
    bool done = false;
};

} // namespace

bool x11PlaceOnOpening(QWidget& window, std::unique_ptr<QAbstractNativeEventFilter>& settling)
{
    xcb_connection_t* connection = x11Connection();
    if (connection == nullptr)
        return false;
    const QScreen* screen = window.screen() != nullptr ? window.screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr || !window.isWindow())
        return true;
    const auto id = static_cast<xcb_window_t>(window.winId());
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, xcb_get_geometry(connection, id), nullptr));
    if (geometry == nullptr)
        return true;
    const xcb_window_t root = geometry->root;
    const Atoms atoms = internAtoms(connection);
    const qreal ratio = screen->devicePixelRatio();
    const QPoint screenOrigin = screen->geometry().topLeft();

    Placed placed;
    placed.available = toDevicePixels(screen->availableGeometry(), screenOrigin, ratio);
    placed.client = QSize(geometry->width, geometry->height);
    const bool managed = hasWindowManager(connection, root, atoms);
    if (managed) {
        const bool tellsFrameFirst = managerSupports(connection, root, atoms, atoms.requestFrameExtents);
        placed.frame =
            (tellsFrameFirst ? askFrameExtents(connection, root, id, atoms) : std::nullopt).value_or(lastFrameSeen);
    }
    placed.origin = platform::qt::centredClientOrigin(placed.available, placed.client, placed.frame);

    // Qt's own move marks the position as the program's choice for the window manager and keeps
    // Qt's idea of the geometry near the truth; the X server then gets the exact device pixels.
    window.setGeometry(QRect(toLogicalPixels(placed.origin, screenOrigin, ratio), window.size()));
    moveClient(connection, id, placed.origin);
    if (managed)
        settling = std::make_unique<FrameSettling>(connection, id, root, atoms, placed);
    return true;
}
