"""Plays the game binary in a window under Xvfb through a PulseAudio of the test's own, whose one sink plays into
nothing and whose monitor the test records, and takes that sound server away as a desktop does: stopped and started
again, as by a restart of the user's sound service, or killed, as after a crash, on the main screen and in a level, once
more while the game is opening its sound again, and once more the moment the game's new stream comes up; left for a
while without any output, its only sink removed and then another added; its sink removed beside a spare one, to which
the server moves the game's stream; its only sink removed as a source that is left changes; frozen, as a hung server or
a stalled wireless link leaves it, while the game is asked to quit by SIGTERM and by its window's close button; and
killed, after an outage long enough for tries to open the sound again to fail, while that button is pressed.

    sound_server.py GAME RECORD_READER

After each restart the game must be heard again within a few seconds, about as loud as before. A quit on a frozen
or a missing server must end the game within a few seconds, with 0 and its quit save written."""

import array
import contextlib
import math
import os
import re
import select
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, offline settings and waits)
import kills  # noqa: E402  (its game starts, saved player and main screen's buttons)
import starts  # noqa: E402  (its check of the quit save)
import won_level_quit  # noqa: E402  (its signs of the level's start window and of the level)
from first_move import fail  # noqa: E402

first_move.SNAPSHOT = Path("sound_server-failure.png")
SINK = "deck"
RATE, CHANNELS = 44100, 2
# The loudness of a recording, as the root mean square of its 16-bit samples. The monitor of a sink that nothing plays
# into gives exactly 0, and the game's music gives some hundreds.
HEARD = 20
# Sound that comes back must come back at the volumes it had: at least this much of the loudness it had before.
AS_LOUD = 0.5
# "Within a few seconds", with room for a busy machine.
COMEBACK_PATIENCE = 20
# For the game's work as it ends, its leak check under the sanitizers included.
ENDING_PATIENCE = 15
# For the system to take back the rest of an ended game's process.
LEAVING_PATIENCE = first_move.PATIENCE
# For the server's own start, for each command sent to it and for a recording to begin; none of them is the game's.
SERVER_PATIENCE = 30


class SoundServer:
    """A PulseAudio in a folder of its own, which works for the superuser too, with a null sink as its only output;
    started at once unless `started` is false."""

    def __init__(self, folder, started=True):
        self.folder = folder
        runtime = folder / "runtime"
        runtime.mkdir(mode=0o700, parents=True)
        self.log = folder / "server.log"
        # What a client needs to find this server and no other; an explicit server also keeps the client from
        # starting one of its own when this one has gone.
        self.client_env = {"XDG_RUNTIME_DIR": str(runtime), "PULSE_SERVER": f"unix:{runtime}/pulse/native"}
        self.env = {**os.environ, **self.client_env, "HOME": str(folder), "XDG_CONFIG_HOME": str(folder / "config"),
                    "XDG_STATE_HOME": str(folder / "state")}
        self.process = None
        if started:
            self.start()

    def start(self):
        with open(self.log, "a") as output:
            self.process = subprocess.Popen(
                ["pulseaudio", "--daemonize=no", "--system=false", "--exit-idle-time=-1", "--disallow-exit",
                 "--use-pid-file=no", "-n", "--load=module-native-protocol-unix",
                 f"--load=module-null-sink sink_name={SINK} rate={RATE} channels={CHANNELS}", "--log-target=stderr"],
                env=self.env, stdin=subprocess.DEVNULL, stdout=output, stderr=subprocess.STDOUT)
        if not first_move.came_true(self.answers, SERVER_PATIENCE):
            self.stop()
            fail(f"PulseAudio did not take connections within {SERVER_PATIENCE} s of its start:\n"
                 f"{self.log.read_text(errors='replace')[-2000:]}")

    def answers(self):
        return self.process.poll() is None and self.answer("info") is not None

    def loudness(self, seconds, sink=SINK):
        """What the sink plays over `seconds` of its own time from the moment the recording begins, as the root mean
        square of its samples: a recorder that a busy machine is slow to start must not cut the second short. A
        recording that stops or stalls gives what it had."""
        wanted = round(seconds * RATE) * CHANNELS * 2
        recorder = subprocess.Popen(["parec", f"--device={sink}.monitor", "--raw", "--format=s16le", f"--rate={RATE}",
                                     f"--channels={CHANNELS}", "--latency-msec=50"],
                                    env=self.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
        data = bytearray()
        until = time.monotonic() + SERVER_PATIENCE + seconds
        try:
            while len(data) < wanted and (left := until - time.monotonic()) > 0:
                if not select.select([recorder.stdout], [], [], left)[0]:
                    break
                if not (chunk := os.read(recorder.stdout.fileno(), wanted - len(data))):
                    break
                data += chunk
        finally:
            recorder.kill()
            recorder.wait()
            recorder.stdout.close()
        samples = array.array("h", data[:len(data) // 2 * 2])
        return math.sqrt(sum(sample * sample for sample in samples) / len(samples)) if samples else 0.0

    def run_pactl(self, words):
        """pactl's run with those words, or None when it did not end in time."""
        try:
            return subprocess.run(["pactl", *words], env=self.env, capture_output=True, text=True,
                                  timeout=SERVER_PATIENCE)
        except subprocess.TimeoutExpired:
            return None

    def answer(self, *words):
        """What pactl prints for those words, or None when the server does not answer them."""
        done = self.run_pactl(words)
        return done.stdout if done and done.returncode == 0 else None

    def pactl(self, *words):
        if not (done := self.run_pactl(words)):
            fail(f"the sound server did not answer `pactl {' '.join(words)}` within {SERVER_PATIENCE} s")
        if done.returncode != 0:
            fail(f"the sound server refused `pactl {' '.join(words)}`: {done.stderr.strip()}")
        return done.stdout

    def add_sink(self, name):
        self.pactl("load-module", "module-null-sink", f"sink_name={name}", f"rate={RATE}", f"channels={CHANNELS}")

    def remove_sink(self, name):
        for line in self.pactl("list", "short", "modules").splitlines():
            if "module-null-sink" in line and f"sink_name={name} " in line + " ":
                self.pactl("unload-module", line.split()[0])

    def replace_sink(self, gap):
        """Removes the only sink, leaving the server with no output for `gap` seconds, and adds a new one."""
        self.remove_sink(SINK)
        time.sleep(gap)
        self.add_sink(SINK)

    def remove_sink_as_source_changes(self, gap):
        """Removes the only sink and changes a source that is left in the same breath, as a headset does whose sink
        goes while its microphone stays, so that the server tells of that change while it names no default sink; then
        adds a sink again after `gap` seconds. The server takes both commands from one connection to its command line,
        so that nothing comes between them."""
        self.pactl("load-module", "module-null-source", "source_name=mic")
        self.pactl("load-module", "module-cli-protocol-unix")
        modules = self.pactl("list", "short", "modules").splitlines()
        sink = next(line.split()[0] for line in modules if f"sink_name={SINK}" in line)
        with socket.socket(socket.AF_UNIX) as command_line:
            command_line.settimeout(SERVER_PATIENCE)
            command_line.connect(str(Path(self.client_env["XDG_RUNTIME_DIR"]) / "pulse" / "cli"))
            command_line.sendall(f"unload-module {sink}\nset-source-volume mic 30000\n".encode())
        if not first_move.came_true(lambda: not self.pactl("list", "short", "sinks").strip(), SERVER_PATIENCE):
            fail("the sound server kept its sink after it was told to remove it")
        time.sleep(gap)
        self.add_sink(SINK)
        for line in self.pactl("list", "short", "modules").splitlines():
            if "module-null-source" in line or "module-cli-protocol-unix" in line:
                self.pactl("unload-module", line.split()[0])

    def move_to_spare(self, game, log, before):
        """Removes the sink played to while another is there, to which the server moves the game's stream, which must
        play on there without a break; then moves it back. Answers a line for the report."""
        spare = "spare"
        self.add_sink(spare)
        self.remove_sink(SINK)
        time.sleep(0.5)
        seconds = [self.loudness(1.0, spare) for _ in range(3)]
        if min(seconds) < before * AS_LOUD:
            fail(f"with its sink removed while another was there, the game fell silent: RMS {seconds}", log)
        game.running()
        self.add_sink(SINK)
        self.pactl("set-default-sink", SINK)
        time.sleep(0.5)
        self.remove_sink(spare)
        return f"the sink removed beside a spare: played on at an RMS of {min(seconds):.0f} at least"

    def kill_when_streamed_to(self, log):
        """Kills the server the moment it tells of a new stream, as the game opens its sound again, and starts it once
        more a moment later."""
        watch = subprocess.Popen(["pactl", "subscribe"], env=self.env, text=True, stdout=subprocess.PIPE,
                                 stderr=subprocess.DEVNULL)
        told = threading.Event()

        def listen():
            for line in watch.stdout:
                if "'new' on sink-input" in line:
                    told.set()
                    return

        listener = threading.Thread(target=listen, daemon=True)
        listener.start()
        try:
            # The watch takes a moment to subscribe, longer on a busy machine, and a stream that comes up before then
            # is told of only by the server's list; so the list is read as well until one of the two tells.
            until = time.monotonic() + COMEBACK_PATIENCE
            while not told.wait(0.1):
                if (self.answer("list", "short", "sink-inputs") or "").strip():
                    break
                if time.monotonic() > until:
                    fail(f"the sound server told of no new stream within {COMEBACK_PATIENCE} s of its start", log)
            self.kill()
        finally:
            watch.kill()
            watch.wait()
            listener.join()
        time.sleep(0.3)
        self.start()

    def signal(self, number):
        self.process.send_signal(number)

    def kill(self, how=None):
        self.process.send_signal(how or signal.SIGKILL)
        try:
            self.process.wait(SERVER_PATIENCE)
        except subprocess.TimeoutExpired:
            fail(f"the sound server did not end within {SERVER_PATIENCE} s of its "
                 f"{signal.Signals(how or signal.SIGKILL).name}")

    def stop(self):
        if self.process and self.process.poll() is None:
            self.process.send_signal(signal.SIGCONT)
            self.process.kill()
            self.process.wait()


def end(game, sound, display_server):
    """Ends whatever is left of the game, its sound server and its display."""
    if game and game.process.poll() is None:
        game.process.kill()
        game.process.wait()
    if sound:
        sound.stop()
    display_server.terminate()
    display_server.wait()


@contextlib.contextmanager
def game_with_stand_in(game_binary, reader, library, scratch):
    """The game on its main screen, whose music plays on, through a PulseAudio of its own, with `library`, a stand-in
    for part of libpulse, preloaded into the game alone: the tools that find its window are not built for the
    sanitizers. Gives the server, the game and the game's log, and ends all three afterwards."""
    data, log = scratch / "data", scratch / "game.log"
    kills.write_record(reader, data, kills.mid_campaign_record())
    display_server, display = first_move.start_display()
    sound, game = None, None
    try:
        sound = SoundServer(scratch / "sound")
        env = {**sound.client_env, "SDL_AUDIODRIVER": "pulseaudio"}
        game = kills.Game(game_binary, data, display, log, ["--config", str(first_move.offline_config(scratch))],
                          runner=["env", f"LD_PRELOAD={library}"], env=env)
        game.reach_first_screen()
        yield sound, game, log
    finally:
        end(game, sound, display_server)


def shared_with_server(game):
    """The shared memory of a sound server that the game has mapped: libpulse maps it only for a connection that uses
    shared memory, on which the server also offers the second channel for its messages."""
    maps = Path(f"/proc/{game.process.pid}/maps").read_text()
    return sorted(set(re.findall(r"/memfd:pulseaudio|/dev/shm/pulse-shm-\d+", maps)))


def ended(game, what, log, patience=ENDING_PATIENCE):
    """Waits for the game to end after `what`, and answers its code and after how long it ended its work."""
    return first_move.wait_for_end(game.process, what, log, patience, LEAVING_PATIENCE)


def heard(sound, game, what, log, at_least=HEARD, patience=COMEBACK_PATIENCE):
    """Waits until a second of the game's sound is at least that loud, and answers after how long and how loud."""
    began = time.monotonic()
    loudest = 0.0
    while time.monotonic() - began < patience:
        game.running()
        loudest = max(loudest, sound.loudness(1.0))
        if loudest >= at_least:
            return time.monotonic() - began, loudest
    fail(f"{what}, the game was not heard at an RMS of {at_least:.0f} within {patience} s: the loudest second had "
         f"{loudest:.1f}", log)


def loudness_before(sound, game, what, log):
    """The loudest of the first seconds in which the game is heard, against which its sound after a loss is measured."""
    heard(sound, game, what, log)
    return max(sound.loudness(1.0) for _ in range(3))


def restart(sound, game, what, log, before, how=signal.SIGKILL, again_after=None, again_when_streamed_to=False):
    """Ends the server by `how` and starts it again, and maybe kills and starts it once more `again_after` seconds
    later, or as soon as the game's stream comes up on it; then waits for the game to be heard about as loud as
    `before`. Answers a line for the report."""
    sound.kill(how)
    time.sleep(1.0)
    sound.start()
    if again_when_streamed_to:
        sound.kill_when_streamed_to(log)
    if again_after is not None:
        time.sleep(again_after)
        sound.kill()
        time.sleep(1.0)
        sound.start()
    took, _ = heard(sound, game, what, log, at_least=before * AS_LOUD)
    # The second in which the sound came back holds little of it, and that little the loud beginning of the music.
    after = max(sound.loudness(1.0) for _ in range(3))
    return f"{what}: heard again after {took:.1f} s, then at an RMS of {after:.0f}, against {before:.0f} before"


def quit_frozen(sound, game, reader, data, what, ask, log):
    """Freezes the server, asks the game to quit, and requires it to end soon with its quit save."""
    sound.signal(signal.SIGSTOP)
    try:
        ask()
        code, took = ended(game, f"{what}, on a frozen sound server", log)
    finally:
        sound.signal(signal.SIGCONT)
    if code != 0:
        fail(f"on a frozen sound server, the game ended with {code} after {what}", log)
    starts.check_quit_save(reader, data, f"the game, on a frozen sound server after {what},", log)
    return f"{what} on a frozen server: ended after {took:.1f} s"


def quit_gone(sound, game, reader, data, log):
    """Leaves the game without a server long enough for several tries to open its sound to fail, brings the server
    back, kills it once more, and requires the window's close button, pressed a second later, to end the game soon with
    its quit save: the failed tries must not have left the window's events to stop as the lost output closes."""
    sound.kill()
    time.sleep(8.0)
    sound.start()
    took, _ = heard(sound, game, "on the main screen, after a long outage", log)
    sound.kill()
    time.sleep(1.0)
    game.screen.ask_to_close()
    try:
        code, took_to_end = ended(game, "the close button, pressed while the sound server was gone", log)
    finally:
        game.screen.close()
        first_move.last_screen = None
        sound.start()
    if code != 0:
        fail(f"the close button, pressed while the sound server was gone, ended the game with {code}", log)
    starts.check_quit_save(reader, data, "the game, closed while the sound server was gone,", log)
    return (f"after an outage of 8 s, heard again after {took:.1f} s, and the close button, pressed while the server "
            f"was gone, ended the game after {took_to_end:.1f} s")


def main():
    game_binary, reader = sys.argv[1:3]
    report = []
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        data, log = scratch / "data", scratch / "game.log"
        options = ["--config", str(first_move.offline_config(scratch))]
        env = {"SDL_AUDIODRIVER": "pulseaudio", "CORVETTA_VERBOSE": "1"}
        kills.write_record(reader, data, kills.mid_campaign_record())
        display_server, display = first_move.start_display()
        sound, game = None, None
        try:
            sound = SoundServer(scratch / "sound")
            env.update(sound.client_env)
            game = kills.Game(game_binary, data, display, log, options, env=env)
            game.reach_first_screen()
            main_screen = loudness_before(sound, game, "on the main screen", log)
            report.append(restart(sound, game, "on the main screen, after the server was stopped and started", log,
                                  main_screen, how=signal.SIGTERM))
            report.append(restart(sound, game, "on the main screen, after the server was killed and started", log,
                                  main_screen))
            for _ in range(2):
                report.append(restart(sound, game, "on the main screen, after a second kill as the game's new stream "
                                      "came up", log, main_screen, again_when_streamed_to=True))
            report.append(sound.move_to_spare(game, log, main_screen))
            heard(sound, game, "on the main screen, once its stream was moved back", log)
            # The game must neither crash on a server without an output nor stay silent once it has one again.
            sound.replace_sink(gap=5.0)
            took, _ = heard(sound, game, "on the main screen, after its only sink was replaced", log,
                            at_least=main_screen * AS_LOUD)
            report.append(f"the only sink replaced: heard again after {took:.1f} s, then at an RMS of "
                          f"{max(sound.loudness(1.0) for _ in range(3)):.0f}")
            sound.remove_sink_as_source_changes(gap=3.0)
            took, _ = heard(sound, game, "on the main screen, after its only sink went as a source changed", log,
                            at_least=main_screen * AS_LOUD)
            report.append(f"the only sink removed as a source changed: heard again after {took:.1f} s")

            game.screen.click(kills.PLAY)
            # The start window grows in before its button takes a press; the board slides in, and the level's music
            # begins.
            first_move.wait_for(lambda: game.running() and first_move.green(game.screen.colour(
                won_level_quit.START_FACE)), "the level's start window", log, steady=0.5)
            game.screen.click(kills.START)
            first_move.wait_for(lambda: game.running() and won_level_quit.blue(game.screen.colour(
                won_level_quit.LEVEL_SETTINGS)), "the level", log, steady=2.0)
            level = loudness_before(sound, game, "in a level", log)
            report.append(restart(sound, game, "in a level, after the server's restart", log, level))
            report.append(restart(sound, game, "in a level, after a second kill while the game opened its sound", log,
                                  level, again_after=0.5))
            report.append(restart(sound, game, "in a level, after a second kill as the game's new stream came up", log,
                                  level, again_when_streamed_to=True))
            report.append(quit_frozen(sound, game, reader, data, "SIGTERM",
                                      lambda: game.process.send_signal(signal.SIGTERM), log))

            game = kills.Game(game_binary, data, display, log, options, env=env)
            game.reach_first_screen()
            heard(sound, game, "on the main screen of the next start", log)

            def close():
                game.screen.ask_to_close()
                game.screen.close()
                first_move.last_screen = None

            report.append(quit_frozen(sound, game, reader, data, "the close button", close, log))

            game = kills.Game(game_binary, data, display, log, options, env=env)
            game.reach_first_screen()
            heard(sound, game, "on the main screen of the third start", log)
            report.append(quit_gone(sound, game, reader, data, log))
        finally:
            end(game, sound, display_server)
    print("The game's sound came back after each restart of its sound server, and each quit on a frozen server ended "
          f"in time with its save ({'; '.join(report)}).")


if __name__ == "__main__":
    main()
