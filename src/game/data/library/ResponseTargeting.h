/*
 * Holds the conditions that describe a group of players, as plain data without any judgement. The
 * defaults matter, because a condition that the server leaves out keeps its default: -1 for range
 * bounds and some numbers, 0 for other numbers, and an empty string or list for the rest.
 */
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace tallowby {
// A declaration is enough, as the mapper is only passed by reference here.
class JsonMapper;
}

namespace tallowby::game {

/// The server's description of a group of players. `PlayerTargetingHelper` judges it.
struct ResponseTargeting {
    /// A range with this bound does not apply.
    static constexpr int DEFAULT_MINMAX_VALUE = -1;
    // For single numbers where 0 can be a real value.
    static constexpr int DEFAULT_INT_VALUE = -1;

    template <class T>
    struct Range {
        // In a `double` range this becomes -1.0, which is exact, so comparing with the constant
        // works.
        T min = DEFAULT_MINMAX_VALUE;
        T max = DEFAULT_MINMAX_VALUE;

        void Map(JsonMapper& json);
    };

    // Bounds kept as text, for versions and dates. The -1 default does not apply here; an unset
    // bound is an empty string.
    struct TextRange {
        std::string min;
        std::string max;

        void Map(JsonMapper& json);
    };

    struct TargetingLocaleList {
        std::string locale;
        void Map(JsonMapper& json);
    };

    struct TargetingPlatform {
        std::string platform;
        void Map(JsonMapper& json);
    };

    struct TargetingSystemLanguage {
        std::string systemLanguage;
        void Map(JsonMapper& json);
    };

    struct TargetingCountry {
        std::string country;
        void Map(JsonMapper& json);
    };

    struct TargetingRegisterMask {
        // Starts at 0, unlike the range bounds.
        int registerMask = 0;
        void Map(JsonMapper& json);
    };

    struct TargetingExcludeAndroidSdkVersion {
        int version = 0;
        void Map(JsonMapper& json);
    };

    // Copies of a `ResponseTargeting` share one object of this type, so a change through one copy
    // is seen through the others.
    struct TargetingData {
        // Off by default, so a description that does not mention it does not claim everybody.
        bool all = false;
        Range<int> level;
        TextRange appVersion;
        // A plain bool: a missing value and an explicit false look the same.
        bool payer = false;
        Range<int> countPaid;
        Range<double> paidMax;
        Range<double> paidTotal;
        // One number and not a range, with -1 for unset, so that 0 stays usable.
        int timeSinceLastPayment = DEFAULT_INT_VALUE;
        Range<int> daysGone;
        Range<int> daysInARow;
        Range<int> balance;
        Range<int> levelsFailedInARow;
        Range<int> totalBoostsCount;
        std::vector<TargetingLocaleList> localeList;
        std::vector<TargetingPlatform> platform;
        // Two plain strings that are mapped by the enclosing struct, so a new field here needs a
        // line in `TargetingData::Map`.
        struct TargetingDate {
            std::string start;
            std::string end;
        } date;
        std::vector<TargetingSystemLanguage> systemLanguage;
        int previousRating = DEFAULT_INT_VALUE;
        std::vector<TargetingCountry> country;
        std::vector<TargetingRegisterMask> registerMask;
        // Here the default is 0 and not `DEFAULT_INT_VALUE`; code that tests for an unset value
        // must use the one that belongs to the field.
        int accessibleLevels = 0;
        Range<int> adsDaysGone;
        Range<int> deviceRam;
        std::string afAttribution;
        std::string afCampaign;
        int androidSdkVersion = 0;
        int systemMemorySize = 0;
        TextRange registerDateInterval;
        std::vector<TargetingExcludeAndroidSdkVersion> excludeAndroidSdkVersions;
        int activeBattlePass = 0;
        struct TargetingBattlePassTimeLeft {
            int battlePass = 0;
            int timeLeft = 0;
        } bpTimeLeft;
        struct TargetingBattlePassLevel {
            int battlePass = 0;
            // The level bounds start at -1, while the pass id beside them starts at 0.
            int minBPLevel = DEFAULT_INT_VALUE;
            int maxBPLevel = DEFAULT_INT_VALUE;
        } bpLevel;
        int boughtBankId = 0;
        int notBoughtBankId = 0;

        void Map(JsonMapper& json);
    };

    /// Never null. Shared, because cached verdicts are kept by this object's identity.
    std::shared_ptr<TargetingData> data = std::make_shared<TargetingData>();

    void Map(JsonMapper& json);
};

} // namespace tallowby::game
