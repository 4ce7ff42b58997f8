"""Wins a level in the game binary, in a window under Xvfb, by a real last move, and quits it while the level's end
is still being shown: the Victory banner, the moves turning into boosters, the boosters going off while the Reward
panel counts. The quit save must keep the win: the next level open and the reward paid, once, so that the start after
it finds the same.

    won_level_quit.py GAME RECORD_READER

The developer HUD, which the saved record shows to an admin in any build, puts two colour bombs side by side on level
8's board; swapping them clears the board's sand, the level's goal, with 15 of its 16 moves left. The board then
settles, and the moves begin to turn into boosters about 8 s after the goal's check mark; the end lasts some 15 s."""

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
# Level 8 pays 40 coins, and its end at least 2 for each of the 15 moves left.
LEAST_WON_COINS = COINS + 40 + 2 * 15
# Where things are, as fractions of the window: the level's settings gear at the bottom right and the start window's
# Play button beside its word; the HUD's gear at the top left, its Match3 node below the centre and, in that node's
# ring, Spawn in the same place; the Spawn bar's colour bomb button, above its word, and its close button; two neighbouring cells in
# the middle of the board; the goal's check mark in the goals panel.
LEVEL_SETTINGS, START_FACE = (0.9, 0.93), (0.35, 0.714)
HUD_GEAR, MATCH3, MATCH3_FACE = (0.041, 0.145), (0.5, 0.665), (0.5, 0.69)
COLOUR_BOMB, COLOUR_BOMB_FACE, SPAWN_CLOSE = (0.82, 0.962), (0.82, 0.948), (0.939, 0.962)
CELLS = (0.496, 0.470), (0.496, 0.519)
GOAL_MARK = (0.259, 0.1)
# How each quit comes, and how long after the goal's check mark: under the Victory banner, while the board settles,
# as the moves turn into boosters, and while the boosters go off.
QUITS = [("SIGHUP", 2.0), ("SIGTERM", 5.0), ("window closed", 8.0), ("SIGINT", 11.0)]


def blue(colour):
    red, green, blue = colour
    return blue > red + 60 and blue > green


def cream(colour):
    red, green, blue = colour
    return red > 240 and green > 240 and 150 < blue < 220


def level_player():
    record = kills.mid_campaign_record()
    record["money"]["currencyCounts"][0]["count"] = COINS
    record["type"] = "admin"
    return record


def win_level(game):
    """From the main screen, begins level 8, puts two colour bombs side by side and swaps them. Answers when the
    goal's check mark shows."""
    screen, log = game.screen, game.log
    screen.click(kills.PLAY)
    first_move.wait_for(lambda: first_move.green(screen.colour(START_FACE)), "the level's start window", log,
                        steady=0.5)
    screen.click(kills.START)
    first_move.wait_for(lambda: game.running() and blue(screen.colour(LEVEL_SETTINGS)), "the level", log, steady=2.0)
    screen.click(HUD_GEAR)
    first_move.wait_for(lambda: blue(screen.colour(MATCH3_FACE)), "the HUD's ring", log, steady=0.5)
    screen.click(MATCH3)
    time.sleep(1.2)  # The next ring takes the place of the first.
    screen.click(MATCH3)
    first_move.wait_for(lambda: cream(screen.colour(COLOUR_BOMB_FACE)), "the HUD's Spawn bar", log, steady=0.5)
    screen.click(COLOUR_BOMB)
    for cell in CELLS:
        time.sleep(0.5)
        screen.click(cell)
    time.sleep(0.5)
    screen.click(SPAWN_CLOSE)
    first_move.wait_for(lambda: not cream(screen.colour(COLOUR_BOMB_FACE)), "the Spawn bar to close", log, steady=0.5)
    screen.drag(*CELLS)
    first_move.wait_for(lambda: first_move.green(screen.colour(GOAL_MARK)), "the goal's check mark", log)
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
        fail(f"the game did not quit within {PATIENCE} s of {how}", game.log)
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
