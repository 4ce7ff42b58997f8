"""Runs the content build on small source trees."""

import io
import json
import os
import sys
import tempfile
import textwrap
import unittest
import zipfile
import zlib
from pathlib import Path
from unittest import mock

from PIL import Image

ROOT = Path(__file__).parents[2]
sys.path.insert(0, str(ROOT / "tools" / "content"))
# The simulator whose check of each level the content build relies on; CTest names the preset's own.
SIMULATOR = Path(os.environ.get("CORVETTA_SIM", ROOT / "build/release/bin/corvetta-sim"))

import assets  # noqa: E402
import build  # noqa: E402
import bundles  # noqa: E402
import levels  # noqa: E402

ART = """\
<svg xmlns="http://www.w3.org/2000/svg">
<symbol data-each="red blue" id="tile-{each}" viewBox="-10 -20 20 40" data-origin="0 20" data-border="2 3">
  <rect x="-10" y="-20" width="20" height="40" fill="url(#{each}-flat)"/>
</symbol>
</svg>"""
BASE = {
    "common/colors.yaml": 'red: "#ff0000"\nblue: "#0000ff"',
    "common/defs.svg": '<svg><defs><linearGradient data-each="red blue" id="{each}-flat">'
                       '<stop stop-color="${each}"/></linearGradient></defs></svg>',
    "bundles/ui/main/bundle.yaml": "id: 7",
    "bundles/ui/main/art.svg": ART,
}
LEVEL = "turns: 5\ncolors: [red, blue]\ngoals: {red: 3}\n"
PLAYABLE = LEVEL + "board: |\n" + "  . . .\n" * 3
SEA_BATTLE = LEVEL.replace("{red: 3}", "{{sea-battle: all}}") + "ships: [[{{type: {ship}, at: [0, 0], health: 1}}]]\n" \
    "board: |\n" + "  ~ ~ ~ ~ ~ ~ ~ ~ ~\n" * 5 + "  {cells}\n  . . . . . . . . .\n"


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        self.enterContext(mock.patch.object(build, "STEPS", [bundles.find, assets.build, levels.build, bundles.pack]))

    def errors(self, files, simulator=SIMULATOR):
        for name, text in {**BASE, **files}.items():
            path = self.root / "content" / name
            path.parent.mkdir(parents=True, exist_ok=True)
            path.write_text(textwrap.dedent(text))
        return build.run(self.root / "content", self.root, self.root / "cache", "1.0", simulator)

    def build(self, files):
        self.assertEqual(self.errors(files), [])

    def entry(self, name):
        with zipfile.ZipFile(self.root / "shipped" / "bundles_ui_main") as archive:
            return archive.read(name)

    def asset(self, name):
        return json.loads(self.entry(name + ".json"))

    def pixel(self, sprite, offset=0):
        record = self.asset("sprite/" + sprite)
        page = Image.open(io.BytesIO(self.entry(self.asset("texture/" + record["texture"])["file"])))
        return page.getpixel((record["region"][0] + offset, record["region"][1] + offset))

    def blocks(self, source):
        """The blocks of a level as written, whether or not the game's model would load it."""
        with mock.patch.object(levels, "_refused", return_value={}):
            self.build({"levels/001.yaml": source})
        level = json.loads((self.root / "shipped" / "level_main_001.json").read_text())
        return {block["id"]: json.loads(block["data"]) for block in level["blocks"]}

    def test_sprites_are_packed_with_their_settings_and_a_margin(self):
        self.build({})
        record = self.asset("sprite/tile-blue")
        self.assertEqual((record["size"], record["pivot"], record["border"]), ([20, 40], [0.5, 0], [2, 3, 2, 3]))
        self.assertEqual(self.pixel("tile-red"), (255, 0, 0, 255))
        self.assertEqual(self.pixel("tile-blue", offset=-4), (0, 0, 255, 255))

    def test_a_large_sprite_with_a_clear_middle_and_corners_is_given_the_ring_that_shows(self):
        # Each alone, as a sprite's neighbours on a page count too.
        self.build({"bundles/ui/main/ring.svg": """\
            <svg xmlns="http://www.w3.org/2000/svg">
            <symbol id="ring" viewBox="-128 -128 256 256"><circle r="96" fill="none" stroke="#fff" stroke-width="16"/></symbol>
            </svg>""", "bundles/ui/main/block.svg": """\
            <svg xmlns="http://www.w3.org/2000/svg">
            <symbol id="block" viewBox="0 0 256 256"><rect width="256" height="256" fill="#fff"/></symbol>
            </svg>"""})
        shape = self.asset("sprite/ring")["shape"]
        self.assertEqual(len(shape), 16)
        # The ink lies from 88 to 104 texels out of 128; filtering reads up to 12 beyond, or a few more at an odd edge.
        for inner, outer in shape:
            self.assertTrue(0.35 < inner <= (88 - 12) / 128, inner)
            self.assertTrue((104 + 12) / 128 < outer < 1.3, outer)
        # From the first level alone filtering reads a texel or so beyond the ink; the blocks add a few more.
        first_level = self.asset("sprite/ring")["firstLevelShape"]
        self.assertEqual(len(first_level), 16)
        for (inner, outer), (wide_inner, wide_outer) in zip(first_level, shape):
            self.assertTrue((88 - 12) / 128 < inner <= (88 - 2) / 128 and inner > wide_inner, inner)
            self.assertTrue((104 + 2) / 128 < outer < (104 + 12) / 128 * 1.03 and outer < wide_outer, outer)
        for sprite in ("block", "tile-red"):
            self.assertNotIn("shape", self.asset("sprite/" + sprite))
            self.assertNotIn("firstLevelShape", self.asset("sprite/" + sprite))

    def test_only_the_drawings_that_a_change_reaches_are_rendered_again(self):
        self.build({})
        first = (self.root / "shipped" / "bundles_ui_main").read_bytes()
        with mock.patch("subprocess.run", side_effect=AssertionError("rendered again")):
            self.build({"common/colors.yaml": BASE["common/colors.yaml"] + '\nunused: "#123456"'})
        self.assertEqual((self.root / "shipped" / "bundles_ui_main").read_bytes(), first)
        self.build({"common/colors.yaml": 'red: "#00ff00"\nblue: "#0000ff"'})
        self.assertEqual(self.pixel("tile-red"), (0, 255, 0, 255))

    def test_templates_extend_repeat_and_override_without_changing_their_base(self):
        self.build({"bundles/ui/main/a.yaml": """\
            template:
              Base:
                params: {hue: red, width: 100}
                size: [$width, $(width / 2)]
                /Frame:
                  /Icon: {Image: {sprite: tile-$(hue), color: $$(hue)/50}}
                  /Old:
              Window:
                extends: Base
                with: {hue: blue}
                //Icon: {Image: {raycast: true}}
                /Frame/Old: remove
                /Slot$(each): {each: 2, before: Frame, anchor: top-edge, size: 30, margin: [10, 0, 30, 0]}
              Plain: {extends: Base}
              Tinted: {extends: Plain, //Icon: {Image: {color: $blue}}}
            """})
        window = self.asset("template/Window")
        self.assertEqual(window["size"], [100, 50])
        self.assertEqual([child["name"] for child in window["children"]], ["Slot1", "Slot2", "Frame"])
        self.assertEqual(window["children"][0], {"name": "Slot1", "position": [-10, 0], "size": [-40, 30],
                                                 "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1]})
        self.assertEqual(window["children"][2]["children"], [
            {"name": "Icon", "size": [20, 40],
             "components": [{"Image": {"sprite": "tile-blue", "color": "#0000ff7f", "raycast": True}}]}])
        self.assertEqual(self.asset("template/Plain")["children"], self.asset("template/Base")["children"])

    def test_indexes_name_the_shipped_files_and_stale_files_go(self):
        self.build({"bundles/offer/bundle.yaml": "shipped: false", "levels/001.yaml": PLAYABLE})
        [entry] = json.loads((self.root / "shipped" / "BundlesCacheInfo.txt").read_text())["bundles"]
        shipped_name = "bundles_" + entry["fileName"].replace("/", "_").partition("-")[0]
        self.assertEqual((self.root / "shipped" / shipped_name).read_bytes(),
                         (self.root / "hosted" / entry["fileName"]).read_bytes())
        [offer] = (self.root / "hosted").glob("offer-*/*")
        self.assertEqual(offer.name, f"offer_{zlib.crc32(offer.read_bytes()):08x}.bundle")

        (self.root / "content" / "levels" / "001.yaml").unlink()
        self.build({})
        self.assertEqual(list(self.root.glob("*ed/**/*001.json")), [])

    def test_a_grid_becomes_blocks(self):
        blocks = self.blocks("""\
            turns: 9
            colors: [red, blue]
            spawn: {helm: 0.5}
            generators: {1: {drops: {tiles: [bomb], looped: true}}}
            goals: {orange-box: all, wall: all, helm: 7, blue: 4}
            board: |
              -   b+s2  G1  W
              OB  OB    W   H
              OB  OB    W   ||
              q   q     Q<  X3
            """)
        self.assertEqual(blocks["board"]["cells"], list(range(1, 16)))
        self.assertEqual(blocks["sand"], {"elements": [{"p": 1, "l": 2}]})
        self.assertEqual(blocks["orange-box"], {"positions": [4]})
        self.assertEqual(blocks["wall"], {"walls": [{"p": [3]}, {"p": [6, 10]}]})
        self.assertEqual(blocks["rope"], {"ropes": [{"s": 14, "e": 12}]})
        self.assertEqual(blocks["helm"], {"maxTotal": 7, "maxOnBoard": 0, "positions": [7]})
        self.assertEqual([tuple(goal.values()) for goal in blocks["goal"]["goals"]],
                         [(65, 10, 0, 1), (70, 3, 0, 1), (66, 7, 0, 0), (40, 4, 4, 0)])
        generator = blocks["generator"]
        self.assertEqual((generator["usuals"]["poses"], generator["usuals"]["props"]["w"]), ([1, 3, 4], [1, 1, 0.5, 0]))
        self.assertEqual(generator["customs"][0]["p"]["d"], {"f": 1, "i": [{"t": {"m": 41, "t": 2}}]})

    def test_mistakes_name_their_file_and_line(self):
        template, drawing, level = "bundles/ui/main/a.yaml", "bundles/ui/main/b.svg", "levels/001.yaml"
        cases = [
            (template, "template:\n  A:\n    Image: {sprite: tile-rde}", ':3: unknown sprite "tile-rde"; did you mean'),
            (template, "template:\n  A: {extends: Nothing}", ':2: unknown template "Nothing"'),
            (template, "template:\n  A: {extends: B}\n  B: {extends: A, abstract: true}", ':2: "A" extends itself'),
            (template, "template:\n  A:\n    /B: {ancor: top}", ':3: unknown key "ancor"'),
            (template, "template:\n  A:\n    /B/C: {}", ':3: unknown node "B"'),
            (template, "template:\n  A: {}\n  B: {extends: A, with: {x: 1}}", ":3: unknown parameter"),
            (template, "template:\n  A: {size: $(1 / 0)}", ":2: cannot work out"),
            (template, "template:\n  A: {}\n  A: {}", ':3: "A" is given twice'),
            (template, "template:\n  A: {at: [1, 2}", ":2: "),
            (drawing, '<svg viewBox="0 0 1 1">\n<path fill="url(#lost)"/></svg>', ':2: unknown id "lost"'),
            (drawing, '<svg viewBox="0 0 1 1">\n<path fill="$mauve"/></svg>', ':2: unknown colour "mauve"'),
            (drawing, '<svg>\n<symbol id="tile-red" viewBox="0 0 1 1"/></svg>', ':2: the sprite "tile-red" is already'),
            (level, LEVEL + "board: |\n  . .\n  . Z", ':6: row 1, column 1: unknown cell code "Z"'),
            (level, LEVEL + "board: |\n  . .\n  .", ":6: this row has 1 cells"),
            (level, LEVEL + "board: |\n  SC SC\n  SC .", ':5: row 0, column 0: "SC" must fill 2 by 2'),
            (level, LEVEL + "board: |\n" + "  . . . . . . . . . .\n" * 2, ":4: a board has at most 12 rows of 9"),
            (level, LEVEL.replace("5", "0") + "board: .", ":1: a level needs at least one turn"),
            (level, LEVEL.replace("[red, blue]", "[]") + "board: .", ":2: a level needs at least one colour"),
            (level, LEVEL + "spawn: {red: 0, blue: 0}\nboard: .", ":4: a generator needs a colour"),
            (level, LEVEL.replace("red: 3", "red: 1, blue: 1, yellow: 1, green: 1, purple: 1") + "board: .",
             ":3: a level has 1 to 4 goals"),
            (level, LEVEL + "board: . . .\ntutorial:\n  - {swap: [[0, 0], [0, 2]]}", ":6: a swap step marks two"),
            (level, LEVEL + "board: M1 .", ":4: the game cannot show a metal-box"),
            (level, SEA_BATTLE.format(ship="dummy", cells=". " * 9), ":4: the game cannot show a dummy ship"),
            (level, SEA_BATTLE.format(ship="big", cells="G " + ". " * 8), ":11: row 5, column 0: in a sea battle"),
            ("levels/time/001.yaml", LEVEL.replace("{red: 3}", "{cauldron: 3}") + "time: true\nboard: K .",
             ":5: a time level holds no cauldron"),
        ]
        for name, text, expected in cases:
            with self.subTest(f"{name}: {expected}"):
                errors = self.errors({name: text})
                (self.root / "content" / name).unlink()
                self.assertEqual(len(errors), 1, errors)
                self.assertIn(name + expected, errors[0])

    def test_each_level_that_the_game_does_not_load_is_refused_with_the_reason_of_its_model(self):
        # One build, as each level's check follows the others in one run of the simulator.
        boxes = "board: |\n  X1 . X1\n  . X1 .\n"
        sea_battle = SEA_BATTLE.format(ship="big", cells=". " * 9)
        cases = {
            "levels/061.yaml": (LEVEL + boxes, "error101 (code 101, box)"),
            "levels/062.yaml": (LEVEL.replace("red: 3", "cloud: 2") + "board: C . C", "error103 (code 103, cloud)"),
            "levels/063.yaml": (sea_battle.replace("{sea-battle: all}", "{sea-battle: all, red: 3}"),
                                "error112 (code 112)"),
            "levels/time/005.yaml": (LEVEL + "time: true\n" + boxes, "error101 (code 101, box)"),
        }
        errors = self.errors({"levels/001.yaml": PLAYABLE, **{name: text for name, (text, _) in cases.items()}})
        self.assertEqual(len(errors), len(cases), errors)
        for error, (name, (_, reason)) in zip(errors, cases.items()):
            self.assertIn(f"{name}: The level does not load: {reason}", error)
        written = sorted(path.name for path in self.root.glob("*ed/**/*.json"))
        self.assertEqual(written, ["001.json", "level_main_001.json"])

    def test_a_check_that_stops_refuses_the_level_that_it_stopped_on(self):
        errors = self.errors({"levels/001.yaml": PLAYABLE, "levels/002.yaml": PLAYABLE}, simulator="/bin/false")
        self.assertEqual(len(errors), 1, errors)
        self.assertIn("levels/001.yaml: the check of the level stopped: the check ended with the status 1", errors[0])


if __name__ == "__main__":
    unittest.main()
