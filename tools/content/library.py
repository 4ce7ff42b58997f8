"""The game library: the tables of content/library/ and the texts of content/locales/, as one file for each language.

See docs/library.md.
"""

import gzip
import zlib

from project import to_json
from sources import ContentError, List, Map, check_keys, load_yaml, place_of, require, unknown

LANGUAGES = ["en", "ru"]  # The first is the default.

CURRENCIES = {"coins": 1, "crystals": 2}
BOOSTERS = {"line": 1, "bomb": 2, "colorBomb": 3, "shovel": 4, "saber": 5, "anchor": 6, "painter": 7, "mortar": 8,
            "extraTurns": 9}
CURRENCY_BLOCK, BOOST_BLOCK, UNLIMITED_BLOCK = 1, 3, 5
BANK_TYPES = {"SimpleBank": 1, "Bundle": 2, "Cascade": 3, "BoostsOffer": 4}
HARDNESS = {"Casual": 1, "Hard": 2, "SuperHard": 3, "Pvp": 4}
LEVEL_TYPES = {"level": 0, "levelTime": 1, "levelMeta": 2}
META_TYPES = {"Attack": 1, "Treasure": 2}
TRIGGERS = {"TutorialStepFinished": 1, "IslandMainScreenPageEntered": 2, "Match3UsualLevelStarted": 3,
            "Match3UsualLevelFinished": 4, "MetaLevelStarted": 5, "M3StartLevelWindowOpened": 7}
TUTORIAL_OBJECTS = {"None": 0, "PlayButton": 1, "QuestButton": 2, "QuestBuyButton": 3, "Avatar": 4,
                    "EditProfileNameField": 5, "EditProfileAvatarsList": 6, "EditProfileSaveButton": 7,
                    "MetaLevelIslandRect": 8, "AttackIslandBottom": 9, "MetaLevelTargetItems": 10,
                    "TreasureSearchKeys": 11, "StartBoostsRect": 14, "ShovelBoostButton": 15, "SaberBoostButton": 16,
                    "AnchorBoostButton": 17}
ALIGNMENTS = {"Top": 0, "Bottom": 1, "Center": 2, "AboveCenter": 3, "UnderCenter": 4}
# The drop window has three rows of three; an unlimited booster's timer shows minutes and seconds only.
MOST_DROP_ITEMS, UNLIMITED_MINUTES = 9, 60
# A replay stores level ids in 16 bits.
LEVEL_ID_LIMIT = 65536


class Context:
    """What converting a value may need: the whole project, and the language being built."""

    def __init__(self, project, tables, language):
        self.project = project
        self.tables = tables
        self.language = language


# A column's kind is a function (value, place, context) that checks a value and returns what the game reads.

def plain(description, *types):
    def convert(value, place, _):
        if type(value) not in types:
            raise ContentError(place, f"expected {description}")
        return value
    return convert


integer, number = plain("a whole number", int), plain("a number", int, float)
flag, string = plain("true or false", bool), plain("a text", str)
mapping, sequence = plain("a mapping", Map), plain("a list", List)


def parameter(value, place, context):
    return str(plain("a number or a text", int, str)(value, place, context))


def text(value, place, context):
    """A text in every language, or one for all."""
    if not isinstance(value, Map):
        return string(value, place, context)
    check_keys(value, LANGUAGES)
    return string(require(value, context.language), place, context)


def choice(names):
    def convert(value, place, _):
        if str(value) not in names:
            raise unknown(place, "value", value, names)
        return names[value]
    return convert


def list_of(kind):
    return lambda value, place, context: [kind(item, place, context) for item in sequence(value, place, context)]


def record(**columns):
    def convert(value, place, context):
        check_keys(mapping(value, place, context), columns)
        return {key: columns[key](item, value.at(key), context) for key, item in value.items()}
    return convert


def bundle(value, place, context):
    return context.project.bundle(string(value, place, context), place).id


def row_of(table):
    def convert(value, place, context):
        if integer(value, place, context) not in context.tables[table]:
            raise ContentError(place, f'the table "{table}" has no row with the id {value}')
        return value
    return convert


def _entries(amounts, ids, id_key, context):
    return [{id_key: ids[name], "count": integer(count, amounts.at(name), context)}
            for name, count in amounts.items() if name in ids]


def drop(value, place, context):
    """{coins: 50, bomb: 1, unlimited: {line: 15}}, the last in minutes."""
    check_keys(mapping(value, place, context), [*CURRENCIES, *BOOSTERS, "unlimited"])
    unlimited = mapping(value.get("unlimited", Map()), place, context)
    check_keys(unlimited, BOOSTERS)
    if len(value) - ("unlimited" in value) > MOST_DROP_ITEMS:
        raise ContentError(place, f"a drop shows at most {MOST_DROP_ITEMS} items")
    for name, minutes in unlimited.items():
        if not 0 < integer(minutes, unlimited.at(name), context) < UNLIMITED_MINUTES:
            raise ContentError(unlimited.at(name), f"an unlimited booster lasts under {UNLIMITED_MINUTES} minutes")
    blocks = [(CURRENCY_BLOCK, "currency", _entries(value, CURRENCIES, "currencyId", context)),
              (BOOST_BLOCK, "boosts", _entries(value, BOOSTERS, "boostId", context)),
              (UNLIMITED_BLOCK, "unlBoosts", _entries(unlimited, BOOSTERS, "boostId", context))]
    return [{"id": block, "data": {key: entries}} for block, key, entries in blocks if entries]


def price(value, place, context):
    check_keys(mapping(value, place, context), CURRENCIES)
    if len(value) != 1:
        raise ContentError(place, "a price is one amount, as in {coins: 50}")
    return drop(value, place, context)


def follows(value, place, context):
    """The level that a bonus level follows: {level: ORDER}, {levelTime: ID} or {levelMeta: ID}."""
    check_keys(mapping(value, place, context), LEVEL_TYPES)
    if len(value) != 1:
        raise ContentError(place, "a bonus level follows one level, as in {level: 5}")
    (table, level), = value.items()
    return {"type": LEVEL_TYPES[table], "levelId": integer(level, place, context)}


def targeting(value, place, context):
    return [{"data": criteria} for criteria in list_of(mapping)(value, place, context)]


def row(**columns):
    return record(id=integer, title=text, **columns)


TABLES = {
    "bank": row(price=number, usdPrice=number, identificator=string, targeting=targeting, type=choice(BANK_TYPES),
                bundle=bundle, limitShop=integer, limitShow=integer, duration=integer, cdShop=integer,
                cdTimeout=integer, drop=drop, textLocales=list_of(text)),
    "boost": row(description=text),
    "decor": row(location=row_of("location"), grades=integer, isPet=flag, scenePath=string),
    "level": row(order=integer, file=string, hardness=choice(HARDNESS), drop=drop),
    "levelMeta": row(targeting=follows, type=choice(META_TYPES), minCoins=integer, maxCoins=integer, drop=drop),
    "levelTime": row(targeting=follows, file=string, movie=row_of("movies"), winDescription=text, drop=drop),
    "levelHardness": row(drop=drop, currencyMultiplier=integer),
    "location": row(name=string, sceneBundle=bundle, decorsBundle=bundle),
    "market": row(price=price, drop=drop, bundle=bundle),
    "movies": row(name=string, sceneBundle=bundle, movieBundle=bundle),
    "quest": row(price=price, decor=row_of("decor"), grade=integer, order=integer,
                 requirements=list_of(row_of("quest")), drop=drop),
    "questChapter": row(quest=list_of(row_of("quest")), location=row_of("location"), priority=integer,
                        description=text, petName=text, petDescription=text, drop=drop),
    "tutorialStep": row(
        trigger=record(typeId=choice(TRIGGERS), params=parameter), m3Mode=flag, actionMode=flag, hiderEnabled=flag,
        bubble=record(text=text, vLayout=record(vAlign=choice(ALIGNMENTS), padding=record(x=integer, y=integer))),
        object=record(typeId=choice(TUTORIAL_OBJECTS), params=parameter)),
}

CONTROL = record(
    levelsInBuild=integer, antiAliasing=integer, cameraDepth=flag, lives=record(max=integer, autoIncrementTime=integer),
    tutorial=record(timeout=integer, maskDownscale=integer, softMask=flag), initialDrops=drop, chaptersInBuild=integer,
    lastLevel=integer, lastChapter=integer, maxSlotsOffer=integer, privacyPolicyEnabled=flag,
    chaptersCountForReloading=integer, chaptersCountBeforeEnd=integer, termsOfUseUrl=string,
    timerLevelAlertColor=string, timerLevelAlertAnimDur=number, magicTimeBoostExplosionCoinsCount=integer,
    boostEnableLevel=record(**{name: integer for name in BOOSTERS if name not in ("painter", "extraTurns")}))

BLOCKS = ("control", "levelDefaults")


def _add_once(entries, key, value, place, what):
    if key in entries:
        raise ContentError(place, f"{what} is already given at {place_of(entries[key])}")
    entries[key] = value


def _read_tables(project):
    """The rows of every table by id, in the order of files and lines; and the single blocks."""
    tables, blocks = {name: {} for name in TABLES}, {}
    for path in sorted((project.content / "library").rglob("*.yaml")):
        with project.reporting():
            source = mapping(load_yaml(path), path, None)
            check_keys(source, [*TABLES, *BLOCKS])
            for name, value in source.items():
                place = source.at(name)
                if name in BLOCKS:
                    _add_once(blocks, name, mapping(value, place, None), place, f'"{name}"')
                    continue
                for item in list_of(mapping)(value, place, None):
                    row_id = integer(require(item, "id"), item, None)
                    _add_once(tables[name], row_id, item, item, f'the id {row_id} of "{name}"')
    return tables, blocks


def _read_texts(project):
    texts = {}
    for path in sorted((project.content / "locales").rglob("*.yaml")):
        with project.reporting():
            source = mapping(load_yaml(path), path, None)
            for key, value in source.items():
                _add_once(texts, key, mapping(value, source.at(key), None), source.at(key), f'the text "{key}"')
    return texts


def _level_files(project, folder, kind):
    paths = sorted((project.content / folder).glob("*.yaml"))
    return {int(path.stem): f"{kind}/main/{path.stem}.json" for path in paths if path.stem.isdigit()}


def _complete_levels(project, tables, defaults):
    """Gives every main level's file a row, and every row of a board level its file."""
    files = {"level": _level_files(project, "levels", "level"),
             "levelTime": _level_files(project, "levels/time", "levelTime")}
    for name in ("level", "levelTime", "levelMeta"):
        for level, item in tables[name].items():
            if not 0 < level < LEVEL_ID_LIMIT:
                raise ContentError(item, f"a level's id lies between 0 and {LEVEL_ID_LIMIT}")
    for item in tables["levelTime"].values():
        if "drop" in item:
            raise ContentError(item.at("drop"), "a time level pays nothing, so it has no drop")
    for name, known in files.items():
        for level, item in tables[name].items():
            if level not in known:
                raise ContentError(item, f"there is no level file with the number {level}")
            item.setdefault("file", known[level])

    rows = {}
    for order, file in sorted(files["level"].items()):
        own = tables["level"].get(order, defaults)
        rows[order] = Map({"id": order, "order": order, "file": file, **defaults, **own})
        rows[order].place, rows[order].places = own.place, {**defaults.places, **own.places}
    tables["level"] = rows
    _check_sea_battles(project, rows)


def _check_sea_battles(project, rows):
    """Ships sail only on the opponent's screen, and that screen has no goals but them."""
    for path in sorted((project.content / "levels").glob("*.yaml")):
        if path.stem.isdigit() and int(path.stem) in rows:
            row, has_ships = rows[int(path.stem)], "ships" in load_yaml(path)
            if has_ships and row["hardness"] != "Pvp":
                raise ContentError(path, 'a level with ships needs the hardness "Pvp" in the library')
            if row["hardness"] == "Pvp" and not has_ships:
                raise ContentError(row.at("hardness"), f"the opponent level {path.stem} has no ships")


def _check_chapters(project, tables):
    """The game finds a chapter's quests only if they are listed in the order of their table."""
    for chapter in tables["questChapter"].values():
        quests = chapter.get("quest", [])
        if [quest for quest in tables["quest"] if quest in quests] != quests:
            raise ContentError(chapter.at("quest"), 'list the quests in the order of the table "quest"')
    for location in tables["location"].values():
        project.bundle(f'pets/{require(location, "name")}', location)


def _check_prolong_offers(tables):
    """The offer to go on after the last turn always speaks of five more, and puts at most one booster on the board."""
    for item in tables["market"].values():
        drop = item.get("drop", Map())
        if "extraTurns" not in drop:
            continue
        boosters = [name for name in drop if name in BOOSTERS and name != "extraTurns"]
        if drop["extraTurns"] != 1 or len(boosters) > 1 or len(boosters) < len(drop) - 1:
            raise ContentError(item.at("drop"), "a prolong offer gives one extraTurns and at most one booster")
        if "crystals" not in item.get("price", Map()):
            raise ContentError(item, "a prolong offer is paid in crystals")


def _control(source, context):
    last_level = 0
    while last_level + 1 in context.tables["level"]:
        last_level += 1
    chapters = len(context.tables["questChapter"])
    counted = {"levelsInBuild": last_level, "lastLevel": last_level, "chaptersInBuild": chapters,
               "lastChapter": chapters}
    return {"client": {**counted, **CONTROL(source, source, context)}}


def _locale(texts, context):
    tree = {}
    for key, value in texts.items():
        with context.project.reporting():
            *groups, name = str(key).split(".")
            if any(".".join(groups[:length + 1]) in texts for length in range(len(groups))):
                raise ContentError(value, f'"{key}" lies below another text')
            node = tree
            for group in groups:
                node = node.setdefault(group, {})
            node[name] = text(value, value, context)
    return tree


def _library(blocks, texts, context):
    library = {"version": "", "checksum": "", "bundle": context.project.catalogue,
               "control": _control(blocks["control"], context), "locale": _locale(texts, context)}
    for name, convert in TABLES.items():
        library[name] = []
        for item in context.tables[name].values():
            with context.project.reporting():
                library[name].append(convert(item, item, context))
    library["checksum"] = f"{zlib.crc32(to_json(library)):08x}"
    return library


def build(project):
    tables, blocks = _read_tables(project)
    texts = _read_texts(project)
    for name in BLOCKS:
        if name not in blocks:
            raise ContentError(project.content / "library", f'no file gives "{name}"')
    _complete_levels(project, tables, blocks["levelDefaults"])

    files = []
    for language in LANGUAGES:
        library = _library(blocks, texts, Context(project, tables, language))
        data = to_json(library)
        # The address changes with the content, which is how a game that is online notices a new library.
        address = f'library/production-{library["checksum"]}_{language}.json'
        project.host(address, data)
        project.ship(f"Library_{language}.bin", gzip.compress(data, mtime=0))
        files.append({"locale": language, "fileName": address})
    project.ship("LibraryList.txt", to_json({"response": {"files": files, "localeDefault": LANGUAGES[0]}}))
    _check_chapters(project, tables)
    _check_prolong_offers(tables)
