"""Levels: a grid of cell codes with goals and turns, into the model's level files. See docs/levels.md."""

import json
import re
import subprocess
import tempfile
from collections import Counter, defaultdict
from pathlib import Path

from project import to_json
from sources import ContentError, Map, check_keys, load_yaml, require, unknown

COLORS = {"red": 1, "yellow": 2, "green": 3, "blue": 4, "purple": 5}
BOOSTERS = {"line": 1, "bomb": 2, "jet": 3, "color-bomb": 4}
SIMPLE_TILE, BOOST_TILE = 40, 41
MECH_IDS = {
    "box": 60, "sand": 61, "rope": 62, "cauldron": 63, "cloud": 64, "orange-box": 65, "helm": 66, "mask-box": 67,
    "coconut": 68, "rune": 69, "wall": 70, "totem": 71, "sand-castle": 72, "cocktail": 74, "suitcase": 75,
    "lifebuoy": 76, "pirate-box": 77, "metal-box": 78, "sea-battle": 126,
}

HOLE, SEA = "-", "~"
HORIZONTAL, VERTICAL = 1, 2
COLOR_CODES = {name[0]: color for name, color in COLORS.items()}
BOOSTER_CODES = {"==": ("line", HORIZONTAL), "||": ("line", VERTICAL), "@": ("bomb", 0), "J": ("jet", 0),
                 "%": ("color-bomb", 0)}
LAYERED_CODES = {"X": ("box", "boxes", 4), "M": ("metal-box", "boxes", 4), "s": ("sand", "elements", 2)}
SINGLE_CODES = {"K": "cauldron", "C": "cloud"}
COLLECTIBLE_CODES = {"H": "helm", "R": "rune", "T": "totem", "N": "coconut"}
# Each with what one element adds to its goal.
SQUARE_CODES = {"OB": ("orange-box", 10), "MB": ("mask-box", 4), "SC": ("sand-castle", 1), "PB": ("pirate-box", 1),
                "SU": ("suitcase", 1), "CT": ("cocktail", 8)}
PATCH_CODES = {"W": ("wall", "walls"), "L": ("lifebuoy", "stands")}
FALLER_CODES = {"Fh": HORIZONTAL, "Fv": VERTICAL}
ROPE_CODES = {"Q>": (0, 1), "Q<": (0, -1), "Qv": (1, 0), "Q^": (-1, 0)}
ROPE_TAIL, ANY_TILE, NO_TILE, COLOR_GROUP, NO_START_BOOSTER, GENERATOR = "q", ".", "_", "*", "!", "G"

SEA_ROWS, SEA_COLUMNS = 5, 9
MOST_ROWS, MOST_COLUMNS, TIME_LEVEL_SIZE = 12, 9, 9
MOST_GOALS = 4
# The game has no views for these, so a shipped level must not hold them.
UNSHOWN = {"metal-box", "pirate-box", "suitcase", "cocktail", "lifebuoy", "faller"}
# Nor may a time level hold these.
UNTIMED = {"sea-battle", "sand-castle", "cauldron", "coconut"}
SHIPS = {"big": (1, 3, 3), "medium": (2, 2, 2), "long": (3, 1, None), "dummy": (100, 1, 1)}  # type, half rows, columns
MARKS = {"swap": "scm", "booster": "bcm", "tap": "tcm", "highlight": "hcm"}
KEYS = {"board", "turns", "time", "colors", "goals", "spawn", "drops", "generators", "limits", "startBoosters", "ships",
        "tutorial"}


class Grid:
    """The board as written. Cells are numbered row by row; `take` hands out each code's cells once."""

    def __init__(self, source):
        rows = [line.split() for line in str(require(source, "board")).splitlines() if line.strip()]
        self._file, _, line = source.at("board").rpartition(":")
        self._first_line = int(line) + 1
        self.rows, self.columns = len(rows), len(rows[0]) if rows else 0
        if self.rows > MOST_ROWS or self.columns > MOST_COLUMNS:
            raise ContentError(source.at("board"), f"a board has at most {MOST_ROWS} rows of {MOST_COLUMNS} cells")
        self.enabled = []
        self._cells = defaultdict(list)
        for row, words in enumerate(rows):
            if len(words) != self.columns:
                raise ContentError(f"{self._file}:{self._first_line + row}",
                                   f"this row has {len(words)} cells and the first has {self.columns}")
            for cell, word in enumerate(words, row * self.columns):
                if word not in (HOLE, SEA):
                    self.enabled.append(cell)
                    for code in word.split("+"):
                        self._cells[code].append(cell)

    def error(self, cell, message):
        row, column = divmod(cell, self.columns)
        return ContentError(f"{self._file}:{self._first_line + row}", f"row {row}, column {column}: {message}")

    def take(self, code):
        return self._cells.pop(code, [])

    def take_numbered(self, letter):
        """The cells of `letter` and of `letter` with a number, by that number (None without one)."""
        codes = sorted(code for code in self._cells if re.fullmatch(letter + r"\d*", code))
        return {int(code[1:]) if code[1:] else None: self.take(code) for code in codes}

    def check_all_taken(self):
        for code, cells in self._cells.items():
            raise self.error(cells[0], f'unknown cell code "{code}"')

    def step(self, cell, down, right):
        """The cell at that offset, or None off the board."""
        row, column = divmod(cell, self.columns)
        inside = 0 <= row + down < self.rows and 0 <= column + right < self.columns
        return cell + down * self.columns + right if inside else None

    def cells_at(self, place, positions):
        """The cells of a list of [row, column] pairs."""
        for row, column in positions:
            if not 0 <= column < self.columns or row * self.columns + column not in self.enabled:
                raise ContentError(place, f"[{row}, {column}] is not a cell of the board")
        return [row * self.columns + column for row, column in positions]

    def take_blocks(self, code, height, width):
        """The top left cells of the blocks that `code` fills."""
        left, corners = set(self.take(code)), []
        while left:
            corner = min(left)
            block = {self.step(corner, down, right) for down in range(height) for right in range(width)}
            if not block <= left:
                raise self.error(corner, f'"{code}" must fill {height} by {width} cells')
            left -= block
            corners.append(corner)
        return corners

    def patches(self, cells):
        """`cells`, split into the groups that touch by a side."""
        left, groups = set(cells), []
        while left:
            group = [min(left)]
            left.remove(group[0])
            for cell in group:
                neighbours = {self.step(cell, *direction) for direction in ROPE_CODES.values()} & left
                left -= neighbours
                group.extend(neighbours)
            groups.append(sorted(group))
        return groups

    def column_ends(self, lowest):
        ends = {cell % self.columns: cell for cell in sorted(self.enabled, reverse=not lowest)}
        return sorted(ends.values())


def _variant(place, name):
    if name in COLORS:
        return {"m": SIMPLE_TILE, "t": COLORS[name]}
    if name in BOOSTERS:
        return {"m": BOOST_TILE, "t": BOOSTERS[name]}
    if name in COLLECTIBLE_CODES.values():
        return {"m": MECH_IDS[name], "t": 0}
    raise unknown(place, "tile", name, [*COLORS, *BOOSTERS, *COLLECTIBLE_CODES.values()])


class Level:
    """Turns one source into `blocks`, the data of each block by its id."""

    def __init__(self, source):
        check_keys(source, KEYS)
        self._source = source
        self._grid = grid = Grid(source)
        self._on_board = Counter()
        self._spawned = []
        self.blocks = {"board": {"deltaRow": 0, "deltaCol": 0, "rowCount": grid.rows, "colCount": grid.columns,
                                 "cells": grid.enabled}}
        for read in (self._generators, self._tiles, self._small_obstacles, self._large_obstacles, self._ropes,
                     self._collectibles, self._start_boosters, self._ships, self._tutorial, grid.check_all_taken,
                     self._goals, self._limit):
            read()

    def _add(self, block, key, items):
        if items:
            self.blocks.setdefault(block, {}).setdefault(key, []).extend(items)

    def _generators(self):
        source, grid = self._source, self._grid
        colors = require(source, "colors")
        if not colors:
            raise ContentError(source.at("colors"), "a level needs at least one colour")
        for color in colors:
            if color not in COLORS:
                raise unknown(source.at("colors"), "colour", color, COLORS)
        marked = grid.take_numbered(GENERATOR)
        own = source.get("generators", Map())
        for settings in own.values():
            check_keys(settings, {"spawn", "drops"})
        for number, cells in marked.items():
            if number is not None and number not in own:
                raise grid.error(cells[0], f'"generators" has no entry {number}')

        places = dict.fromkeys(colors, source.at("colors"))
        for settings in (source, *own.values()):
            places.update(dict.fromkeys(settings.get("spawn", ()), settings.at("spawn")))
            places.update(dict.fromkeys(settings.get("drops", {}).get("tiles", ()), settings.at("drops")))
        self._spawned = list(places)

        def props(settings):
            weights = {**dict.fromkeys(colors, 1), **settings.get("spawn", {})}
            if not any(float(weights.get(color, 0)) > 0 for color in COLORS):
                raise ContentError(settings.at("spawn"), "a generator needs a colour, which never runs out")
            drops = settings.get("drops", Map())
            check_keys(drops, {"tiles", "looped", "smart"})
            return {"w": [weights.get(name, 0) for name in places], "wl": "",
                    "d": {"f": drops.get("looped", False) + 2 * drops.get("smart", False),
                          "i": [{"t": _variant(drops, name)} for name in drops.get("tiles", ())]}}

        customs = {cell: own[number] for number, cells in marked.items() if number is not None for cell in cells}
        if "ships" in source:
            for cell in set(sum(marked.values(), [])) - set(grid.column_ends(lowest=True)):
                raise grid.error(cell, "in a sea battle tiles rise, so a generator sits at the foot of its column")
        usual = marked.get(None) or [cell for cell in grid.column_ends(lowest="ships" in source) if cell not in customs]
        self.blocks["generator"] = {
            "colors": [COLORS[color] for color in colors],
            "tiles": [_variant(place, name) for name, place in places.items()],
            "usuals": {"poses": usual, "props": props(source)},
            "customs": [{"c": cell, "p": props(settings)} for cell, settings in sorted(customs.items())],
        }

    def _tiles(self):
        grid = self._grid
        grid.take(ANY_TILE)
        for code, color in COLOR_CODES.items():
            self._add("simple-tile", "tiles", [{"p": cell, "c": color} for cell in grid.take(code)])
        self._add("simple-tile", "noTiles", grid.take(NO_TILE))
        self._add("painter", "colorGroupMarks", grid.take(COLOR_GROUP))
        for code, (name, orientation) in BOOSTER_CODES.items():
            self._add("boost-tile", "tiles",
                      [{"p": cell, "t": BOOSTERS[name], "o": orientation} for cell in grid.take(code)])

    def _small_obstacles(self):
        grid = self._grid
        for letter, (name, key, most) in LAYERED_CODES.items():
            for level, cells in grid.take_numbered(letter).items():
                if level is not None and not 1 <= level <= most:
                    raise grid.error(cells[0], f"{name} has levels 1 to {most}")
                self._add(name, key, [{"p": cell, "l": level or 1} for cell in cells])
                self._on_board[name] += len(cells)
        for code, name in SINGLE_CODES.items():
            self._add(name, "positions", grid.take(code))
        self._on_board["cloud"] = len(self.blocks.get("cloud", {}).get("positions", ()))

    def _large_obstacles(self):
        grid = self._grid
        for code, (name, worth) in SQUARE_CODES.items():
            corners = grid.take_blocks(code, 2, 2)
            self._add(name, "positions", corners)
            self._on_board[name] = len(corners) * worth
        for letter, (name, key) in PATCH_CODES.items():
            for cells in grid.take_numbered(letter).values():
                self._add(name, key, [{"p": patch} for patch in grid.patches(cells)])
                self._on_board[name] += len(cells)
        for code, orientation in FALLER_CODES.items():
            corners = grid.take_blocks(code, *((2, 1) if orientation == VERTICAL else (1, 2)))
            self._add("faller", "elems", [{"p": corner, "o": orientation} for corner in corners])

    def _ropes(self):
        grid = self._grid
        tails = set(grid.take(ROPE_TAIL))
        for code, direction in ROPE_CODES.items():
            for start in grid.take(code):
                end = start
                while grid.step(end, *direction) in tails:
                    end = grid.step(end, *direction)
                    tails.remove(end)
                self._add("rope", "ropes", [{"s": start, "e": end}])
                self._on_board["rope"] += 1
        if tails:
            raise grid.error(min(tails), "no rope's knot points at this cell")

    def _collectibles(self):
        limits = self._source.get("limits", Map())
        check_keys(limits, COLLECTIBLE_CODES.values())
        for code, name in COLLECTIBLE_CODES.items():
            cells = self._grid.take(code)
            if not cells and name not in self._spawned:
                continue
            limit = limits.get(name, Map())
            check_keys(limit, {"total", "onBoard"})
            goal = self._source.get("goals", {}).get(name)
            total = limit.get("total", max(goal, len(cells)) if isinstance(goal, int) else len(cells))
            self.blocks[name] = {"maxTotal": total, "maxOnBoard": limit.get("onBoard", 0), "positions": cells}
            self._on_board[name] = total if name in self._spawned else len(cells)

    def _start_boosters(self):
        self._add("start-boost", "prohibitedCells", self._grid.take(NO_START_BOOSTER))
        reserved = self._source.get("startBoosters", Map())
        check_keys(reserved, BOOSTERS)
        for name, positions in reserved.items():
            cells = self._grid.cells_at(reserved.at(name), positions)
            self._add("start-boost", "allowanceMarks", [{"b": BOOSTERS[name], "p": cell} for cell in cells])

    def _ships(self):
        if "ships" not in self._source:
            return
        grid = self._grid
        if grid.columns != SEA_COLUMNS or min(grid.enabled) < SEA_ROWS * SEA_COLUMNS:
            raise ContentError(self._source.at("board"),
                               f'a sea battle starts with {SEA_ROWS} rows of {SEA_COLUMNS} "{SEA}" cells')
        for page in self._source["ships"]:
            taken = set()
            self._add("sea-battle", "pages", [{"s": [self._ship(ship, taken) for ship in page]}])
        self._on_board["sea-battle"] = 1

    @staticmethod
    def _ship(ship, taken):
        check_keys(ship, {"type", "at", "health", "length"})
        if require(ship, "type") not in SHIPS:
            raise unknown(ship, "ship", ship["type"], SHIPS)
        kind, height, width = SHIPS[ship["type"]]
        width = width or require(ship, "length")
        row, column = require(ship, "at")
        covered = {(row + down, column + right) for down in range(height) for right in range(width)}
        if min(row, column) < 0 or row + height > 2 * SEA_ROWS or column + width > SEA_COLUMNS or covered & taken:
            raise ContentError(ship, "the ship leaves the sea or overlaps another")
        taken |= covered
        return {"t": kind, "p": row * SEA_COLUMNS + column, "h": require(ship, "health"), "s": ship.get("length", 0)}

    def _tutorial(self):
        for step in self._source.get("tutorial", ()):
            check_keys(step, {*MARKS, "hider"})
            marks = {key: self._grid.cells_at(step.at(name), step.get(name, ())) for name, key in MARKS.items()}
            swap = step.get("swap")
            if swap is not None and (len(swap) != 2 or sum(abs(a - b) for a, b in zip(*swap)) != 1):
                raise ContentError(step.at("swap"), "a swap step marks two cells side by side")
            self._add("tutorial", "steps", [{**marks, "h": int(step.get("hider", True))}])

    def _goals(self):
        goals = require(self._source, "goals")
        check_keys(goals, [*COLORS, *MECH_IDS])
        if not 1 <= len(goals) <= MOST_GOALS:
            raise ContentError(self._source.at("goals"), f"a level has 1 to {MOST_GOALS} goals")
        records = []
        for name, count in goals.items():
            everything = count == "all"
            if name in MECH_IDS and name not in self.blocks:
                raise ContentError(goals.at(name), f"the level has no {name}")
            if everything:
                count = self._on_board[name]
            if not isinstance(count, int) or count < 1:
                raise ContentError(goals.at(name), f"the {name} goal needs a count above 0")
            records.append({"smi": MECH_IDS.get(name, SIMPLE_TILE), "c": count, "si": COLORS.get(name, 0),
                            "a": int(everything)})
        self.blocks["goal"] = {"goals": records}

    def _limit(self):
        # A time level needs a turn too: with none, its round refuses to be won from the developer tools.
        turns = require(self._source, "turns")
        if not isinstance(turns, int) or turns < 1:
            raise ContentError(self._source.at("turns"), "a level needs at least one turn, a time level too")
        self.blocks["turn"] = {"count": turns}
        if self._source.get("time", False):
            self.blocks["time"] = {}


def _blocks(source):
    try:
        return Level(source).blocks
    except (TypeError, ValueError, AttributeError) as error:
        raise ContentError(source, f"a value has the wrong form ({error})") from None


def _check_shipped(source, blocks, timed):
    """What the game cannot play, although the model could."""
    for name in UNSHOWN & blocks.keys():
        raise ContentError(source.at("board"), f"the game cannot show a {name}, which only tests may use")
    for page in blocks.get("sea-battle", {}).get("pages", ()):
        if any(ship["t"] == SHIPS["dummy"][0] for ship in page["s"]):
            raise ContentError(source.at("ships"), "the game cannot show a dummy ship, which only tests may use")
    if timed:
        board = blocks["board"]
        if max(board["rowCount"], board["colCount"]) > TIME_LEVEL_SIZE:
            raise ContentError(source.at("board"),
                               f"a time level's board has at most {TIME_LEVEL_SIZE} rows of {TIME_LEVEL_SIZE} cells")
        for name in UNTIMED & blocks.keys():
            raise ContentError(source.at("board"), f"a time level holds no {name}")
    elif source.get("time", False):
        raise ContentError(source.at("time"), "a time level belongs in levels/time/")


def level_file(source, timed=None):
    """The bytes of the level file for one source. Unless `timed` is None, it is shipped as a time level or not."""
    blocks = _blocks(source)
    if timed is not None:
        _check_shipped(source, blocks, timed)
    records = [{"id": name, "reqVer": 3 if name == "board" else 1, "data": to_json(data).decode()}
               for name, data in blocks.items()]
    return to_json({"project": "corvetta", "buildVer": 1, "buildMinorVer": 0, "buildCoreVer": 3, "blocks": records})


def _refused(project, levels):
    """The sources of `levels` (source path, file name, bytes) whose file the game's model does not load, each with the
    model's reason. One run of the simulator checks them all."""
    if not levels:
        return {}
    with tempfile.TemporaryDirectory() as folder:
        files = {}
        for source, name, data in levels:
            file = Path(folder) / name.replace("/", "_")
            file.write_bytes(data)
            files[str(file)] = source
        try:
            run = subprocess.run([project.simulator, "check", *files], capture_output=True, text=True, check=False)
        except OSError as error:
            reason = error.strerror or error
            raise ContentError(str(project.simulator), f"cannot check that the levels load: {reason}") from None
    said = {}
    for line in run.stdout.splitlines():
        record = json.loads(line)
        said[record["level"]] = record["error"]
    refused = {}
    for file, source in files.items():
        if file not in said:
            # The simulator stopped on this level before it could say.
            reason = run.stderr.strip() or f"the check ended with the status {run.returncode}"
            refused[source] = f"the check of the level stopped: {reason}"
            break
        if said[file] is not None:
            refused[source] = said[file]
    return refused


def build(project):
    index = {"levels": [], "timeLevels": []}
    levels = []
    for key, folder, kind in (("levels", "levels", "level"), ("timeLevels", "levels/time", "levelTime")):
        for path in sorted((project.content / folder).glob("*.yaml")):
            with project.reporting():
                if not path.stem.isdigit():
                    raise ContentError(path, "a level's file is named by its number, as in 007.yaml")
                name = f"{kind}/main/{path.stem}.json"
                levels.append((path, name, level_file(load_yaml(path), timed=kind == "levelTime")))
                index[key].append({"level": int(path.stem), "fileName": name})
    # What the model would refuse is refused here, by the model itself, so that the build and the game cannot differ.
    refused = _refused(project, levels)
    for path, name, data in levels:
        with project.reporting():
            if path in refused:
                raise ContentError(path, refused[path])
            project.ship(name.replace("/", "_"), data)
            project.host(name, data)
    project.ship("LevelsCacheInfo.txt", to_json(index))
