"""Starts the game binary in a window under Xvfb while the sound server that it is told of is not running yet, as at a
login whose desktop starts its server after the game, with no sound driver named, so that SDL goes on to ALSA as well.
Twenty seconds after the game's first screen a PulseAudio of the test's own starts there, whose null sink's monitor the
test records. Then the same with ALSA named, whose pulse plugin plays through that server, and the server a few seconds
after the first screen; there SLOW_ALSA_FAILURE, preloaded into the game, lets its first two tries to open an ALSA
output fail at once and holds the third until the server takes connections, so that SDL's audio stops just as its ALSA
driver first sees the server's default device. The stand-in says in the game's log when it holds a failure and when it
lets it go; the server starts a few seconds after it holds one, and it must have let that go with the server
listening.

    sound_server_late.py GAME RECORD_READER SLOW_ALSA_FAILURE

The game must be heard within 12 s of the server's start each time, and then end with 0 on SIGTERM, which under the
sanitizers also means that the leak check found nothing. While it waits, its log must say once that it found no sound
output and say nothing more of sound after that, neither it nor ALSA's library, and its threads and open files must not
grow. A third start that finds no server must end soon with 0 and its quit save when its window's close button is
pressed."""

import os
import re
import signal
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, offline settings and waits)
import kills  # noqa: E402  (its game starts and saved player)
import sound_server  # noqa: E402  (its sound server and recordings)
import starts  # noqa: E402  (its check of the quit save)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("sound_server_late-failure.png")
SERVER_AFTER = 20
# Long enough for tries to open the sound again to fail.
SOME_TRIES = 6
# For the stand-in to hold a failure, counted from the first screen: the game tries to open its sound a few seconds
# apart, and the third try through ALSA is the one held.
HOLD_PATIENCE = 30
HELD = "to open an ALSA output is held on purpose"
# The server starts this long after the stand-in began to hold a failure: longer than a start waits for its output, as
# when the server is a few seconds late.
HELD_BEFORE_SERVER = 5
LET_GO = re.compile(r"Failure (\d+) to open an ALSA output was let go after ([\d.]+) s, with the sound server "
                    r"(listening|still not listening)")
HEARD_WITHIN = 12
FOUND_NONE = "No sound output was found"
# Each try to open the sound runs on a thread of its own for a moment, so a leak shows in the fewest threads and files
# seen over a while, not in any one look.
LOOKS_EVERY = 0.5


def threads_and_files(game):
    folder = Path(f"/proc/{game.process.pid}")
    return len(os.listdir(folder / "task")), len(os.listdir(folder / "fd"))


def wait_without_server(game, log, seconds):
    """Keeps the game company for `seconds` while no server runs, and answers what its log said meanwhile, with the
    fewest threads and open files seen in the first and in the second half of the wait. Each half holds a look at
    least, however slow the machine: the first look is of the first half, and the wait lasts until one of the second."""
    said_before = log.read_text(errors="replace")
    began = time.monotonic()
    early, late = [], []
    while not late or time.monotonic() - began < seconds:
        game.running()
        (early if not early or time.monotonic() - began < seconds / 2 else late).append(threads_and_files(game))
        time.sleep(LOOKS_EVERY)
    said = log.read_text(errors="replace")[len(said_before):]
    return said_before, said, min(early), min(late)


def heard_once_started(sound, game, what, log):
    """Starts the server, waits for the game to be heard through it, and ends both; answers after how long and how loud
    it was heard."""
    sound.start()
    took, loudness = sound_server.heard(sound, game, what, log, patience=HEARD_WITHIN)
    game.process.send_signal(signal.SIGTERM)
    code, _ = sound_server.ended(game, f"SIGTERM, once heard {what}", log)
    if code != 0:
        fail(f"once heard {what}, the game ended with {code} on SIGTERM", log)
    sound.stop()
    return took, loudness


def check_held(log):
    """Requires the stand-in to have let go of each failure that it held, with the server listening, and answers the
    failure that it held first and for how long."""
    said = log.read_text(errors="replace")
    let_go = LET_GO.findall(said)
    if len(let_go) != said.count(HELD):
        fail(f"the stand-in held {said.count(HELD)} failures to open an ALSA output and let go of {len(let_go)}", log)
    if unheard := [(failure, held) for failure, held, listening in let_go if listening != "listening"]:
        failure, held = unheard[0]
        fail(f"the stand-in let go of failure {failure} to open an ALSA output after {held} s with the sound server "
             "still not listening", log)
    failure, held, _ = let_go[0]
    return int(failure), float(held)


def main():
    game_binary, reader, slow_alsa_failure = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        data, log = scratch / "data", scratch / "game.log"
        options = ["--config", str(first_move.offline_config(scratch))]
        kills.write_record(reader, data, kills.mid_campaign_record())
        display_server, display = first_move.start_display()
        sound, game = None, None
        try:
            sound = sound_server.SoundServer(scratch / "sound", started=False)
            env = {**sound.client_env, "CORVETTA_VERBOSE": "1"}
            # With no driver named, SDL chooses: PulseAudio's first, and ALSA's when no server answers.
            no_driver = ["env", "-u", "SDL_AUDIODRIVER"]
            game = kills.Game(game_binary, data, display, log, options, runner=no_driver, env=env)
            game.reach_first_screen()
            said_before, said, early, late = wait_without_server(game, log, SERVER_AFTER)
            took, loudness = heard_once_started(sound, game, "with its sound server started after it", log)
            if said_before.count(FOUND_NONE) != 1:
                fail("the game did not say once, as it started without a sound server, that it found no sound output",
                     log)
            if "ALSA" in said or "sound output" in said.lower():
                fail(f"while it waited for a sound server, the game's log spoke of sound again:\n{said}", log)
            if late[0] > early[0] or late[1] > early[1]:
                fail(f"while it waited for a sound server, the game's threads and open files grew from {early} to "
                     f"{late}", log)

            slowed = ["env", f"LD_PRELOAD={slow_alsa_failure}"]
            game = kills.Game(game_binary, data, display, log, options, runner=slowed,
                              env={**env, "SDL_AUDIODRIVER": "alsa"})
            game.reach_first_screen()
            if not first_move.came_true(lambda: game.running() and HELD in log.read_text(errors="replace"),
                                        HOLD_PATIENCE):
                fail(f"the stand-in held no failure to open an ALSA output within {HOLD_PATIENCE} s of the game's "
                     "first screen, so the sound server could not start while one was held", log)
            time.sleep(HELD_BEFORE_SERVER)
            through_alsa, _ = heard_once_started(sound, game, "through ALSA, with its sound server started after it",
                                                 log)
            # The next start writes the same log.
            held_failure, held_for = check_held(log)

            game = kills.Game(game_binary, data, display, log, options, runner=no_driver, env=env)
            game.reach_first_screen()
            time.sleep(SOME_TRIES)
            game.screen.ask_to_close()
            code, ended = sound_server.ended(game, "the close button, pressed while it waited for a sound server", log)
            game.screen.close()
            first_move.last_screen = None
            if code != 0:
                fail(f"the close button, pressed while the game waited for a sound server, ended it with {code}", log)
            starts.check_quit_save(reader, data, "the game, closed while it waited for a sound server,", log)
        finally:
            sound_server.end(game, sound, display_server)
    print(f"On its first screen {SERVER_AFTER} s before its sound server started, the game was heard {took:.1f} s "
          f"after the server's start at an RMS of {loudness:.0f}, and {through_alsa:.1f} s after it through ALSA, its "
          f"failure {held_failure} to open held {held_for:.1f} s until the server listened; while it waited, it said "
          f"nothing of sound after its first word, and kept {late[0]} threads and {late[1]} "
          f"open files, against {early[0]} and {early[1]}; closed while it waited, it ended after {ended:.1f} s with "
          "its save.")


if __name__ == "__main__":
    main()
