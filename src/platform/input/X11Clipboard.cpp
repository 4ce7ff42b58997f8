#include "platform/input/X11Clipboard.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>

#include <SDL.h>
#include <X11/Xlib.h>
#include <poll.h>

namespace tallowby::platform {
namespace {

using Clock = std::chrono::steady_clock;

/// The longest text that pastes.
constexpr std::size_t MOST_BYTES = std::size_t{1} << 20;
/// How long a paste waits for the owner, for all of the text.
constexpr auto PATIENCE = std::chrono::seconds(1);
/// How long a wait goes at most before SDL reads the game window's events: the game answers for the text that it
/// copied itself from there.
constexpr int SDL_TURN_MS = 10;

/// A property's value, as much of it as was read, and how many bytes were left unread.
struct Property {
    Atom type = None;
    int format = 0;
    unsigned long count = 0;
    unsigned long left = 0;
    std::unique_ptr<unsigned char, decltype(&XFree)> data{nullptr, &XFree};
};

/// A client of the X server of the game's own, apart from SDL's, whose events it would otherwise take, with a window
/// that is never shown, which the clipboard's owners answer to. It lasts as long as the process, so that an owner who
/// answers after a paste has given up on it still finds the window: some end when it has gone.
class Requestor {
public:
    Requestor() : _display(XOpenDisplay(nullptr)) {
        if (!_display)
            return;
        // As the server goes, the game's own connection tells the frame loop; Xlib would end the process here.
        XSetIOErrorExitHandler(_display, [](Display*, void*) {}, nullptr);
        _window = XCreateWindow(_display, DefaultRootWindow(_display), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                nullptr, 0, nullptr);
        XSelectInput(_display, _window, PropertyChangeMask);
        _clipboard = XInternAtom(_display, "CLIPBOARD", False);
        _text = XInternAtom(_display, "UTF8_STRING", False);
        _inPieces = XInternAtom(_display, "INCR", False);
        _answer = XInternAtom(_display, "CORVETTA_CLIPBOARD", False);
    }

    std::string Read() {
        if (!_display)
            return {};
        // What owners sent after an earlier paste gave up on them is thrown away. SDL sends what the game copied
        // only as it next reads events.
        XSync(_display, True);
        SDL_PumpEvents();
        if (XGetSelectionOwner(_display, _clipboard) == None)
            return {};
        XConvertSelection(_display, _clipboard, _text, _answer, _window, CurrentTime);
        const Clock::time_point deadline = Clock::now() + PATIENCE;
        XEvent event;
        const auto answered = [this](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == _window;
        };
        if (!Await(deadline, event, answered) || event.xselection.property == None)
            return {};
        const Property answer = Take();
        if (answer.type == _inPieces)
            return TakeInPieces(deadline);
        return IsText(answer) && answer.left == 0 ? std::string(Bytes(answer)) : std::string();
    }

private:
    /// Waits until `deadline` for an event that `wanted` accepts, and throws away the others, which are all answers
    /// to this window. Meanwhile SDL reads its events, as in a frame, and keeps them for the frame loop.
    template <typename Wanted>
    bool Await(Clock::time_point deadline, XEvent& event, const Wanted& wanted) {
        while (true) {
            while (XPending(_display) > 0) {
                XNextEvent(_display, &event);
                if (wanted(event))
                    return true;
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0)
                return false;
            pollfd connection{.fd = ConnectionNumber(_display), .events = POLLIN, .revents = 0};
            poll(&connection, 1, static_cast<int>(std::min<long>(left, SDL_TURN_MS)));
            SDL_PumpEvents();
        }
    }

    /// The rest of a text that comes in pieces. The owner sends each piece once the last is taken, beginning once the
    /// property that told of the transfer is, and ends with an empty one. The pieces of a text too long are taken and
    /// dropped to the end, so that the owner is not left waiting, unless the time runs out first.
    std::string TakeInPieces(Clock::time_point deadline) {
        const auto pieceCame = [this](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == _window && e.xproperty.atom == _answer &&
                   e.xproperty.state == PropertyNewValue;
        };
        std::string text;
        bool whole = true;
        XEvent event;
        while (Await(deadline, event, pieceCame)) {
            const Property piece = Take();
            if (piece.type == None)
                continue;
            if (piece.count == 0)
                return whole ? text : std::string();
            whole = whole && IsText(piece) && piece.left == 0 && text.size() + piece.count <= MOST_BYTES;
            if (whole)
                text += Bytes(piece);
            else
                text = std::string();
        }
        return {};
    }

    /// Reads at most the longest text that pastes from the answer property, and deletes it.
    Property Take() {
        Property value;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(_display, _window, _answer, 0, MOST_BYTES / 4, True, AnyPropertyType, &value.type,
                               &value.format, &value.count, &value.left, &data) != Success)
            return {};
        value.data.reset(data);
        // The server deletes it only when all of it was read.
        if (value.left > 0)
            XDeleteProperty(_display, _window, _answer);
        return value;
    }

    bool IsText(const Property& value) const { return value.type == _text && value.format == 8; }

    static std::string_view Bytes(const Property& value) {
        return {reinterpret_cast<const char*>(value.data.get()), value.count};
    }

    Display* _display;
    Window _window = None;
    Atom _clipboard = None;
    Atom _text = None;
    Atom _inPieces = None;
    Atom _answer = None;
};

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}

} // namespace

std::string ClipboardTextToPaste() {
    if (OnX11()) {
        // The server frees the window and all as the process ends.
        static auto* const requestor = new Requestor();
        return requestor->Read();
    }
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

} // namespace tallowby::platform
