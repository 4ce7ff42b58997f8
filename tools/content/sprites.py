"""Renders the sprites of an SVG file and packs them into the pages of one atlas, named after the file."""

import io
import math
from dataclasses import dataclass

from PIL import Image

from sources import ContentError, piped, unknown

PAGE_SIZE = 2048
LARGEST_TEXTURE = 4096
MARGIN = 4
# A sprite with more pixels than this gets a texture to itself, which is then loaded only where it is shown.
LARGEST_PACKED_AREA = 600 * 600
SETTINGS = {"data-pivot", "data-origin", "data-border", "data-ppu", "data-scale", "data-repeat"}


@dataclass
class Picture:
    name: str
    place: str
    drawing: str
    width: int
    height: int
    repeat: bool
    record: dict


def _picture(gallery, file, name, element):
    for attribute in element.attributes:
        if attribute.startswith("data-") and attribute not in SETTINGS:
            raise unknown(element, "attribute", attribute, SETTINGS)

    def setting(attribute, counts, default=None):
        return element.numbers(attribute, counts, file.root.numbers(attribute, counts, default))

    box = element.numbers("viewBox", (4,))
    if not box or min(box[2:]) <= 0:
        raise ContentError(element, "a sprite needs a viewBox")
    size = [element.numbers("width", (1,), box[2:3])[0], element.numbers("height", (1,), box[3:4])[0]]
    record = {"size": size}
    if pivot := setting("data-pivot", (2,)):
        record["pivot"] = pivot
    if origin := setting("data-origin", (2,)):
        record["pivot"] = [(origin[0] - box[0]) / box[2], 1 - (origin[1] - box[1]) / box[3]]
    if border := setting("data-border", (1, 2, 4)):
        record["border"] = border * (4 // len(border))
    if pixels_per_unit := setting("data-ppu", (1,)):
        record["pixelsPerUnit"] = pixels_per_unit[0]

    width, height = (math.ceil(side * setting("data-scale", (1,), [1])[0]) for side in size)
    if max(width, height) > LARGEST_TEXTURE:
        raise ContentError(element, f"larger than {LARGEST_TEXTURE} pixels; lower its data-scale")
    return Picture(name, element.place, gallery.drawing(file, element, width, height), width, height,
                   element.attributes.get("data-repeat") == "true", record)


def _render(cache, picture):
    def run():
        return piped(["rsvg-convert"], picture.drawing.encode(), picture.place)

    return cache.get(("svg", picture.drawing), run)


def _padded(side):
    # Multiples of the margin keep neighbours apart in the smaller mipmaps too.
    return math.ceil(side / MARGIN) * MARGIN + 2 * MARGIN


def pack(pictures):
    """Shelf packing. Returns pages as (width, height, [(picture, x, y)])."""
    if not pictures:
        return []
    area = sum(_padded(each.width) * _padded(each.height) for each in pictures)
    limit = min(PAGE_SIZE, max(math.isqrt(area) * 1.2, *(_padded(each.width) for each in pictures)))
    pages, placed = [], []
    x = y = right = bottom = 0
    for picture in sorted(pictures, key=lambda each: -each.height):
        width, height = _padded(picture.width), _padded(picture.height)
        if x + width > limit:
            x, y = 0, bottom
        if y + height > PAGE_SIZE:
            pages.append((right, bottom, placed))
            placed = []
            x = y = right = bottom = 0
        placed.append((picture, x + MARGIN, y + MARGIN))
        x += width
        right, bottom = max(right, x), max(bottom, y + height)
    return [*pages, (right, bottom, placed)]


def _paste_with_margin(page, image, x, y):
    """Repeats the edge pixels outwards, so that filtering never mixes in the gap."""
    width, height = image.size
    page.paste(image, (x, y))
    for source, target in ((x, x - MARGIN), (x + width - 1, x + width)):
        column = page.crop((source, y, source + 1, y + height))
        page.paste(column.resize((MARGIN, height), Image.NEAREST), (target, y))
    for source, target in ((y, y - MARGIN), (y + height - 1, y + height)):
        row = page.crop((x - MARGIN, source, x + width + MARGIN, source + 1))
        page.paste(row.resize((row.width, MARGIN), Image.NEAREST), (x - MARGIN, target))


def _compose(cache, width, height, placed):
    def run():
        page = Image.new("RGBA", (width, height))
        for picture, x, y in placed:
            _paste_with_margin(page, Image.open(io.BytesIO(_render(cache, picture))).convert("RGBA"), x, y)
        encoded = io.BytesIO()
        page.save(encoded, "PNG", compress_level=2)
        return encoded.getvalue()

    return cache.get(("page", width, height, [(picture.drawing, x, y) for picture, x, y in placed]), run)


def add_atlas(project, bundle, gallery, file):
    """Adds the file's sprites, textures and atlas to the bundle. The pixels are rendered in the background."""
    pictures = [_picture(gallery, file, name, element) for name, element in file.sprites.items()]

    def add_texture(name, record, pixels):
        bundle.add("texture", name, {"file": f"pages/{name}.png", **record}, file.root)
        bundle.add_blob(f"pages/{name}.png", pixels)

    small = []
    for picture in pictures:
        if (len(pictures) == 1 or picture.repeat or picture.width * picture.height > LARGEST_PACKED_AREA
                or _padded(max(picture.width, picture.height)) > PAGE_SIZE):
            add_texture(picture.name, {"size": [picture.width, picture.height], "repeat": picture.repeat},
                        project.pool.submit(_render, project.cache, picture))
            bundle.add("sprite", picture.name, {"texture": picture.name, **picture.record}, picture.place)
        else:
            small.append(picture)

    for number, (width, height, placed) in enumerate(pack(small)):
        page = f"{file.name}-page-{number}"
        pixels = project.pool.submit(_compose, project.cache, width, height, placed)
        add_texture(page, {"size": [width, height]}, pixels)
        for picture, x, y in placed:
            bundle.add("sprite", picture.name,
                       {"texture": page, "region": [x, y, picture.width, picture.height], **picture.record},
                       picture.place)
    bundle.add("atlas", file.name, {"sprites": list(file.sprites)}, file.root)
