"""The levels that the game ships, read from content/levels/ as the content build reads them."""

import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools/content"))
sys.dont_write_bytecode = True

from levels import level_file  # noqa: E402,F401
from sources import ContentError, load_yaml  # noqa: E402,F401

LEVELS = ROOT / "content/levels"


def main_levels():
    """The names of the main levels, in the order of play: 001, 002..."""
    return sorted(path.stem for path in LEVELS.glob("*.yaml"))


def time_levels():
    """The names of the time levels: time/001..."""
    return sorted(f"time/{path.stem}" for path in LEVELS.glob("time/*.yaml"))


def source_path(name):
    return LEVELS / f"{name}.yaml"
