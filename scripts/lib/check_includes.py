"""Checks the include rules that the build's targets cannot express (see docs/architecture.md)."""

import re
import sys
from pathlib import Path

# A folder of src/game may include folders of its own rank or below.
GAME_RANKS = {"data": 0, "analytics": 1, "app": 2, "level": 3, "meta": 3, "ui": 3, "tutorial": 4, "movies": 4, "boot": 5}
# The libraries that the platform layer wraps: SDL, desktop GL and GLES, EGL and the platform types they share (KHR/),
# X11 and its extensions, PulseAudio, ALSA, curl, OpenSSL, FreeType, stb, libzip and zlib.
PLATFORM_ONLY = re.compile(
    r"SDL|GL/|GLES|EGL/|KHR/|X11/|pulse/|alsa/|curl/|openssl/|freetype|ft2build|stb[_/]|zip(conf)?\.h|z(lib|conf)\.h")
NOT_IN_MODEL = re.compile(r"(chrono|ctime|random|thread)$")
INCLUDE = re.compile(r'\s*#\s*include\s*[<"]([^>"]+)[>"]')
# Every kind of C++ source and header.
SOURCES = (".h", ".hh", ".hpp", ".inl", ".cc", ".cpp")


def game_rank(parts):
    return GAME_RANKS.get(parts[1]) if len(parts) > 2 and parts[0] == "game" else None


def fault(parts, header):
    """What is wrong with the file at `parts` below src/ including `header`, if anything."""
    if ".." in header:
        return "name headers by their path below src/"
    if parts[0] != "platform" and PLATFORM_ONLY.match(header):
        return "only the platform layer sees this library"
    if parts[0] == "match3" and NOT_IN_MODEL.match(header):
        return "the model reads no clock and no outside random source"
    own, other = game_rank(parts), game_rank(header.split("/"))
    if own is not None and other is not None and other > own:
        return "a call upward goes through an interface declared in the lower folder"
    return None


def main():
    faults = 0
    for path in sorted(Path("src").rglob("*")):
        if path.suffix not in SOURCES or not path.is_file():
            continue
        for number, line in enumerate(path.read_text().splitlines(), 1):
            include = INCLUDE.match(line)
            if include and (reason := fault(path.parts[1:], include[1])):
                print(f"{path}:{number}: {include[1]}: {reason}")
                faults += 1
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
