"""The named resources: small files that the game reads before any bundle is open."""

import os
import time

from project import to_json
from sources import load_yaml


def build(project):
    for path in sorted((project.content / "resources").glob("*.*")):
        with project.reporting():
            if path.suffix == ".yaml":
                project.ship(f"resources/{path.stem}.json", to_json(load_yaml(path)))
            else:
                project.ship(f"resources/{path.name}", path.read_bytes())
    stamp = os.environ.get("SOURCE_DATE_EPOCH") or str(int(time.time()))
    project.ship("resources/PreProcessData.txt", stamp.encode())
