"""The named colours of content/common/colors.yaml."""

from sources import ContentError, load_yaml

TONES = ("-light", "", "-shade", "-dark")


def load_palette(path):
    """Name to "#rrggbb". A list of four colours is a hue, and defines NAME-light, NAME, NAME-shade and NAME-dark."""
    palette = {}
    source = load_yaml(path)
    for name, value in source.items():
        if isinstance(value, str):
            palette[name] = value
        elif isinstance(value, list) and len(value) == len(TONES):
            palette.update({name + tone: color for tone, color in zip(TONES, value)})
        else:
            raise ContentError(source.at(name), 'expected "#rrggbb" in quotes, or four of them')
    return palette
