"""Prints the precompiled headers that the given sources are compiled with in a build folder, one a line, each as the
build's own target for it (its path inside the folder), so that they can be built before clang-tidy reads them."""

import json
import shlex
import sys
from pathlib import Path


def main():
    folder = Path(sys.argv[1]).resolve()
    wanted = {Path(source).resolve() for source in sys.argv[2:]}
    headers = set()
    for entry in json.loads((folder / "compile_commands.json").read_text()):
        if (Path(entry["directory"]) / entry["file"]).resolve() not in wanted:
            continue
        words = entry.get("arguments") or shlex.split(entry["command"])
        # Clang's own option, handed over as -Xclang -include-pch -Xclang PATH.
        for at, word in enumerate(words[:-2]):
            if word == "-include-pch":
                headers.add(str((Path(entry["directory"]) / words[at + 2]).resolve().relative_to(folder)))
    print("\n".join(sorted(headers)))


if __name__ == "__main__":
    main()
