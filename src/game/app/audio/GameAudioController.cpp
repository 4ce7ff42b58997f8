/*
 * Turns the game's sound and music names into clip names and plays them through the base
 * controller, as sounds or as music.
 */
#include "game/app/audio/GameAudioController.h"

namespace tallowby::game {
namespace {

using audio::AudioType;

// The enum's type selects the `EnumNames` overload, and its value is the index into that table.
std::string_view ClipName(auto name) {
    return EnumNames(name)[static_cast<size_t>(name)];
}

} // namespace

int GameAudioController::PlaySfx(SoundNames name, bool loop, float volume, FadingType fadingType) {
    return PlayClip(ClipName(name), volume, loop, fadingType, AudioType::Sound);
}

int GameAudioController::PlayM3Sfx(SoundNames name, bool loop, float volume, FadingType fadingType, int maxSources) {
    // With a limit of 3, two running copies allow a third, and the next call gets `NO_CLIP`.
    return CountOfPlaying(ClipName(name), AudioType::Sound) < maxSources ? PlaySfx(name, loop, volume, fadingType)
                                                                         : NO_CLIP;
}

void GameAudioController::PlayMusic(MusicNames name, bool loop, float volume) {
    if (CountOfPlaying(ClipName(name), AudioType::Music) == 0)
        PlayClip(ClipName(name), volume, loop, FadingType::InOut, AudioType::Music);
}

} // namespace tallowby::game
