#pragma once

#include "game/app/audio/SoundNames.h"
#include "game/data/hosts/Observers.h"
#include "platform/core/Singleton.h"
#include "services/audio/AudioController.h"

namespace tallowby::game {

using audio::FadingType;

/// Plays the game's sounds and music. It follows the player's two switches.
class GameAudioController final : public audio::AudioController, public Singleton<GameAudioController> {
public:
    static constexpr int SHARED_AUDIO_SOURCES_COUNT = 15;
    /// How many copies of one board sound may play at once.
    static constexpr int MAX_M3_SOURCES_BY_OBJECT = 3;

    GameAudioController() : AudioController(SHARED_AUDIO_SOURCES_COUNT) {}

    /// The playback's id, or `NO_CLIP`.
    int PlaySfx(SoundNames name, bool loop = false, float volume = 1, FadingType fadingType = FadingType::None);
    /// Plays nothing while `maxSources` copies of the sound are playing.
    int PlayM3Sfx(SoundNames name, bool loop = false, float volume = 1, FadingType fadingType = FadingType::None,
                  int maxSources = MAX_M3_SOURCES_BY_OBJECT);

    /// Leaves a track that is already playing alone.
    void PlayMusic(MusicNames name, bool loop = false, float volume = 1);
    void PlayBgmMainMusic() { PlayMusic(MusicNames::BgmMain, true, BGM_VOLUME); }
    void PlayBgmStandardLevelMusic() { PlayMusic(MusicNames::BgmStandardLevel, true, BGM_VOLUME); }
    void PlayBgmPvpLevelMusic() { PlayMusic(MusicNames::BgmPvpLevel, true, BGM_VOLUME); }

private:
    static constexpr float BGM_VOLUME = 0.3f;

    struct SwitchObserver final : ISoundSwitchObserver {
        void OnSoundStateChanged(bool soundsEnabled, bool musicEnabled) override {
            GameAudioController::Instance().SetSoundState(soundsEnabled, musicEnabled);
        }
    };
    SwitchObserver _switchObserver;
};

} // namespace tallowby::game
