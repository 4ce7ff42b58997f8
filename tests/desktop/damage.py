"""Damages the saved game of a player on the eighth level, in the ways that a failing disk, a crash or a careless hand
might, and starts the game binary on it in a window under Xvfb after each. Every start must get past the loading to
the player's own screen, with no terms window of a new player, and leave the level and coins as they were; and every
copy of the preferences that it leaves on disk must still hold them. The damage: one character of the enciphered
record changed; a record that deciphers to no record at all (an array, plain words, arrays nested 100,000 deep, a
member of the wrong type); the record's key renamed; single bytes changed at random places of the file; the file
replaced by a folder, or a link to one; the file a dangling link, or a link to itself; and a link in the place of the
damaged file's copy that leads out of the folder, which no save may write through nor replace. Each of those that can't
be read at all must be set aside whole. With the file deleted and its previous copy a dangling link, RECORD_READER
must find a new player and leave the link where it is. When neither the file nor its previous copy can be read (both
links that lead nowhere, both with no access for the game's user, both cut short, a record that does not decipher in
either, or one that does not decipher beside a copy behind a link that leads nowhere), the game must say so on its
loading screen, play on from a new game, and leave both as they were. Every reading of a folder by RECORD_READER must
leave each file in it as it was, and find what the game finds.

    damage.py GAME RECORD_READER [BYTES] [SEED] [--part records|bytes|links|unreadable]

BYTES (30 unless given) is how many random single-byte changes are tried, SEED (1) chooses them. A part given runs
those cases alone, after the one start that every part begins with."""

import hashlib
import json
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parent))
import first_move  # noqa: E402  (its display, screen and window manager's ways)
import kills  # noqa: E402  (its player on the eighth level, and its way of starting the game)
from first_move import PATIENCE, fail  # noqa: E402

PREFERENCES = "preferences.json"
COINS = 4321


def level_eight_record():
    record = kills.mid_campaign_record()
    record["money"]["currencyCounts"][0]["count"] = COINS
    return record


# Where the button of the notice of an unreadable saved game lies, as a fraction of the window.
PLAY_ON = (0.5, 0.635)


def fingerprint(folder, names=None):
    """Each entry below the folder, whose name passes `names` if given, with what it holds: a link's target, a
    folder, or a file's digest (or its size and mode, when even this user can't read it)."""
    found = {}
    for parent, folders, files in os.walk(folder):
        for name in folders + files:
            path = Path(parent) / name
            relative = str(path.relative_to(folder))
            if names and not names(relative):
                continue
            if path.is_symlink():
                found[relative] = ("link", os.readlink(path))
            elif path.is_dir():
                found[relative] = ("folder",)
            else:
                try:
                    found[relative] = hashlib.sha256(path.read_bytes()).hexdigest()
                except OSError:
                    found[relative] = ("unreadable", path.lstat().st_size, path.lstat().st_mode)
    return found


def changes(before, after):
    """The entries that differ between two fingerprints, in words: an entry that moved names both of its names."""
    gone = {name: held for name, held in before.items() if name not in after}
    new = {name: held for name, held in after.items() if name not in before}
    told = []
    for name, held in sorted(gone.items()):
        moved = next((other for other, was in sorted(new.items()) if was == held), None)
        if moved is None:
            told.append(f"{name} is gone")
        else:
            told.append(f"{name} became {moved}")
            del new[moved]
    told += [f"{name} is new" for name in sorted(new)]
    told += [f"{name} changed" for name in sorted(before.keys() & after.keys()) if before[name] != after[name]]
    return ", ".join(told)


def read(reader, data, runner=()):
    """What the game would find in the folder, run as `runner` runs it. The reader must change nothing in it."""
    before = fingerprint(data)
    found = subprocess.run([*runner, reader, str(data)], capture_output=True, text=True)
    if (after := fingerprint(data)) != before:
        said = f" (it said: {found.stderr.strip()})" if found.stderr.strip() else ""
        fail(f"reading {data} changed what it holds: {changes(before, after)}{said}")
    if found.returncode != 0:
        return {"failure": found.stderr.strip()}
    return json.loads(found.stdout)


def preferences_only(name):
    return name.startswith(PREFERENCES)


def holds_the_player(found):
    return found.get("parsed") and found["levelOrder"] == 8 and found["coins"] == COINS


def copies_on_disk(reader, data, scratch):
    """What each file of the preferences on disk holds when the game reads it alone."""
    found = {}
    for name in (PREFERENCES, PREFERENCES + ".previous"):
        if not (data / name).is_file():
            continue
        alone = scratch / "alone"
        shutil.rmtree(alone, ignore_errors=True)
        alone.mkdir()
        shutil.copyfile(data / name, alone / PREFERENCES)
        found[name] = read(reader, alone)
    return found


def showing(game):
    """What the window shows, in words, for a wait that ran out."""
    screen = game.screen
    if kills.blank(screen):
        return "a black window"
    if kills.loading_shown(screen):
        if first_move.green(screen.colour(first_move.ACCEPT)):
            return "the loading screen with the terms"
        return "the loading screen" + (" under a green button" if first_move.green(screen.colour(PLAY_ON)) else "")
    return "a screen past the loading"


def start(game_binary, data, display, log, options):
    """Starts the game on the folder and waits for its first screen. Answers the game, or fails when loading does not
    end or a new player's terms window comes."""
    game = kills.Game(game_binary, data, display, log, options)
    terms = []

    def arrived():
        game.running()
        if first_move.green(game.screen.colour(first_move.ACCEPT)) and kills.loading_shown(game.screen):
            terms.append(True)
            return True
        return not kills.blank(game.screen) and not kills.loading_shown(game.screen)

    first_move.wait_for(arrived, "the first screen after the loading", log, steady=1.0, seen=lambda: showing(game))
    if terms:
        fail("the game asked for the terms, as of a new player: it did not find the player's record", log)
    return game


class Cases:
    def __init__(self, game_binary, reader, display, scratch):
        self.game, self.reader, self.display, self.scratch = game_binary, reader, display, scratch
        self.options = ["--config", str(first_move.offline_config(scratch))]
        self.base = scratch / "base"
        self.count = 0
        kills.write_record(reader, self.base, level_eight_record())
        # One start, so that the file has a previous copy beside it, as a player's has.
        start(game_binary, self.base, display, scratch / "base.log", self.options).close()
        if not (self.base / (PREFERENCES + ".previous")).is_file():
            fail("the first start kept no previous copy")
        self.text = (self.base / PREFERENCES).read_bytes()

    def play(self, name, damage, starts=1, seconds=0.0):
        """Damages a copy of the saved game, starts the game on it `starts` times and closes it each time after
        `seconds` on its first screen (it saves as it quits, if not before), and checks what it found and left. Answers
        the folder and the starts' logs in order, one to a start, so that a check reads the start that it is meant for
        and no start's log takes the place of another's."""
        self.count += 1
        data = self.scratch / f"case{self.count}"
        logs = [self.scratch / (f"case{self.count}.log" if starts == 1 else f"case{self.count}-start{each}.log")
                for each in range(1, starts + 1)]
        shutil.copytree(self.base, data)
        damage(data)
        self.found = read(self.reader, data)
        for log in logs:
            game = start(self.game, data, self.display, log, self.options)
            time.sleep(seconds)
            game.close()
        # What is on disk is as the last start left it.
        last = f" after {starts} starts; the last one's output follows" if starts > 1 else ""
        copies = copies_on_disk(self.reader, data, self.scratch)
        if not copies:
            fail(f"{name}: no copy of the preferences is left on disk{last}", logs[-1])
        for file, found in copies.items():
            if not holds_the_player(found):
                fail(f"{name}: {file} no longer holds the player's level 8 and {COINS} coins{last}: {found}",
                     logs[-1])
        return data, logs

    def play_unreadable(self, name, damage, runner=()):
        """Damages a copy of the saved game so that neither copy reads, and checks that the game says so before a new
        game begins, and leaves every copy as it was."""
        self.count += 1
        data, log = self.scratch / f"case{self.count}", self.scratch / f"case{self.count}.log"
        shutil.copytree(self.base, data, symlinks=True)
        damage(data)
        if not read(self.reader, data, runner).get("unreadable"):
            fail(f"{name}: the record reader does not foretell that neither copy can be read")
        before = fingerprint(data, preferences_only)
        game = kills.Game(self.game, data, self.display, log, self.options, runner)

        def notice_shown():
            game.running()
            screen = game.screen
            return (first_move.green(screen.colour(PLAY_ON)) and not first_move.green(screen.colour(first_move.ACCEPT))
                    and kills.loading_shown(screen))

        first_move.wait_for(notice_shown, f"{name}: the notice that the saved game can't be read", log, steady=1.0,
                            seen=lambda: showing(game))
        game.screen.click(PLAY_ON)
        # A new game, with the new player's terms, in place of the one that could not be read.
        game.reach_first_screen()
        game.close()
        if fingerprint(data, preferences_only) != before:
            fail(f"{name}: the copies that could not be read were changed: {before} became "
                 f"{fingerprint(data, preferences_only)}", log)
        text = log.read_text(errors="replace")
        if "can't be read" not in text:
            fail(f"{name}: the log does not say that the saved game can't be read", log)
        if (refusals := text.count("Can't write")) != 1:
            fail(f"{name}: the refused saves were told of {refusals} times, not once", log)

    def write_text(self, text):
        """Stores the text as the record, enciphered as the game does it."""
        def damage(data):
            subprocess.run([self.reader, "--write-text", str(data)], input=text, text=True, check=True,
                           capture_output=True)
        return damage

    def change_byte(self, position, byte):
        def damage(data):
            changed = bytearray(self.text)
            changed[position] = byte
            (data / PREFERENCES).write_bytes(bytes(changed))
        return damage


def change_record_character(data, name=PREFERENCES):
    path = data / name
    values = json.loads(path.read_text())
    record = values["PlayerData"]
    middle = len(record) // 2
    values["PlayerData"] = record[:middle] + ("B" if record[middle] == "A" else "A") + record[middle + 1:]
    path.write_text(json.dumps(values, indent=2))


def replace_with_folder(data):
    (data / PREFERENCES).unlink()
    (data / PREFERENCES).mkdir()


def link_to_folder(data):
    (data / "elsewhere").mkdir()
    (data / PREFERENCES).unlink()
    (data / PREFERENCES).symlink_to("elsewhere")


def dangling_link(data):
    (data / PREFERENCES).unlink()
    (data / PREFERENCES).symlink_to("nowhere.json")


def link_to_itself(data):
    (data / PREFERENCES).unlink()
    (data / PREFERENCES).symlink_to(PREFERENCES)


def links_that_lead_nowhere(data):
    dangling_link(data)
    (data / (PREFERENCES + ".previous")).unlink()
    (data / (PREFERENCES + ".previous")).symlink_to(PREFERENCES + ".previous")


def no_access(data):
    """Both copies, with no access for anyone but the superuser; owned, with the folder, by the user that runs the
    game, as a player's own files are."""
    for name in (PREFERENCES, PREFERENCES + ".previous"):
        (data / name).chmod(0)
    if os.geteuid() == 0:
        subprocess.run(["chown", "-R", "nobody:nogroup", str(data)], check=True)


def records(cases, scratch, byte_count, rng):
    """Records that are damaged, or whose key is renamed, in a file that reads; and a link out of the folder where
    the damaged file's copy would go."""
    # An option where the folder should be is refused, and never taken for a folder to make.
    for arguments in (["--help"], ["--write", "--help"], ["--write-text", "-x"]):
        subprocess.run([Path(cases.reader).resolve(), *arguments], cwd=scratch, input="", capture_output=True)
    if made := [name for name in ("--help", "-x") if (scratch / name).exists()]:
        fail(f"the record reader made a folder of an option: {made}")

    for name, damage in [
            ("one character of the enciphered record changed", change_record_character),
            ("a record of []", cases.write_text("[]")),
            ("a record of plain words", cases.write_text("Salty Mae, level 8")),
            ("a record nested 100,000 deep", cases.write_text("[" * 100_000 + "]" * 100_000)),
            ("a record whose coins are 'lots'", cases.write_text(json.dumps(
                {**level_eight_record(), "money": {"currencyCounts": [{"currencyId": 1, "count": "lots"}]}})))]:
        data, (log,) = cases.play(name, damage)
        if not holds_the_player(cases.found) or not cases.found["recovered"]:
            fail(f"{name}: the record reader did not find what the game found: {cases.found}")
        if "PlayerData.bad" not in (data / PREFERENCES).read_text():
            fail(f"{name}: the damaged record was not kept aside", log)

    key = cases.text.index(b'"PlayerData"') + len(b'"PlayerDat')
    cases.play("the record's key renamed", cases.change_byte(key, ord("e")))

    def damaged_copy_leads_out(data):
        (data / PREFERENCES).write_text('{"co')
        (data / (PREFERENCES + ".damaged")).symlink_to(outside)

    outside = scratch / "outside.txt"
    outside.write_text("not the game's")
    data, (log,) = cases.play("the damaged file's copy a link out of the folder", damaged_copy_leads_out)
    if outside.read_text() != "not the game's":
        fail("the copy of a damaged file was written through a link out of the folder")
    if not (data / (PREFERENCES + ".damaged")).is_symlink() or not (data / (PREFERENCES + ".damaged.2")).is_file():
        fail("the copy of a damaged file took the place of what was set aside before", log)


def random_bytes(cases, scratch, byte_count, rng):
    """Single bytes of the file changed at random places."""
    positions = sorted(rng.sample(range(len(cases.text)), byte_count))
    for position in positions:
        byte = rng.choice([each for each in range(256) if each != cases.text[position]])
        cases.play(f"byte {position} of {len(cases.text)} changed to {byte}", cases.change_byte(position, byte))


def links_and_folders(cases, scratch, byte_count, rng):
    """The file a link that leads nowhere, or to itself, or to a folder, or replaced by a folder; and, for the reader
    alone, the file deleted beside a copy that is a link to nowhere."""
    # Without the file, a copy that can't be read belongs to no game in play; only a start of the game sets it aside.
    data = scratch / "no-file"
    shutil.copytree(cases.base, data)
    (data / PREFERENCES).unlink()
    (data / (PREFERENCES + ".previous")).unlink()
    (data / (PREFERENCES + ".previous")).symlink_to("nowhere.json")
    if (found := read(cases.reader, data)).get("stored") or found.get("unreadable") or "failure" in found:
        fail(f"the file deleted, its copy a dangling link: the record reader found {found}, not a new player")
    # Twice, and long enough for saves before the one at the quit, so that the saves of the first start have had
    # their chance to lose the previous copy. The first start sets the damage aside, and no save of either may fail.
    for name, damage, set_aside in [("the file a dangling link", dangling_link, Path.is_symlink),
                                    ("the file a link to itself", link_to_itself, Path.is_symlink),
                                    ("the file a link to a folder", link_to_folder, Path.is_symlink),
                                    ("the file replaced by a folder", replace_with_folder, Path.is_dir)]:
        data, logs = cases.play(name, damage, starts=2, seconds=2.0)
        if not set_aside(data / (PREFERENCES + ".damaged")):
            fail(f"{name}: what stood in the file's place was not set aside whole; the first start's output follows",
                 logs[0])
        for number, log in enumerate(logs, 1):
            if "Can't write" in log.read_text(errors="replace"):
                fail(f"{name}: a save failed in start {number} of {len(logs)}, once the damage was set aside", log)


def unreadable(cases, scratch, byte_count, rng):
    """Neither the file nor its previous copy can be read."""
    def both_cut_short(data):
        for name in (PREFERENCES, PREFERENCES + ".previous"):
            text = (data / name).read_bytes()
            (data / name).write_bytes(text[:len(text) // 2])

    def record_changed_in_both(data):
        for name in (PREFERENCES, PREFERENCES + ".previous"):
            change_record_character(data, name)

    cases.play_unreadable("both copies cut short", both_cut_short)
    cases.play_unreadable("one character of the record changed in both copies", record_changed_in_both)

    def record_changed_beside_a_dangling_copy(data):
        change_record_character(data, PREFERENCES)
        (data / (PREFERENCES + ".previous")).unlink()
        (data / (PREFERENCES + ".previous")).symlink_to("nowhere.json")

    cases.play_unreadable("one character of the record changed, the copy a link that leads nowhere",
                          record_changed_beside_a_dangling_copy)

    cases.play_unreadable("both copies links that lead nowhere", links_that_lead_nowhere)
    # The superuser reads every file; the game is run as a user who can't.
    scratch.chmod(0o755)
    runner = ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"] if os.geteuid() == 0 else []
    cases.play_unreadable("both copies with no access", no_access, runner)


# The cases in parts, which CTest runs as tests of their own so that each fits its time on a busy machine.
PARTS = {"records": records, "bytes": random_bytes, "links": links_and_folders, "unreadable": unreadable}


def main():
    arguments = sys.argv[1:]
    parts = list(PARTS)
    if "--part" in arguments:
        at = arguments.index("--part")
        if at + 1 >= len(arguments) or arguments[at + 1] not in PARTS:
            sys.exit(f"--part takes one of {', '.join(PARTS)}")
        parts = [arguments[at + 1]]
        del arguments[at:at + 2]
    game_binary, reader = arguments[0], arguments[1]
    byte_count = int(arguments[2]) if len(arguments) > 2 else 30
    rng = random.Random(int(arguments[3]) if len(arguments) > 3 else 1)
    first_move.SNAPSHOT = Path("damage-failure.png")
    server, display = first_move.start_display()
    started = time.monotonic()
    try:
        with tempfile.TemporaryDirectory() as folder:
            scratch = Path(folder)
            cases = Cases(game_binary, reader, display, scratch)
            for part in parts:
                PARTS[part](cases, scratch, byte_count, rng)
    finally:
        server.terminate()
        server.wait()
    changed = f", {byte_count} of them with a random byte changed" if "bytes" in parts else ""
    took = time.monotonic() - started
    print(f"{cases.count} damaged saved games ({', '.join(parts)}) in {took:.0f} s{changed}: each start reached the "
          f"player's own screen at level 8 with {COINS} coins, and left a sound copy on disk, or, where neither copy "
          f"could be read, said so and left both as they were.")


if __name__ == "__main__":
    main()
