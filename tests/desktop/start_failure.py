"""Starts the game binary, in a window under Xvfb, on what it cannot start with, and requires that each start ends
with a failure and a reason, never a crash or a hang. Settings files that nest too deep or ask for key rounds that
cannot be used, and damaged shipped settings under a settings file, are refused at once, naming the key or the file;
a refusal of the key rounds gives their range and what the file holds. A settings file that is not there, a folder or
a device is refused at once with the system's reason, or with what it is; settings from a pipe, as the shell's
`--config <(...)` gives them, are read as a file's are, a pipe that never ends is refused once it has given more than
1 MiB, and one that is never written is refused after 10 s. A data folder where the game library cannot
be cached (a plain file, a folder or a dangling link in its way, or, when run by the superuser, a full disk), and
damaged shipped names, start bundles or index of shipped bundles, stop the loading under a window whose Quit button
ends the game, and the log says which step failed on which file and, where the system gave one, why. Damaged shipped
settings on their own, and a damaged built-in bundle, from which that window is drawn, or developer bundle, show the
same on a plain screen, drawn with the fonts bundle's typeface or, when that is damaged too, the system's.
What is refused at once ends within first_move.REFUSAL_BOUND seconds of its launch, and the pipe never written
within as many past its 10 s.

    start_failure.py GAME"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display and screen)
import kills  # noqa: E402  (its way of starting the game)
from first_move import PATIENCE, fail  # noqa: E402

# Where the failure window is, as fractions of the window: its Quit button beside the label, its red frame and its
# parchment; and where the plain one has its frame.
QUIT, FRAME, PARCHMENT = (0.35, 0.658), (0.09, 0.5), (0.15, 0.45)
PLAIN_FRAME = (0.058, 0.5)
DEEP = 50_000
ROUNDS = "storage: iterations: expected a whole number from 1 to 1000000, "
PIPE_PATIENCE = 10  # Seconds that the game waits for a settings pipe to be written and closed.


def red(colour):
    red, green, blue = colour
    return red > 150 and green < 100 and blue < 110


def failure_window_shown(screen):
    return red(screen.colour(QUIT)) and red(screen.colour(FRAME)) and min(screen.colour(PARCHMENT)) > 200


def plain_failure_shown(screen):
    return red(screen.colour(QUIT)) and red(screen.colour(PLAIN_FRAME)) and min(screen.colour(PARCHMENT)) > 180


def install_copy(game_binary, folder, damage):
    """The program beside a shipped folder of its own, which `damage` changes: its resources are copies, the rest links
    to the build's."""
    shipped = Path(game_binary).resolve().parent.parent / "shipped"
    (folder / "bin").mkdir(parents=True)
    shutil.copy2(game_binary, folder / "bin")
    (folder / "shipped").mkdir()
    for entry in shipped.iterdir():
        if entry.name != "resources":
            (folder / "shipped" / entry.name).symlink_to(entry)
    shutil.copytree(shipped / "resources", folder / "shipped" / "resources")
    damage(folder / "shipped")
    return folder / "bin" / Path(game_binary).name


def cut_in_half(path):
    """Leaves a copy of the first half of the file, where a link to the whole was."""
    half = path.read_bytes()[:path.stat().st_size // 2]
    path.unlink()
    path.write_bytes(half)


def refused(game_binary, display, scratch, name, options, expected, pass_fds=(), waiting=0):
    """A start with those options, and those descriptors of this process, must end with 1 at once, or at once after it
    has waited `waiting` seconds for its settings, and say why."""
    data = scratch / f"refused-{len(name)}"
    env = {**os.environ, "DISPLAY": display, "SDL_VIDEODRIVER": "x11", "SDL_AUDIODRIVER": "dummy"}
    done = first_move.refusal([str(game_binary), "--data-dir", str(data), *options], name, env=env, capture_output=True,
                              text=True, pass_fds=pass_fds, waiting=waiting)
    if done.returncode != 1 or not all(each in done.stderr for each in expected):
        fail(f"{name}: expected exit 1 and {expected}; got {done.returncode} and\n{done.stderr[-2000:]}")


def stops_under_the_window(game_binary, display, scratch, name, data, options, expected, shown=failure_window_shown):
    """The loading stops under the failure window, or the window is `shown` otherwise, whose Quit button ends the game
    with a failure, and one line of the log holds all that is `expected`."""
    log = scratch / f"{name}.log"
    game = kills.Game(game_binary, data, display, log, options)
    first_move.wait_for(lambda: game.running() and shown(game.screen), f"{name}: the failure window", log,
                        steady=1.0)
    game.screen.click(QUIT)
    try:
        code = game.process.wait(PATIENCE)
    except subprocess.TimeoutExpired:
        game.process.kill()
        fail(f"{name}: the Quit button did not end the game", log)
    first_move.last_screen = None
    game.screen.close()
    lines = log.read_text(errors="replace").splitlines()
    if code == 0 or not any(all(each in line for each in expected) for line in lines):
        fail(f"{name}: expected a failure and a line of the log with {expected}; the game ended with {code}", log)


def on_a_full_disk(game_binary, display, scratch, offline):
    """A new player's start on a disk that is full, where the superuser can make one: a small memory disk, filled.
    Answers whether it could be tried."""
    disk = scratch / "full-disk"
    disk.mkdir()
    if os.geteuid() != 0 or subprocess.run(["mount", "-t", "tmpfs", "-o", "size=1m", "tmpfs", str(disk)],
                                           capture_output=True).returncode != 0:
        return False
    try:
        data = disk / "data"
        data.mkdir()
        subprocess.run(["dd", "if=/dev/zero", f"of={disk / 'filler'}", "bs=4k"], capture_output=True)
        stops_under_the_window(game_binary, display, scratch, "a full disk", data, ["--config", str(offline)],
                               [f"The game cannot start: loading the game library: Can't write the game library to "
                                f"{data / 'Library' / 'Library.txt'}: No space left on device"])
    finally:
        subprocess.run(["umount", "--lazy", str(disk)], check=True)
    return True


def main():
    game_binary = Path(sys.argv[1])
    first_move.SNAPSHOT = Path("start_failure-failure.png")
    server, display = first_move.start_display()
    started = time.monotonic()
    try:
        with tempfile.TemporaryDirectory() as folder:
            scratch = Path(folder)
            offline = first_move.offline_config(scratch)
            deep = '{"a":' * DEEP + "1" + "}" * DEEP
            for name, text, expected in [
                    ("an object nested 50,000 deep", deep, ["nests more than 100 deep"]),
                    ("a member nested 50,000 deep", '{"server":' + deep + "}", ["nests more than 100 deep"]),
                    ("no key rounds", '{"storage": {"iterations": 0}}', ["storage: iterations", "found 0"]),
                    ("endless key rounds", '{"storage": {"iterations": 2147483647}}', ["storage: iterations"]),
                    ("key rounds of null", '{"storage": {"iterations": null}}', [ROUNDS + "found null"]),
                    ("no storage settings", '{"storage": null}', [ROUNDS + "found null"]),
                    ("key rounds in a text", '{"storage": {"iterations": "10"}}', [ROUNDS + 'found "10"'])]:
                config = scratch / f"{len(name)}.json"
                config.write_text(text)
                refused(game_binary, display, scratch, name, ["--config", str(config)], [str(config), *expected])

            # A settings file that cannot be had, and pipes as the shell's --config <(...) gives them: one that is
            # read, one that never ends and one that is never written. A pipe's path names it in this process, whose
            # descriptor the game is given.
            endless = subprocess.Popen(["yes", "{"], stdout=subprocess.PIPE)
            rounds, rounds_writer = os.pipe()
            os.write(rounds_writer, b'{"storage": {"iterations": 0}}')
            os.close(rounds_writer)
            silent, silent_writer = os.pipe()
            (scratch / "folder.json").mkdir()
            for name, path, expected in [
                    ("no settings file", scratch / "none.json", ["No such file or directory"]),
                    ("a folder as the settings file", scratch / "folder.json", ["Is a directory"]),
                    ("a device as the settings file", Path("/dev/zero"), ["not a file or a pipe"]),
                    ("settings from a pipe", rounds, ["storage: iterations", "found 0"]),
                    ("a pipe that never ends", endless.stdout.fileno(), ["cannot read", "more than 1048576 bytes"]),
                    ("a pipe never written", silent,
                     ["cannot read", "the pipe was not written and closed within 10 s"])]:
                fds = (path,) if isinstance(path, int) else ()
                config = f"/dev/fd/{path}" if fds else str(path)
                refused(game_binary, display, scratch, name, ["--config", config], [config, *expected], pass_fds=fds,
                        waiting=PIPE_PATIENCE if path == silent else 0)
            endless.kill()
            endless.wait()
            endless.stdout.close()
            for each in (rounds, silent, silent_writer):
                os.close(each)

            damaged = install_copy(game_binary, scratch / "install",
                                   lambda shipped: cut_in_half(shipped / "resources" / "GameConfiguration.json"))
            settings = scratch / "install" / "shipped" / "resources" / "GameConfiguration.json"
            refused(damaged, display, scratch, "damaged shipped settings under a settings file",
                    ["--config", str(offline)], [f"the shipped {settings}: [json.exception.parse_error"])

            # What the failure window is drawn from, or what is read before the loading screen is up.
            for name, damage, expected in [
                    ("damaged-settings", lambda shipped: cut_in_half(shipped / "resources" / "GameConfiguration.json"),
                     ["The game cannot start: Can't load game configuration asset: the shipped ",
                      "GameConfiguration.json: [json.exception.parse_error"]),
                    ("half-the-built-in", lambda shipped: cut_in_half(shipped / "bundles_builtin"),
                     ["The game cannot start: ", "bundles_builtin: Not a zip archive"]),
                    ("half-the-developer-bundle", lambda shipped: cut_in_half(shipped / "bundles_devtools"),
                     ["The game cannot start: ", "bundles_devtools: Not a zip archive"]),
                    ("half-the-built-in-and-fonts",
                     lambda shipped: (cut_in_half(shipped / "bundles_builtin"),
                                      cut_in_half(shipped / "bundles_fonts_eu")),
                     ["The game cannot start: ", "bundles_builtin: Not a zip archive"])]:
                data = scratch / f"{name}-data"
                data.mkdir()
                options = [] if name == "damaged-settings" else ["--config", str(offline)]
                stops_under_the_window(install_copy(game_binary, scratch / name, damage), display, scratch, name, data,
                                       options, expected, shown=plain_failure_shown)

            # Where the game library cannot be cached, the reason is the system's, or the folder in the way.
            for name, damage, expected in [
                    ("a library that cannot be cached", lambda data: (data / "Library").write_text("not a folder"),
                     lambda data: f"{data / 'Library'} is not a folder"),
                    ("a library file that is a folder",
                     lambda data: (data / "Library" / "Library.txt").mkdir(parents=True),
                     lambda data: f"Can't write the game library to {data / 'Library/Library.txt'}: Is a directory"),
                    ("a library folder that is a dangling link", lambda data: (data / "Library").symlink_to("nowhere"),
                     lambda data: f"Can't make the folder {data / 'Library'} for the game library: File exists")]:
                data = scratch / name.replace(" ", "-")
                data.mkdir()
                damage(data)
                stops_under_the_window(game_binary, display, scratch, name, data, ["--config", str(offline)],
                                       [f"The game cannot start: loading the game library: {expected(data)}"])
            full_disk = on_a_full_disk(game_binary, display, scratch, offline)

            # Damaged shipped content is named, with the step that read it, and not blamed on what came after.
            for name, damage, expected in [
                    ("empty-names", lambda shipped: (shipped / "resources" / "Nicknames.txt").write_text(""),
                     ["The game cannot start: reading the shipped names: ", "Nicknames.txt has 0 lines"]),
                    ("half-a-start-bundle", lambda shipped: cut_in_half(shipped / "bundles_main_ui"),
                     ["The game cannot start: loading the start bundles: ", "bundles_main_ui: Not a zip archive"]),
                    ("half-the-bundle-index", lambda shipped: cut_in_half(shipped / "BundlesCacheInfo.txt"),
                     ["The game cannot start: loading the start bundles: the shipped ",
                      "BundlesCacheInfo.txt is damaged"])]:
                data = scratch / f"{name}-data"
                data.mkdir()
                stops_under_the_window(install_copy(game_binary, scratch / name, damage), display, scratch, name, data,
                                       ["--config", str(offline)], expected)
    finally:
        server.terminate()
        server.wait()
    print(f"{24 + full_disk} starts that cannot finish in {time.monotonic() - started:.0f} s: seven settings files, "
          f"six that cannot be read or are pipes, and damaged shipped settings under one, refused with a reason; damaged shipped settings on their own, a "
          f"damaged built-in or developer bundle, and a damaged built-in bundle with damaged fonts, shown on the plain "
          f"screen; and {6 + full_disk} loadings stopped under the failure window, on an unusable data folder"
          f"{', a full disk' if full_disk else ''} or damaged shipped content; each Quit button ended the game with a "
          f"failure. The slowest refusal ended {first_move.slowest_refusal[0]:.2f} s after its launch, or its wait "
          f"for a pipe: {first_move.slowest_refusal[1]}.")


if __name__ == "__main__":
    main()
