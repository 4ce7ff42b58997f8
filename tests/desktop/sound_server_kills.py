"""Plays several games at once, each through a sound server of its own, and kills each server again and again, as a
server in a crash loop dies: SIGKILL, a start a moment later, and the next kill 1.8 to 2.4 s after the one before,
about when the game tries to open its sound again. No game may end, and each must be heard again after its server's
last start. Run by hand; docs/developer-tools.md tells how.

    sound_server_kills.py GAME RECORD_READER [--games 8] [--kills 30] [--rounds 4] [--server pulseaudio|pipewire]
                          [--how kill|term|stop] [--seed N]

`term` ends each server with SIGTERM instead, and `stop` freezes it with SIGSTOP for a moment before the SIGKILL.

`pipewire` runs PipeWire, WirePlumber and PipeWire's PulseAudio service, each stack on a session bus of its own, and
kills only the PulseAudio service; the game plays through SDL's PulseAudio driver either way."""

import argparse
import os
import random
import shutil
import signal
import socket
import statistics
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, offline settings and waits)
import kills  # noqa: E402  (its game starts)
import sound_server  # noqa: E402  (its PulseAudio and recordings)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("sound_server_kills-failure.png")
GAPS = (1.8, 2.4)
RESTART_DELAY = 0.1
# A loaded machine with eight games on it is slow to bring a server back.
COMEBACK_PATIENCE = 30

NULL_SINK = """context.objects = [
    { factory = adapter
      args = { factory.name = support.null-audio-sink node.name = "%s" node.description = "Deck"
               media.class = Audio/Sink audio.position = [ FL FR ] audio.rate = %d } }
]
"""


def takes_connections(path):
    with socket.socket(socket.AF_UNIX) as client:
        try:
            client.connect(str(path))
        except OSError:
            return False
    return True


class PipeWireServer(sound_server.SoundServer):
    """PipeWire with a null sink, WirePlumber and PipeWire's PulseAudio service, in a folder and on a session bus of
    their own. Only the PulseAudio service is killed and started again."""

    def __init__(self, folder):
        self.folder = folder
        runtime = folder / "runtime"
        runtime.mkdir(mode=0o700, parents=True)
        fragments = folder / "config" / "pipewire" / "pipewire.conf.d"
        fragments.mkdir(parents=True)
        (fragments / "deck.conf").write_text(NULL_SINK % (sound_server.SINK, sound_server.RATE))
        self.log = folder / "server.log"
        self.client_env = {"XDG_RUNTIME_DIR": str(runtime), "PULSE_SERVER": f"unix:{runtime}/pulse/native"}
        base = {**os.environ, **self.client_env, "HOME": str(folder), "XDG_CONFIG_HOME": str(folder / "config"),
                "XDG_STATE_HOME": str(folder / "state"), "PIPEWIRE_RUNTIME_DIR": str(runtime)}
        base.pop("PULSE_SERVER")
        self.bus = subprocess.Popen(["dbus-daemon", "--session", "--nofork", "--print-address=1"], env=base,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        self.stack, self.process = [], None
        try:
            self.bring_up(base, runtime)
        except BaseException:
            self.stop()  # What came up goes with what failed.
            raise

    def bring_up(self, base, runtime):
        # The bus prints its address once it takes connections.
        if not (address := self.bus.stdout.readline().strip()):
            fail(f"the session bus ended with {self.bus.wait()} before it gave its address")
        self.env = {**base, "DBUS_SESSION_BUS_ADDRESS": address, "PULSE_SERVER": self.client_env["PULSE_SERVER"]}
        self.launch("pipewire")
        # WirePlumber gives up on a PipeWire that does not take connections yet.
        if not first_move.came_true(lambda: self.stack[0].poll() is None and takes_connections(runtime / "pipewire-0"),
                                    sound_server.SERVER_PATIENCE):
            fail(f"PipeWire did not take connections within {sound_server.SERVER_PATIENCE} s of its start:\n"
                 f"{self.log.read_text(errors='replace')[-2000:]}")
        self.launch("wireplumber")
        self.start()
        if not first_move.came_true(lambda: f"{sound_server.SINK}\t" in (self.answer("list", "short", "sinks") or ""),
                                    sound_server.SERVER_PATIENCE):
            fail(f"PipeWire had no sink {sound_server.SINK} within {sound_server.SERVER_PATIENCE} s:\n"
                 f"{self.log.read_text(errors='replace')[-2000:]}")

    def launch(self, program):
        with open(self.log, "a") as output:
            self.stack.append(subprocess.Popen([program], env=self.env, stdin=subprocess.DEVNULL, stdout=output,
                                               stderr=subprocess.STDOUT))

    def start(self):
        with open(self.log, "a") as output:
            self.process = subprocess.Popen(["pipewire-pulse"], env=self.env, stdin=subprocess.DEVNULL, stdout=output,
                                            stderr=subprocess.STDOUT)
        if not first_move.came_true(self.answers, sound_server.SERVER_PATIENCE):
            fail(f"pipewire-pulse did not take connections within {sound_server.SERVER_PATIENCE} s of its start:\n"
                 f"{self.log.read_text(errors='replace')[-2000:]}")

    def stop(self):
        super().stop()
        for process in (*reversed(self.stack), self.bus):
            process.kill()
            process.wait()


class Player:
    """One game and its own sound server, which a thread of its own kills again and again."""

    def __init__(self, number, folder, display, args):
        self.number, self.folder = number, folder
        self.log = folder / "game.log"
        self.sound = (PipeWireServer if args.server == "pipewire" else sound_server.SoundServer)(folder / "sound")
        # On the main screen, whose music plays on.
        kills.write_record(args.reader, folder / "data", kills.mid_campaign_record())
        env = {**self.sound.client_env, "SDL_AUDIODRIVER": "pulseaudio", "CORVETTA_VERBOSE": "1"}
        try:
            self.game = kills.Game(args.game, folder / "data", display, self.log,
                                   ["--config", str(first_move.offline_config(folder))], env=env)
        except BaseException:
            self.sound.stop()
            raise
        self.rng = random.Random(args.seed * 1000 + number)
        self.how = args.how
        self.kills, self.last_start, self.comeback, self.error = 0, None, None, None

    def series(self, count):
        """The kills, and then the wait for the game to be heard again; `comeback` then holds how long it took."""
        try:
            for _ in range(count):
                time.sleep(self.rng.uniform(*GAPS) - RESTART_DELAY)
                if self.ended():
                    return
                if self.how == "stop":
                    self.sound.signal(signal.SIGSTOP)
                    time.sleep(self.rng.uniform(0.05, 0.5))
                self.sound.kill(signal.SIGTERM if self.how == "term" else signal.SIGKILL)
                self.kills += 1
                time.sleep(RESTART_DELAY)
                self.sound.start()
                self.last_start = time.monotonic()
            sound_server.heard(self.sound, self.game, f"game {self.number} after its server's last start", self.log,
                               patience=COMEBACK_PATIENCE)
            self.comeback = time.monotonic() - self.last_start
        except BaseException as error:  # noqa: BLE001  (reported with the game's end, if it ended)
            self.error = error

    def ended(self):
        return self.game.process.poll() is not None

    def stop(self):
        if self.game.process.poll() is None:
            self.game.process.kill()
            self.game.process.wait()
        self.sound.stop()


def one_round(number, args, scratch):
    """Answers the times after which each game was heard again, and the games that ended, with their codes."""
    display_server, display = first_move.start_display()
    players = []
    try:
        for index in range(args.games):
            players.append(Player(index, scratch / f"round{number}-game{index}", display, args))
        for player in players:
            # A failure shows the window of the game that failed, not the one started last.
            first_move.last_screen = player.game.screen
            player.game.reach_first_screen()
            sound_server.heard(player.sound, player.game, f"game {player.number} before the kills", player.log)
        threads = [threading.Thread(target=player.series, args=(args.kills,)) for player in players]
        for thread in threads:
            thread.start()
        for thread in threads:
            thread.join()
        ended = [(player.number, player.game.process.returncode, player.log) for player in players if player.ended()]
        for player in players:
            if not player.ended() and player.comeback is None:
                first_move.last_screen = player.game.screen
                fail(f"game {player.number} was not heard again after its server's last start: {player.error}",
                     player.log)
        comebacks = [player.comeback for player in players if not player.ended()]
        return comebacks, ended, sum(player.kills for player in players)
    finally:
        for player in players:
            player.stop()
        display_server.terminate()
        display_server.wait()


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("reader")
    parser.add_argument("--games", type=int, default=8)
    parser.add_argument("--kills", type=int, default=30)
    parser.add_argument("--rounds", type=int, default=4)
    parser.add_argument("--server", choices=("pulseaudio", "pipewire"), default="pulseaudio")
    parser.add_argument("--how", choices=("kill", "term", "stop"), default="kill")
    parser.add_argument("--seed", type=int, default=1)
    args = parser.parse_args()
    if args.server == "pipewire":
        missing = [each for each in ("pipewire", "wireplumber", "pipewire-pulse") if not shutil.which(each)]
        if missing:
            sys.exit(f"--server pipewire runs {', '.join(missing)}, which this machine lacks: install the packages "
                     "pipewire, pipewire-pulse and wireplumber")
    all_comebacks, all_ended, all_kills = [], [], 0
    with tempfile.TemporaryDirectory() as scratch:
        for number in range(args.rounds):
            comebacks, ended, count = one_round(number, args, Path(scratch))
            all_comebacks += comebacks
            all_kills += count
            for game, code, log in ended:
                tail = log.read_text(errors="replace").splitlines()[-6:]
                print(f"round {number}: game {game} ended with {code}:", *tail, sep="\n    ")
                all_ended.append((number, game, code))
            print(f"round {number}: {count} kills, {len(ended)} of {args.games} games ended, the others heard again "
                  f"{min(comebacks, default=0):.1f} to {max(comebacks, default=0):.1f} s after the last start",
                  flush=True)
    print(f"{args.server}, {args.how}: {args.rounds} rounds of {args.games} games, {all_kills} kills, "
          f"{len(all_ended)} games ended; heard again after the last start in {min(all_comebacks, default=0):.1f} to "
          f"{max(all_comebacks, default=0):.1f} s (median {statistics.median(all_comebacks or [0]):.1f} s)")
    if all_ended:
        sys.exit(1)


if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(1))
    main()
