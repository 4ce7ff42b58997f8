"""What the steps of one build share: the bundles being filled, the output folders and the mistakes found."""

import json
import os
from concurrent.futures import ThreadPoolExecutor
from contextlib import contextmanager

from cache import write_atomically
from sources import ContentError, unknown


def to_json(data):
    return json.dumps(data, ensure_ascii=False, separators=(",", ":")).encode()


class OutputFolder:
    """A folder that ends up holding exactly the files written to it. Unchanged files are left alone."""

    def __init__(self, path):
        self._path = path
        self._written = set()

    def write(self, name, data):
        path = self._path / name
        self._written.add(path)
        if not (path.is_file() and path.stat().st_size == len(data) and path.read_bytes() == data):
            write_atomically(path, data)

    def remove_the_rest(self):
        for path in sorted(self._path.rglob("*"), reverse=True):
            if path.is_dir():
                if not any(path.iterdir()):
                    path.rmdir()
            elif path not in self._written:
                path.unlink()


class Project:
    """A step is a module with `build(project)`; build.py lists them in order."""

    def __init__(self, content, output, cache, version, simulator):
        self.content = content
        self.cache = cache
        self.version = version
        self.simulator = simulator  # the corvetta-sim whose `check` says whether the game's model loads a level
        self.pool = ThreadPoolExecutor(os.cpu_count())
        self.shipped = OutputFolder(output / "shipped")
        self.hosted = OutputFolder(output / "hosted")
        self.bundles = {}  # by title
        self.catalogue = []  # the rows of the "bundle" library, once the bundles are packed
        self.errors = []

    def bundle(self, title, place):
        if title not in self.bundles:
            raise unknown(place, "bundle", title, self.bundles)
        return self.bundles[title]

    def ship(self, name, data):
        """Puts a file into the folder that is installed with the game."""
        self.shipped.write(name, data)

    def host(self, name, data):
        """Puts a file below the static content base of the local server."""
        self.hosted.write(name, data)

    @contextmanager
    def reporting(self):
        """Notes a `ContentError` and carries on, so that one build reports the mistakes of every file."""
        try:
            yield
        except ContentError as error:
            if str(error) not in self.errors:
                self.errors.append(str(error))
