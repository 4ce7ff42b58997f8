/*
 * Starts the ambient sound when music is off and sounds are on, and goes back to the main music
 * once music is enabled.
 */
#include "game/meta/main/pages/IslandAmbience.h"

#include "game/app/audio/GameAudioController.h"
#include "game/data/player/Player.h"

namespace tallowby::game {
namespace {

constexpr SoundNames AMBIENT_SOUND = SoundNames::MetaAmbientMain;
constexpr float AMBIENT_VOLUME = 0.8f;

void StartIfWanted() {
    const SettingsController& settings = Player::Instance().Settings();
    GameAudioController& player = GameAudioController::Instance();
    const std::string_view clip = EnumNames(AMBIENT_SOUND)[static_cast<size_t>(AMBIENT_SOUND)];
    // The count keeps a second copy from being laid over one still playing, which can happen
    // because destroying this object doesn't stop the sound.
    if (!settings.IsMusicEnabled() && settings.IsSoundsEnabled() &&
        player.CountOfPlaying(clip, audio::AudioType::Sound) == 0)
        player.PlaySfx(AMBIENT_SOUND, true, AMBIENT_VOLUME);
}

void OnMusicChanged(bool isEnabled) {
    if (isEnabled) {
        GameAudioController::Instance().PlayBgmMainMusic();
        GameAudioController::Instance().StopSounds();
    } else {
        StartIfWanted();
    }
}

} // namespace

IslandAmbience::IslandAmbience()
    : _musicChanges(Player::Instance().Settings().onMusicChanged.Subscribe(OnMusicChanged)),
      _soundChanges(Player::Instance().Settings().onSoundsChanged.Subscribe([](bool) { StartIfWanted(); })) {
    // The subscriptions report later changes; this call deals with the settings as they already
    // are.
    StartIfWanted();
}

} // namespace tallowby::game
