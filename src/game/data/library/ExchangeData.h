#pragma once

#include <optional>
#include <vector>

#include "game/data/library/LibraryFwd.h"

namespace tallowby::game {

struct CurrencyEntry {
    CurrencyType currencyId{};
    int count = 0;

    void Map(JsonMapper& json);
};

struct BoostEntry {
    BoostType boostId{};
    int count = 0;

    void Map(JsonMapper& json);
};

/// One block of a reward as the library stores it. Only the member of `data` that `id` names counts.
struct DropData {
    enum class BlockType { Currency = 1, Boost = 3, Lives = 4, UnlimitedBoost = 5 };

    BlockType id{};
    struct Data {
        std::vector<CurrencyEntry> currency;
        std::vector<BoostEntry> boosts;
        std::vector<BoostEntry> unlBoosts; ///< Counts are minutes.
        int lives = 0;
    } data;

    void Map(JsonMapper& json);
};

/// One block of a price as the library stores it.
struct PriceData {
    enum class BlockType { Currency = 1 };

    BlockType id{};
    struct Data {
        std::vector<CurrencyEntry> currency;
    } data;

    void Map(JsonMapper& json);
};

/// The stored blocks of a library item, with the drop or price that they make, built on first use.
template <class TValue, class TBlock>
class Blocks {
public:
    std::vector<TBlock> blocks;

    /// Throws when the blocks are broken.
    const TValue& Get() const {
        if (!_value)
            _value.emplace(blocks);
        return *_value;
    }

private:
    mutable std::optional<TValue> _value;
};

} // namespace tallowby::game
