"""Reading source files, and telling their author where a mistake is."""

import difflib
import os
import re
import subprocess
from pathlib import Path

import yaml


class ContentError(Exception):
    """A mistake in a source. `place` is a path, a "path:line" text, or a value that `load_yaml` returned."""

    def __init__(self, place, message):
        super().__init__(f"{place_of(place)}: {message}")


class Map(dict):
    """A YAML mapping that remembers where it, and each of its keys, was written."""

    place = "?"

    def __init__(self, *args):
        super().__init__(*args)
        self.places = {}

    def at(self, key):
        return self.places.get(key, self.place)

    def put(self, key, value, place):
        self[key] = value
        self.places[key] = place

    def copy(self):
        result = Map(self)
        result.place, result.places = self.place, dict(self.places)
        return result


class List(list):
    """A YAML sequence that remembers where it was written."""

    place = "?"


def place_of(thing):
    if isinstance(thing, Path):
        return os.path.relpath(thing)
    return getattr(thing, "place", thing)


def unknown(place, what, name, known):
    """The error for a name that does not exist, with the nearest one that does."""
    nearest = difflib.get_close_matches(str(name), [str(each) for each in known], n=1)
    return ContentError(place, f'unknown {what} "{name}"' + (f'; did you mean "{nearest[0]}"?' if nearest else ""))


def check_keys(mapping, allowed):
    for key in mapping:
        if key not in allowed:
            raise unknown(mapping.at(key), "key", key, allowed)


def require(mapping, key):
    if key not in mapping:
        raise ContentError(mapping, f'"{key}" is missing')
    return mapping[key]


def piped(command, data, place):
    """What a program prints when given `data` to read. Its failure is a mistake at `place`, in its own words."""
    result = subprocess.run(command, input=data, capture_output=True, check=False)
    if result.returncode:
        raise ContentError(place, result.stderr.decode().strip())
    return result.stdout


_WORDS = {"true": True, "false": False, "null": None, "~": None, "": None}
_INTEGER = re.compile(r"[-+]?(0|[1-9]\d*)")
_DECIMAL = re.compile(r"[-+]?(\d+\.\d*|\.\d+|\d+(?=[eE]))([eE][-+]?\d+)?")


def _scalar(node):
    # Only true, false, null and decimal numbers are special, so that "on", "no" and "01" stay texts.
    text = node.value
    if node.style:
        return text
    if text in _WORDS:
        return _WORDS[text]
    if _INTEGER.fullmatch(text):
        return int(text)
    return float(text) if _DECIMAL.fullmatch(text) else text


def _convert(node, file):
    if isinstance(node, yaml.ScalarNode):
        return _scalar(node)
    if isinstance(node, yaml.SequenceNode):
        result = List(_convert(item, file) for item in node.value)
    else:
        result = Map()
        for key_node, value_node in node.value:
            place = f"{file}:{key_node.start_mark.line + 1}"
            if not isinstance(key_node, yaml.ScalarNode):
                raise ContentError(place, "a key must be a plain name or number")
            key, value = _scalar(key_node), _convert(value_node, file)
            if key == "<<":
                result.update({name: item for name, item in value.items() if name not in result})
            elif key in result.places:
                raise ContentError(place, f'"{key}" is given twice')
            else:
                result.put(key, value, place)
    result.place = f"{file}:{node.start_mark.line + 1}"
    return result


def load_yaml(path):
    """The file's data, with mappings as `Map` and sequences as `List`. An empty file is an empty mapping."""
    file = place_of(path)
    try:
        node = yaml.compose(path.read_text(encoding="utf-8"), Loader=yaml.CBaseLoader)
    except yaml.MarkedYAMLError as error:
        raise ContentError(f"{file}:{error.problem_mark.line + 1}", error.problem) from None
    return _convert(node or yaml.compose("{}", Loader=yaml.CBaseLoader), file)
