"""Takes the display away from the game binary, in a window under Xvfb, in the three ways that a desktop has: the X
server stops (a logout, a forwarded connection that drops), the X server closes the game's connection (a window
manager's force-quit, xkill), and another client destroys the game's window, so that the game's next request on it is
an X error. Each time the player has built a quest a moment before, a change that the record's autosave has not yet
written. The game must then end within a few seconds, with a failure and a line that says that the display went away,
having saved what it saves when it gets SIGTERM: the record with the quest, and the statistics of its session. And the
next start on the folder must play.

    display_loss.py GAME RECORD_READER"""

import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display and offline settings)
import kills  # noqa: E402  (its game starts, saved player and quest building)
import starts  # noqa: E402  (its check of the quit save)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("display_loss-failure.png")
# A few seconds, with room for a busy machine.
ENDING_PATIENCE = 15


def stop_server(game, server):
    server.terminate()
    server.wait()


def xdotool(command):
    return lambda game, server: first_move.run(["xdotool", command, str(game.screen.window)], "taking the display away",
                                               game.log, env=game.env, check=True, capture_output=True, text=True)


CASES = [("the X server stopped", stop_server),
         ("the X server closed the game's connection", xdotool("windowkill")),
         ("another client destroyed the window", xdotool("windowclose"))]


def lose_display(game_binary, reader, scratch, what, lose):
    data, log = scratch / "data", scratch / "game.log"
    options = ["--config", str(first_move.offline_config(scratch))]
    kills.write_record(reader, data, kills.mid_campaign_record())
    server, display = first_move.start_display()
    game = None
    try:
        game = kills.Game(game_binary, data, display, log, options)
        game.reach_first_screen()
        before = kills.read_record(reader, data)
        game.screen.click(kills.BUILD)
        time.sleep(1.5)  # The window grows in before its buttons take a press.
        first_move.wait_for(lambda: first_move.green(game.screen.colour(kills.FIRST_QUEST)),
                            "the first quest's Build button", log, steady=0.3)
        game.screen.click(kills.FIRST_QUEST)
        # The quest is bought, and the record changed, as its coins fly off the button; a slow build may take a while.
        first_move.wait_for(lambda: not first_move.green(game.screen.colour(kills.FIRST_QUEST)),
                            "the first quest's coins to fly", log)
        # The test's own connection would end the test with the server.
        game.screen.close()
        first_move.last_screen = None
        lose(game, server)
        code, took = first_move.wait_for_end(game.process, f"the moment {what}", log, ENDING_PATIENCE)
        said = log.read_text(errors="replace")
        if code <= 0 or "The display went away" not in said:
            fail(f"when {what}, the game ended with {code} and did not say that the display went away", log)

        record = starts.check_quit_save(reader, data, f"the game, when {what},", log)
        built = set(record["completedQuests"]) - set(before["completedQuests"])
        if record["sessionId"] != before["sessionId"] or len(built) != 1 or record["coins"] >= before["coins"]:
            fail(f"when {what}, the quest built just before was not saved: the record went from {before} to {record}",
                 log)

        if server.poll() is not None:
            server, display = first_move.start_display()
        game = kills.Game(game_binary, data, display, log, options)
        game.reach_first_screen()
        game.close()
        if not built <= set(kills.read_record(reader, data)["completedQuests"]):
            fail(f"after {what}, the next start lost the quest built before", log)
        return f"{what}: {code} after {took:.1f} s"
    finally:
        if game and game.process.poll() is None:
            game.process.kill()
            game.process.wait()
        server.terminate()
        server.wait()


def main():
    game_binary, reader = sys.argv[1:3]
    endings = []
    for what, lose in CASES:
        with tempfile.TemporaryDirectory() as scratch:
            endings.append(lose_display(game_binary, reader, Path(scratch), what, lose))
    print(f"Each loss of the display ended the game with the quest built just before and the session's statistics "
          f"saved, and the next start played ({'; '.join(endings)}).")


if __name__ == "__main__":
    main()
