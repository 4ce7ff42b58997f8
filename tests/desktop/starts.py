"""Starts the game binary and its local server as a careless user would, in a window under Xvfb: a second game on a
data folder that one plays in, reached through a link; a second server on the server's folder, and one on its port; the
next start after a game killed with SIGKILL; a terminal closed under a game, and under one started with `nohup`; a game
whose output nobody reads; a plain file where the data folder of the game or the server belongs, and a folder or a file
of no access where the game's lock file does; a server without the game's files; an option's name where a folder
belongs; and a refusal whose reason cannot be written.

    starts.py GAME SERVER RECORD_READER PLAY_SCRIPT

The second game and the second server must exit at once, not with 0, saying that the folder is in use, while the first
plays on and quits as usual; the start after the kill must play; a hangup must end the game with 0 and its quit save
written, unless the game was started with `nohup`; a game whose output is closed must play on and save as it quits; a
start on what stands in the data folder's way, on a port in use or without the game's files must exit at once, saying
why; `--help` taken for a folder must make no folder; and a refused start must exit with 1 whether or not its reason
can be written. Every refused start here ends at once: within first_move.REFUSAL_BOUND seconds of its launch."""

import os
import signal
import subprocess
import sys
import tempfile
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display and its offline settings)
import kills  # noqa: E402  (its game starts and its saved player)
import restart  # noqa: E402  (its server starts)
from first_move import PATIENCE, fail  # noqa: E402

first_move.SNAPSHOT = Path("starts-failure.png")
EVENTS = "_AnalyticsTw.data"


def refused(command, what, expected, log, env=None):
    """Runs a start that must not happen, which must end at once saying what is `expected`, and answers what it
    said."""
    ended = first_move.refusal(command, what, log, capture_output=True, text=True, env=env)
    said = (ended.stdout + ended.stderr).strip()
    if ended.returncode in (0, None) or expected not in said:
        fail(f"{what} exited with {ended.returncode}, saying {said!r}, not {expected!r}", log)
    return said


def in_the_way(game_binary, scratch, options, env):
    """What stands where the data folder or its lock file should be refuses the start at once, saying why, and what to
    do where the system's reason would not tell."""
    plain, lock_folder, no_access = scratch / "plain", scratch / "lock-folder", scratch / "no-access"
    plain.write_text("not a folder")
    (lock_folder / ".lock").mkdir(parents=True)
    # A lock file that the game's user may not open: as the superuser, one of its own that the game's user can't read.
    no_access.mkdir()
    (no_access / ".lock").write_text("1\n")
    (no_access / ".lock").chmod(0)
    runner = []
    if os.geteuid() == 0:
        scratch.chmod(0o755)
        no_access.chmod(0o777)
        runner = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]
    for folder, expected, by in [
            (plain, f"cannot write to the data folder {plain}: Not a directory", []),
            (lock_folder, f"cannot lock the data folder {lock_folder}: .lock: not a regular file; remove it", []),
            (no_access, f"cannot lock the data folder {no_access}: .lock: Permission denied; give this user access "
                        f"to it", runner)]:
        refused([*by, game_binary, "--data-dir", str(folder), *options], f"a start on {folder.name}", expected, None,
                env)


def unsaid(commands):
    """Each refused start exits with 1 when its reason cannot be written: with its stderr a full device, a pipe whose
    reader has gone, or closed."""
    reader, gone = os.pipe()
    os.close(reader)
    try:
        with open("/dev/full", "wb") as full:
            for command in commands:
                for where, stderr, run in [("a full device", full, command),
                                           ("a pipe whose reader has gone", gone, command),
                                           ("closed", None, ["sh", "-c", 'exec "$0" "$@" 2>&-', *command])]:
                    what = f"{' '.join(command)}, with its stderr {where}"
                    ended = first_move.refusal(run, what, stdout=subprocess.DEVNULL, stderr=stderr)
                    if ended.returncode != 1:
                        fail(f"{what}: exited with {ended.returncode}, not 1")
    finally:
        os.close(gone)


def check_quit_save(reader, data, what, log):
    """The events that the game keeps for sending later, which it writes as it quits, hold those of the session that
    the record was last saved in. The file goes, so that the next check sees only what a later quit writes."""
    record = kills.read_record(reader, data)
    if not record or not record.get("parsed"):
        fail(f"after {what} quit the record does not read: {record}", log)
    saved = {event.get("session_id") for event in first_move.saved_events(data)}
    if record["sessionId"] not in saved:
        fail(f"{what} did not save as it quit: the record is of session {record['sessionId']}, the events of the "
             f"sessions {sorted(saved)}", log)
    (data / EVENTS).unlink()
    return record


def output_closed(game_binary, reader, data, options, last_session):
    """Under `nohup`, the game plays on through a hangup and when the reader of its output goes, and then quits as
    usual."""
    env = {**os.environ, "SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "CORVETTA_VERBOSE": "1"}
    game = subprocess.Popen(["nohup", game_binary, "--data-dir", str(data), *options], env=env,
                            stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
    game.stdout.close()
    def started():
        if game.poll() is not None:
            fail(f"with its output closed the game stopped with {game.returncode}")
        return (kills.read_record(reader, data) or {}).get("sessionId", last_session) > last_session

    try:
        first_move.wait_for(started, "the game with its output closed to save its start", None)
        game.send_signal(signal.SIGHUP)
        if first_move.came_true(lambda: game.poll() is not None, 2):
            fail(f"under nohup the game stopped on a hangup with {game.returncode}")
        game.terminate()
        try:
            code = game.wait(PATIENCE)
        except subprocess.TimeoutExpired:
            fail(f"with its output closed the game did not quit within {PATIENCE} s of SIGTERM")
    finally:
        game.kill()
        game.wait()
    if code != 0:
        fail(f"with its output closed the game quit with {code}")
    check_quit_save(reader, data, "the game with its output closed", None)


def main():
    # Resolved, since some are started from a scratch folder.
    game_binary, server_binary, reader, play = (str(Path(each).resolve()) for each in sys.argv[1:5])
    display_server, display = first_move.start_display()
    games, server = [], None
    with tempfile.TemporaryDirectory() as scratch:
        scratch = Path(scratch)
        data, link, log = scratch / "data", scratch / "link", scratch / "game.log"
        options = ["--config", str(first_move.offline_config(scratch))]
        try:
            kills.write_record(reader, data, kills.mid_campaign_record())
            link.symlink_to(data)

            # A second game, through the link, while the first plays; the first then quits as usual, saving.
            first = kills.Game(game_binary, data, display, log, options)
            games.append(first)
            first.reach_first_screen()
            said = refused([game_binary, "--data-dir", str(link), *options], "a second game on the folder",
                           f"{link} is in use", log, first.env)
            first.close()
            check_quit_save(reader, data, "the first game", log)

            # Started without a stderr, it opens /dev/null in its place, so that no file of its own takes that number
            # and gets its log.
            unheard = kills.Game(game_binary, data, display, log, options, runner=["sh", "-c", 'exec "$0" "$@" 2>&-'],
                                 env={"CORVETTA_VERBOSE": "1"})
            games.append(unheard)
            unheard.reach_first_screen()
            if (held := (data / ".lock").read_text(errors="replace")).strip() != str(unheard.process.pid):
                fail(f"the game started without a stderr left {held[:300]!r} in its lock, not its number "
                     f"{unheard.process.pid}", log)
            unheard.close()
            check_quit_save(reader, data, "the game started without a stderr", log)

            server_folder = scratch / "server"
            server = restart.Server(server_binary, server_folder, scratch / "server.log")
            refused([server_binary, "--port", "0", "--data", f"{server_folder}/."], "a second server on its folder",
                    f"{server_folder}/. is in use", scratch / "server.log")
            refused([server_binary, "--port", str(server.port), "--data", str(scratch / "other-server")],
                    "a second server on its port",
                    f"Can't listen on 127.0.0.1:{server.port}: Address already in use", scratch / "server.log")
            server.stop()

            # A kill leaves the lock file, which must not keep the next start out.
            killed = kills.Game(game_binary, data, display, log, options)
            games.append(killed)
            killed.reach_first_screen()
            killed.kill()
            after_kill = kills.Game(game_binary, data, display, log, options)
            games.append(after_kill)
            after_kill.reach_first_screen()
            after_kill.screen.close()
            first_move.last_screen = None
            after_kill.process.send_signal(signal.SIGHUP)
            try:
                code = after_kill.process.wait(PATIENCE)
            except subprocess.TimeoutExpired:
                fail(f"the game did not quit within {PATIENCE} s of a hangup", log)
            if code != 0:
                fail(f"after a hangup the game quit with {code}", log)
            record = check_quit_save(reader, data, "the game that got a hangup", log)

            # Under nohup, its output a pipe that nobody reads any more, as when a log viewer was closed on it.
            output_closed(game_binary, reader, data, options, record["sessionId"])

            in_the_way(game_binary, scratch, options, first.env)
            refused([server_binary, "--port", "0", "--data", str(scratch / "plain")], "a server on a plain file",
                    f"cannot write to the data folder {scratch / 'plain'}: Not a directory", None)
            refused([server_binary, "--port", "0", "--data", str(server_folder), "--shipped", str(scratch / "none")],
                    "a server without the game's files",
                    f"Can't read {scratch / 'none/resources/GameConfiguration.json'}: No such file or directory", None)
            unsaid([[game_binary, "--size", "foo", *options],
                    [server_binary, "--port", "0", "--data", str(scratch / "plain")]])

            # An option's name as another's value, refused before any folder is made: `scripts/play` starts the
            # server, which makes the default one, only once the game's options are sound.
            home = scratch / "home"
            home.mkdir()
            for command in ([game_binary, "--data-dir", "--help"], [server_binary, "--data", "--help"],
                            [game_binary, "--config", "--help"], [play, "--offline", "--data-dir", "--help"],
                            [play, "--data-dir=--help"], [play, "--config", "--help"], [play, "--size=--data-dir"]):
                ended = first_move.refusal(command, " ".join(command), capture_output=True, text=True, cwd=scratch,
                                           env={**os.environ, "DISPLAY": display, "HOME": str(home)})
                if ended.returncode == 0 or (scratch / "--help").exists() or any(home.iterdir()):
                    fail(f"{' '.join(command)} exited with {ended.returncode}, leaving {sorted(os.listdir(scratch))} "
                         f"and {sorted(str(each.relative_to(home)) for each in home.rglob('*'))} in its home")
        finally:
            for each in [game.process for game in games] + [server and server.process]:
                if each and each.poll() is None:
                    each.kill()
                    each.wait()
            display_server.terminate()
            display_server.wait()
    print(f"A second game and a second server were refused ({said}) while the first played on; the start after a kill "
          f"played, and a hangup saved session {record['sessionId']}; a game under nohup whose output closed played on "
          f"through a hangup and saved; a plain file for the data folder, a folder or a file of no access for its "
          f"lock, a port in use and a server without the game's files were refused with a reason; refusals whose "
          f"reason could not be written exited with 1; no option's name was taken for a folder. The slowest refusal "
          f"ended {first_move.slowest_refusal[0]:.2f} s after its launch: {first_move.slowest_refusal[1]}.")


if __name__ == "__main__":
    main()
