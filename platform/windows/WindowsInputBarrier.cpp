// SPDX-License-Identifier: MIT
// Windows: input messages carry the time they were made (GetMessageTime's clock, that of
// GetTickCount), so the cut is a time: as a close ends, the clock is read, and every input
// message made up to then that the program has not handled yet is dropped before Qt or the
// system's window procedure sees it (a close box click is a non-client button press; a close
// request posted by another program or by Wine for a window manager's frame is an SC_CLOSE).
#include "WindowsInputBarrier.h"

#include "platform/InputCutOff.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>

#include <windows.h>

#include <chrono>
#include <cstdint>

namespace {

// the pointer messages (mouse, pen and touch as Qt takes them on Windows 8 and later), by number,
// as older SDK headers may lack them
constexpr UINT pointerNonClientUpdate = 0x0241;
constexpr UINT pointerNonClientDown = 0x0242;
constexpr UINT pointerNonClientUp = 0x0243;
constexpr UINT pointerUpdate = 0x0245;
constexpr UINT pointerDown = 0x0246;
constexpr UINT pointerUp = 0x0247;
// lParam's bit 30 of a key press: the key was already down, an automatic repeat
constexpr LPARAM keyWasDown = LPARAM{1} << 30;

// the system command in WM_SYSCOMMAND's wParam; its low four bits are the system's own
constexpr WPARAM systemCommandMask = 0xFFF0;

enum : std::uint64_t { keyGesture = 1, buttonGesture = 2, pointerGesture = 3, wheelInput = 4, closeRequest = 5 };

struct Input {
    enum class Kind { other, press, continuation, release, instant } kind = Kind::other;
    std::uint64_t id = 0;
    bool startsAfresh = true;
};

Input gesture(Input::Kind kind, std::uint64_t category, std::uint64_t detail)
{
    return {kind, (category << 32U) | detail, category != keyGesture};
}

std::uint64_t extraButton(WPARAM wParam)
{
    return HIWORD(wParam) == XBUTTON1 ? 4 : 5;
}

// the client and non-client forms of a button tell the same gesture
Input classify(const MSG& message)
{
    using Kind = Input::Kind;
    switch (message.message) {
    case WM_LBUTTONDOWN: case WM_LBUTTONDBLCLK: case WM_NCLBUTTONDOWN: case WM_NCLBUTTONDBLCLK:
        return gesture(Kind::press, buttonGesture, 1);
    case WM_LBUTTONUP: case WM_NCLBUTTONUP:
        return gesture(Kind::release, buttonGesture, 1);
    case WM_RBUTTONDOWN: case WM_RBUTTONDBLCLK: case WM_NCRBUTTONDOWN: case WM_NCRBUTTONDBLCLK:
        return gesture(Kind::press, buttonGesture, 2);
    case WM_RBUTTONUP: case WM_NCRBUTTONUP:
        return gesture(Kind::release, buttonGesture, 2);
    case WM_MBUTTONDOWN: case WM_MBUTTONDBLCLK: case WM_NCMBUTTONDOWN: case WM_NCMBUTTONDBLCLK:
        return gesture(Kind::press, buttonGesture, 3);
    case WM_MBUTTONUP: case WM_NCMBUTTONUP:
        return gesture(Kind::release, buttonGesture, 3);
    case WM_XBUTTONDOWN: case WM_XBUTTONDBLCLK: case WM_NCXBUTTONDOWN: case WM_NCXBUTTONDBLCLK:
        return gesture(Kind::press, buttonGesture, extraButton(message.wParam));
    case WM_XBUTTONUP: case WM_NCXBUTTONUP:
        return gesture(Kind::release, buttonGesture, extraButton(message.wParam));
    case WM_KEYDOWN: case WM_SYSKEYDOWN:
        return gesture((message.lParam & keyWasDown) != 0 ? Kind::continuation : Kind::press, keyGesture,
                       message.wParam);
    case WM_KEYUP: case WM_SYSKEYUP:
        return gesture(Kind::release, keyGesture, message.wParam);
    case pointerDown: case pointerNonClientDown:
        return gesture(Kind::press, pointerGesture, LOWORD(message.wParam));
    case pointerUpdate: case pointerNonClientUpdate:
        return gesture(Kind::continuation, pointerGesture, LOWORD(message.wParam));
    case pointerUp: case pointerNonClientUp:
        return gesture(Kind::release, pointerGesture, LOWORD(message.wParam));
    case WM_MOUSEWHEEL: case WM_MOUSEHWHEEL:
        return gesture(Kind::instant, wheelInput, 0);
    case WM_SYSCOMMAND:
        return (message.wParam & systemCommandMask) == SC_CLOSE ? gesture(Kind::instant, closeRequest, 0) : Input{};
    default:
        return {};
    }
}

// Sees every message the program's thread takes from its queue before it is dispatched, and each
// again in the window procedure; deciding a message twice gives the same answer.
//
// Threading contract: user interface thread only (raise and the native event filter).
class InputBarrierFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit InputBarrierFilter(QObject* parent) : QObject(parent)
    {
        QCoreApplication::instance()->installNativeEventFilter(this);
    }

    // Wine turns a close request from an X window manager's frame into a posted SC_CLOSE stamped
    // when it reads the X queue: asking for the queue's state first makes it read what waited
    // during the close, so that request is stamped before the cut
    void raise()
    {
        GetQueueStatus(QS_ALLINPUT);
        madeBefore.cutAt(static_cast<std::uint32_t>(GetTickCount()), std::chrono::steady_clock::now());
    }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG& event = *static_cast<const MSG*>(message);
        const Input input = classify(event);
        if (input.kind == Input::Kind::other)
            return false;
        const bool before = madeBefore.madeBefore(static_cast<std::uint32_t>(event.time), std::chrono::steady_clock::now());
        switch (input.kind) {
        case Input::Kind::press:
            return droppedGestures.press(input.id, before, input.startsAfresh);
        case Input::Kind::continuation:
            return before || droppedGestures.continuation(input.id);
        case Input::Kind::release:
            return droppedGestures.release(input.id) || before;
        case Input::Kind::instant:
            return before;
        case Input::Kind::other:
            break;
        }
        return false;
    }

private:
    TimeCutOff madeBefore;
    DroppedGestures droppedGestures;
};

// made once per application object, which frees it
QPointer<InputBarrierFilter>& installedBarrier()
{
    static QPointer<InputBarrierFilter> barrier;
    return barrier;
}

} // namespace

void windowsInstallInputBarrier()
{
    if (QCoreApplication::instance() != nullptr && installedBarrier().isNull())
        installedBarrier() = new InputBarrierFilter(QCoreApplication::instance());
}

void windowsDropInputMadeUntilNow()
{
    if (InputBarrierFilter* barrier = installedBarrier())
        barrier->raise();
}
