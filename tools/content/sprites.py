"""Renders the sprites of an SVG file and packs them into the pages of one atlas, named after the file."""

import io
import json
import math
from dataclasses import dataclass

from PIL import Image, ImageFilter

from sources import ContentError, piped, unknown

PAGE_SIZE = 2048
LARGEST_TEXTURE = 4096
MARGIN = 4
# A sprite with more pixels than this gets a texture to itself, which is then loaded only where it is shown.
LARGEST_PACKED_AREA = 600 * 600
# A sprite at least this many texels on both sides is given its shape, if drawing the shape alone spares enough.
SHAPED_SIDE = 128
SHAPED_SHARE = 0.85
SHAPE_SPOKES = 16
# How far from where a pixel reads its texture, in texels, filtering may fetch one: at the coarsest mipmap that the game
# draws, whose texels are 8 wide, one and a half of them each way, or more where the last texel of a level of odd size
# takes in a third. The shape keeps this far from anything that shows, found in blocks of SHAPE_BLOCK texels.
READ_REACH = 24
# The same for a sprite drawn large enough that only its first level is read: a texel each way, and half a one.
FIRST_LEVEL_REACH = 2
SHAPE_BLOCK = 4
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


def _spoke_limits(inked, width, height):
    """For each spoke from the middle of a sprite, the first of `SHAPE_SPOKES` pointing right and the others following
    counter-clockwise, how far out the clear middle reaches and how far out anything shows, in halves of the width and
    height. `inked` tells for each block of the sprite, rows from the top, whether any texel that a pixel drawn there
    could read is not clear."""
    step = 2 * math.pi / SHAPE_SPOKES
    outer = [0.0] * SHAPE_SPOKES
    inner = [math.inf] * SHAPE_SPOKES
    for row, cells in enumerate(inked):
        for column, is_inked in enumerate(cells):
            if not is_inked:
                continue
            left, right = (2 * min(x * SHAPE_BLOCK, width) / width - 1 for x in (column, column + 1))
            top, bottom = (1 - 2 * min(y * SHAPE_BLOCK, height) / height for y in (row, row + 1))
            corners = [(x, y) for x in (left, right) for y in (bottom, top)]
            farthest = max(math.hypot(x, y) for x, y in corners)
            nearest = math.hypot(min(max(0, left), right), min(max(0, bottom), top))
            if nearest == 0:
                wedges = range(SHAPE_SPOKES)
            else:
                # A block without the middle spans less than half a turn.
                first = math.atan2(corners[0][1], corners[0][0])
                angles = [first + (math.atan2(y, x) - first + math.pi) % (2 * math.pi) - math.pi for x, y in corners]
                first_wedge, last_wedge = (math.floor(angle / step) for angle in (min(angles), max(angles)))
                wedges = [wedge % SHAPE_SPOKES for wedge in range(first_wedge, last_wedge + 1)]
            for wedge in wedges:
                outer[wedge] = max(outer[wedge], farthest)
                inner[wedge] = min(inner[wedge], nearest)
    # A straight edge between two spokes keeps within the wedge's outer reach if both ends lie out by this much.
    widen = 1 / math.cos(step / 2)
    return [[math.floor(1000 * min(inner[k - 1], inner[k], 2)) / 1000,
             math.ceil(1000 * max(outer[k - 1], outer[k]) * widen) / 1000] for k in range(SHAPE_SPOKES)]


def _shape_share(limits):
    """About how much of its rectangle a sprite's shape covers."""
    step = 2 * math.pi / SHAPE_SPOKES
    ends = []
    for k, (inner, outer) in enumerate(limits):
        angle = k * step
        to_side = 1 / max(abs(math.cos(angle)), abs(math.sin(angle)))
        ends.append((min(inner, outer, to_side), min(outer, to_side)))
    area = sum(ends[k][1] * ends[k - 1][1] - ends[k][0] * ends[k - 1][0] for k in range(SHAPE_SPOKES))
    return area * math.sin(step) / 2 / 4


def _limits_within(alpha, picture, x, y, texels):
    """The spoke limits of a sprite placed at `x`, `y` on a texture whose opacity is `alpha`, keeping `texels` from
    anything that shows."""
    reach = math.ceil(texels / SHAPE_BLOCK)
    margin = reach * SHAPE_BLOCK
    # The texture is clamped at its edges, and beyond them the crop is clear: the edge's own texels stand for it.
    blocks = alpha.crop((x - margin, y - margin, x + picture.width + margin, y + picture.height + margin)).reduce(
        SHAPE_BLOCK)
    inked = blocks.filter(ImageFilter.MaxFilter(2 * reach + 1))
    columns = math.ceil(picture.width / SHAPE_BLOCK)
    values = list(inked.getdata())
    cells = [[values[(row + reach) * inked.width + column + reach] > 0 for column in range(columns)]
             for row in range(math.ceil(picture.height / SHAPE_BLOCK))]
    return _spoke_limits(cells, picture.width, picture.height)


def _shapes(pixels, placed):
    """The shapes of the sprites on a texture worth drawing by their shape alone, by name, as JSON: for each, its
    record's `shape`, kept as far from what shows as any mipmap level reads, and `firstLevelShape`, as far as the first
    level reads, or either alone."""
    alpha = Image.open(io.BytesIO(pixels)).convert("RGBA").getchannel("A").point(lambda value: 255 if value else 0)
    shapes = {}
    for picture, x, y in placed:
        if min(picture.width, picture.height) < SHAPED_SIDE:
            continue
        for key, texels in (("shape", READ_REACH), ("firstLevelShape", FIRST_LEVEL_REACH)):
            limits = _limits_within(alpha, picture, x, y, texels)
            if _shape_share(limits) <= SHAPED_SHARE:
                shapes.setdefault(picture.name, {})[key] = limits
    return json.dumps(shapes).encode()


def _shapes_of(project, pixels, placed):
    """A future of the shapes on a texture whose pixels are still being made."""
    def run():
        data = pixels.result()
        inputs = ("shapes", READ_REACH, FIRST_LEVEL_REACH, SHAPE_BLOCK, SHAPED_SIDE, SHAPED_SHARE, SHAPE_SPOKES, data,
                  [(picture.name, picture.width, picture.height, x, y) for picture, x, y in placed])
        return json.loads(project.cache.get(inputs, lambda: _shapes(data, placed)))

    return project.pool.submit(run)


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

    def add_sprite(picture, record, shapes):
        bundle.add("sprite", picture.name, {**record, **picture.record}, picture.place)
        bundle.add_later("sprite", picture.name, lambda: shapes.result().get(picture.name, {}))

    small = []
    for picture in pictures:
        if (len(pictures) == 1 or picture.repeat or picture.width * picture.height > LARGEST_PACKED_AREA
                or _padded(max(picture.width, picture.height)) > PAGE_SIZE):
            pixels = project.pool.submit(_render, project.cache, picture)
            add_texture(picture.name, {"size": [picture.width, picture.height], "repeat": picture.repeat}, pixels)
            # A repeated texture is read across its edges.
            add_sprite(picture, {"texture": picture.name},
                       _shapes_of(project, pixels, [] if picture.repeat else [(picture, 0, 0)]))
        else:
            small.append(picture)

    for number, (width, height, placed) in enumerate(pack(small)):
        page = f"{file.name}-page-{number}"
        pixels = project.pool.submit(_compose, project.cache, width, height, placed)
        add_texture(page, {"size": [width, height]}, pixels)
        shapes = _shapes_of(project, pixels, placed)
        for picture, x, y in placed:
            add_sprite(picture, {"texture": page, "region": [x, y, picture.width, picture.height]}, shapes)
    bundle.add("atlas", file.name, {"sprites": list(file.sprites)}, file.root)
