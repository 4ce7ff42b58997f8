/*
 * Turns the whole library record into JSON and back, and finds one of its parts by name. Both the
 * mapping and the lookup go through one list of names and members, so a key in the text and a name
 * in a lookup mean the same part.
 */
#include "game/data/library/LibrariesData.h"

#include "game/data/library/Libraries.h"
#include "services/utils/JsonMapper.h"

namespace tallowby::game {
namespace {

// A new library must be added here, or it is neither mapped nor found.
void VisitLibraries(LibrariesData& data, auto&& visit) {
    visit("bank", data.bank);
    visit("boost", data.boost);
    visit("bundle", data.bundle);
    visit("control", data.control);
    visit("decor", data.decor);
    visit("level", data.level);
    visit("levelMeta", data.levelMeta);
    visit("levelTime", data.levelTime);
    visit("levelHardness", data.levelHardness);
    visit("locale", data.locale);
    visit("location", data.location);
    visit("market", data.market);
    visit("movies", data.movies);
    visit("quest", data.quest);
    visit("questChapter", data.questChapter);
    visit("tutorialStep", data.tutorialStep);
}

} // namespace

// These two are single records behind pointers, so they are made here to keep a fresh record from
// holding null.
LibrariesData::LibrariesData()
    : control(std::make_shared<ControlLibData>()), locale(std::make_shared<LocaleLibData>()) {}

std::shared_ptr<LibrariesData> LibrariesData::FromJson(std::string_view text) {
    return std::make_shared<LibrariesData>(JsonMapper::Parse<LibrariesData>(text));
}

std::string LibrariesData::ToJson() const {
    return JsonMapper::ToText(*this);
}

std::any LibrariesData::FindMember(std::string_view name) {
    // Holds a pointer to the member, so the caller must cast to that exact pointer type. An
    // unknown name leaves it empty.
    std::any found;
    VisitLibraries(*this, [&](std::string_view memberName, auto& member) {
        if (memberName == name)
            found = &member;
    });
    return found;
}

void LibrariesData::Map(JsonMapper& json) {
    BaseLibrariesData::Map(json);
    VisitLibraries(*this, json);
    json("abId", abId)("overrideLibrary", overrideLibrary)("abTrack", abTrack);
}

} // namespace tallowby::game
