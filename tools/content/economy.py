"""Follows a player who wins every level in turn and buys nothing, and prints after which level each quest is built.

The coins counted are the start, each win's drop times its hardness multiplier, the turns and boosters left at each win
(which burst for coins), what each bonus raid or treasure search pays on average, and what quests and chapters give.
Special offers, which need the server, come on top.
"""

import argparse
import sys
from dataclasses import dataclass
from pathlib import Path

from sources import ContentError, load_yaml

CONTENT = Path(__file__).resolve().parents[2] / "content"
# A quest every two or three levels: never more than this many levels without one.
MOST_LEVELS_BETWEEN_QUESTS = 3
# The turns and boosters left on the board at a win, each of which bursts for coins. The bot of scripts/tune keeps five to
# six turns to spare; with the boosters that its last matches leave, a played campaign pays about ten bursts a win.
TURNS_LEFT_AT_A_WIN = 10
# A bonus island gives three picks among its five markers. A raid hides three hits worth the most coins among misses
# worth the least; a treasure search shares a sum between the least and the most by these parts, a fifth for the rest.
PICKS = 3
MARKERS = 5
RAID_HITS = 3
CHEST_SHARES = (0.5, 0.3, 0.2)


@dataclass
class Quest:
    id: int
    chapter: int
    price: int
    coins: int


def _tables(content):
    tables = {}
    for path in sorted((content / "library").rglob("*.yaml")):
        for name, value in load_yaml(path).items():
            if isinstance(value, dict):
                tables[name] = value
            else:
                tables.setdefault(name, []).extend(value)
    return tables


def _coins(drop):
    return int(drop.get("coins", 0)) if drop else 0


def win_coins(content=CONTENT):
    """The coins of winning each main level, by its order."""
    tables = _tables(content)
    defaults = tables["levelDefaults"]
    hardness = {int(row["id"]): row for row in tables["levelHardness"]}
    hardness_ids = {"Casual": 1, "Hard": 2, "SuperHard": 3, "Pvp": 4}
    own = {int(row["id"]): row for row in tables.get("level", [])}
    orders = sorted(int(path.stem) for path in (content / "levels").glob("*.yaml"))
    burst = int(tables["control"]["magicTimeBoostExplosionCoinsCount"]) * TURNS_LEFT_AT_A_WIN
    coins = {}
    for order in orders:
        row = {**defaults, **own.get(order, {})}
        record = hardness.get(hardness_ids[row["hardness"]], {})
        dropped = _coins(row.get("drop")) + _coins(record.get("drop"))
        coins[order] = (dropped + burst) * int(record.get("currencyMultiplier", 1))
    return coins


def bonus_coins(row):
    """What a bonus island pays on average for its three picks."""
    least, most = int(row["minCoins"]), int(row["maxCoins"])
    if row["type"] == "Attack":
        hits = PICKS * RAID_HITS / MARKERS
        return round(hits * most + (PICKS - hits) * least)
    shares = [CHEST_SHARES[min(number, len(CHEST_SHARES) - 1)] for number in range(MARKERS)]
    return round(PICKS * sum(shares) / MARKERS * (least + most) / 2)


def quests(content=CONTENT):
    """The quests in the order that chapters and their lists give them."""
    tables = _tables(content)
    by_id = {int(row["id"]): row for row in tables["quest"]}
    chapters = sorted(tables["questChapter"], key=lambda chapter: int(chapter["priority"]))
    listed = []
    for chapter in chapters:
        for number, quest_id in enumerate(chapter["quest"], 1):
            row = by_id[int(quest_id)]
            last = number == len(chapter["quest"])
            listed.append(Quest(int(quest_id), int(chapter["priority"]), int(row["price"]["coins"]),
                                _coins(row.get("drop")) + (_coins(chapter.get("drop")) if last else 0)))
    return listed


def follow(content=CONTENT):
    """After which level each quest is built, and the coins left at the end."""
    tables = _tables(content)
    bonus = {}
    for row in tables.get("levelMeta", []):
        bonus[int(row["targeting"]["level"])] = bonus.get(int(row["targeting"]["level"]), 0) + bonus_coins(row)
    coins = _coins(tables["control"].get("initialDrops"))
    waiting, built = quests(content), []
    for order, won in win_coins(content).items():
        coins += won + bonus.get(order, 0)
        while waiting and coins >= waiting[0].price:
            quest = waiting.pop(0)
            coins += quest.coins - quest.price
            built.append((order, quest))
    return built, waiting, coins


def mistakes(content=CONTENT):
    built, waiting, _ = follow(content)
    found = [f"quest {quest.id} is still out of reach after the last level" for quest in waiting]
    previous = 0
    for order, quest in built:
        if order - previous > MOST_LEVELS_BETWEEN_QUESTS:
            found.append(f"no quest from level {previous} to level {order}, where quest {quest.id} is built")
        previous = order
    return found


def main():
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    built, _, left = follow()
    print("level  quest  island  price")
    for order, quest in built:
        print(f"{order:>5}  {quest.id:>5}  {quest.chapter:>6}  {quest.price:>5}")
    print(f"{left} coins are left after the last level")
    for mistake in mistakes():
        print(mistake)
    return 1 if mistakes() else 0


if __name__ == "__main__":
    try:
        sys.exit(main())
    except ContentError as error:
        sys.exit(str(error))
