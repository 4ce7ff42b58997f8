/*
 * Runs a fixed pool of audio sources under one scene node and starts, counts and stops playbacks
 * on it. `PlayClip` picks a source, overwrites its record with a new clip id, and then plays it at
 * once or hands it to the fade processor; the stop calls end in `Stop`, which chooses between a
 * fade and a hard stop. Running fades share these records and let go once the clip id changes. A
 * database has to be added before a clip can play.
 */
#include "services/audio/AudioController.h"

#include <stdexcept>

#include <fmt/format.h>

#include "platform/scene/World.h"
#include "services/audio/AudioDatabase.h"

namespace tallowby::audio {
namespace {

std::string_view NameOf(AudioType type) {
    return type == AudioType::Music ? "Music" : "Sound";
}

} // namespace

AudioController::AudioController(int sharedAudioSourcesCount)
    : _sharedSourcesNode(World::Instance().Root().CreateChild("SharedAudioSources")) {
    // The count covers sounds alone: a count of 4 makes five sources, the music one first.
    AddSource(AudioType::Music);
    for (int i = 0; i < sharedAudioSourcesCount; ++i)
        AddSource(AudioType::Sound);
}

AudioController::~AudioController() {
    Dispose();
}

int AudioController::PlayClip(std::string_view clipName, float volume, bool loop, FadingType fadingType,
                              AudioType type) {
    if (_audioDatabaseCatalog.empty())
        return NO_CLIP;
    // The source is chosen before the switch is checked, so a type without sources throws even
    // while it is off.
    const SourcePtr& source = ChooseSource(type);
    if (!(type == AudioType::Music ? _musicEnabled : _soundsEnabled))
        return NO_CLIP;

    *source = {source->audioSource, type, volume, _clipId, fadingType};
    // The record was replaced first: its new id ends any fade left from the previous playback, and
    // `fadingOut`, not being listed, is false again.
    AudioSource& audio = *source->audioSource;
    audio.SetVolume(volume);
    audio.loop = loop;
    audio.clip = FindClip(clipName);
    if (HasFading(fadingType, FadingType::In))
        _fxProcessor.FadeInAsync(source).Forget();
    else
        audio.Play();
    // The id returned is the one just stored in the record. Ids count up from 0, and a refused
    // call uses none up.
    return _clipId++;
}

int AudioController::CountOfPlaying(std::string_view clipName, AudioType type) const {
    // A source that is fading out still plays, so it counts.
    return static_cast<int>(std::ranges::count_if(_sharedAudioSources, [&](const SourcePtr& source) {
        return source->type == type && source->IsPlaying() && source->audioSource->clip->name == clipName;
    }));
}

void AudioController::StopSound(int clipId, bool forced) {
    // The id of a playback whose source was taken over matches nothing, and an id of music is
    // passed over.
    for (const SourcePtr& source : _sharedAudioSources)
        if (source->type == AudioType::Sound && source->clipId == clipId)
            Stop(source, forced);
}

void AudioController::SetSoundState(bool soundsEnabled, bool musicEnabled) {
    // `std::exchange` yields the old state, so only a change from on to off stops anything.
    if (std::exchange(_soundsEnabled, soundsEnabled) && !soundsEnabled)
        StopSounds(false);
    if (std::exchange(_musicEnabled, musicEnabled) && !musicEnabled)
        StopMusic(false);
}

void AudioController::AddDatabase(const std::shared_ptr<AudioDatabase>& database) {
    if (!database)
        throw std::invalid_argument("Target audio database can't be null");
    if (IsRegistered(database))
        throw std::invalid_argument("Audio database '" + database->name + "' is already registered");
    // `Setup` throws for duplicate clip names; running it before the insertion keeps such a
    // database out of the catalog.
    database->Setup();
    _audioDatabaseCatalog.push_back(database);
}

void AudioController::RemoveDatabase(const std::shared_ptr<AudioDatabase>& database) {
    if (!IsRegistered(database))
        return;
    database->Dispose();
    std::erase(_audioDatabaseCatalog, database);
}

void AudioController::UnloadClipsFromDatabase(const std::shared_ptr<AudioDatabase>& database) {
    if (!IsRegistered(database))
        return;
    for (const auto& clip : database->clips) {
        // Clips are compared by identity, so a clip of the same name from another database does
        // not keep this one loaded.
        const auto playsIt = [&](const SourcePtr& source) {
            return source->IsPlaying() && source->audioSource->clip == clip;
        };
        if (std::ranges::none_of(_sharedAudioSources, playsIt))
            clip->UnloadData();
    }
}

void AudioController::Dispose() {
    // The flag is set before the work, so the destructor's call does nothing after an explicit
    // one.
    if (std::exchange(_disposed, true))
        return;
    // Forced stops start no new fades, and they come before the databases unload the clips that
    // were playing.
    StopSounds(true);
    StopMusic(true);
    _fxProcessor.Dispose();
    for (const auto& database : std::exchange(_audioDatabaseCatalog, {}))
        database->Dispose();
    if (_sharedSourcesNode)
        _sharedSourcesNode->Destroy();
    PerformDispose();
}

void AudioController::AddSource(AudioType type) {
    const auto audio = _sharedSourcesNode->CreateChild(fmt::format("AudioSource_{}", NameOf(type)))->Add<AudioSource>();
    audio->streamed = type == AudioType::Music;
    _sharedAudioSources.push_back(std::make_shared<ExtendedAudioSource>(audio, type));
}

const AudioController::SourcePtr& AudioController::ChooseSource(AudioType type) const {
    // This search proves that a source exists and supplies the one to take over when all of the
    // type are busy. The returned reference stays valid because sources are added only during
    // construction.
    const auto first = std::ranges::find(_sharedAudioSources, type, &ExtendedAudioSource::type);
    if (first == _sharedAudioSources.end())
        throw std::invalid_argument(fmt::format("There are no shared audio sources with such type: {}", NameOf(type)));
    const auto idle = std::ranges::find_if(
        _sharedAudioSources, [&](const SourcePtr& source) { return source->type == type && !source->IsPlaying(); });
    return idle == _sharedAudioSources.end() ? *first : *idle;
}

std::shared_ptr<AudioClip> AudioController::FindClip(std::string_view clipName) const {
    for (const auto& database : _audioDatabaseCatalog)
        if (database->Contains(clipName))
            return database->GetClip(clipName);
    return nullptr;
}

bool AudioController::IsRegistered(const std::shared_ptr<AudioDatabase>& database) const {
    return std::ranges::find(_audioDatabaseCatalog, database) != _audioDatabaseCatalog.end();
}

void AudioController::Stop(const SourcePtr& source, bool forced) {
    if (!source->IsPlaying())
        return;
    if (!forced && HasFading(source->fadingType, FadingType::Out))
        _fxProcessor.FadeOutAsync(source).Forget();
    else
        source->audioSource->Stop();
}

void AudioController::StopAll(AudioType type, bool forced) {
    for (const SourcePtr& source : _sharedAudioSources)
        if (source->type == type)
            Stop(source, forced);
}

} // namespace tallowby::audio
