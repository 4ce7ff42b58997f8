"""Wins a level in the game binary, in a window under Xvfb, and quits it while the level's end is still being shown:
the Victory banner, the moves turning into boosters, the boosters going off while the Reward panel counts. The quit
save must keep the win: the next level open and the reward paid, once, so that the start after it finds the same.

    won_level_quit.py GAME RECORD_READER

The win comes from the developer HUD's Win button, which the saved record shows to an admin in any build. It leaves
five moves, and so about 7.5 s of the level's end: the conversion of moves begins 3.8 s after the win."""

import os
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402
import kills  # noqa: E402  (its player at level 8, and its ways of starting and reading the game)
from first_move import PATIENCE, fail  # noqa: E402

COINS = 4321
# Level 8 pays 40 coins, and its end at least 2 for each move left, of which the HUD leaves five.
LEAST_WON_COINS = COINS + 40 + 2 * 5
# Where things are, as fractions of the window: the level's settings gear at the bottom right, the HUD's gear at the
# top left, then its Hacks node, whose ring holds Lives and Library, its Level node in Hacks' place, and the Level
# widget's Win button.
LEVEL_SETTINGS = (0.9, 0.93)
HUD_GEAR, HACKS, LEVEL = (0.041, 0.145), (0.865, 0.53), (0.865, 0.498)
LIVES, LIBRARY = (0.68, 0.335), (0.18, 0.565)
WIN, WIN_FACE = (0.659, 0.517), (0.57, 0.53)
START_FACE = (0.35, 0.714)  # Beside the word on the start window's Play button.
# How each quit comes, and how long after the win: before the moves turn into boosters, while they do, and while the
# boosters go off.
QUITS = [("SIGINT", 2.0), ("SIGTERM", 5.0), ("window closed", 6.5)]


def blue(colour):
    red, green, blue = colour
    return blue > red + 60 and blue > green


def level_player():
    record = kills.mid_campaign_record()
    record["money"]["currencyCounts"][0]["count"] = COINS
    record["type"] = "admin"
    return record


def win_level(game):
    """From the main screen, begins level 8 and presses the HUD's Win button once the board is there."""
    screen = game.screen
    screen.click(kills.PLAY)
    first_move.wait_for(lambda: first_move.green(screen.colour(START_FACE)), "the level's start window", game.log,
                        steady=0.5)
    screen.click(kills.START)
    first_move.wait_for(lambda: game.running() and blue(screen.colour(LEVEL_SETTINGS)), "the level", game.log,
                        steady=2.0)
    screen.click(HUD_GEAR)
    first_move.wait_for(lambda: blue(screen.colour(HACKS)), "the HUD's ring", game.log, steady=0.5)
    screen.click(HACKS)
    first_move.wait_for(lambda: blue(screen.colour(LIVES)) and blue(screen.colour(LIBRARY)), "the HUD's Hacks",
                        game.log, steady=0.5)
    screen.click(LEVEL)
    first_move.wait_for(lambda: first_move.green(screen.colour(WIN_FACE)), "the HUD's Win button", game.log,
                        steady=0.3)
    screen.click(WIN)
    return time.monotonic()


def quit_game(game, how):
    if how == "window closed":
        game.screen.ask_to_close()
    else:
        os.kill(game.process.pid, getattr(signal, how))
    game.screen.close()
    first_move.last_screen = None
    try:
        code = game.process.wait(PATIENCE)
    except subprocess.TimeoutExpired:
        game.process.kill()
        fail(f"the game did not quit on {how}", game.log)
    if code != 0:
        fail(f"the game quit on {how} with {code}", game.log)


def check_won(record, how, when):
    if record is None or not record.get("parsed"):
        fail(f"after {how} the record does not read: {record}")
    if record["levelOrder"] != 9 or record["coins"] < LEAST_WON_COINS or record["lives"] != 5:
        fail(f"{how} {when:.1f} s after the win left level {record['levelOrder']}, {record['coins']} coins and "
             f"{record['lives']} lives, where the kept win holds level 9, {LEAST_WON_COINS} coins or more and 5 lives")


def main():
    game_binary, reader = sys.argv[1], sys.argv[2]
    first_move.SNAPSHOT = Path("won_level_quit-failure.png")
    server, display = first_move.start_display()
    results = []
    try:
        for how, delay in QUITS:
            with tempfile.TemporaryDirectory() as scratch:
                data, log = Path(scratch, "data"), Path(scratch, "game.log")
                options = ["--config", str(first_move.offline_config(Path(scratch)))]
                kills.write_record(reader, data, level_player())
                game = kills.Game(game_binary, data, display, log, options)
                game.reach_first_screen()
                won = win_level(game)
                time.sleep(max(0.0, won + delay - time.monotonic()))
                quit_game(game, how)
                when = time.monotonic() - won
                after_quit = kills.read_record(reader, data)
                check_won(after_quit, how, when)
                # The next start shows no second reward, and saves the same as it quits.
                game = kills.Game(game_binary, data, display, log, options)
                game.reach_first_screen()
                game.close()
                after_start = kills.read_record(reader, data)
                check_won(after_start, f"the start after {how}", when)
                if after_start["coins"] != after_quit["coins"]:
                    fail(f"the start after {how} changed the coins from {after_quit['coins']} to "
                         f"{after_start['coins']}")
                results.append(f"{how} at {when:.1f} s: level 9, {after_quit['coins']} coins")
    finally:
        server.terminate()
        server.wait()
    print("Each quit during the level's end kept the win, and the next start found it as it was: " +
          "; ".join(results) + ".")


if __name__ == "__main__":
    main()
