"""Turns the sources in content/ into OUTPUT/shipped/ and OUTPUT/hosted/. See docs/content.md."""

import argparse
import sys
from pathlib import Path

import assets
import audio
import bundles
import cache
import levels
import library
import resources
from project import Project

# Steps before `bundles.pack` may add assets to bundles; steps after it may read `project.catalogue`.
STEPS = [
    bundles.find,
    assets.build,
    audio.build,
    levels.build,
    resources.build,
    bundles.pack,
    library.build,
]


def run(content, output, cache_folder, version, simulator):
    """Builds everything and returns the mistakes found, as texts."""
    project = Project(content, output, cache.Cache(cache_folder), version, simulator)
    with project.pool:
        for step in STEPS:
            with project.reporting():
                step(project)
    if not project.errors:
        project.shipped.remove_the_rest()
        project.hosted.remove_the_rest()
    return project.errors


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("content", type=Path)
    parser.add_argument("output", type=Path)
    parser.add_argument("--version", default="0", help="the release that the shipped bundles belong to")
    parser.add_argument("--simulator", type=Path, required=True,
                        help="the corvetta-sim that checks that the game's model loads each level")
    parser.add_argument("--cache", type=Path, default=cache.default_folder(), help="where rendered results are kept")
    options = parser.parse_args()

    errors = run(options.content, options.output, options.cache, options.version, options.simulator)
    for error in errors:
        print(f"error: {error}", file=sys.stderr)
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
