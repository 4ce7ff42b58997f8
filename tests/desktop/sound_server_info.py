"""SDL's PulseAudio driver asks the sound server about itself on its thread for news of devices, at each change to a
sink or a source, and copies the names of the default sink and source from the answer. A server that has no sink names
none, and an answer that never comes, or comes as an error, is given as none at all. Neither may end the game. With a
stand-in loaded that damages each of those answers, by turns in both ways, the game must be heard through a PulseAudio
of the test's own while a source of that server changes again and again, and end with 0 on SIGTERM.

    sound_server_info.py GAME RECORD_READER DAMAGED_SERVER_INFO_LIBRARY"""

import signal
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, offline settings and waits)
import sound_server  # noqa: E402  (its sound server and recordings)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("sound_server_info-failure.png")
NAMES_NOTHING = "named no default sink on purpose"
LOST = "answer was lost on purpose"
CHANGES = 6
ANSWER_PATIENCE = 30


def main():
    game_binary, reader, library = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch, \
            sound_server.game_with_stand_in(game_binary, reader, library, Path(scratch)) as (sound, game, log):
        before = sound_server.loudness_before(sound, game, "before any change", log)
        # A source of its own, so that the changes leave alone the sink played to and the monitor recorded.
        sound.pactl("load-module", "module-null-source", "source_name=mic")
        for change in range(CHANGES):
            sound.pactl("set-source-volume", "mic", f"{40 + 10 * change}%")
            time.sleep(0.5)
            game.running()

        def counted():
            game.running()
            text = log.read_text(errors="replace")
            return text.count(NAMES_NOTHING), text.count(LOST)

        # SDL asks about the server on its own thread, which a busy machine may leave behind the changes for a while.
        if not first_move.came_true(lambda: min(counted()) >= 1, ANSWER_PATIENCE):
            damaged, lost = counted()
            fail(f"of {CHANGES} changes to a source, the stand-in damaged {damaged} answers by naming no default sink "
                 f"and lost {lost} within {ANSWER_PATIENCE} s of the last, not at least one each", log)
        damaged, lost = counted()
        _, loudness = sound_server.heard(sound, game, "after the answers about the server were damaged", log,
                                         at_least=before * sound_server.AS_LOUD)
        game.process.send_signal(signal.SIGTERM)
        code, _ = sound_server.ended(game, "SIGTERM", log)
        if code != 0:
            fail(f"with the answers about the server damaged, the game ended with {code} on SIGTERM", log)
    print(f"With {damaged} answers about the server naming no default sink and {lost} lost, the game played on at an "
          f"RMS of {loudness:.0f}, against {before:.0f} before, and ended with 0.")


if __name__ == "__main__":
    main()
