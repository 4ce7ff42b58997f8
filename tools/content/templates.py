"""Turns an expanded template, with its shorthand, into the node tree that the game loads."""

from reuse import is_child
from sources import ContentError, unknown

POINTS = {"center": (0.5, 0.5), "top": (0.5, 1), "bottom": (0.5, 0), "left": (0, 0.5), "right": (1, 0.5),
          "top-left": (0, 1), "top-right": (1, 1), "bottom-left": (0, 0), "bottom-right": (1, 0)}
SPANS = {"fill": (0, 0, 1, 1), "top-edge": (0, 1, 1, 1), "bottom-edge": (0, 0, 1, 0), "left-edge": (0, 0, 0, 1),
         "right-edge": (1, 0, 1, 1), "row": (0, 0.5, 1, 0.5), "column": (0.5, 0, 0.5, 1)}
PLAIN_KEYS = ("name", "active", "layer", "rotation", "scale")
NODE_KEYS = {*PLAIN_KEYS, "at", "size", "anchor", "pivot", "margin"}


def _numbers(node, key, counts, default=None, named=None):
    """The numbers under `key`. One number stands for two equal ones."""
    value = node.get(key)
    if value is None:
        return default
    if isinstance(value, str) and named:
        if value not in named:
            raise unknown(node.at(key), key, value, named)
        return list(named[value])
    values = list(value) if isinstance(value, list) else [value, value]
    if len(values) not in counts or not all(isinstance(each, (int, float)) for each in values):
        raise ContentError(node.at(key), f'"{key}" takes {" or ".join(map(str, counts))} numbers')
    return values


def _rectangle(node, natural_size):
    anchors = _numbers(node, "anchor", (2, 4), [0.5, 0.5], {**POINTS, **SPANS})
    low, high = anchors[:2], anchors[-2:]
    stretched = [low[axis] != high[axis] for axis in (0, 1)]
    # A strip along an edge lies inside its parent; anything else is placed by its centre.
    edge_pivot = [0.5 if stretched[axis] or not any(stretched) else low[axis] for axis in (0, 1)]
    pivot = _numbers(node, "pivot", (2,), edge_pivot, POINTS)
    position = _numbers(node, "at", (2, 3), [0, 0])
    size = _numbers(node, "size", (2,), list(natural_size))
    margin = _numbers(node, "margin", (2, 4), [0, 0])

    for axis in (0, 1):
        if stretched[axis]:
            before, after = margin[axis], margin[axis - 2]
            size[axis] = -(before + after)
            position[axis] += before + size[axis] * pivot[axis]

    values = {"position": (position, 0), "size": (size, 0), "anchorMin": (low, 0.5), "anchorMax": (high, 0.5),
              "pivot": (pivot, 0.5)}
    return {key: value for key, (value, default) in values.items() if value != [default, default]}


def _untagged(key):
    """ "Image#2" lets a mapping hold a second "Image"."""
    return key.partition("#")[0]


def node_tree(name, node, sprite_size):
    """`sprite_size(name, place)` gives a sprite's design size, or raises."""
    result = {"name": name, **{key: node[key] for key in PLAIN_KEYS if key in node}}
    result["name"] = str(result["name"])
    components, children, natural_size = [], [], (0, 0)
    for key, value in node.items():
        if is_child(key):
            children.append(node_tree(_untagged(key[1:]), value, sprite_size))
        elif str(key)[:1].isupper():
            if not isinstance(value or {}, dict):
                raise ContentError(node.at(key), f'the fields of "{key}" must be a mapping')
            components.append({_untagged(key): value or {}})
            if value and isinstance(value.get("sprite"), str):
                size = sprite_size(value["sprite"], value.at("sprite"))
                natural_size = size if key == "Image" else natural_size
        elif key not in NODE_KEYS:
            raise unknown(node.at(key), "key", key, NODE_KEYS)

    result.update(_rectangle(node, natural_size))
    if components:
        result["components"] = components
    if children:
        result["children"] = children
    return result
