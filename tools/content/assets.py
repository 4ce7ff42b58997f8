"""Fills the bundles from their SVG and YAML files."""

import sprites
import svg
from palette import load_palette
from reuse import Definitions
from sources import ContentError, load_yaml, unknown
from templates import node_tree


def _add_sprites(project, palette):
    common, owned = [], []
    for path in sorted((project.content / "common").glob("*.svg")):
        common.append(svg.SvgFile(path))
    for bundle in project.bundles.values():
        for path in bundle.sources(".svg"):
            with project.reporting():
                owned.append((bundle, svg.SvgFile(path)))

    gallery = svg.Gallery(common, [file for _, file in owned], palette)
    for bundle, file in owned:
        with project.reporting():
            sprites.add_atlas(project, bundle, gallery, file)


def _read_definitions(project, palette):
    definitions = Definitions(palette)
    for bundle in project.bundles.values():
        for path in bundle.sources(".yaml"):
            with project.reporting():
                source = load_yaml(path)
                if not isinstance(source, dict) or not all(isinstance(assets, dict) for assets in source.values()):
                    raise ContentError(path, 'expected kinds of asset, such as "template:", each with named assets')
                for kind, assets in source.items():
                    for name, asset in assets.items():
                        definitions.define(bundle, kind, name, asset, assets.at(name))
    return definitions


def _with_file(bundle, data):
    """Copies the file that an asset names, by its path from the bundle's folder, into the bundle."""
    path = bundle.folder / data["file"]
    if not path.is_file():
        raise ContentError(data.at("file"), f"there is no file {path}")
    bundle.add_blob(f"files/{path.name}", path.read_bytes())
    return {**data, "file": f"files/{path.name}"}


def _add_definitions(project, definitions):
    sprite_records = {name: record for bundle in project.bundles.values()
                      for (kind, name), record in bundle.assets.items() if kind == "sprite"}
    for definition in definitions.all:
        bundle = definition.bundle

        def sprite_size(name, place, bundle=bundle):
            record = bundle.assets.get(("sprite", name)) or sprite_records.get(name)
            if not record:
                raise unknown(place, "sprite", name, sprite_records)
            return record["size"]

        if definition.source.get("abstract"):
            continue
        with project.reporting():
            data = definitions.expand(definition)
            if definition.kind == "template":
                data = node_tree(definition.name, data, sprite_size)
            elif "file" in data:
                data = _with_file(bundle, data)
            bundle.add(definition.kind, definition.name, data, definition.source)


def build(project):
    palette = load_palette(project.content / "common" / "colors.yaml")
    _add_sprites(project, palette)
    # A broken drawing would be reported again by every template that shows one of its sprites.
    if not project.errors:
        _add_definitions(project, _read_definitions(project, palette))
