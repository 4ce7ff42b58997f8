"""Plays the rounds kept in tests/replays/ with one build's simulator and checks that each ends as recorded.

Besides the recorded rounds, tests/replays/campaign/ holds a won round of every shipped level, which must still be won.
With --record, the bot first wins those rounds again for the levels named, or for all that have none or no longer win.
"""

import argparse
import json
import subprocess
import sys
import tempfile

from shipped import ROOT, ContentError, level_file, load_yaml, main_levels, source_path, time_levels

CASES = ROOT / "tests/replays"
CAMPAIGN = CASES / "campaign"
# Enough for a win at the hardest levels, which the bot wins about one round in ten.
SEEDS_TO_TRY = 100


def run(simulator, level, arguments):
    """The simulator's lines for a level's rounds, as objects, or its error text."""
    with tempfile.NamedTemporaryFile(suffix=".json") as file:
        file.write(level)
        file.flush()
        done = subprocess.run([simulator, arguments[0], file.name, *arguments[1:]], capture_output=True, text=True,
                              check=False)
    if done.returncode != 0:
        return done.stderr.strip() or f"exit status {done.returncode}"
    return [json.loads(line) for line in done.stdout.splitlines()]


def check_recorded(simulator):
    """Each recorded round's mistakes, by file name."""
    for path in sorted(CASES.glob("*.json")):
        case = json.loads(path.read_text())
        until = ["--until", str(case["until"])] if "until" in case else []
        played = run(simulator, json.dumps(case["level"]).encode(), ["replay", case["replay"], *until])
        if isinstance(played, str):
            yield path.name, [f"does not play: {played}"]
        else:
            yield path.name, [f"{key} is {played[0].get(key)!r}, not {value!r}"
                              for key, value in case["expected"].items() if played[0].get(key) != value]


def won_round_path(name):
    return CAMPAIGN / f"{name.replace('/', '-')}.txt"


def campaign_mistake(simulator, name, level):
    """Why the kept round of a shipped level is no win, or None."""
    path = won_round_path(name)
    if not path.exists():
        return f"{path.relative_to(ROOT)} is missing"
    played = run(simulator, level, ["replay", path.read_text().strip()])
    if isinstance(played, str):
        return f"does not play: {played}"
    if played[0]["finish"] != "Victory":
        return f"ends in {played[0]['finish']}, not in Victory"
    return None


def record(simulator, name, level):
    """Keeps the bot's first won round of the level, and returns its seed."""
    rounds = run(simulator, level, ["play", "--seed", "1", "--games", str(SEEDS_TO_TRY)])
    if isinstance(rounds, str):
        sys.exit(f"{name}: {rounds}")
    for seed, outcome in enumerate(rounds, 1):
        if outcome["finish"] == "Victory":
            CAMPAIGN.mkdir(exist_ok=True)
            won_round_path(name).write_text(outcome["replay"] + "\n")
            return seed
    sys.exit(f"{name}: the bot won none of {SEEDS_TO_TRY} rounds")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("simulator", help="the corvetta-sim program of the build to check")
    parser.add_argument("--record", nargs="*", metavar="LEVEL",
                        help="win again the rounds of these shipped levels, such as 007 or time/002")
    options = parser.parse_args()
    shipped = main_levels() + time_levels()
    if options.record and not set(options.record) <= set(shipped):
        parser.error("there is no such level")

    passed = failed = 0
    for name, wrong in check_recorded(options.simulator):
        for line in wrong:
            print(f"{name}: {line}")
        passed += not wrong
        failed += bool(wrong)
    for name in shipped:
        level = level_file(load_yaml(source_path(name)))
        mistake = campaign_mistake(options.simulator, name, level)
        if options.record is not None and (name in options.record or mistake and not options.record):
            print(f"{name}: won with seed {record(options.simulator, name, level)}")
            mistake = campaign_mistake(options.simulator, name, level)
        if mistake:
            print(f"level {name}: {mistake}")
        passed += not mistake
        failed += bool(mistake)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except ContentError as error:
        sys.exit(str(error))
