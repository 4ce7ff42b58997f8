/*
 * Assembles the small library as JSON that tests edit before it is parsed. Fixed parts come from
 * one literal, while rows that repeat a pattern come from helpers and loops. Tests reach rows by
 * position as well as by id, for example `library["questChapter"][1]` for chapter 10, so new rows
 * belong at the end of their list.
 */
#include "game/data/TestLibrary.h"

namespace tallowby::test {
namespace {

// All rows share one checksum, so two libraries differ in a bundle only after a test has edited
// it. The title matters too: no id leads from location "Cove" to bundle 13, whose title is
// "pets/cove".
Json BundleRow(int id, const std::string& title, bool inBuild = false) {
    return {{"id", id}, {"title", title}, {"inBuild", inBuild}, {"file", {{"crc", "ab"}, {"binary", title + "/file"}}}};
}

Json QuestRow(int id, int decor, int grade, std::vector<int> requirements = {}) {
    return {{"id", id},           {"decor", decor},   {"grade", grade},
            {"price", Coins(10)}, {"drop", Coins(1)}, {"requirements", requirements}};
}

Json PackRow(int id, int type, int bundle) {
    return {{"id", id},         {"type", type},       {"bundle", bundle}, {"identificator", fmt::format("pack{}", id)},
            {"usdPrice", 0.99}, {"drop", Coins(500)}, {"duration", 3600}, {"cdTimeout", 600}};
}

} // namespace

// The doubled braces are escapes of the formatter. The result is a list with one block, as drops
// and prices are both read from lists.
Json Coins(int count) {
    return Json::parse(
        fmt::format(R"([{{"id": 1, "data": {{"currency": [{{"currencyId": 1, "count": {}}}]}}}}])", count));
}

Json TestLibrary() {
    // Bonus levels are chained through `targeting`: the time level points at level order 2 and the
    // meta level at time level 1, which puts both before level 3. Chapter 20 is listed first but
    // has the later priority, so code that trusts the order of the list fails. Hardness 4 of level
    // 13 has no row in `levelHardness`.
    Json library = Json::parse(R"({
        "control": {"client": {"lives": {"max": 5, "autoIncrementTime": 600}, "lastLevel": 3, "lastChapter": 2,
                               "maxSlotsOffer": 2}},
        "locale": {"shared": {"time": {"seconds": "s", "minutes": "m", "hours": "h", "days": "d"}},
                   "windows": {"rate": {"support": {"mailPrefix": "Help"}},
                               "syncConflict": {"localButton": "Local", "remoteButton": "Remote"}}},
        "level": [{"id": 11, "order": 1, "file": "a", "hardness": 1}, {"id": 12, "order": 2, "file": "b", "hardness": 2},
                  {"id": 13, "order": 3, "file": "c", "hardness": 4}],
        "levelTime": [{"id": 1, "file": "t", "targeting": {"type": 0, "levelId": 2}}],
        "levelMeta": [{"id": 1, "type": 1, "targeting": {"type": 1, "levelId": 1}}],
        "levelHardness": [{"id": 2, "currencyMultiplier": 3}],
        "location": [{"id": 1, "name": "Cove", "sceneBundle": 11, "decorsBundle": 12},
                     {"id": 2, "name": "Reef", "sceneBundle": 21, "decorsBundle": 22}],
        "decor": [{"id": 1, "location": 1, "grades": 4, "scenePath": "Cove/Hut"}, {"id": 2, "location": 1, "grades": 3},
                  {"id": 3, "location": 2, "grades": 3}],
        "questChapter": [{"id": 20, "priority": 2, "location": 2, "quest": [6, 7]},
                         {"id": 10, "priority": 1, "location": 1, "quest": [1, 2, 3, 4, 5]}]
    })");
    library["control"]["client"]["initialDrops"] = Coins(100);
    library["questChapter"][1]["drop"] = Coins(1000);
    // The grades of a decor rise by one per quest: decor 1 goes to 2, 3 and 4 through quests 1, 3
    // and 5, and 4 is its highest.
    library["quest"] = {QuestRow(1, 1, 2), QuestRow(2, 2, 2), QuestRow(3, 1, 3, {1}), QuestRow(4, 2, 3),
                        QuestRow(5, 1, 4), QuestRow(6, 3, 2), QuestRow(7, 3, 3, {6})};
    library["bundle"] = {BundleRow(7, "ui", true),   BundleRow(11, "cove_scene"), BundleRow(12, "cove_decors"),
                         BundleRow(13, "pets/cove"), BundleRow(21, "reef_scene"), BundleRow(22, "reef_decors"),
                         BundleRow(23, "pets/reef"), BundleRow(50, "chain")};
    library["bank"] = {PackRow(7, 1, 0), PackRow(20, 3, 50), PackRow(21, 3, 50), PackRow(30, 4, 0), PackRow(31, 4, 0)};
    // The key does not exist yet; the first `push_back` turns the null value into an array. Prices
    // equal the ids, so a price tells which item it belongs to.
    for (int id = 1; id <= 13; ++id)
        library["market"].push_back({{"id", id}, {"price", Coins(id)}});
    for (int id = 101; id <= 108; ++id)
        library["market"].push_back({{"id", id}, {"bundle", 50}, {"drop", Coins(1)}});
    return library;
}

} // namespace tallowby::test
