"""The GL driver asks the X server for the window's size as each frame's drawing begins, and a failed answer (a
window just destroyed, a connection just lost) must not bring the game down: with the query failing once, at a few
different frames, the game plays on and still ends in the usual way on SIGTERM.

    size_query.py GAME FAILING_QUERY_LIBRARY"""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display and offline settings)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("size_query-failure.png")
# The first of them comes while the loading bar is shown, the last on the island.
FAILING_CALLS = [40, 100, 200]
# Frames go on for a while after the failed query, for so many seconds and queries at least: a bad size shows in the
# driver's drawing threads.
PLAYED_ON, QUERIES_AFTER = 3.0, 60


def fail_once(game_binary, library, scratch, call):
    log = scratch / "game.log"
    server, display = first_move.start_display()
    env = {**os.environ, "DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy",
           "LD_PRELOAD": library, "FAIL_SIZE_QUERY_AT": str(call),
           "FAIL_SIZE_QUERY_AFTER": str(QUERIES_AFTER)}
    try:
        with open(log, "w") as output:
            game = subprocess.Popen([game_binary, "--data-dir", str(scratch / "data"), "--size",
                                     "x".join(map(str, first_move.WINDOW)), "--config",
                                     str(first_move.offline_config(scratch))],
                                    env=env, stdout=output, stderr=subprocess.STDOUT)
        try:
            # The queries come with the frames from the launch on, which a sanitized build on a busy machine draws
            # slowly while it loads.
            patience = 2 * first_move.PATIENCE
            if not first_move.came_true(lambda: game.poll() is not None or "failed on purpose" in log.read_text(),
                                        patience):
                fail(f"the game made fewer than {call} window-size queries in {patience} s", log)
            failed = time.monotonic()
            first_move.wait_for(lambda: game.poll() is not None or "went on past the failed one" in log.read_text(),
                                f"{QUERIES_AFTER} window-size queries after the failed one", log)
            time.sleep(max(0.0, PLAYED_ON - (time.monotonic() - failed)))
            if game.poll() is not None:
                fail(f"with the window-size query number {call} failed, the game stopped with {game.returncode}", log)
            game.send_signal(signal.SIGTERM)
            try:
                code = game.wait(first_move.PATIENCE)
            except subprocess.TimeoutExpired:
                fail(f"with the window-size query number {call} failed, the game did not end within "
                     f"{first_move.PATIENCE} s of SIGTERM", log)
            if code != 0:
                fail(f"with the window-size query number {call} failed, the game ended with {code} on SIGTERM", log)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
    finally:
        server.terminate()
        server.wait()


def main():
    game_binary, library = sys.argv[1:3]
    for call in FAILING_CALLS:
        with tempfile.TemporaryDirectory() as scratch:
            fail_once(game_binary, library, Path(scratch), call)
    print(f"With one window-size query failed, at each of the calls {FAILING_CALLS}, the game played on.")


if __name__ == "__main__":
    main()
