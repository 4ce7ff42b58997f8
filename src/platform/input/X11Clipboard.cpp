#include "platform/input/X11Clipboard.h"

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <memory>
#include <string_view>
#include <vector>

#include <SDL.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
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
/// Each request names a property for its answer that no owner given up on may still send to, so that what an owner
/// sends late for an earlier one, whole or in pieces, is told from the answer to this one. There are more of them
/// while owners given up on hold them all, up to the most, after which they are named again in turn.
constexpr std::size_t FIRST_ANSWER_PROPERTIES = 8;
constexpr std::size_t MOST_ANSWER_PROPERTIES = 64;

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
/// answers after a paste has given up on it still finds the window: some end when it has gone. What such an owner
/// sends is taken and dropped, so that it can finish.
class Requestor {
public:
    Requestor() : _display(XOpenDisplay(nullptr)) {
        if (!_display)
            return;
        // Xlib would end the process as this connection breaks; the display watch leaves it to this class.
        XSetIOErrorExitHandler(
            _display, [](Display*, void* self) { static_cast<Requestor*>(self)->_lost = true; }, this);
        _clipboard = XInternAtom(_display, "CLIPBOARD", False);
        _text = XInternAtom(_display, "UTF8_STRING", False);
        _inPieces = XInternAtom(_display, "INCR", False);
        _stamp = XInternAtom(_display, "CORVETTA_CLIPBOARD_TIME", False);
        while (_answers.size() < FIRST_ANSWER_PROPERTIES)
            AddAnswerProperty();
        // News of every change of the clipboard's owner, since a new one may have the window of one that went.
        int errorBase = 0;
        int major = 0;
        int minor = 0;
        if (XFixesQueryExtension(_display, &_ownerNews, &errorBase) && XFixesQueryVersion(_display, &major, &minor))
            XFixesSelectSelectionInput(_display, DefaultRootWindow(_display), _clipboard,
                                       XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                                           XFixesSelectionClientCloseNotifyMask);
        else
            _ownerNews = -1;
        MakeWindow();
    }

    Requestor(const Requestor&) = delete;
    Requestor& operator=(const Requestor&) = delete;

    /// Also on a connection that has been broken, on which Xlib only frees what it holds.
    ~Requestor() {
        if (_display)
            XCloseDisplay(_display);
    }

    /// Whether the connection is gone, or never came.
    bool Lost() const { return !_display || _lost; }
    /// Whether the connection came and has since been broken, as by another client.
    bool Broken() const { return _display && _lost; }

    std::string Read() {
        const Clock::time_point deadline = Clock::now() + PATIENCE;
        // SDL sends what the game copied only as it reads events.
        SDL_PumpEvents();
        if (Lost())
            return {};
        const Window owner = XGetSelectionOwner(_display, _clipboard);
        // Once the server has answered, the news of every change of hands before it has come too.
        TakeStrays(deadline);
        _owner = owner;
        // An owner that has let a paste go unanswered is not waited for again until it answers.
        if (Lost() || owner == None || owner == _silentOwner)
            return {};
        _silentOwner = None;
        _renewed = false;
        _changedHands = false;

        const Time time = ServerTime(deadline);
        if (time == CurrentTime)
            return {};
        _request = {.time = time, .property = FreeAnswerProperty()};
        XConvertSelection(_display, _clipboard, _text, _request.property, _window, time);
        XEvent event;
        // Owners give back the request's time. One that gives another is known by the property, on which no owner
        // given up on may still answer; a refusal without a time is taken for this request's while no such owner may
        // still send one.
        const bool refusalIsOurs =
            std::ranges::none_of(_answers, [](const Answer& answer) { return answer.abandoned != CurrentTime; });
        const auto answered = [this, refusalIsOurs](const XEvent& e) {
            return e.type == SelectionNotify && e.xselection.requestor == _window &&
                   (e.xselection.time == _request.time || e.xselection.property == _request.property ||
                    (refusalIsOurs && e.xselection.time == CurrentTime && e.xselection.property == None));
        };
        if (!Await(deadline, event, answered)) {
            GiveUp(owner, false);
            return {};
        }
        if (event.xselection.property == None) {
            _request = {};
            return {};
        }
        const Property answer = Take(_request.property);
        if (answer.type == _inPieces)
            return TakeInPieces(owner, deadline);
        _request = {};
        return IsText(answer) && answer.left == 0 ? std::string(Bytes(answer)) : std::string();
    }

private:
    struct Request {
        Time time = CurrentTime;
        Atom property = None;
    };

    /// A property for answers, and the request given up on that an owner may still answer there, if any.
    struct Answer {
        Atom atom = None;
        Time abandoned = CurrentTime;
        /// Whether that answer has begun to come in pieces.
        bool inPieces = false;
        /// The owner that was asked.
        Window owner = None;
    };

    void AddAnswerProperty() {
        const std::string name = "CORVETTA_CLIPBOARD_" + std::to_string(_answers.size());
        _answers.push_back({.atom = XInternAtom(_display, name.c_str(), False)});
    }

    /// The next property in turn that no owner given up on may still send to; a new one while they all are, up to the
    /// most; beyond that simply the next in turn.
    Atom FreeAnswerProperty() {
        std::size_t chosen = _nextAnswer;
        const auto free = std::ranges::find(_answers, CurrentTime, &Answer::abandoned);
        if (free != _answers.end()) {
            chosen = static_cast<std::size_t>(free - _answers.begin());
        } else if (_answers.size() < MOST_ANSWER_PROPERTIES) {
            chosen = _answers.size();
            AddAnswerProperty();
        }
        _nextAnswer = (chosen + 1) % _answers.size();
        _answers.at(chosen) = {.atom = _answers.at(chosen).atom};
        return _answers.at(chosen).atom;
    }

    Answer* AnswerAt(Atom atom) {
        const auto found = std::ranges::find(_answers, atom, &Answer::atom);
        return found == _answers.end() ? nullptr : &*found;
    }

    void MakeWindow() {
        _window = XCreateWindow(_display, DefaultRootWindow(_display), 0, 0, 1, 1, 0, CopyFromParent, InputOnly,
                                nullptr, 0, nullptr);
        XSelectInput(_display, _window, PropertyChangeMask | StructureNotifyMask);
    }

    /// Gives up on the request, whose answer may yet come, in pieces if they have begun. Marks the owner as one that
    /// did not answer in time, unless the clipboard has changed hands meanwhile, or the window it was to answer to has
    /// gone, and its properties with it.
    void GiveUp(Window owner, bool inPieces) {
        if (_renewed) {
            _request = {};
            return;
        }
        if (Answer* answer = AnswerAt(_request.property))
            *answer = {.atom = answer->atom, .abandoned = _request.time, .inPieces = inPieces, .owner = owner};
        if (!_changedHands) {
            _silentOwner = owner;
            _silentRequest = _request;
        }
        _request = {};
    }

    /// Deletes what an owner given up on has sent late to `answer`, and frees the property once it has all come.
    void DropLate(Answer& answer) {
        Property value;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(_display, _window, answer.atom, 0, 0, True, AnyPropertyType, &value.type, &value.format,
                               &value.count, &value.left, &data) != Success)
            return;
        value.data.reset(data);
        // Nothing there: it was dropped at an earlier notice of it.
        if (value.type == None)
            return;
        XDeleteProperty(_display, _window, answer.atom);
        if (value.type == _inPieces)
            answer.inPieces = true;
        // A whole answer, or the empty piece that ends one in pieces.
        else if (!answer.inPieces || value.left == 0)
            answer = {.atom = answer.atom};
    }

    /// Deals with an event that answers no question of the moment: an answer or a piece that an owner sent late, which
    /// is dropped, and tells that the owner is there again; or the window destroyed by another client, which is made
    /// anew.
    void TakeStray(const XEvent& event) {
        if (event.type == DestroyNotify && event.xdestroywindow.window == _window) {
            MakeWindow();
            for (Answer& answer : _answers)
                answer = {.atom = answer.atom};
            _silentOwner = None;
            _renewed = true;
        } else if (_ownerNews >= 0 && event.type == _ownerNews + XFixesSelectionNotify) {
            _silentOwner = None;
            _changedHands = true;
            // An owner that has gone, whose window the news leaves out, sends nothing more. The news tells only of the
            // owner of the moment.
            const auto& news = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
            if (news.subtype != XFixesSetSelectionOwnerNotify)
                for (Answer& answer : _answers)
                    if (answer.abandoned != CurrentTime && answer.owner == _owner)
                        answer = {.atom = answer.atom};
            _owner = news.subtype == XFixesSetSelectionOwnerNotify ? news.owner : None;
        } else if (event.type == SelectionNotify && event.xselection.requestor == _window) {
            if (event.xselection.time == _silentRequest.time)
                _silentOwner = None;
            for (Answer& answer : _answers)
                if (answer.abandoned != CurrentTime && answer.abandoned == event.xselection.time) {
                    // Deleting a property that begins a text in pieces has its owner send them, to be dropped too.
                    if (event.xselection.property == None)
                        answer = {.atom = answer.atom};
                    else
                        DropLate(answer);
                }
        } else if (event.type == PropertyNotify && event.xproperty.window == _window &&
                   event.xproperty.state == PropertyNewValue && event.xproperty.atom != _request.property) {
            Answer* answer = AnswerAt(event.xproperty.atom);
            if (answer && answer->abandoned != CurrentTime) {
                if (event.xproperty.atom == _silentRequest.property)
                    _silentOwner = None;
                DropLate(*answer);
            }
        }
    }

    /// Deals with whatever came since the last paste, until `deadline` at most, since another client could send
    /// without end.
    void TakeStrays(Clock::time_point deadline) {
        XEvent event;
        while (!Lost() && Clock::now() < deadline && XPending(_display) > 0) {
            XNextEvent(_display, &event);
            TakeStray(event);
        }
    }

    /// The server's time of the moment, by which the owner's answer is told from those to earlier requests, or
    /// CurrentTime if it does not come before `deadline`. A property changed on the window brings it.
    Time ServerTime(Clock::time_point deadline) {
        XChangeProperty(_display, _window, _stamp, _text, 8, PropModeAppend, nullptr, 0);
        XEvent event;
        const auto stamped = [this](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == _window && e.xproperty.atom == _stamp;
        };
        return Await(deadline, event, stamped) ? event.xproperty.time : CurrentTime;
    }

    /// Waits until `deadline` for an event that `wanted` accepts, and deals with the others as strays. Meanwhile SDL
    /// reads its events, as in a frame, and keeps them for the frame loop.
    template <typename Wanted>
    bool Await(Clock::time_point deadline, XEvent& event, const Wanted& wanted) {
        while (!Lost()) {
            while (!Lost() && Clock::now() < deadline && XPending(_display) > 0) {
                XNextEvent(_display, &event);
                if (wanted(event))
                    return true;
                TakeStray(event);
            }
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0 || Lost())
                return false;
            pollfd connection{.fd = ConnectionNumber(_display), .events = POLLIN, .revents = 0};
            if (poll(&connection, 1, static_cast<int>(std::min<long>(left, SDL_TURN_MS))) > 0 &&
                (connection.revents & (POLLERR | POLLHUP | POLLNVAL)) != 0) {
                // Reading tells Xlib of the broken connection, which marks it lost.
                XEventsQueued(_display, QueuedAfterReading);
                _lost = true;
            }
            SDL_PumpEvents();
        }
        return false;
    }

    /// The rest of a text that comes in pieces. The owner sends each piece once the last is taken, beginning once the
    /// property that told of the transfer is, and ends with an empty one. The pieces of a text too long are taken and
    /// dropped to the end, so that the owner is not left waiting, unless the time runs out first.
    std::string TakeInPieces(Window owner, Clock::time_point deadline) {
        const auto pieceCame = [this](const XEvent& e) {
            return e.type == PropertyNotify && e.xproperty.window == _window && e.xproperty.atom == _request.property &&
                   e.xproperty.state == PropertyNewValue;
        };
        std::string text;
        bool whole = true;
        XEvent event;
        while (Await(deadline, event, pieceCame)) {
            const Property piece = Take(_request.property);
            if (piece.type == None)
                continue;
            if (piece.count == 0) {
                _request = {};
                return whole ? text : std::string();
            }
            whole = whole && IsText(piece) && piece.left == 0 && text.size() + piece.count <= MOST_BYTES;
            if (whole)
                text += Bytes(piece);
            else
                text = std::string();
        }
        GiveUp(owner, true);
        return {};
    }

    /// Reads at most the longest text that pastes from an answer property, and deletes it.
    Property Take(Atom property) {
        Property value;
        unsigned char* data = nullptr;
        if (XGetWindowProperty(_display, _window, property, 0, MOST_BYTES / 4, True, AnyPropertyType, &value.type,
                               &value.format, &value.count, &value.left, &data) != Success)
            return {};
        value.data.reset(data);
        // The server deletes it only when all of it was read.
        if (value.left > 0)
            XDeleteProperty(_display, _window, property);
        return value;
    }

    bool IsText(const Property& value) const { return value.type == _text && value.format == 8; }

    static std::string_view Bytes(const Property& value) {
        return {reinterpret_cast<const char*>(value.data.get()), value.count};
    }

    Display* _display;
    bool _lost = false;
    Window _window = None;
    Atom _clipboard = None;
    Atom _text = None;
    Atom _inPieces = None;
    Atom _stamp = None;
    std::vector<Answer> _answers;
    std::size_t _nextAnswer = 0;
    /// The clipboard's owner, as last known.
    Window _owner = None;
    /// The request being answered, if any.
    Request _request;
    /// The owner that last let a request go unanswered, while it has sent nothing for it, and that request.
    Window _silentOwner = None;
    Request _silentRequest;
    /// Whether the window was made anew since the request was sent.
    bool _renewed = false;
    /// Whether the clipboard has changed hands since the request was sent.
    bool _changedHands = false;
    /// The first event of the extension that tells of a new owner, or -1 without it.
    int _ownerNews = -1;
};

void Renew(Requestor*& requestor) {
    delete requestor;
    requestor = new Requestor();
}

bool OnX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && std::string_view(driver) == "x11";
}

} // namespace

std::string ClipboardTextToPaste() {
    if (OnX11()) {
        // The connection lasts as long as the process, and the server frees its window as the process ends. One that
        // another client has broken is replaced, once in a paste.
        static auto* requestor = new Requestor();
        if (requestor->Broken())
            Renew(requestor);
        std::string text = requestor->Read();
        if (requestor->Broken()) {
            Renew(requestor);
            text = requestor->Read();
        }
        return text;
    }
    const std::unique_ptr<char, decltype(&SDL_free)> text(SDL_GetClipboardText(), &SDL_free);
    return text ? text.get() : "";
}

} // namespace tallowby::platform
