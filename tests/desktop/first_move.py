"""Starts the game in a window of its own under Xvfb, accepts the terms, makes the first move of the tutorial with
the mouse and closes the window the way a window manager would, then checks what the game saved on its way out."""

import ctypes
import json
import os
import re
import subprocess
import sys
import tempfile
import time
import zlib
from pathlib import Path

WINDOW = (540, 1170)
# Where things are on the first screens, as fractions of the window; they follow the terms window and level 1.
ACCEPT = (0.3, 0.62)
RUBY, BELOW_RUBY = (0.498, 0.472), (0.498, 0.521)
BUBBLE = (0.75, 0.33)  # Inside the tutorial's speech bubble above the board.
NEXT_BUBBLE = [(0.2, 0.895), (0.8, 0.895), (0.3, 0.815), (0.7, 0.815)]  # And the next step's, below it.
PATIENCE = 90  # Seconds for each stage; a sanitized build on a busy machine is slow.
# Seconds from its launch within which a refused start has ended, with room for a sanitized build on a busy machine,
# where the slowest seen took 2.7 s (docs/developer-tools.md gives how it was measured).
REFUSAL_BOUND = 10


SNAPSHOT = Path("first_move-failure.png")  # Written into the working folder when the test fails.
last_screen = None


def fail(message, log=None):
    if last_screen is not None:
        last_screen.snapshot(SNAPSHOT)
        message += f"\nThe window as it was is in {SNAPSHOT.resolve()}"
    sys.exit(message + (f"\n--- game's output ---\n{log.read_text(errors='replace')[-4000:]}" if log else ""))


def came_true(condition, seconds, steady=0.0):
    """Whether `condition` came to hold for `steady` seconds on end within `seconds`."""
    return watch(condition, seconds, steady).held


class Watch:
    """What a wait saw: whether the condition came true, how long it waited, and the longest time it held on end."""

    def __init__(self):
        self.held, self.waited, self.longest, self.checks = False, 0.0, None, 0

    def story(self, steady):
        if self.longest is None:
            return f"it never held in {self.checks} looks"
        if steady:
            return f"it held for {self.longest:.1f} s on end at most, of the {steady} s needed"
        return "it held"


def watch(condition, seconds, steady=0.0):
    """Looks at `condition` every tenth of a second until it has held for `steady` seconds on end, or `seconds` have
    gone by since the call. Answers what it saw."""
    seen = Watch()
    began = time.monotonic()
    deadline = began + seconds
    since = None
    while True:
        now = time.monotonic()
        seen.checks += 1
        if not condition():
            since = None
        elif since is None:
            since = now
        if since is not None:
            seen.longest = max(seen.longest or 0.0, now - since)
        seen.waited = now - began
        if since is not None and now - since >= steady:
            seen.held = True
            return seen
        if now > deadline:
            return seen
        time.sleep(0.1)


def wait_for(condition, what, log, steady=0.0, seconds=None, seen=None):
    """Waits until `condition` has held for `steady` seconds on end, for `seconds` at most (PATIENCE unless given)
    from the call. Otherwise fails, saying how long it waited and how near it came, with what `seen()` answers, if
    given, and the window as it was."""
    looked = watch(condition, PATIENCE if seconds is None else seconds, steady)
    if not looked.held:
        saw = f"; it saw {seen()}" if seen else ""
        fail(f"timed out after {looked.waited:.0f} s waiting for {what}: {looked.story(steady)}{saw}", log)


def work_ended(process):
    """Whether the process has ended its work: gone, or with its main thread ended while the system takes back the rest.
    Giving back a sanitized build's memory keeps a thread of it in the kernel for ten seconds or more on a busy machine,
    against a fraction of one on an idle one, and the game has no part in that."""
    if process.poll() is not None:
        return True
    try:
        stat = Path(f"/proc/{process.pid}/stat").read_text()
    except OSError:
        return process.poll() is not None
    return stat[stat.rindex(")") + 2] in "ZX"  # The state follows the name in brackets.


def wait_for_end(process, what, log, patience, leaving=PATIENCE):
    """Waits `patience` seconds for the process to end its work after `what`, and `leaving` more for it to be gone.
    Answers its code and after how long it ended its work."""
    began = time.monotonic()
    if not came_true(lambda: work_ended(process), patience):
        fail(f"the game did not end within {patience} s of {what}", log)
    took = time.monotonic() - began
    try:
        code = process.wait(leaving)
    except subprocess.TimeoutExpired:
        fail(f"the game ended its work {took:.1f} s after {what}, but its process was still there {leaving} s later",
             log)
    return code, took


def run(words, what, log=None, seconds=PATIENCE, **options):
    """subprocess.run, with a command that runs out of its `seconds`, or fails where `check` is given, told as a failure
    in words of `what` it was doing."""
    try:
        return subprocess.run(words, timeout=seconds, **options)
    except (subprocess.TimeoutExpired, subprocess.CalledProcessError) as error:
        fail(f"{what}: {ended(error)}", log)


slowest_refusal = (0.0, None)  # The longest that a refusal run so far took past its wait, and which it was.


def refusal(words, what, log=None, waiting=0, **options):
    """subprocess.run of a start that must be refused at once, or at once after it has waited `waiting` seconds by
    design: one that takes longer than that and REFUSAL_BOUND from its launch to its end fails, told in words of `what`
    it was, with its time and its code, and so does one that ends before the wait it was to make."""
    global slowest_refusal
    began = time.monotonic()
    try:
        done = subprocess.run(words, timeout=PATIENCE + waiting, **options)
    except subprocess.TimeoutExpired:
        fail(f"{what}: did not exit within {PATIENCE + waiting} s", log)
    took = time.monotonic() - began
    slowest_refusal = max(slowest_refusal, (took - waiting, what), key=lambda each: each[0])
    if took < waiting:
        fail(f"{what}: exited with {done.returncode} {took:.1f} s after its launch, before its {waiting} s wait", log)
    if took > waiting + REFUSAL_BOUND:
        wait = f" past its {waiting} s wait" if waiting else ""
        fail(f"{what}: exited with {done.returncode} {took:.1f} s after its launch, not at once: a refused start "
             f"ends within {REFUSAL_BOUND} s{wait}", log)
    return done


def ended(error):
    """How a command ran out of time, or failed, and what it wrote."""
    words = " ".join(map(str, error.cmd)) if isinstance(error.cmd, (list, tuple)) else str(error.cmd)
    wrote = " ".join(filter(None, (told(error.stdout), told(error.stderr)))) or "nothing"
    if isinstance(error, subprocess.TimeoutExpired):
        return f"{words} did not end within {error.timeout:.3g} s; it had written {wrote}"
    return f"{words} failed with {error.returncode}; it wrote {wrote}"


def told(output):
    if not output:
        return ""
    text = output.decode(errors="replace") if isinstance(output, bytes) else output
    return repr(text.strip()[-1000:])


def unexpected_end(kind, error, traceback):
    """A command that ran out of time, or failed, where no caller said what that meant, is told in words: the command,
    how long it was given, and what it wrote. The test still fails."""
    if isinstance(error, (subprocess.TimeoutExpired, subprocess.CalledProcessError)):
        print(ended(error), file=sys.stderr)
    else:
        sys.__excepthook__(kind, error, traceback)


sys.excepthook = unexpected_end


def start_display():
    """A new X server on a free display number, which it reports through a pipe once it accepts clients."""
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "800x1400x24", "-nolisten", "tcp"],
                              pass_fds=[write], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write)
    with os.fdopen(read) as pipe:
        number = pipe.readline().strip()
    if not number:
        fail("Xvfb did not start")
    return server, f":{number}"


class Screen:
    """The X server as a player's hands and eyes: real pointer events through the XTEST extension, and the colours
    on screen, at places given as fractions of the game's window."""

    def __init__(self, env, display, window):
        self.env, self.window = env, window
        self.x11 = x11 = ctypes.CDLL("libX11.so.6")
        x11.XOpenDisplay.restype = x11.XGetImage.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefaultRootWindow.restype = x11.XInternAtom.restype = ctypes.c_ulong
        x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        x11.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        x11.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int, ctypes.c_uint,
                                  ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        x11.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long, ctypes.c_void_p]
        x11.XFlush.argtypes = x11.XCloseDisplay.argtypes = x11.XFree.argtypes = [ctypes.c_void_p]
        self.connection = x11.XOpenDisplay(display.encode())
        if not self.connection:
            fail(f"cannot open display {display}")
        values = dict(re.findall(r"(\w+)=(\d+)", self.xdotool("getwindowgeometry", "--shell", str(window))))
        self.origin = int(values["X"]), int(values["Y"])
        self.size = int(values["WIDTH"]), int(values["HEIGHT"])

    def close(self):
        self.x11.XCloseDisplay(self.connection)

    def xdotool(self, *words):
        return subprocess.run(["xdotool", *words], env=self.env, capture_output=True, text=True, check=True).stdout

    def at(self, place):
        return [round(self.origin[axis] + place[axis] * self.size[axis]) for axis in (0, 1)]

    def pixels(self, x, y, width, height):
        """Blue, green, red and one unused byte for each pixel of that part of the screen, row by row."""
        image = self.x11.XGetImage(self.connection, self.x11.XDefaultRootWindow(self.connection), x, y, width,
                                   height, 0xFFFFFFFFFFFFFFFF, 2)  # All planes, ZPixmap.
        if not image:
            sys.exit(f"cannot read the screen at {x}, {y}")
        data = ctypes.c_void_p.from_address(image + 16).value  # XImage: four ints, then the pixel data.
        result = ctypes.string_at(data, width * height * 4)
        self.x11.XFree(data)
        self.x11.XFree(image)
        return result

    def colour(self, place):
        """The red, green and blue of one pixel."""
        blue, green, red, _ = self.pixels(*self.at(place), 1, 1)
        return red, green, blue

    def snapshot(self, path):
        """The window as a PNG file."""
        width, height = self.size
        pixels = self.pixels(*self.origin, width, height)
        rgb = bytearray(width * height * 3)
        for channel in range(3):
            rgb[channel::3] = pixels[2 - channel::4]
        stride = width * 3
        rows = b"".join(b"\0" + rgb[y * stride:(y + 1) * stride] for y in range(height))
        def chunk(kind, body):
            return len(body).to_bytes(4, "big") + kind + body + zlib.crc32(kind + body).to_bytes(4, "big")
        header = width.to_bytes(4, "big") + height.to_bytes(4, "big") + bytes([8, 2, 0, 0, 0])
        path.write_bytes(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(rows)) +
                         chunk(b"IEND", b""))

    def click(self, place):
        self.xdotool("mousemove", *map(str, self.at(place)), "click", "1")

    def drag(self, start, end):
        middle = [(a + b) / 2 for a, b in zip(start, end)]
        points = [list(map(str, self.at(each))) for each in (start, middle, end)]
        self.xdotool("mousemove", *points[0], "mousedown", "1", "sleep", "0.1", "mousemove", *points[1],
                     "sleep", "0.05", "mousemove", *points[2], "sleep", "0.1", "mouseup", "1")

    def ask_to_close(self):
        """Sends WM_DELETE_WINDOW, which is what a window manager's close button does."""
        x11 = self.x11

        class ClientMessage(ctypes.Structure):
            _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                        ("display", ctypes.c_void_p), ("window", ctypes.c_ulong), ("message_type", ctypes.c_ulong),
                        ("format", ctypes.c_int), ("data", ctypes.c_long * 5), ("padding", ctypes.c_long * 24)]

        event = ClientMessage(type=33, display=self.connection, window=self.window, format=32,  # 33: ClientMessage.
                              message_type=x11.XInternAtom(self.connection, b"WM_PROTOCOLS", 0))
        event.data[0] = x11.XInternAtom(self.connection, b"WM_DELETE_WINDOW", 0)
        x11.XSendEvent(self.connection, self.window, 0, 0, ctypes.byref(event))
        x11.XFlush(self.connection)


LOOK_FOR_WINDOW = 2  # Seconds that one search for the game's window may wait for it.


def find_window(env, game, log):
    """The game's window, waited for PATIENCE seconds at most from the call, which comes just after the launch. The
    search ends with an error where a window goes while it looks (one of those that the game's start opens and
    closes, say), so it looks again while the game runs; each look waits a moment at most, so that a game that has
    ended is told at once."""
    began = time.monotonic()
    until = began + PATIENCE
    while True:
        left = max(1, min(LOOK_FOR_WINDOW, int(until - time.monotonic())))
        found = subprocess.run(["timeout", str(left), "xdotool", "search", "--sync", "--name", "^Corvetta$"],
                               env=env, capture_output=True, text=True)
        if found.returncode == 0 and found.stdout.split():
            return int(found.stdout.split()[0])
        if game.poll() is not None:
            fail(f"the game ended with {game.returncode} before its window appeared, as seen "
                 f"{time.monotonic() - began:.1f} s after the launch", log)
        if time.monotonic() >= until:
            fail(f"the game's window did not appear within {PATIENCE} s of the launch "
                 f"({found.stderr.strip() or 'no window'}; the game ran on)", log)
        time.sleep(0.2)


def offline_config(folder):
    """A settings file that points every server host at a port where nothing listens, so that a server running on
    this machine is never reached. Answers its path."""
    nowhere = "127.0.0.1:1"
    path = folder / "offline.json"
    path.write_text(json.dumps({"server": {"currentHostUrl": nowhere, "productionHostUrl": nowhere,
                                           "devHostUrl": nowhere, "staticHost": nowhere,
                                           "defaultApiDomain": "localhost:1"}}))
    return path


def green(colour):
    red, green, blue = colour
    return green > red + 40 and green > blue + 40


def cream(colour):
    red, green, blue = colour
    return red > 240 and green > 230 and 190 < blue < 245


def ruby(colour):
    red, green, blue = colour
    return red > 200 and green < 140 and blue < 150


def saved_events(data):
    """The analytics events that the game keeps for sending later; it writes them when it quits."""
    path = data / "_AnalyticsTw.data"
    if not path.is_file():
        return []
    return [json.loads(part)["data"] for part in path.read_text().split("{,}") if part.strip()]


def main():
    game_binary = sys.argv[1]
    server, display = start_display()
    with tempfile.TemporaryDirectory() as scratch:
        data, log = Path(scratch, "data"), Path(scratch, "game.log")
        env = {**os.environ, "DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy",
               "CORVETTA_VERBOSE": "1"}
        with open(log, "w") as output:
            game = subprocess.Popen([game_binary, "--data-dir", str(data), "--size", "x".join(map(str, WINDOW)),
                                     "--config", str(offline_config(Path(scratch)))],
                                    env=env, stdout=output, stderr=subprocess.STDOUT)
        try:
            window = find_window(env, game, log)
            global last_screen
            screen = last_screen = Screen(env, display, window)
            if screen.size != WINDOW:
                fail(f"the window is {screen.size}, not {WINDOW}", log)

            def running():
                if game.poll() is not None:
                    fail(f"the game stopped with {game.returncode}", log)
                return True

            # A first start shows the terms window; the first level follows once they are accepted.
            wait_for(lambda: running() and green(screen.colour(ACCEPT)), "the terms window's Accept button", log)
            screen.click(ACCEPT)
            # The board slides in and the tutorial points at the ruby; a drag before it is ready is refused, and the
            # ruby stays where it was. A move taken swaps it away at once, though another may fall into its cell later.
            # On a slow build the board may take a move before the tutorial's step has begun, which then waits for a
            # move that never comes: so the drag waits for the step's speech bubble as well.
            for _ in range(5):
                wait_for(lambda: running() and ruby(screen.colour(RUBY)) and cream(screen.colour(BUBBLE)),
                         "the ruby of the first move, and the tutorial's bubble", log, 2.0)
                screen.drag(RUBY, BELOW_RUBY)
                if came_true(lambda: running() and not ruby(screen.colour(RUBY)), 3):
                    break
            else:
                fail("the ruby did not move in 5 drags, each watched for 3 s after it", log)
            # The ruby leaves as the swap begins; the tutorial counts its step as done once the swap has played out,
            # which takes a slow build (under the sanitizers, on a busy machine) a while, and then shows the next step.
            wait_for(lambda: running() and all(cream(screen.colour(place)) for place in NEXT_BUBBLE),
                     "the tutorial's next step, after the first move", log, steady=1.0)

            screen.ask_to_close()
            last_screen = None
            screen.close()
            try:
                code = game.wait(PATIENCE)
            except subprocess.TimeoutExpired:
                fail("the game did not quit when its window was closed", log)
            if code != 0:
                fail(f"the game quit with {code}", log)
        finally:
            if game.poll() is None:
                game.kill()
            server.terminate()
            server.wait()

        events = saved_events(data)
        kinds = [(each.get("type"), each.get("status"), each.get("step")) for each in events]
        if ("level", "start", None) not in kinds or not any(e.get("level_id") == 1 for e in events):
            fail(f"level 1 was not started; saved events: {kinds}", log)
        if ("tutorial", "complete", 10) not in kinds:
            fail(f"the tutorial's first move was not made; saved events: {kinds}", log)
        print("The window opened, the terms were accepted, the first move was made and the window closed.")


if __name__ == "__main__":
    main()
