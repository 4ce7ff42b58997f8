"""Prints how often the bot wins each level, and fails when a level is easier or harder than its kind should be."""

import argparse
import json
import os
import re
import statistics
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from dataclasses import dataclass

from shipped import ROOT, ContentError, level_file, load_yaml, main_levels, source_path, time_levels
LAST_OPENING_LEVEL = 5
HUMAN_PACE_MS = 2000
AMPLE_TURNS = 150


@dataclass(frozen=True)
class Kind:
    """Percentages of rounds won: the range that is allowed, and what --fit aims for early and late in the campaign."""

    least: int
    most: int
    aims: tuple = ()


KINDS = {
    "Opening": Kind(90, 100),
    "Casual": Kind(50, 90, (87, 65)),
    "Pvp": Kind(50, 90, (82, 62)),
    "Hard": Kind(25, 50, (45, 33)),
    "SuperHard": Kind(10, 30, (25, 17)),
    "Time": Kind(90, 100),
}


def play(options, source, pace=0):
    with tempfile.NamedTemporaryFile(suffix=".json") as file:
        file.write(level_file(source))
        file.flush()
        command = [options.sim, "play", file.name, "--games", str(options.games), "--pace", str(pace)]
        result = subprocess.run(command, capture_output=True, text=True)
    if result.returncode != 0:
        sys.exit(f"{source.place}: {result.stderr.strip()}")
    return [json.loads(line) for line in result.stdout.splitlines()]


def wins(rounds):
    return [each for each in rounds if each["finish"] == "Victory"]


def fit_turns(options, path, kind, progress):
    """The bot ignores how many turns it has, so one run with plenty tells what every smaller count would give."""
    source = load_yaml(path)
    source["turns"] = AMPLE_TURNS
    needed = [AMPLE_TURNS - each["turnsLeft"] for each in wins(play(options, source))]
    early, late = kind.aims

    def miss(turns):
        rate = 100 * sum(count <= turns for count in needed) / options.games
        return not kind.least <= rate <= kind.most, abs(rate - early - (late - early) * progress)

    turns = min(range(1, AMPLE_TURNS), key=miss)
    path.write_text(re.sub(r"^turns: \d+", f"turns: {turns}", path.read_text(), flags=re.M))


def measure(options, name, kind_name, progress):
    """The level's line of the table, and whether it is within its range."""
    path, kind, timed = source_path(name), KINDS[kind_name], kind_name == "Time"
    if options.fit and kind.aims:
        fit_turns(options, path, kind, progress)
    source = load_yaml(path)
    won = wins(play(options, source, HUMAN_PACE_MS if timed else 0))
    rate = 100 * len(won) / options.games
    fits = kind.least <= rate <= kind.most
    spent = statistics.median_low([each["timeMs"] // 1000 if timed else each["moves"] for each in won] or [0])
    limit, unit = (60, "s") if timed else (source["turns"], " ")
    return (f"{name:<9} {kind_name:<10} {limit:>3}{unit} {spent:>7}{unit} {rate:>5.1f}% {kind.least:>3}-{kind.most:<3}"
            f"{' ' if fits else '!'} {', '.join(source['goals'])}"), fits


def list_levels():
    """Each level's name, kind and place in the campaign, from 0 to 1."""
    library = load_yaml(ROOT / "content/library/levels.yaml")
    hardness = {row["id"]: row["hardness"] for row in library["level"] if "hardness" in row}
    names = main_levels()
    for order, name in enumerate(names, 1):
        usual = "Opening" if order <= LAST_OPENING_LEVEL else library["levelDefaults"]["hardness"]
        yield name, hardness.get(order, usual), order / len(names)
    for name in time_levels():
        yield name, "Time", 0


def main():
    parser = argparse.ArgumentParser(prog="scripts/tune", description=__doc__)
    parser.add_argument("sim", help=argparse.SUPPRESS)
    parser.add_argument("levels", nargs="*", metavar="LEVEL", help="such as 007 or time/002; all by default")
    parser.add_argument("--fit", action="store_true", help="first rewrite the turn counts to suit the levels' kinds")
    parser.add_argument("--games", type=int, default=200, help="rounds for each level")
    parser.add_argument("--jobs", type=int, default=os.cpu_count())
    options = parser.parse_intermixed_args()

    levels = [level for level in list_levels() if not options.levels or level[0] in options.levels]
    if len(levels) < len(set(options.levels)):
        parser.error("there is no such level")
    print("level     kind      limit  a win in    won  wanted  goals")
    misfits = 0
    with ThreadPoolExecutor(options.jobs) as pool:
        for line, fits in pool.map(lambda level: measure(options, *level), levels):
            print(line, flush=True)
            misfits += not fits
    if misfits:
        sys.exit(f"{misfits} outside the wanted range")


if __name__ == "__main__":
    try:
        main()
    except ContentError as error:
        sys.exit(str(error))
