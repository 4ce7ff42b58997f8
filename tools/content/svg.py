"""Splits SVG sources into one self-contained drawing for each sprite."""

import re
from dataclasses import dataclass
from functools import cached_property
from xml.parsers import expat

from sources import ContentError, place_of, unknown

_URL = re.compile(r"url\(#([^)]+)\)")
_COLOR = re.compile(r"\$([a-zA-Z][\w-]*)")
_EACH = re.compile(r"\{each(\d?)\}")
_ESCAPES = str.maketrans({"&": "&amp;", "<": "&lt;", '"': "&quot;"})
_GEOMETRY = {"id", "viewBox", "width", "height", "version"}


@dataclass(eq=False)
class Element:
    tag: str
    attributes: dict
    place: str
    children: list  # of elements and texts

    def elements(self):
        return [child for child in self.children if isinstance(child, Element)]

    def numbers(self, name, counts, default=None):
        if name not in self.attributes:
            return default
        try:
            values = [float(word) for word in self.attributes[name].replace(",", " ").split()]
        except ValueError:
            values = []
        if len(values) not in counts:
            raise ContentError(self, f"{name} takes {' or '.join(map(str, counts))} numbers")
        return values


def _filled(element, words):
    """A copy with "{each}" replaced by the first word, "{each2}" by the second and so on."""

    def word(match):
        index = int(match[1] or 1) - 1
        if index >= len(words):
            raise ContentError(element, f'"{":".join(words)}" has no part for {match[0]}')
        return words[index]

    children = [_filled(child, words) if isinstance(child, Element) else _EACH.sub(word, child)
                for child in element.children]
    attributes = {name: _EACH.sub(word, value) for name, value in element.attributes.items()}
    return Element(element.tag, attributes, element.place, children)


def _parse(path):
    file = place_of(path)
    parser = expat.ParserCreate()
    stack = [Element("", {}, file, [])]

    def end(_tag):
        element = stack.pop()
        variants = element.attributes.pop("data-each", None)
        copies = [_filled(element, each.split(":")) for each in variants.split()] if variants else [element]
        stack[-1].children.extend(copies)

    parser.StartElementHandler = lambda tag, attributes: stack.append(
        Element(tag, attributes, f"{file}:{parser.CurrentLineNumber}", []))
    parser.EndElementHandler = end
    parser.CharacterDataHandler = lambda text: text.isspace() or stack[-1].children.append(text)
    try:
        parser.Parse(path.read_bytes(), True)
    except expat.ExpatError as error:
        raise ContentError(f"{file}:{error.lineno}", expat.errors.messages[error.code]) from None
    return stack[0].children[0]


class SvgFile:
    """Each <symbol> directly inside the root is a sprite. A file without any is one sprite, named after the file."""

    def __init__(self, path):
        self.name = path.stem
        self.root = _parse(path)
        self.ids = {}
        self._index(self.root)
        self.sprites = {}
        for element in self.root.elements():
            if element.tag == "symbol":
                if "id" not in element.attributes:
                    raise ContentError(element, "a sprite needs an id")
                self.sprites[element.attributes["id"]] = element
        if not self.sprites and any(element.tag != "defs" for element in self.root.elements()):
            self.sprites[self.name] = self.root

    def _index(self, parent):
        for element in parent.elements():
            name = element.attributes.get("id")
            if name in self.ids:
                raise ContentError(element, f'the id "{name}" is already used at {self.ids[name].place}')
            if name:
                self.ids[name] = element
            self._index(element)

    @cached_property
    def style(self):
        """What the root hands down to all its sprites."""
        return {name: value for name, value in self.root.attributes.items()
                if name not in _GEOMETRY and not name.startswith(("data-", "xmlns"))}


class Gallery:
    """Resolves a reference: in its own file, then in the common files, then among the sprites of all files."""

    def __init__(self, common, files, palette):
        self._palette = palette
        self._shared = {name: file for file in reversed(files) for name in file.sprites if name in file.ids}
        self._shared.update({name: file for file in common for name in file.ids})
        self._serialised = {}

    def drawing(self, file, sprite, width, height):
        """A whole SVG document that holds the sprite and just what it uses, `width` by `height` pixels large."""
        body, wanted = self._serialise(file, sprite, children_only=True)
        definitions, seen, wanted = [], set(), list(wanted)
        for owner, name in wanted:
            if (owner, name) not in seen:
                seen.add((owner, name))
                text, more = self._serialise(owner, owner.ids[name])
                definitions.append(text)
                wanted.extend(more)
        style = {"stroke-linejoin": "round", "stroke-linecap": "round", **file.style,
                 **{name: value for name, value in sprite.attributes.items()
                    if name not in _GEOMETRY and not name.startswith(("data-", "xmlns"))}}
        group = self._attributes(file, Element("g", style, sprite.place, []), [])
        return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
                f'viewBox="{sprite.attributes["viewBox"]}" preserveAspectRatio="none">'
                f'<defs>{"".join(definitions)}</defs><g{group}>{body}</g></svg>')

    def _serialise(self, file, element, children_only=False):
        """The element's text, and the (file, id) pairs that it refers to."""
        key = (element, children_only)
        if key not in self._serialised:
            parts, references = [], []
            for each in element.children if children_only else [element]:
                self._write(file, each, parts, references)
            self._serialised[key] = "".join(parts), references
        return self._serialised[key]

    def _write(self, file, element, parts, references):
        if isinstance(element, str):
            parts.append(element.translate(_ESCAPES))
            return
        if element.tag == "use" and "width" not in element.attributes:
            element = self._at_own_size(file, element)
        parts.append(f"<{element.tag}{self._attributes(file, element, references)}>")
        for child in element.children:
            self._write(file, child, parts, references)
        parts.append(f"</{element.tag}>")

    def _at_own_size(self, file, use):
        """Makes a sprite that is used without a size keep its own coordinates, as a group does."""
        name = use.attributes.get("href", "").removeprefix("#")
        owner = file if name in file.ids else self._shared.get(name)
        box = owner and name in owner.sprites and owner.sprites[name].numbers("viewBox", (4,))
        if not box:
            return use
        x, y = (use.numbers(axis, (1,), [0])[0] + start for axis, start in zip("xy", box))
        frame = {"x": f"{x:g}", "y": f"{y:g}", "width": f"{box[2]:g}", "height": f"{box[3]:g}"}
        return Element(use.tag, {**use.attributes, **frame}, use.place, use.children)

    def _attributes(self, file, element, references):
        def refer(name):
            owner = file if name in file.ids else self._shared.get(name)
            if not owner:
                raise unknown(element, "id", name, [*file.ids, *self._shared])
            references.append((owner, name))
            return f"#{owner.name}.{name}"

        def color(match):
            if match[1] not in self._palette:
                raise unknown(element, "colour", match[1], self._palette)
            return self._palette[match[1]]

        parts = []
        for name, value in element.attributes.items():
            if name == "id":
                value = f"{file.name}.{value}"
            elif name in ("href", "xlink:href"):
                name, value = "href", refer(value.removeprefix("#"))
            elif "url(" in value:
                value = _URL.sub(lambda match: f"url({refer(match[1])})", value)
            if "$" in value:
                value = _COLOR.sub(color, value)
            parts.append(f' {name}="{value.translate(_ESCAPES)}"')
        return "".join(parts)
