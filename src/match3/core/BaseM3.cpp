#include "match3/core/BaseM3.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include <fmt/format.h>

#include "match3/core/BaseMech.h"
#include "match3/core/MechDescriptor.h"
#include "match3/core/board/BoardLevelMech.h"
#include "match3/core/utils/Lists.h"
#include "match3/core/utils/M3Exception.h"

namespace tallowby::match3 {

BaseM3::BaseM3(std::vector<ColorDescriptor> colors, std::vector<std::unique_ptr<MechDescriptor>> rulesMechs)
    : _colors(std::move(colors)) {
    if (_instance)
        throw M3Exception("M3", "instance already created!");
    for (const ColorDescriptor& color : _colors)
        if (!Lists::AddOnce(_colorIds, color.id))
            throw std::invalid_argument(fmt::format("duplicate color id: {}", color.id));

    _mechs.push_back(std::make_unique<BoardMechDescriptor>());
    for (auto& mech : rulesMechs) {
        if (FindMechById(mech->id))
            throw std::invalid_argument(fmt::format("duplicate mech id: {}", mech->id));
        _mechs.push_back(std::move(mech));
    }
    _instance = this;
}

BaseM3::~BaseM3() {
    _instance = nullptr;
}

const BaseM3::ColorDescriptor* BaseM3::FindColorById(int colorId) const {
    const auto found = std::ranges::find(_colors, colorId, &ColorDescriptor::id);
    return found == _colors.end() ? nullptr : &*found;
}

std::vector<int> BaseM3::MechIds() const {
    std::vector<int> ids;
    for (const auto& mech : _mechs)
        ids.push_back(mech->id);
    return ids;
}

const MechDescriptor* BaseM3::FindMechById(int mechId) const {
    const auto found = std::ranges::find(_mechs, mechId, &MechDescriptor::id);
    return found == _mechs.end() ? nullptr : found->get();
}

std::string BaseM3::GetLoadingResultMessageByCode(int code) const {
    switch (code) {
    case BaseLevelLoadingResultCode::OK: return "OK";
    case BaseLevelLoadingResultCode::NOT_READY: return "NOT_READY";
    case BaseLevelLoadingResultCode::INFINITE_POST_LOAD_LOOP_DETECTED: return "INFINITE_POST_LOAD_LOOP_DETECTED";
    default: return fmt::format("Not implemented loading result message for code: {}!", code);
    }
}

} // namespace tallowby::match3
