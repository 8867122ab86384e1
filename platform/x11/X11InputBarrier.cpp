// SPDX-License-Identifier: MIT
#include "X11InputBarrier.h"

#include "platform/InputCutOff.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QInputEvent>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>

#include <xcb/xcb.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <chrono>
#include <memory>

namespace {

constexpr char markerName[] = "_KALVEX_INPUT_BARRIER";
constexpr char inputExtensionName[] = "XInputExtension";
// a marker that never comes back (a connection gone wrong) must not swallow input for good
constexpr std::chrono::seconds markerGiveUp{2};

// XInput 2 event types that Qt takes its pointer, key and touch input from
constexpr std::uint16_t xiKeyPress = 2;
constexpr std::uint16_t xiKeyRelease = 3;
constexpr std::uint16_t xiButtonPress = 4;
constexpr std::uint16_t xiButtonRelease = 5;
constexpr std::uint16_t xiTouchBegin = 18;
constexpr std::uint16_t xiTouchUpdate = 19;
constexpr std::uint16_t xiTouchEnd = 20;

// the head of an XInput 2 device event (xcb_input_button_press_event_t and its kin), as far as
// it tells what the event is
struct InputDeviceEventHead {
    std::uint8_t responseType;
    std::uint8_t extension;
    std::uint16_t sequence;
    std::uint32_t length;
    std::uint16_t eventType;
    std::uint16_t deviceId;
    std::uint32_t time;
    std::uint32_t detail;
};

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};

xcb_atom_t internAtom(xcb_connection_t* connection, const char* name)
{
    const auto cookie = xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
    const std::unique_ptr<xcb_intern_atom_reply_t, FreeReply> reply(xcb_intern_atom_reply(connection, cookie, nullptr));
    return reply != nullptr ? reply->atom : xcb_atom_t{XCB_ATOM_NONE};
}

std::uint8_t inputExtensionOpcode(xcb_connection_t* connection)
{
    const auto cookie = xcb_query_extension(connection, static_cast<std::uint16_t>(std::strlen(inputExtensionName)),
                                            inputExtensionName);
    const std::unique_ptr<xcb_query_extension_reply_t, FreeReply> reply(
        xcb_query_extension_reply(connection, cookie, nullptr));
    return reply != nullptr && reply->present ? reply->major_opcode : std::uint8_t{0};
}

// What an event means to the barrier. A press starts a gesture (a click, a key stroke, a
// touch) that its continuation and its end belong to; id tells the gestures apart.
struct Input {
    enum class Kind { other, press, continuation, release, closeRequest } kind = Kind::other;
    std::uint64_t id = 0;
    // when the X server made it, in its milliseconds
    std::uint32_t time = 0;
    // a button or touch press, whose release may be lost outside the program; a key's press repeats
    bool startsAfresh = false;
};

enum : std::uint64_t { keyGesture = 1, buttonGesture = 2, touchGesture = 3 };

Input gesture(Input::Kind kind, std::uint64_t category, std::uint32_t detail, std::uint32_t time)
{
    return {kind, (category << 32U) | detail, time, category != keyGesture};
}

// the user input that Qt hands on as events with the X server's time: what a barrier drops at
// Qt's level
bool isTimedUserInput(const QEvent& event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
        return true;
    default:
        return false;
    }
}

// Drops input while markers are awaited. The X server sends events in the order it makes them,
// so every event made before a marker's request comes before the marker's PropertyNotify, and
// the events are handed to this filter in that order on the user interface thread. Of a press
// dropped, the rest of its gesture is dropped too, so Qt never sees half a click. Input that Qt
// had already taken from the X server when the barrier went up, but not yet handed to a window
// (a burst read in one go), is dropped at Qt's level by its time: it is no later than the last
// input this filter let through, and the first input made later ends that check.
//
// Threading contract: user interface thread only (raise and the native event filter).
class InputBarrierFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    InputBarrierFilter(xcb_connection_t* x11, QObject* parent)
        : QObject(parent),
          connection(x11),
          marker(internAtom(x11, markerName)),
          protocols(internAtom(x11, "WM_PROTOCOLS")),
          deleteWindow(internAtom(x11, "WM_DELETE_WINDOW")),
          inputOpcode(inputExtensionOpcode(x11))
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
        QCoreApplication::instance()->installEventFilter(this);
    }

    // an empty append changes nothing but still makes the server send a PropertyNotify
    void raise(xcb_window_t window)
    {
        xcb_change_property(connection, XCB_PROP_MODE_APPEND, window, marker, XCB_ATOM_STRING, 8, 0, nullptr);
        xcb_flush(connection);
        ++markersAwaited;
        raisedAt = std::chrono::steady_clock::now();
        if (lastInputLetThrough != 0)
            staleAtQtLevel.cutAt(lastInputLetThrough, raisedAt);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->spontaneous() && isTimedUserInput(*event)) {
            const auto time = static_cast<std::uint32_t>(static_cast<const QInputEvent*>(event)->timestamp());
            if (time != 0 && staleAtQtLevel.madeBefore(time, std::chrono::steady_clock::now()))
                return true;
        }
        return QObject::eventFilter(watched, event);
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t")
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        if (markersAwaited > 0 && isMarker(event)) {
            --markersAwaited;
            return true;
        }
        if (markersAwaited > 0 && std::chrono::steady_clock::now() - raisedAt > markerGiveUp)
            markersAwaited = 0;
        const Input input = classify(event);
        switch (input.kind) {
        case Input::Kind::press:
            return droppedGestures.press(input.id, markersAwaited > 0, input.startsAfresh) || letThrough(input);
        case Input::Kind::continuation:
            return droppedGestures.continuation(input.id) || letThrough(input);
        case Input::Kind::release:
            return droppedGestures.release(input.id) || letThrough(input);
        case Input::Kind::closeRequest:
            return markersAwaited > 0;
        case Input::Kind::other:
            break;
        }
        return false;
    }

private:
    bool letThrough(const Input& input)
    {
        lastInputLetThrough = input.time;
        return false;
    }

    bool isMarker(const xcb_generic_event_t* event) const
    {
        return (event->response_type & 0x7FU) == XCB_PROPERTY_NOTIFY
               && reinterpret_cast<const xcb_property_notify_event_t*>(event)->atom == marker;
    }

    Input classify(const xcb_generic_event_t* event) const
    {
        switch (event->response_type & 0x7FU) {
        case XCB_KEY_PRESS:
        case XCB_KEY_RELEASE: {
            const auto* key = reinterpret_cast<const xcb_key_press_event_t*>(event);
            const bool press = (event->response_type & 0x7FU) == XCB_KEY_PRESS;
            return gesture(press ? Input::Kind::press : Input::Kind::release, keyGesture, key->detail, key->time);
        }
        case XCB_BUTTON_PRESS:
        case XCB_BUTTON_RELEASE: {
            const auto* button = reinterpret_cast<const xcb_button_press_event_t*>(event);
            const bool press = (event->response_type & 0x7FU) == XCB_BUTTON_PRESS;
            return gesture(press ? Input::Kind::press : Input::Kind::release, buttonGesture, button->detail,
                           button->time);
        }
        case XCB_CLIENT_MESSAGE: {
            const auto* client = reinterpret_cast<const xcb_client_message_event_t*>(event);
            if (client->format == 32 && client->type == protocols && client->data.data32[0] == deleteWindow)
                return {Input::Kind::closeRequest};
            return {};
        }
        case XCB_GE_GENERIC:
            return classifyInputDevice(reinterpret_cast<const InputDeviceEventHead*>(event));
        default:
            return {};
        }
    }

    Input classifyInputDevice(const InputDeviceEventHead* event) const
    {
        if (inputOpcode == 0 || event->extension != inputOpcode)
            return {};
        switch (event->eventType) {
        case xiKeyPress:
            return gesture(Input::Kind::press, keyGesture, event->detail, event->time);
        case xiKeyRelease:
            return gesture(Input::Kind::release, keyGesture, event->detail, event->time);
        case xiButtonPress:
            return gesture(Input::Kind::press, buttonGesture, event->detail, event->time);
        case xiButtonRelease:
            return gesture(Input::Kind::release, buttonGesture, event->detail, event->time);
        case xiTouchBegin:
            return gesture(Input::Kind::press, touchGesture, event->detail, event->time);
        case xiTouchUpdate:
            return gesture(Input::Kind::continuation, touchGesture, event->detail, event->time);
        case xiTouchEnd:
            return gesture(Input::Kind::release, touchGesture, event->detail, event->time);
        default:
            return {};
        }
    }

    xcb_connection_t* connection;
    xcb_atom_t marker;
    xcb_atom_t protocols;
    xcb_atom_t deleteWindow;
    std::uint8_t inputOpcode;
    int markersAwaited = 0;
    std::chrono::steady_clock::time_point raisedAt{};
    DroppedGestures droppedGestures;
    // the time of the last press or release this filter let through (0 before any), and the
    // input that Qt holds as the last barrier goes up: no later than that
    std::uint32_t lastInputLetThrough = 0;
    TimeCutOff staleAtQtLevel;
};

} // namespace

namespace {

// made once per application object, which frees it
QPointer<InputBarrierFilter>& installedBarrier()
{
    static QPointer<InputBarrierFilter> barrier;
    return barrier;
}

} // namespace

void x11InstallInputBarrier()
{
    const auto* x11 = qGuiApp != nullptr ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr || !installedBarrier().isNull())
        return;
    installedBarrier() = new InputBarrierFilter(x11->connection(), QCoreApplication::instance());
}

void x11DropInputMadeUntilNow(QWidget& window)
{
    if (InputBarrierFilter* barrier = installedBarrier())
        barrier->raise(static_cast<xcb_window_t>(window.window()->winId()));
}
