"""Plays the game binary at random in a window under Xvfb and kills it with SIGKILL at random moments, some of them
while it saves, again and again on one data folder. After each kill the saved record must still be whole: the one
read after the last kill or a newer one, never blank, damaged or unreadable. And each next start must reach its first
screen.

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
# The tutorial's first move on level 1, which a new player meets first.
RUBY, BELOW_RUBY = first_move.RUBY, first_move.BELOW_RUBY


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
    if last is not None and last.get("parsed"):
        for field in ("stamp", "sessionId"):
            if record[field] < last[field]:
                fail(f"after kill {kill} the record went back in time: {record}, where it had been {last}")
    return record


class Game:
    """One start of the binary, with a window that the monkey's hand can reach."""

    def __init__(self, binary, data, display, log):
        self.env = {**os.environ, "DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy"}
        self.log = log
        with open(log, "w") as output:
            self.process = subprocess.Popen([binary, "--data-dir", str(data), "--size", "x".join(map(str, WINDOW))],
                                            env=self.env, stdout=output, stderr=subprocess.STDOUT)
        found = subprocess.run(["timeout", str(PATIENCE), "xdotool", "search", "--sync", "--name", "^Corvetta$"],
                               env=self.env, capture_output=True, text=True)
        if found.returncode != 0:
            fail("the game's window did not appear", log)
        self.screen = first_move.last_screen = first_move.Screen(self.env, display, int(found.stdout.split()[0]))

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

    def play(self, rng, seconds):
        """Random clicks and drags all over the window, with now and then the tutorial's first move."""
        end = time.monotonic() + seconds
        while time.monotonic() < end and self.running():
            roll = rng.random()
            spot = (rng.uniform(0.05, 0.95), rng.uniform(0.05, 0.95))
            try:
                if roll < 0.4:
                    self.screen.click(spot)
                elif roll < 0.75:
                    self.screen.drag(spot, (spot[0] + rng.uniform(-0.1, 0.1), spot[1] + rng.uniform(-0.1, 0.1)))
                elif roll < 0.85:
                    self.screen.drag(RUBY, BELOW_RUBY)
                else:
                    time.sleep(rng.uniform(0.05, 0.5))
            except subprocess.CalledProcessError:
                pass  # The window went while xdotool reached for it.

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
    server, display = first_move.start_display()
    started = time.monotonic()
    try:
        with tempfile.TemporaryDirectory() as scratch:
            data, log = Path(scratch, "data"), Path(scratch, "game.log")
            last = None
            for kill in range(1, kills + 1):
                game = Game(game_binary, data, display, log)
                game.reach_first_screen()
                game.play(rng, rng.uniform(0.2, 4.0))
                # A change of the record is saved 28 frames later, so a short pause after a move often lands in a save.
                time.sleep(rng.choice([0, rng.uniform(0.3, 0.7), rng.uniform(0, 1.5)]))
                game.kill()
                last = check_record(read_record(reader, data), last, kill)
                for spare in data.glob("*.damaged"):
                    fail(f"after kill {kill} the game had found {spare.name} damaged", log)
            # And the start after the last kill.
            game = Game(game_binary, data, display, log)
            game.reach_first_screen()
            game.kill()
            if last is None or not last.get("parsed"):
                fail(f"no record was ever saved in {kills} starts: {last}", log)
    finally:
        server.terminate()
        server.wait()
    print(f"{kills} kills with seed {seed} in {time.monotonic() - started:.0f} s: the record stayed whole, "
          f"at start {last['sessionId']} on level {last['levelOrder']}, and every next start reached its first screen.")


if __name__ == "__main__":
    main()
