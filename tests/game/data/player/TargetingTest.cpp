/*
 * Judges a player against lists of targeting records written as short JSON fragments. The fixture
 * fixes the app version, country and registration stamps, then turns a fragment into records that
 * are handed to CheckTargeting. A table covers the single criteria, and two further tests look at
 * what is remembered between calls, which is why they judge one list twice.
 */
#include "game/data/GameDataTest.h"
#include "game/data/library/ResponseTargeting.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::test {
namespace {

using namespace game;

class TargetingTest : public GameDataTest {
protected:
    // The stamp 1234525 ends in 25, so the mask 25 fits it and 12 doesn't, although the number
    // begins with 12.
    TargetingTest() {
        fakeDevice->facts.versionName = "2.10";
        fakeDevice->facts.versionCode = 5;
        Start();
        Record().registerStamp = 1234525;
        ThePlayer().countryForTargeting = "NO";
        ThePlayer().registerStampForTargeting = 1'700'000'000'000; // 2023-11-14 22:13:20
    }

    // The added brackets make a list of the fragment: an empty string gives no records, and
    // fragments parted by commas give one record each.
    static std::vector<ResponseTargeting> Records(const std::string& criteria) {
        std::vector<ResponseTargeting> records;
        for (const Json& data : Json::parse("[" + criteria + "]"))
            JsonMapper::Read(Json{{"data", data}}, records.emplace_back());
        return records;
    }
};

TEST_F(TargetingTest, JudgesEveryCriterion) {
    // Versions compare part by part as numbers, with the version code as the third part: 2.10.5 is
    // past 2.9, and fails a max of 2.10.4 but not one of 2.10. A level or date interval with
    // nothing but its lower end is expected to pass even when that end isn't reached, unlike a
    // version's min. A bare date as the upper end means its midnight, so 22:13:20 on 2023-11-14
    // lies beyond it. Locale codes must match in case, while the country and language needn't.
    const std::pair<bool, const char*> cases[]{
        {true, ""},
        {true, R"({"payer": true, "balance": {"min": 900, "max": 901}})"},
        {true, R"({"level": {"min": 5, "max": 9}}, {"all": true})"},
        {false, R"({}, {"level": {"min": 5, "max": 9}})"},
        {true, R"({"level": {"min": 5}})"},
        {true, R"({"appVersion": {"min": "2.9", "max": "2.10"}})"},
        {true, R"({"appVersion": {"min": "2.10.5.3"}})"},
        {false, R"({"appVersion": {"min": "2.11"}})"},
        {false, R"({"appVersion": {"max": "2.10.4"}})"},
        // The clock stands at 2027-01-15 08:00, which counts as that day's midnight.
        {true, R"({"date": {"start": "2027-01-15", "end": "2027-01-15"}})"},
        {false, R"({"date": {"start": "2027-01-15 01:00", "end": "2028-01-01"}})"},
        {true, R"({"date": {"start": "2030-01-01"}})"},
        {true, R"({"registerDateInterval": {"min": "2023-11-14", "max": "2023-11-14T22:13:20"}})"},
        {false, R"({"registerDateInterval": {"min": "2023-11-01", "max": "2023-11-14"}})"},
        {true, R"({"localeList": [{"locale": "ru"}, {"locale": "en"}]})"},
        {false, R"({"localeList": [{"locale": "EN"}]})"},
        {true, R"({"platform": [{"platform": "and"}], "systemLanguage": [{"systemLanguage": "ENGLISH"}]})"},
        {false, R"({"platform": [{"platform": "web"}]})"},
        {false, R"({"systemLanguage": [{"systemLanguage": "French"}]})"},
        {true, R"({"country": [{"country": "no"}], "registerMask": [{"registerMask": 25}]})"},
        {false, R"({"country": [{"country": "SE"}]})"},
        {false, R"({"registerMask": [{"registerMask": 12}]})"},
        {true, R"({"deviceRam": {"min": 4096, "max": 4096}, "androidSdkVersion": 33})"},
        {false, R"({"deviceRam": {"min": 0, "max": 4095}})"},
        {false, R"({"systemMemorySize": 4097})"},
        {false, R"({"androidSdkVersion": 34})"},
        {false, R"({"excludeAndroidSdkVersions": [{"version": 33}]})"},
    };
    for (const auto& [expected, criteria] : cases)
        EXPECT_EQ(ThePlayer().CheckTargeting(Records(criteria)), expected) << criteria;
}

TEST_F(TargetingTest, AnUnreadableBoundFailsAndIsLoggedOnce) {
    for (const char* criteria :
         {R"({"appVersion": {"min": "2.x"}})", R"({"date": {"start": "soon", "end": "later"}})"}) {
        // Both calls must get the same list, as the single error expected below covers the pair of
        // them.
        const auto records = Records(criteria);
        EXPECT_FALSE(ThePlayer().CheckTargeting(records));
        EXPECT_FALSE(ThePlayer().CheckTargeting(records));
        EXPECT_EQ(errors.Take().size(), 1) << criteria;
    }
}

TEST_F(TargetingTest, OnlyTheLevelIsJudgedAfresh) {
    const auto records = Records(R"({"level": {"min": 2, "max": 9}, "localeList": [{"locale": "en"}]})");
    EXPECT_FALSE(ThePlayer().CheckTargeting(records));
    // Raising the level to 2 turns the verdict, while the locale, now "ru", no longer fits the
    // list. The pass therefore rests on the locale verdict kept from the first call.
    Record().level.currentLevelOrder = 2;
    ThePlayer().Settings().SetLocale("ru");
    EXPECT_TRUE(ThePlayer().CheckTargeting(records));
}

} // namespace

} // namespace tallowby::test
