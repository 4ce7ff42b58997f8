"""Plays the game binary at random in a window under Xvfb and kills it with SIGKILL, again and again on one data
folder: at random moments of its play, and in its saves, where the kill is aimed at the first write of a save or at the
first change of preferences.json itself. The player starts some way into the first island, with levels won, quests
built and coins to spend, and the hand now and then builds another quest or swaps stones on a board. A game that has
ended before its kill, or does not end of it as killed, fails. After each kill the saved record must still be whole:
the one read after the last kill or a newer one, never blank, damaged or unreadable, and none of what only goes forward
(levels won, quests built, islands finished, tutorial steps closed, the terms accepted) may have gone back; no save may
write the file or its previous copy in place, nor move the file away or delete it, which a kill could tear or lose; and
each next start must reach its first screen: a start whose kill is aimed at its first save follows one that reaches
its first screen and quits.

    kills.py GAME RECORD_READER [KILLS] [SEED]

CORVETTA_KILLS and CORVETTA_KILLS_SEED stand in for the last two; see docs/developer-tools.md."""

import ctypes
import json
import os
import random
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, screen and window manager's ways)
from first_move import PATIENCE, WINDOW, fail  # noqa: E402

PREFERENCES = "preferences.json"
# What the hand reaches for on purpose, as fractions of the window: the island page's Build button and then the
# first quest's in the window that it opens, the island page's Play button and then the start window's.
BUILD, FIRST_QUEST = (0.145, 0.855), (0.62, 0.391)
PLAY, START = (0.5, 0.885), (0.5, 0.714)
# The stones of a board lie within this, a step apart.
BOARD, STONE = ((0.1, 0.9), (0.33, 0.72)), (0.1056, 0.0487)


def loading_shown(screen):
    """The loading screen, dimmed or not: its navy sky above the brown rim of its progress bar."""
    for x in (0.25, 0.5, 0.75):
        red, green, blue = screen.colour((x, 0.86))
        if not (blue > 2 * red and blue > green):
            return False
        red, green, blue = screen.colour((x, 0.875))
        if not (red > 2 * blue and red > green):
            return False
    return True


def blank(screen):
    return all(screen.colour((x, y)) == (0, 0, 0) for x in (0.2, 0.5, 0.8) for y in (0.3, 0.7))


def read_record(reader, data):
    """What the game would find, through its own code, or None when nothing has been saved yet."""
    preferences = data / PREFERENCES
    if not preferences.exists():
        return None
    try:
        # The file itself must be whole: the game would fall back on its spare copy, but that means a save broke.
        if not isinstance(json.loads(preferences.read_text()), dict):
            return {"damaged": "not an object"}
    except (ValueError, UnicodeDecodeError) as error:
        return {"damaged": str(error)}
    found = subprocess.run([reader, str(data)], capture_output=True, text=True)
    if found.returncode != 0:
        return {"damaged": found.stderr.strip()}
    return json.loads(found.stdout)


def mid_campaign_record():
    """A player on the first island's eighth level: seven won, five quests built, coins for many more."""
    return {
        "gotInitialData": True,
        "stamp": int(time.time() * 1000),
        "sessionId": 6,
        "privacyAccept": True,
        "avatarId": 2,
        "nickName": "Salty Mae",
        "locations": [{"id": 1, "visited": True,
                       "decorItems": [{"id": decor, "grade": 2} for decor in (11, 12, 13, 14, 15)]}],
        "lives": {"count": 5, "lastAutoIncrementStamp": 0, "maxCount": 5},
        "level": {"currentLevelOrder": 8, "currentBonusLevelSubOrder": 0, "currentPlayedRoundCount": 0},
        "boosts": [{"boostId": 1, "count": 2}, {"boostId": 2, "count": 2}],
        "money": {"currencyCounts": [{"currencyId": 1, "count": 6000}, {"currencyId": 2, "count": 40}]},
        "quests": {"currentChapterId": 1, "completedQuests": [101, 102, 103, 104, 105], "questChapters": []},
        "tutorial": {"closedStepIds": list(range(1, 200))},
    }


def write_record(reader, data, record):
    data.mkdir(parents=True, exist_ok=True)
    written = subprocess.run([reader, "--write", str(data)], input=json.dumps(record), capture_output=True, text=True)
    if written.returncode != 0:
        fail(f"the starting record could not be stored: {written.stderr.strip()}")


# What a record can gain and never lose, by the field that read-record gives.
GROWING_LISTS = ("completedQuests", "completedChapters", "closedSteps")


def check_record(record, last, kill):
    if record is None:
        if last is not None:
            fail(f"after kill {kill} the saved preferences are gone; before they held {last}")
        return last
    if "damaged" in record:
        fail(f"after kill {kill} the preferences are damaged: {record['damaged']}")
    if last is not None and last.get("stored") and not record["stored"]:
        fail(f"after kill {kill} the player's record is gone; before it was {last}")
    if not record["stored"]:
        return record
    if not record["deciphered"] or not record.get("parsed"):
        fail(f"after kill {kill} the player's record does not read: {record}")
    if last is None or not last.get("parsed"):
        return record
    went_back = [field for field in ("stamp", "sessionId", "levelOrder") if record[field] < last[field]]
    went_back += [field for field in GROWING_LISTS if not set(last[field]) <= set(record[field])]
    if last["privacyAccept"] and not record["privacyAccept"]:
        went_back.append("privacyAccept")
    if went_back:
        fail(f"after kill {kill} the record went back in {', '.join(went_back)}: {record}, where it had been {last}")
    return record


class Game:
    """One start of the binary, with a window that the monkey's hand can reach."""

    def __init__(self, binary, data, display, log, options=(), runner=(), env=None):
        """`runner` goes before the command: a way to start the game as another user, say. `env` is laid over the
        environment that it gets, which plays its sound into nothing. The start writes `log` afresh, so where a check
        reads a start's output after the next start, each start needs a log of its own."""
        self.env = {**os.environ, "DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy",
                    **(env or {})}
        self.log = log
        with open(log, "w") as output:
            self.process = subprocess.Popen([*runner, binary, "--data-dir", str(data), "--size",
                                             "x".join(map(str, WINDOW)), *options],
                                            env=self.env, stdout=output, stderr=subprocess.STDOUT)
        try:
            self.screen = self.measured_window(display)
        except BaseException:
            # No caller holds this start yet to end it.
            self.process.kill()
            self.process.wait()
            raise
        first_move.last_screen = self.screen

    def measured_window(self, display):
        """The game's window, found and measured. A window found may go before it is measured (one of those that the
        game's start opens and closes, say), so it looks again."""
        until = time.monotonic() + PATIENCE
        while True:
            window = first_move.find_window(self.env, self.process, self.log)
            try:
                return first_move.Screen(self.env, display, window)
            except subprocess.CalledProcessError as error:
                if time.monotonic() >= until:
                    fail(f"the game's window could not be measured within {PATIENCE} s: {first_move.ended(error)}",
                         self.log)

    def running(self):
        if self.process.poll() is not None:
            fail(f"the game stopped by itself with {self.process.returncode}", self.log)
        return True

    def reach_first_screen(self):
        """Waits until the loading is over, accepting the terms on the way if they are asked for."""
        def arrived():
            self.running()
            if first_move.green(self.screen.colour(first_move.ACCEPT)) and loading_shown(self.screen):
                self.screen.click(first_move.ACCEPT)
                return False
            return not blank(self.screen) and not loading_shown(self.screen)
        first_move.wait_for(arrived, "the first screen after the loading", self.log, steady=1.0)

    def build_quest(self, rng):
        self.screen.click(BUILD)
        time.sleep(rng.uniform(1.0, 2.0))  # The window grows in before its buttons take a press.
        self.screen.click(FIRST_QUEST)

    def begin_level(self, rng):
        self.screen.click(PLAY)
        time.sleep(rng.uniform(1.0, 2.0))
        self.screen.click(START)

    def play(self, rng, seconds):
        """Most starts begin as a player's would, with a quest built or a level begun; then come random clicks and
        drags all over the window, swaps of neighbouring stones, and now and then another of those two."""
        end = time.monotonic() + seconds
        try:
            if (roll := rng.random()) < 0.5:
                self.build_quest(rng)
            elif roll < 0.75:
                self.begin_level(rng)
        except subprocess.CalledProcessError:
            pass  # The window went while xdotool reached for it.
        while time.monotonic() < end and self.running():
            roll = rng.random()
            spot = (rng.uniform(0.05, 0.95), rng.uniform(0.05, 0.95))
            try:
                if roll < 0.35:
                    self.screen.click(spot)
                elif roll < 0.55:
                    self.screen.drag(spot, (spot[0] + rng.uniform(-0.1, 0.1), spot[1] + rng.uniform(-0.1, 0.1)))
                elif roll < 0.8:
                    stone = (rng.uniform(*BOARD[0]), rng.uniform(*BOARD[1]))
                    axis, way = rng.randrange(2), rng.choice((-1, 1))
                    self.screen.drag(stone, tuple(stone[i] + (way * STONE[i] if i == axis else 0) for i in (0, 1)))
                elif roll < 0.85:
                    self.build_quest(rng)
                elif roll < 0.88:
                    self.begin_level(rng)
                else:
                    time.sleep(rng.uniform(0.05, 0.5))
            except subprocess.CalledProcessError:
                pass

    def close(self):
        """Closes the window as a window manager would, and requires a clean exit."""
        self.screen.ask_to_close()
        self.screen.close()
        first_move.last_screen = None
        try:
            code = self.process.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            self.process.kill()
            fail(f"the game did not quit within {PATIENCE} s of its window being closed", self.log)
        if code != 0:
            fail(f"the game quit with {code}", self.log)

    def kill(self):
        """Kills the game with SIGKILL. It must still be running to be killed, and must end of the kill: a game that
        died by itself just before it is a fault that the kill would hide."""
        if self.process.poll() is not None:
            fail(f"the game had ended with {self.process.returncode} before the kill", self.log)
        self.screen.close()
        first_move.last_screen = None
        self.process.send_signal(signal.SIGKILL)
        try:
            code = self.process.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            fail(f"the game was still there {PATIENCE} s after SIGKILL", self.log)
        if code != -signal.SIGKILL:
            fail(f"the kill ended the game with {code}, not with SIGKILL's {-signal.SIGKILL}", self.log)


class SaveAim:
    """Stops the game the moment one of its saves reaches the step aimed at, so that the kill that follows lands in that
    save however fast or slow the machine is. A thread of its own watches the data folder through inotify and sends the
    game SIGSTOP at the event: a stopped game does nothing more, on disk or elsewhere, until SIGKILL ends it, and its
    window stays, so that the start is measured and killed as any other.

    It also notes, aimed or not, every save that writes the file or its previous copy in place, or leaves a moment with
    no file at all. A kill in the moment between such a save's truncation and its last write tears the record, and one
    while the file is away loses it; those moments may be far too short for any kill to be aimed at, so the step
    itself is the fault: a sound save writes a new file and renames it onto the old one."""

    # inotify's IN_ names for them.
    MODIFY, CLOSE_WRITE, MOVED_FROM, MOVED_TO, CREATE, DELETE = 0x2, 0x8, 0x40, 0x80, 0x100, 0x200
    EVENTS = {CREATE: "the creation of {}", MODIFY: "a write or truncation of {}",
              CLOSE_WRITE: "the close of {}, opened for writing", MOVED_TO: "the rename onto {}",
              MOVED_FROM: "a rename of {} away", DELETE: "the deletion of {}"}
    OVERFLOW = 0x4000
    IN_PLACE = CREATE | MODIFY | CLOSE_WRITE
    UNSAFE = {PREFERENCES: IN_PLACE | MOVED_FROM | DELETE, PREFERENCES + ".previous": IN_PLACE}

    def __init__(self, data, scratch):
        libc = ctypes.CDLL(None, use_errno=True)
        self.inotify = libc.inotify_init1(os.O_CLOEXEC)
        watched = self.inotify >= 0 and libc.inotify_add_watch(self.inotify, str(data).encode(), sum(self.EVENTS)) >= 0
        # The scratch folder too, where a file made by the test marks a point in the one queue of events.
        self.marks = libc.inotify_add_watch(self.inotify, str(scratch).encode(), self.CREATE) if watched else -1
        if self.marks < 0:
            fail(f"the data and scratch folders cannot be watched through inotify: "
                 f"{os.strerror(ctypes.get_errno())}")
        self.scratch, self.marked, self.seen_mark = Path(scratch), 0, 0
        # A runner for the game that writes its process id here just before it becomes the game, so that the thread
        # knows whom to stop before the launch has returned.
        self.pid_file = Path(scratch, "game.pid")
        self.runner = ["/bin/sh", "-c", 'echo $$ > "$0" && exec "$@"', str(self.pid_file)]
        self.lock = threading.Lock()
        self.aim = self.stopped = self.stopped_pid = None
        self.unsafe = []  # Each unsafe step of a save seen since the last look, in words.
        self.broken = None  # What ended the watch, or made it lose events.
        threading.Thread(target=self.watch, daemon=True).start()

    def arm(self, aim):
        """Aims at the next start's saves, or at nothing. The start must be launched through `runner`."""
        with self.lock:
            self.pid_file.unlink(missing_ok=True)
            self.aim, self.stopped, self.stopped_pid = aim, None, None

    def hit(self, name, mask):
        if not mask & (self.CREATE | self.MODIFY | self.MOVED_TO):
            return False
        return name == PREFERENCES if self.aim == "file" else name.startswith(PREFERENCES)

    def words(self, name, mask):
        return next(words for bit, words in self.EVENTS.items() if mask & bit).format(name)

    def unsafe_steps(self):
        """The unsafe steps of saves seen since the last call, in words, once the thread has read every event that
        came before the call."""
        self.marked += 1
        (self.scratch / f"mark-{self.marked}").touch()
        first_move.wait_for(lambda: self.broken or self.seen_mark >= self.marked,
                            "the watch of the data folder to catch up", None, seconds=PATIENCE)
        if self.broken:
            fail(f"the watch of the data folder {self.broken}")
        with self.lock:
            seen, self.unsafe = self.unsafe, []
        return seen

    def watch(self):
        try:
            self.read_events()
        except Exception as error:  # noqa: BLE001  (told by the next look, in the main thread)
            self.broken = f"ended: {error!r}"

    def read_events(self):
        while True:
            events = os.read(self.inotify, 64 * 1024)
            with self.lock:
                at = 0
                while at < len(events):
                    folder, mask, _, length = struct.unpack_from("iIII", events, at)
                    name = events[at + 16:at + 16 + length].rstrip(b"\0").decode(errors="replace")
                    at += 16 + length
                    if mask & self.OVERFLOW:
                        self.broken = "lost events: inotify's queue overflowed"
                    if folder == self.marks:
                        if name.startswith("mark-"):
                            self.seen_mark = int(name.removeprefix("mark-"))
                        continue
                    if mask & self.UNSAFE.get(name, 0):
                        self.unsafe.append(self.words(name, mask))
                    if self.aim and self.hit(name, mask):
                        try:
                            game = int(self.pid_file.read_text())
                        except (OSError, ValueError):
                            continue  # Left over from a start before the aim, whose game has gone.
                        try:
                            os.kill(game, signal.SIGSTOP)
                        except ProcessLookupError:
                            continue  # It has just ended, which the wait tells.
                        self.stopped_pid = game
                        name = name.replace(f".{game}.", ".PID.")
                        self.stopped = self.words(name, mask)
                        self.aim = None

    def wait(self, game, what):
        """Waits until the game has been stopped at the aim, failing if it ends first, and answers the event."""
        first_move.wait_for(lambda: game.running() and self.stopped, what, game.log)
        return self.stopped

    def release(self):
        """Kills a game still stopped, which would otherwise never end."""
        with self.lock:
            try:
                if self.stopped_pid and os.waitpid(self.stopped_pid, os.WNOHANG) == (0, 0):
                    os.kill(self.stopped_pid, signal.SIGKILL)
            except ChildProcessError:
                pass  # Killed and reaped already.
            self.aim = self.stopped_pid = None


def temporaries(data):
    """The temporary files of saves that a kill cut short; the next start removes them."""
    return sorted(entry.name for entry in data.glob(f"{PREFERENCES}*.tmp"))


# What each kill aims at, by its number: a save's first write of any preferences entry, which is the creation of its
# temporary file; a random moment of a start's play; and the first change of preferences.json itself, which is the
# rename onto it.
AIMS = ("first", None, "file", None)
AIM_WORDS = {"first": "first write of a save", "file": "first change of preferences.json"}


def main():
    game_binary, reader = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3] if len(sys.argv) > 3 else os.environ.get("CORVETTA_KILLS", "20"))
    seed = int(sys.argv[4] if len(sys.argv) > 4 else os.environ.get("CORVETTA_KILLS_SEED", "1"))
    rng = random.Random(seed)
    first_move.SNAPSHOT = Path("kills-failure.png")
    server, display = first_move.start_display()
    started = time.monotonic()
    saves = game = None
    try:
        with tempfile.TemporaryDirectory() as scratch:
            data, log = Path(scratch, "data"), Path(scratch, "game.log")
            options = ["--config", str(first_move.offline_config(Path(scratch)))]
            write_record(reader, data, mid_campaign_record())
            first = last = read_record(reader, data)
            if not first or not first.get("parsed") or first["levelOrder"] != 8:
                fail(f"the starting record does not read back as it was written: {first}")
            saves = SaveAim(data, scratch)

            def wrote_in_place(start):
                if seen := saves.unsafe_steps():
                    fail(f"{start} saved the preferences in a way that a kill can tear or lose "
                         f"({', '.join(dict.fromkeys(seen))}), where a save must write a new file and rename it onto "
                         "the old one", log)

            landed = []  # By kill: the event of a save that the game was stopped at, and the temporaries left.
            for kill in range(1, kills + 1):
                aim = AIMS[(kill - 1) % len(AIMS)]
                saves.arm(None)
                if aim:
                    # A start that stops at its first save never reaches its first screen, so the one before it does
                    # and quits: then every start after a kill is seen to load to its first screen.
                    game = Game(game_binary, data, display, log, options)
                    game.reach_first_screen()
                    game.close()
                    wrote_in_place(f"the start that reached its first screen and quit before kill {kill}")
                    saves.arm(aim)
                game = Game(game_binary, data, display, log, options, runner=saves.runner)
                if aim:
                    # Every start saves the session that it counts while it loads, so the aim has that save to land in.
                    stopped = saves.wait(game, f"the {AIM_WORDS[aim]} in the start of kill {kill}, to stop the game "
                                               "there")
                else:
                    stopped = None
                    game.reach_first_screen()
                    game.play(rng, rng.uniform(0.2, 4.0))
                    # A change of the record is saved 28 frames later, so a short pause after a move may land in a save.
                    time.sleep(rng.choice([0, rng.uniform(0.3, 0.7), rng.uniform(0, 1.5)]))
                game.kill()
                saves.arm(None)
                landed.append((stopped, temporaries(data)))
                told = f"{kill} (at {stopped})" if stopped else kill
                last = check_record(read_record(reader, data), last, told)
                for spare in data.glob("*.damaged"):
                    fail(f"after kill {told} the game had found {spare.name} damaged", log)
                wrote_in_place(f"the start of kill {told}")
            # And the start after the last kill.
            game = Game(game_binary, data, display, log, options)
            game.reach_first_screen()
            game.kill()
            wrote_in_place("the start after the last kill")
            if last["sessionId"] <= first["sessionId"]:
                fail(f"no start saved the record in {kills} starts: {last}", log)
    finally:
        # Nothing that the test started outlives it, whatever failed.
        if saves:
            saves.release()
        if game and game.process.poll() is None:
            game.process.kill()
            game.process.wait()
        server.terminate()
        server.wait()
    set_off = [stopped for stopped, _ in landed if stopped]
    cut = [left for _, left in landed if left]
    print(f"{kills} kills with seed {seed} in {time.monotonic() - started:.0f} s: the record stayed whole and went "
          f"back in nothing, no save wrote it in place, moved it away or deleted it, and every start after a kill "
          f"reached its first screen. At the end it held start "
          f"{last['sessionId']}, level {last['levelOrder']}, {last['coins']} coins and "
          f"{len(last['completedQuests'])} quests built, where it began with level {first['levelOrder']}, "
          f"{first['coins']} coins and {len(first['completedQuests'])} quests. {len(set_off)} kills were set off by a "
          f"save ({', '.join(f'{set_off.count(each)} by {each}' for each in sorted(set(set_off))) or 'none'}), and "
          f"{len(cut)} landed in a save, which left its temporary file behind.")


if __name__ == "__main__":
    main()
