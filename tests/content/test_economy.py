"""The campaign's coins against its quest prices."""

import sys
import tempfile
import textwrap
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).parents[2] / "tools" / "content"))
sys.dont_write_bytecode = True

import economy  # noqa: E402

LIBRARY = """\
    control: {initialDrops: {coins: 30}, magicTimeBoostExplosionCoinsCount: 2}
    levelDefaults: {hardness: Casual, drop: {coins: 40}}
    levelHardness: [{id: 1, currencyMultiplier: 1}, {id: 2, currencyMultiplier: 2, drop: {coins: 5}}]
    level: [{id: 2, hardness: Hard}]
    levelMeta: [{id: 1, type: Attack, targeting: {level: 4}, minCoins: 30, maxCoins: 90}]
    questChapter:
      - {id: 1, priority: 2, quest: [3]}
      - {id: 2, priority: 1, quest: [1, 2], drop: {coins: 20}}
    quest:
      - {id: 1, price: {coins: 80}}
      - {id: 2, price: {coins: 100}, drop: {coins: 5}}
      - {id: 3, price: {coins: QUEST_3}}
"""


class EconomyTest(unittest.TestCase):
    def content(self, last_price, levels=4):
        root = Path(self.enterContext(tempfile.TemporaryDirectory()))
        (root / "library").mkdir()
        (root / "library" / "all.yaml").write_text(textwrap.dedent(LIBRARY).replace("QUEST_3", str(last_price)))
        (root / "levels").mkdir()
        for order in range(1, levels + 1):
            (root / "levels" / f"{order:03}.yaml").write_text("")
        return root

    def test_wins_raids_and_rewards_pay_for_the_quests_in_chapter_order(self):
        turns = 2 * economy.TURNS_LEFT_AT_A_WIN
        content = self.content(last_price=100)
        self.assertEqual(economy.win_coins(content), {1: 40 + turns, 2: (45 + turns) * 2, 3: 40 + turns, 4: 40 + turns})
        built, waiting, left = economy.follow(content)
        self.assertEqual([(order, quest.id) for order, quest in built], [(1, 1), (2, 2), (3, 3)])
        self.assertEqual((waiting, left), ([], 30 + 198 + 3 * 40 + 2 * 45 + 5 * turns - 80 - 100 + 5 + 20 - 100))
        self.assertEqual(economy.mistakes(content), [])

    def test_a_bonus_island_pays_its_picks_on_average(self):
        # Three picks of five markers: 1.8 raid hits on average, or 3/5 of the treasure shares 0.5 + 0.3 + 3 * 0.2.
        for row, coins in [({"type": "Attack", "minCoins": 30, "maxCoins": 90}, 1.8 * 90 + 1.2 * 30),
                           ({"type": "Attack", "minCoins": 50, "maxCoins": 50}, 150),
                           ({"type": "Treasure", "minCoins": 40, "maxCoins": 100}, 0.84 * 70),
                           ({"type": "Treasure", "minCoins": 0, "maxCoins": 0}, 0)]:
            with self.subTest(row=row):
                self.assertEqual(economy.bonus_coins(row), round(coins))

    def test_a_quest_out_of_reach_or_a_long_wait_for_one_is_a_mistake(self):
        self.assertEqual(economy.mistakes(self.content(last_price=10_000)),
                         ["quest 3 is still out of reach after the last level"])
        self.assertEqual(economy.mistakes(self.content(last_price=450, levels=8)),
                         ["no quest from level 2 to level 6, where quest 3 is built"])

    def test_the_campaign_gives_a_quest_every_two_or_three_levels_to_the_last_island(self):
        self.assertEqual(economy.mistakes(), [])


if __name__ == "__main__":
    unittest.main()
