"""Plays the game binary at random in a window under Xvfb and kills it with SIGKILL at random moments, some of them
while it saves, again and again on one data folder. The player starts some way into the first island, with levels
won, quests built and coins to spend, and the hand now and then builds another quest or swaps stones on a board.
After each kill the saved record must still be whole: the one read after the last kill or a newer one, never blank,
damaged or unreadable, and none of what only goes forward (levels won, quests built, islands finished, tutorial
steps closed, the terms accepted) may have gone back. And each next start must reach its first screen.

    kills.py GAME RECORD_READER [KILLS] [SEED]

CORVETTA_KILLS and CORVETTA_KILLS_SEED stand in for the last two; see docs/developer-tools.md."""

import json
import os
import random
import signal
import subprocess
import sys
import tempfile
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
        # A window found may go before it is measured (one of those that the game's start opens and closes, say), so
        # it looks again.
        until = time.monotonic() + PATIENCE
        while True:
            window = first_move.find_window(self.env, self.process, log)
            try:
                self.screen = first_move.Screen(self.env, display, window)
                break
            except subprocess.CalledProcessError as error:
                if time.monotonic() >= until:
                    fail(f"the game's window could not be measured within {PATIENCE} s: {first_move.ended(error)}",
                         log)
        first_move.last_screen = self.screen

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
        self.screen.close()
        first_move.last_screen = None
        os.kill(self.process.pid, signal.SIGKILL)
        self.process.wait()


def main():
    game_binary, reader = sys.argv[1], sys.argv[2]
    kills = int(sys.argv[3] if len(sys.argv) > 3 else os.environ.get("CORVETTA_KILLS", "10"))
    seed = int(sys.argv[4] if len(sys.argv) > 4 else os.environ.get("CORVETTA_KILLS_SEED", "1"))
    rng = random.Random(seed)
    first_move.SNAPSHOT = Path("kills-failure.png")
    server, display = first_move.start_display()
    started = time.monotonic()
    try:
        with tempfile.TemporaryDirectory() as scratch:
            data, log = Path(scratch, "data"), Path(scratch, "game.log")
            options = ["--config", str(first_move.offline_config(Path(scratch)))]
            write_record(reader, data, mid_campaign_record())
            first = last = read_record(reader, data)
            if not first or not first.get("parsed") or first["levelOrder"] != 8:
                fail(f"the starting record does not read back as it was written: {first}")
            for kill in range(1, kills + 1):
                game = Game(game_binary, data, display, log, options)
                game.reach_first_screen()
                game.play(rng, rng.uniform(0.2, 4.0))
                # A change of the record is saved 28 frames later, so a short pause after a move often lands in a save.
                time.sleep(rng.choice([0, rng.uniform(0.3, 0.7), rng.uniform(0, 1.5)]))
                game.kill()
                last = check_record(read_record(reader, data), last, kill)
                for spare in data.glob("*.damaged"):
                    fail(f"after kill {kill} the game had found {spare.name} damaged", log)
            # And the start after the last kill.
            game = Game(game_binary, data, display, log, options)
            game.reach_first_screen()
            game.kill()
            if last["sessionId"] <= first["sessionId"]:
                fail(f"no start saved the record in {kills} starts: {last}", log)
    finally:
        server.terminate()
        server.wait()
    print(f"{kills} kills with seed {seed} in {time.monotonic() - started:.0f} s: the record stayed whole and went "
          f"back in nothing, and every next start reached its first screen. At the end it held start "
          f"{last['sessionId']}, level {last['levelOrder']}, {last['coins']} coins and "
          f"{len(last['completedQuests'])} quests built, where it began with level {first['levelOrder']}, "
          f"{first['coins']} coins and {len(first['completedQuests'])} quests.")


if __name__ == "__main__":
    main()
