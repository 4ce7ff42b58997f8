"""SDL's PulseAudio driver subscribes to the sound server's news of its devices on a thread of its own each time the
game starts its audio: at the game's start, and again at each try to open its sound after a loss. A server that dies
just before that subscription must not end the game. With a stand-in loaded that loses the connection at every
subscription, the game must still be heard through a PulseAudio of the test's own, be heard again after the server is
killed and started again, and end with 0 on SIGTERM. Its connections must also share no memory with the server: on
one that does, libpulse loops forever if the server dies as the connection switches to the channel the server offers
there, and the try to open the sound never returns.

    sound_subscription.py GAME RECORD_READER LOST_SUBSCRIPTION_LIBRARY"""

import signal
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, offline settings and waits)
import sound_server  # noqa: E402  (its sound server and recordings)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("sound_subscription-failure.png")
LOST = "connection was lost on purpose"
SUBSCRIPTION_PATIENCE = 30


def main():
    game_binary, reader, library = sys.argv[1:4]
    with tempfile.TemporaryDirectory() as scratch, \
            sound_server.game_with_stand_in(game_binary, reader, library, Path(scratch)) as (sound, game, log):
        first, _ = sound_server.heard(sound, game, "with the connection lost at SDL's subscription", log)
        sound.kill()
        time.sleep(1.0)
        sound.start()
        again, _ = sound_server.heard(sound, game, "after the server's restart, with the connection lost at SDL's "
                                      "subscription", log)
        if shared := sound_server.shared_with_server(game):
            fail(f"the game's connections to the sound server share memory with it: {shared}", log)

        def subscriptions():
            return log.read_text(errors="replace").count(LOST)

        # SDL subscribes on a thread of its own, which may come to it after the sound is heard.
        if not first_move.came_true(lambda: game.running() and subscriptions() >= 2, SUBSCRIPTION_PATIENCE):
            fail(f"the stand-in lost the connection at {subscriptions()} subscriptions within "
                 f"{SUBSCRIPTION_PATIENCE} s of the sound's return, not at the start and the try after the restart",
                 log)
        starts = subscriptions()
        game.process.send_signal(signal.SIGTERM)
        code, _ = sound_server.ended(game, "SIGTERM", log)
        if code != 0:
            fail(f"with the connection lost at SDL's subscription, the game ended with {code} on SIGTERM", log)
    print(f"With the connection lost at each of {starts} subscriptions, the game was heard after {first:.1f} s, "
          f"again {again:.1f} s after its server's restart, and ended with 0.")


if __name__ == "__main__":
    main()
