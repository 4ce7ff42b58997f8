"""Starts the game binary offline in a window under Xvfb on a data folder that holds analytics events from an earlier
run that were never sent, lets it reach its first screen, and kills it with SIGKILL a few seconds later, as a crash
would. The events must still be on disk, to be sent by a later run.

    unsent_events.py GAME"""

import json
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display and its offline settings)
import kills  # noqa: E402  (its game starts)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("unsent_events-failure.png")
EVENTS = "_AnalyticsTw.data"


def earlier_events():
    """Three events of the tutorial's first steps, as the game writes them."""
    return [json.dumps({"table": "tutorial", "data": {"table": "tutorial", "type": "tutorial", "status": "start",
                                                       "step": step, "session_id": 41}}, separators=(",", ":"))
            for step in (1, 2, 3)]


def main():
    game_binary = sys.argv[1]
    server, display = first_move.start_display()
    try:
        with tempfile.TemporaryDirectory() as scratch:
            data, log = Path(scratch, "data"), Path(scratch, "game.log")
            data.mkdir()
            events = earlier_events()
            (data / EVENTS).write_text("{,}".join(events))
            options = ["--config", str(first_move.offline_config(Path(scratch)))]
            game = kills.Game(game_binary, data, display, log, options)
            game.reach_first_screen()
            time.sleep(3)
            game.kill()
            left = first_move.saved_events(data)
            missing = [event for event in map(json.loads, events) if event["data"] not in left]
            if missing:
                fail(f"after the kill {len(missing)} of {len(events)} unsent events are gone; the file holds {left}",
                     log)
    finally:
        server.terminate()
        server.wait()
    print(f"Killed a few seconds after its first screen, the game left all {len(events)} unsent events on disk.")


if __name__ == "__main__":
    main()
