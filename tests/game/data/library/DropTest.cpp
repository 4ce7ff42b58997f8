/*
 * Checks how reward and price blocks are read from JSON, merged and refused. `FromBlocks` takes
 * the same two steps for both types, mapping the text to blocks and building the value from them,
 * so an error from either step reaches the test. The text constants are single blocks without
 * brackets, which the tests join into lists.
 */
#include "game/data/library/Drop.h"

#include "game/data/GameDataTest.h"
#include "game/data/library/Price.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::test {
namespace {

using namespace game;

template <class TValue, class TBlock>
TValue FromBlocks(const std::string& text) {
    std::vector<TBlock> blocks;
    JsonMapper::Read(Json::parse(text), blocks);
    return TValue(blocks);
}

constexpr auto ReadDrop = FromBlocks<Drop, DropData>;
constexpr auto ReadPrice = FromBlocks<Price, PriceData>;

const std::string ONE_COIN = R"({"id": 1, "data": {"currency": [{"currencyId": 1, "count": 1}]}})";
const std::string TWO_AMOUNTS =
    R"({"id": 1, "data": {"currency": [{"currencyId": 1, "count": 5}, {"currencyId": 1, "count": 7}]}})";

TEST(Drop, KeepsEqualIdsApartUntilCopied) {
    // The second block with id 1 has no data and is accepted, while two such blocks with data are
    // refused in the last test. The empty boost entry does not count as a boost.
    const Drop read = ReadDrop("[" + TWO_AMOUNTS + R"(, {"id": 1}, {"id": 4, "data": {"lives": 2, "boosts": [{}]}}])");
    EXPECT_EQ(read.Currency().size(), 2);
    EXPECT_EQ(read.GetMoneyDropByCurrencyType(CurrencyType::Coin), 5);
    EXPECT_FALSE(read.HasBoosts());

    // Copying merges equal currencies: 5 and 7 become one entry of 12. Before that, the lookup
    // finds just the first entry, 5.
    const Drop copy = read;
    EXPECT_EQ(copy.Currency().size(), 1);
    EXPECT_EQ(copy.GetMoneyDropByCurrencyType(CurrencyType::Coin), 12);
    EXPECT_EQ((copy + read).Lives(), 4);
}

TEST(Drop, SumsInOrderOfFirstAppearanceAndScalesOneCurrency) {
    Drop a, b;
    a.AddMoney(CurrencyType::Crystal, 2);
    a.AddBoost(BoostType::Bomb, 1);
    b.AddMoney(CurrencyType::Coin, 10);
    b.AddMoney(CurrencyType::Crystal, 3);
    b.AddUnlimitedBoost(BoostType::Bomb, 15);

    // Crystals come first because `a` holds them: 2 + 3 = 5. Coins follow with 10 * 3 = 30. The
    // two kinds of bomb boost stay in separate lists.
    Drop sum = a + b;
    sum.MultiplyMoney(CurrencyType::Coin, 3);
    EXPECT_EQ(sum.Currency().at(0).Count(), 5);
    EXPECT_EQ(sum.Currency().at(1).Count(), 30);
    EXPECT_EQ(sum.Boosts().at(0).Count(), 1);
    EXPECT_EQ(sum.UnlimitedBoosts().at(0).Count(), 15);
    EXPECT_THAT([&] { sum.MultiplyMoney(CurrencyType::Coin, 0); },
                ThrowsText("Currency multiplier must be greater than zero"));
}

TEST(Drop, RefusesBrokenBlocks) {
    EXPECT_THAT([] { ReadDrop("[" + ONE_COIN + "," + ONE_COIN + "]"); }, ThrowsText("invalid currency drop!"));
    EXPECT_THAT([] { ReadDrop(R"([{"id": 2}])"); }, ThrowsText("unknown drop type: 2"));

    EXPECT_EQ(ReadPrice("[" + ONE_COIN + "]").Currency().Count(), 1);
    // A price must be exactly one block with exactly one amount. The cases are no block, two
    // blocks, two amounts and a block without data.
    for (const std::string& blocks :
         {std::string(), ONE_COIN + "," + ONE_COIN, TWO_AMOUNTS, std::string(R"({"id": 1})")})
        EXPECT_THAT([&] { ReadPrice("[" + blocks + "]"); }, ThrowsText("invalid price!")) << blocks;
}

} // namespace

} // namespace tallowby::test
