"""Results of slow steps, kept under a hash of everything they were made from."""

import hashlib
import os
import tempfile
from pathlib import Path


def default_folder():
    if "CORVETTA_CONTENT_CACHE" in os.environ:
        return Path(os.environ["CORVETTA_CONTENT_CACHE"])
    return Path(os.environ.get("XDG_CACHE_HOME") or Path.home() / ".cache") / "corvetta-content"


def digest(*parts):
    """A hash of bytes, texts and plain data."""
    state = hashlib.sha256()
    for part in parts:
        data = part if isinstance(part, bytes) else repr(part).encode()
        state.update(len(data).to_bytes(8, "little"))
        state.update(data)
    return state.hexdigest()


def write_atomically(path, data):
    """Replaces the file in one step, so that no reader sees half of it."""
    path.parent.mkdir(parents=True, exist_ok=True)
    handle, temporary = tempfile.mkstemp(dir=path.parent, prefix=".")
    with os.fdopen(handle, "wb") as file:
        file.write(data)
    os.chmod(temporary, 0o644)
    os.replace(temporary, path)


class Cache:
    """Any number of builds may share one folder at the same time, and it may be deleted between builds."""

    def __init__(self, folder):
        self._folder = folder

    def get(self, inputs, make):
        """The bytes that `make()` returns for `inputs`, a tuple of everything that the result depends on."""
        key = digest(*inputs)
        path = self._folder / key[:2] / key[2:40]
        try:
            return path.read_bytes()
        except FileNotFoundError:
            data = make()
            write_atomically(path, data)
            return data
