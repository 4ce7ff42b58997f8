#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/data/library/LibraryFwd.h"

// The player record as it is stored and sent to the server: field names are the JSON keys. Lists whose entries are
// handed out are deques, so that an entry stays where it is when others are appended.

namespace tallowby::game {

/// The A/B test whose library the player uses. The defaults stand for the main library.
struct AbTestData {
    int id = 0;
    std::string libver = "null";
    std::string track;
    std::string name;

    bool operator==(const AbTestData&) const = default;

    void Map(JsonMapper& json);
};

struct LocationData {
    struct DecorItem {
        int id = 0;
        int grade = 1;

        void Map(JsonMapper& json);
    };

    int id = 0;
    bool visited = false;
    std::deque<DecorItem> decorItems;

    void Map(JsonMapper& json);
};

struct LivesData {
    int count = 0;
    std::int64_t lastAutoIncrementStamp = 0; ///< Seconds of the game clock.
    int maxCount = 0;                        ///< Zero until the lives are first filled.

    void Map(JsonMapper& json);
};

struct LevelData {
    int currentLevelOrder = 1;
    int currentBonusLevelSubOrder = 1; ///< Which bonus level before the main level is next; 0 for the main level.
    int currentPlayedRoundCount = 0;

    void Map(JsonMapper& json);
};

struct BoostData {
    BoostType boostId{};
    int count = 0;
    bool unlimited = false;
    std::int64_t endTimestamp = 0; ///< The second of the game clock at which unlimited use ends.

    void Map(JsonMapper& json);
};

struct MoneyData {
    struct CurrencyCounts {
        CurrencyType currencyId{};
        int count = 0;

        void Map(JsonMapper& json);
    };

    std::vector<CurrencyCounts> currencyCounts{{CurrencyType::Coin, 0}, {CurrencyType::Crystal, 0}};

    void Map(JsonMapper& json);
};

struct QuestChapterData {
    int id = 0;
    bool isPetAnimationShown = false;

    void Map(JsonMapper& json);
};

struct QuestData {
    int currentChapterId = -1;
    std::vector<int> completedQuests;
    std::deque<QuestChapterData> questChapters; ///< The completed ones.

    void Map(JsonMapper& json);
};

struct TutorialData {
    std::vector<int> closedStepIds;

    void Map(JsonMapper& json);
};

struct BillingItem {
    std::int64_t timestamp = 0;
    int bankId = 0;
    double price = 0;
    double priceTargeting = 0;

    void Map(JsonMapper& json);
};

/// The purchase that is under way. Its stored keys begin with an underscore.
struct PendingPayment {
    int bankId = 0;
    std::string storeId;
    float price = 0;                   ///< US dollars.
    std::uint64_t serverTimestamp = 0; ///< UTC milliseconds.
    int session = 0;

    void Map(JsonMapper& json);
};

/// The history and its sums are kept by the server and arrive with its copy of the record.
struct BillingData {
    int count = 0;
    double paid = 0;
    double max = 0;
    double paidV2 = 0;
    double maxV2 = 0;
    std::vector<BillingItem> items;
    std::optional<PendingPayment> pendingPayment;

    void Map(JsonMapper& json);
};

/// How often one pack or step of an offer was shown and bought.
struct ItemState {
    int itemId = 0;
    int buyCount = 0;
    int showCount = 0;
    int fullBuyCount = 0; ///< Completed passes of its chain.

    void Map(JsonMapper& json);
};

/// The state of one kind of special offer. Times are seconds of server time.
struct OfferItem {
    BankType type = BankType::None;
    int bankId = 0; ///< The main item of the current or last show.
    int marketId = 0;
    std::vector<int> bankIds;
    std::vector<int> marketIds;
    std::int64_t beginShowTime = 0;
    std::int64_t beginBuyTime = 0;
    bool windowShown = false;
    std::int64_t lastWindowShowTimeStamp = 0;
    std::vector<ItemState> boughtBankItems;
    std::vector<ItemState> boughtMarketItems;

    void Map(JsonMapper& json);
};

struct SpecialOfferData {
    std::deque<OfferItem> offers;

    void Map(JsonMapper& json);
};

struct PlayerData {
    static constexpr std::string_view TYPE_ADMIN = "admin";

    bool gotInitialData = false;
    std::int64_t stamp = -1; ///< UTC milliseconds of the last change.
    std::string type;        ///< Given by the server.
    int sessionId = 1;       ///< Counts the game's starts.
    std::int64_t registerStamp = 0;
    bool privacyAccept = false;
    int avatarId = 1;
    std::string nickName;
    AbTestData abTestData;
    std::deque<LocationData> locations;
    LivesData lives;
    LevelData level;
    std::deque<BoostData> boosts;
    MoneyData money;
    QuestData quests;
    TutorialData tutorial;
    BillingData billing;
    SpecialOfferData specialOfferData;
    int timeHack = 0; ///< Seconds that a developer has added to every game clock.

    void Map(JsonMapper& json);
};

} // namespace tallowby::game
