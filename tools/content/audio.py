"""Adds the clips and audio databases of content/sounds/ to their bundles. See docs/sound.md."""

import json
import sys
from pathlib import Path

import mastering
import synth
from cache import digest
from sources import ContentError, check_keys, load_yaml, piped, require, unknown

PARTS_FILE = "parts.yaml"
_RENDERER_VERSION = digest(*(Path(module.__file__).read_bytes() for module in (mastering, synth)))


def _expand(layers, parts, using=()):
    """Checks the layers, and replaces the name of each part that they use by that part's layers."""
    expanded = []
    for layer in layers:
        kinds = [kind for kind in synth.LAYER_KEYS if kind in layer]
        if len(kinds) != 1:
            raise ContentError(layers, f"each layer needs exactly one of {', '.join(synth.LAYER_KEYS)}")
        check_keys(layer, {kinds[0], *synth.LAYER_KEYS[kinds[0]], *synth.PLACEMENT_KEYS})
        if "repeat" in layer:
            require(layer, "every")
        if "play" in layer:
            require(layer, "notes")
            if layer["play"] not in synth.INSTRUMENTS:
                raise unknown(layer, "instrument", layer["play"], synth.INSTRUMENTS)
        if "use" in layer:
            expanded.append({**layer, "use": _expand_part(layer, parts, using)})
        else:
            require(layer, "length")
            expanded.append(layer)
    return expanded


def _expand_part(layer, parts, using):
    name = layer["use"]
    if name not in parts:
        raise unknown(layer, "part", name, parts)
    if name in using:
        raise ContentError(layer, f'the part "{name}" uses itself')
    return _expand(parts[name], parts, (*using, name))


def _sound_job(name, recipe, parts):
    if isinstance(recipe, list):
        return {"seed": name, "layers": _expand(recipe, parts)}
    check_keys(recipe, {"layers", "level", "room", "loop"})
    return {**recipe, "seed": name, "layers": _expand(require(recipe, "layers"), parts)}


def _music_job(score, settings):
    check_keys(settings, {"level", "loop"})
    if not score.is_file():
        raise ContentError(settings, f"there is no score {score.name}")
    return {**settings, "score": score.read_text(encoding="utf-8")}


def _render(cache, job, place):
    request = json.dumps(job).encode()

    def run():
        # Synthesis is Python arithmetic, which only separate processes can do side by side.
        return piped([sys.executable, "-B", mastering.__file__], request, place)

    return cache.get(("audio", _RENDERER_VERSION, request), run)


def _add_database(project, source, parts):
    check_keys(source, {"bundle", "database", "music", "sounds"})
    bundle = project.bundle(require(source, "bundle"), source)
    clips = []

    def add_clip(name, job, place):
        file = f"audio/{name}.ogg"
        bundle.add("audioClip", name, {"file": file}, place)
        bundle.add_blob(file, project.pool.submit(_render, project.cache, job, place))
        clips.append(name)

    for name, settings in source.get("music", {}).items():
        score = project.content / "music" / f"{name}.abc"
        add_clip(name, _music_job(score, settings), score)
    for name, recipe in source.get("sounds", {}).items():
        add_clip(name, _sound_job(name, recipe, parts), source["sounds"].at(name))
    bundle.add("audioDatabase", require(source, "database"), {"clips": clips}, source)


def build(project):
    paths = sorted((project.content / "sounds").glob("*.yaml"))
    parts = next((load_yaml(path) for path in paths if path.name == PARTS_FILE), {})
    for path in paths:
        if path.name != PARTS_FILE:
            with project.reporting():
                _add_database(project, load_yaml(path), parts)
