"""Plays the rounds kept in tests/replays/ with one build's simulator and checks that each ends as recorded."""

import argparse
import json
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
CASES = ROOT / "tests/replays"


def play(simulator, case):
    """The simulator's line for the case's round, as an object, or its error text."""
    with tempfile.NamedTemporaryFile("w", suffix=".json") as level:
        json.dump(case["level"], level)
        level.flush()
        command = [simulator, "replay", level.name, case["replay"]]
        if "until" in case:
            command += ["--until", str(case["until"])]
        done = subprocess.run(command, capture_output=True, text=True, check=False)
    if done.returncode != 0:
        return done.stderr.strip() or f"exit status {done.returncode}"
    return json.loads(done.stdout)


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("simulator", help="the corvetta-sim program of the build to check")
    simulator = parser.parse_args().simulator

    passed = failed = 0
    for path in sorted(CASES.glob("*.json")):
        case = json.loads(path.read_text())
        played = play(simulator, case)
        if isinstance(played, str):
            wrong = [f"does not play: {played}"]
        else:
            wrong = [f"{key} is {played.get(key)!r}, not {value!r}"
                     for key, value in case["expected"].items() if played.get(key) != value]
        for line in wrong:
            print(f"{path.name}: {line}")
        passed += not wrong
        failed += bool(wrong)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed or not passed else 0


if __name__ == "__main__":
    sys.exit(main())
