"""Types the player's name in the game binary's "Your Pirate" window, in a window under Xvfb, under several keyboard
layouts, with real key presses through the X server, and reads back each name that the game saved.

A key pressed while Ctrl, Alt or Super is held is a shortcut and types nothing, whatever the layout; Ctrl+V pastes the
clipboard as it is, in the key in V's place; Shift, AltGr and a group switch held down choose the character typed, and
a dead key the one composed with the next letter. Pasting leaves the clipboard with its owner as it was, however large
the text and however slow the owner: the window that owned it before the keys still does, its xclip still runs, and it
still answers with what was copied. A paste takes nothing that an owner sends late for an earlier paste. Asked to quit
by SIGTERM at the end, the game must end with 0, as it does once it has saved.

    typed_name.py GAME RECORD_READER"""

import ctypes
import json
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, screen and window manager's ways)
import kills  # noqa: E402  (its record and the game's start)
from first_move import fail, green  # noqa: E402

first_move.SNAPSHOT = Path("typed_name-failure.png")

# As fractions of the window: the portrait on the main screen, the pencil in Settings, the pencil by the name in
# "Your Pirate", and its Save button; and a green place on that pencil and on that button, which show them there.
PORTRAIT, SETTINGS_PENCIL, NAME_PENCIL, SAVE = (0.1, 0.05), (0.79, 0.301), (0.783, 0.372), (0.5, 0.624)
SETTINGS_PENCIL_RIM, SAVE_GREEN = (0.759, 0.291), (0.315, 0.624)
# X key codes of the evdev keyboard map, which every layout below shares: keys by their place, as a hand finds them.
# A key of the second group is given by its symbol, with which xdotool switches to that group for the press; for a
# key code it uses the first.
CTRL, ALT, ALT_RIGHT, SUPER, SHIFT = 37, 64, 108, 133, 50
A, S, D, F, G, H, J, V, E, APOSTROPHE = 38, 39, 40, 41, 42, 43, 44, 55, 26, 48
# The input method's compose rules for the game: a dead key then a letter gives a letter that the name field takes.
COMPOSE_RULES = '<dead_acute> <e> : "z"\n'


def alone(key):
    return [("key", key)]


def held(modifier, key):
    return [("down", modifier), ("key", key), ("up", modifier)]


# Among the keys: the clipboard's owner stops answering, another program copies a text while it is stopped or once it
# has been killed, the owners answer again, and a pause of so many seconds once the game has asked for the clipboard.
FREEZE, WAKE = [("freeze", None)], [("wake", None)]


def copy(text, killing_last=False):
    return [("copy", (text, killing_last))]


def after_asking(seconds):
    return [("asked", seconds)]


# Seconds from the game's request for the clipboard after which a paste from an owner that does not answer has surely
# given up, and the game takes keys again. It waits one second.
PASTE_PATIENCE = 2
# Each case: what it shows, the layout (setxkbmap's words), the clipboard, the keys in order, and the name saved.
CASES = [
    ("Russian: Ctrl+V pastes the clipboard alone", ["-layout", "ru"], "Руслан", held(CTRL, V), "Руслан"),
    ("Russian: letters held with Ctrl, Alt or Super type nothing", ["-layout", "ru"], None,
     alone(A) + held(CTRL, S) + held(ALT, D) + held(SUPER, F) + held(ALT_RIGHT, G) + alone(H), "фр"),
    ("US: letters held with Ctrl, Alt or Super type nothing; Shift types capitals", ["-layout", "us"], None,
     alone(A) + held(CTRL, S) + held(ALT, D) + held(SUPER, F) + held(ALT_RIGHT, G) + held(SHIFT, H) + alone(J),
     "aHj"),
    ("US: Ctrl+V pastes the clipboard", ["-layout", "us"], "Jack", held(CTRL, V) + alone(A), "Jacka"),
    ("US and Russian, in the second group: Ctrl+V pastes the clipboard alone",
     ["-layout", "us,ru"], "Руслан", held(CTRL, "Cyrillic_em") + alone("Cyrillic_ef"),
     "Русланф"),
    ("AltGr picks the third level's letter", ["-layout", "ru", "-variant", "os_winkeys", "-option", "lv3:ralt_switch"],
     None, held(ALT_RIGHT, J) + alone(J), "ёо"),
    ("A group switch held down picks the other layout's letter",
     ["-layout", "us,ru", "-option", "grp:switch"], None, held(ALT_RIGHT, A) + alone(A), "фa"),
    ("A dead key composes with the next letter, but not with one held with Ctrl or Alt",
     ["-layout", "us", "-variant", "intl"], None,
     alone(APOSTROPHE) + alone(E) + alone(APOSTROPHE) + held(CTRL, E) + alone(APOSTROPHE) + held(ALT, E) + alone(A),
     "za"),
    # The name field keeps the first 20 characters. A text longer than a mebibyte pastes nothing.
    ("A 100 KB clipboard pastes", ["-layout", "us"], "Barbarossa" * 10_000, held(CTRL, V), "Barbarossa" * 2),
    ("A 2 MB clipboard pastes nothing", ["-layout", "us"], "Ahoy " * 400_000, held(CTRL, V) + alone(A), "a"),
    ("An owner that does not answer pastes nothing, and the game goes on", ["-layout", "us"], "Jack",
     FREEZE + held(CTRL, V) + after_asking(PASTE_PATIENCE) + alone(J) + WAKE, "j"),
    # The first owner answers the paste it missed while the game waits for the second's answer to the next.
    ("What an owner sends after the game has given up on it is not pasted later", ["-layout", "us"], "Kidd",
     FREEZE + held(CTRL, V) + after_asking(PASTE_PATIENCE) + copy("Drake") + FREEZE + held(CTRL, V) +
     after_asking(0.3) + WAKE,
     "Drake"),
    # The server often gives the new owner the window of the one killed.
    ("A new owner in place of one that did not answer pastes", ["-layout", "us"], "Teach",
     FREEZE + held(CTRL, V) + after_asking(PASTE_PATIENCE) + copy("Read", killing_last=True) + held(CTRL, V), "Read"),
]
SAVE_PATIENCE = 15  # Seconds for a saved name to reach the disk; the game saves a few frames after a change.
# The name field and its caret, as fractions of the window: its left and top, its right and bottom.
NAME_FIELD = ((0.2, 0.352), (0.74, 0.392))
PROPERTY_CHANGE_MASK, PROPERTY_NOTIFY = 1 << 22, 28


class PasteRequests:
    """The game's requests for the clipboard, as the X server tells of them: each begins with a change of a property
    of the game's own window for the clipboard, which learns the server's time from it. That window is made at the
    game's first paste. The same connection tells who owns the clipboard."""

    def __init__(self, screen):
        self.x11 = x11 = screen.x11
        self.connection = x11.XOpenDisplay(screen.env["DISPLAY"].encode())
        if not self.connection:
            fail("cannot open the display to watch the game's requests for the clipboard")
        self.stamp = x11.XInternAtom(self.connection, b"CORVETTA_CLIPBOARD_TIME", 0)
        self.clipboard = x11.XInternAtom(self.connection, b"CLIPBOARD", 0)
        x11.XGetSelectionOwner.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        x11.XGetSelectionOwner.restype = ctypes.c_ulong
        x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.POINTER(ctypes.c_ulong),
                                   ctypes.POINTER(ctypes.c_ulong), ctypes.POINTER(ctypes.POINTER(ctypes.c_ulong)),
                                   ctypes.POINTER(ctypes.c_uint)]
        x11.XSelectInput.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_long]
        x11.XPending.argtypes = [ctypes.c_void_p]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XNextEvent.argtypes = [ctypes.c_void_p, ctypes.c_void_p]
        # A window may go between the listing and the watching of it; the error that brings is of no matter here.
        self.ignore = ctypes.CFUNCTYPE(ctypes.c_int, ctypes.c_void_p, ctypes.c_void_p)(lambda display, error: 0)
        x11.XSetErrorHandler(self.ignore)
        self.watched, self.count = set(), 0

    def close(self):
        self.x11.XCloseDisplay(self.connection)

    def owner(self):
        """The window that owns the clipboard now, or 0 when none does."""
        return self.x11.XGetSelectionOwner(self.connection, self.clipboard)

    def look(self):
        """Watches each window that has come since the last look, and counts the requests made since."""
        x11, root = self.x11, self.x11.XDefaultRootWindow(self.connection)
        ignored, children, count = ctypes.c_ulong(), ctypes.POINTER(ctypes.c_ulong)(), ctypes.c_uint()
        if x11.XQueryTree(self.connection, root, ctypes.byref(ignored), ctypes.byref(ignored), ctypes.byref(children),
                          ctypes.byref(count)):
            for window in children[:count.value]:
                if window not in self.watched:
                    x11.XSelectInput(self.connection, window, PROPERTY_CHANGE_MASK)
                    self.watched.add(window)
            if children:
                x11.XFree(children)
        x11.XSync(self.connection, 0)
        event = (ctypes.c_long * 24)()
        while x11.XPending(self.connection) > 0:
            x11.XNextEvent(self.connection, event)
            # XPropertyEvent: its type, then the serial, send_event, display and window, then the atom.
            if ctypes.c_int.from_buffer(event).value == PROPERTY_NOTIFY and event[5] == self.stamp:
                self.count += 1
        return self.count

    def await_one_after(self, count, game):
        """Waits for a request made after `count` of them had been made, while the game runs."""
        first_move.wait_for(lambda: game.running() and self.look() > count,
                            "the game to ask for the clipboard after Ctrl+V", game.log,
                            seen=lambda: f"{self.count} requests in all, {count} of them before the keys")


class NameField:
    """The looks of the name field, as the test sees them one after another; its caret blinks once a second."""

    def __init__(self, game):
        self.game, self.screen = game, game.screen
        (left, top), (right, bottom) = [self.screen.at(corner) for corner in NAME_FIELD]
        self.area = left, top, right - left, bottom - top
        self.looks = []

    def look(self):
        seen = self.screen.pixels(*self.area)
        if not self.looks or self.looks[-1] != seen:
            self.looks.append(seen)
        return self.looks

    def settled_after_keys(self):
        """Waits until the game has drawn a frame that read its input after the keys sent so far, so that a click
        comes in a later frame than they do: the field's look changes twice, as its caret blinks (half a second lit,
        half dark, from the last change of the text) or the text changes. The first look was seen after the keys were
        sent, the frame that drew the second ended after that, and the one that drew the third began after it. A
        game that has ended fails the wait at once: the place where its window was changes as it goes, and then
        never again."""
        self.looks = []
        first_move.wait_for(lambda: self.game.running() and len(self.look()) >= 3,
                            "the name field to change twice after the keys", self.game.log,
                            seen=lambda: f"{len(self.looks)} looks of the field in turn")


class Hands:
    def __init__(self, game, scratch):
        self.game, self.screen, self.env, self.scratch = game, game.screen, game.screen.env, scratch
        self.clipboard, self.last_owners, self.copied, self.owner = None, [], None, None
        self.requests, self.field = PasteRequests(self.screen), NameField(game)
        self.requests_before = 0

    def run(self, *words, check=True):
        return first_move.run(words, "the hand's command", self.game.log, env=self.env, capture_output=True, text=True,
                              check=check)

    def layout(self, words):
        # Options add up unless they are cleared first, and a variant stays unless it is given.
        given = dict(zip(words[::2], words[1::2]))
        words = [word for flag in ("-layout", "-variant") for word in (flag, given.get(flag, ""))]
        self.run("setxkbmap", *words, "-option", "", *(["-option", given["-option"]] if "-option" in given else []))
        time.sleep(0.5)  # The server compiles the map and sends it to every client.

    def copy(self, text, keep_last=False):
        """Owns the clipboard with `text` until the next copy, and notes the window that owns it then. The last owner,
        if kept, runs on without it."""
        if keep_last:
            self.last_owners.append(self.clipboard)
        else:
            self.stop_copying()
        self.copied = text
        self.clipboard = subprocess.Popen(["xclip", "-selection", "clipboard", "-loops", "0", "-quiet"],
                                          env=self.env, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                                          stderr=subprocess.DEVNULL)
        self.clipboard.stdin.write(text.encode())
        self.clipboard.stdin.close()
        # A paste is made only once the new owner has the clipboard and answers for it.
        first_move.wait_for(lambda: self.game.running() and self.clipboard.poll() is None and
                            self.pasted_back(5) == text,
                            "xclip to own the clipboard and answer with what it was given", self.game.log,
                            seen=lambda: f"xclip {'running' if self.clipboard.poll() is None else 'ended'}")
        self.owner = self.requests.owner()

    def owner_changed(self):
        """What became of the clipboard's owner since the last copy, if anything: the window that owned it then must
        own it still, and the xclip that took it then must still run."""
        now, ended = self.requests.owner(), self.clipboard.poll()
        if now == self.owner and ended is None:
            return None
        def named(window):
            return f"window {window:#x}" if window else "no window"

        return (f"the clipboard's owner was {named(self.owner)} once it was last copied, before the paste's keys, and "
                f"is {named(now)} after them, and the xclip that held it "
                f"{'runs' if ended is None else f'ended with {ended}'}")

    def pasted_back(self, seconds=first_move.PATIENCE):
        """What another program now pastes from the clipboard; nothing when its owner does not answer within
        `seconds`."""
        try:
            return subprocess.run(["xclip", "-out", "-selection", "clipboard"], env=self.env, capture_output=True,
                                  timeout=seconds).stdout.decode(errors="replace")
        except subprocess.TimeoutExpired:
            return None

    def stop_copying(self):
        for owner in [self.clipboard, *self.last_owners]:
            if owner:
                owner.kill()
                owner.wait()
        self.clipboard, self.last_owners, self.copied, self.owner = None, [], None, None

    def press(self, keys):
        for action, key in keys:
            if action == "asked":
                self.requests.await_one_after(self.requests_before, self.game)
                time.sleep(key)
            elif action == "copy":
                text, killing_last = key
                self.copy(text, keep_last=not killing_last)
            elif action == "freeze":
                self.requests_before = self.requests.look()
                self.clipboard.send_signal(signal.SIGSTOP)
            elif action == "wake":
                for owner in [*self.last_owners, self.clipboard]:
                    owner.send_signal(signal.SIGCONT)
            else:
                self.run("xdotool", {"down": "keydown", "up": "keyup", "key": "key"}[action], str(key))
        # Within one frame, the game may take a press of Save before the keys typed just before it.
        self.field.settled_after_keys()

    def open_name_field(self):
        """From Settings, opens "Your Pirate", lets its name be typed and empties it."""
        game = self.game
        first_move.wait_for(lambda: game.running() and green(self.screen.colour(SETTINGS_PENCIL_RIM)),
                            "the Settings window", game.log)
        time.sleep(0.5)
        self.screen.click(SETTINGS_PENCIL)
        first_move.wait_for(lambda: game.running() and green(self.screen.colour(SAVE_GREEN)),
                            "the window \"Your Pirate\"", game.log, steady=0.5)
        self.screen.click(NAME_PENCIL)
        time.sleep(0.3)
        self.run("xdotool", "key", "--repeat", "25", "--delay", "10", "BackSpace")


def saved_name(reader, data):
    found = subprocess.run([reader, str(data)], capture_output=True, text=True)
    if found.returncode != 0:
        return None
    return json.loads(found.stdout).get("nickName")


def end_game(game):
    """Asks the game to quit with SIGTERM, on which it saves and exits with 0, and kills it if it has not ended
    within PATIENCE; either way it has gone, and been reaped, on return. Answers what was wrong with its end, if
    anything."""
    game.process.terminate()
    try:
        code = game.process.wait(timeout=first_move.PATIENCE)
    except subprocess.TimeoutExpired:
        game.process.kill()
        game.process.wait()
        return f"the game did not end within {first_move.PATIENCE} s of SIGTERM, and was killed"
    return None if code == 0 else f"the game ended with {code} on SIGTERM"


def main():
    game_binary, reader = sys.argv[1:3]
    server, display = first_move.start_display()
    # The X server goes whatever failed, even before the game's window was found.
    try:
        with tempfile.TemporaryDirectory() as folder:
            scratch = Path(folder)
            data = scratch / "data"
            kills.write_record(reader, data, kills.mid_campaign_record())
            compose = scratch / "compose"
            compose.write_text(COMPOSE_RULES)
            game = kills.Game(game_binary, data, display, scratch / "game.log",
                              options=["--config", str(first_move.offline_config(scratch))],
                              env={"XCOMPOSEFILE": str(compose)})
            hands, wrong, failing = None, [], True
            try:
                hands = Hands(game, scratch)
                game.reach_first_screen()
                game.screen.click(PORTRAIT)
                for what, layout, clipboard, keys, expected in CASES:
                    hands.layout(["-layout", "us"])
                    hands.open_name_field()
                    hands.layout(layout)
                    if clipboard is not None:
                        hands.copy(clipboard)
                    # The game reads a key's character when it takes the press, under the layout of that moment, so
                    # the layout stays until the name is saved.
                    hands.press(keys)
                    game.screen.click(SAVE)
                    right = first_move.came_true(lambda: game.running() and saved_name(reader, data) == expected,
                                                 SAVE_PATIENCE)
                    if not right:
                        wrong.append(f"{what}: saved {saved_name(reader, data)!r}, not {expected!r}, within "
                                     f"{SAVE_PATIENCE} s of the press of Save")
                    if clipboard is not None and (taken := hands.owner_changed()):
                        right = False
                        wrong.append(f"{what}: {taken}")
                    if clipboard is not None and (back := hands.pasted_back()) != hands.copied:
                        right = False
                        held = f"nothing within {first_move.PATIENCE} s" if back is None else f"{len(back)} characters"
                        wrong.append(f"{what}: the clipboard no longer holds what was copied: it answered {held}")
                    game.running()
                    print(f"{what}: {'as expected' if right else 'wrong'}", flush=True)
                if wrong:
                    fail("\n".join(wrong), game.log)
                failing = False
            finally:
                # Nothing that the test started outlives it, whatever failed: the clipboard's owners, the game and the X
                # server go first, and only then is a fault in the game's end told.
                if hands:
                    hands.stop_copying()
                    hands.requests.close()
                # A game that ended by itself during the cases has been told by a look at whether it ran; one that ended
                # after the last look is told here.
                stopped = game.process.poll()
                ending = (f"the game stopped by itself with {stopped} before it was asked to quit"
                          if stopped is not None else end_game(game))
                first_move.last_screen = None
                game.screen.close()
                server.terminate()
                server.wait()
                # A failure on its way out keeps its own message, told after this one.
                if ending and failing and stopped is None:
                    print(f"Besides the failure below, {ending}", file=sys.stderr, flush=True)
            if ending:
                fail(ending, game.log)
    finally:
        server.terminate()
        server.wait()
    print("Every name was saved as typed")


if __name__ == "__main__":
    main()
