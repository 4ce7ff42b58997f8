#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "services/audio/AudioFxProcessor.h"
#include "services/audio/AudioTypes.h"

namespace tallowby::audio {

class AudioDatabase;

/// Plays clips by name on one music source and a fixed number of sound sources. Nothing plays until `SetSoundState`
/// has switched it on.
class AudioController {
public:
    /// The id that names no playback.
    static constexpr int NO_CLIP = -1;

    explicit AudioController(int sharedAudioSourcesCount);
    AudioController(const AudioController&) = delete;
    AudioController& operator=(const AudioController&) = delete;
    virtual ~AudioController();

    /// Plays on the first free source of the type, or else takes over its first. Answers the playback's id, or
    /// `NO_CLIP` if the type is switched off or there is no database. An unknown name takes a source and an id too.
    int PlayClip(std::string_view clipName, float volume, bool loop, FadingType fadingType, AudioType type);
    int CountOfPlaying(std::string_view clipName, AudioType type) const;

    // Unless `forced`, a clip that was started with `FadingType::Out` fades out.
    void StopSound(int clipId, bool forced = false);
    void StopSounds(bool forced = false) { StopAll(AudioType::Sound, forced); }
    void StopMusic(bool forced = false) { StopAll(AudioType::Music, forced); }

    /// What is switched off stops.
    void SetSoundState(bool soundsEnabled, bool musicEnabled);

    /// Names are looked up in the order of adding. Throws for null and for a database that is already there.
    void AddDatabase(const std::shared_ptr<AudioDatabase>& database);
    // Both ignore a database that was not added.
    void RemoveDatabase(const std::shared_ptr<AudioDatabase>& database);
    /// Spares the clips that are playing.
    void UnloadClipsFromDatabase(const std::shared_ptr<AudioDatabase>& database);

    /// Stops everything at once and drops the databases and sources. Later calls do nothing.
    void Dispose();

protected:
    virtual void PerformDispose() {}

private:
    using SourcePtr = std::shared_ptr<ExtendedAudioSource>;

    void AddSource(AudioType type);
    const SourcePtr& ChooseSource(AudioType type) const;
    std::shared_ptr<AudioClip> FindClip(std::string_view clipName) const;
    bool IsRegistered(const std::shared_ptr<AudioDatabase>& database) const;
    void Stop(const SourcePtr& source, bool forced);
    void StopAll(AudioType type, bool forced);

    std::vector<std::shared_ptr<AudioDatabase>> _audioDatabaseCatalog;
    std::vector<SourcePtr> _sharedAudioSources;
    Ref<Node> _sharedSourcesNode;
    AudioFxProcessor _fxProcessor;
    int _clipId = 0;
    bool _soundsEnabled = false;
    bool _musicEnabled = false;
    bool _disposed = false;
};

} // namespace tallowby::audio
