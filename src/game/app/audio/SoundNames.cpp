/*
 * Expands the clip lists into one name table per enum; the tables are static, so the returned
 * spans stay valid.
 */
#include "game/app/audio/SoundNames.h"

namespace tallowby::game {

#define CLIP_NAME(name) #name,

std::span<const std::string_view> EnumNames(SoundNames) {
    static constexpr std::string_view NAMES[] = {CORVETTA_SOUNDS(CLIP_NAME)};
    return NAMES;
}

std::span<const std::string_view> EnumNames(MusicNames) {
    static constexpr std::string_view NAMES[] = {CORVETTA_MUSIC(CLIP_NAME)};
    return NAMES;
}

} // namespace tallowby::game
