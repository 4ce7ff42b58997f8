/*
 * Holds a list of clips and an index over it by name. Lookups see nothing until `Setup` has built
 * the index, and nothing again after `Dispose`.
 */
#include "services/audio/AudioDatabase.h"

#include <stdexcept>

#include "platform/scene/Fields.h"

namespace tallowby::audio {

REGISTER_ASSET(AudioDatabase);

std::shared_ptr<AudioDatabase> AudioDatabase::Load(const DataReader& data) {
    const auto database = std::make_shared<AudioDatabase>();
    data.Read(Fields().Required("clips", database->clips));
    // `Setup` and `Dispose` dereference every entry, so a null one is refused here.
    if (std::ranges::count(database->clips, nullptr) > 0)
        throw DataError("a clip has no name");
    return database;
}

void AudioDatabase::Setup() {
    // Clearing first lets `Setup` run again without taking its own earlier entries for duplicates.
    _clipsByName.clear();
    for (const auto& clip : clips)
        if (!_clipsByName.emplace(clip->name, clip).second)
            throw std::invalid_argument("Audio database '" + name + "' has two clips named '" + clip->name + "'");
}

std::shared_ptr<AudioClip> AudioDatabase::GetClip(std::string_view clipName) const {
    const auto found = _clipsByName.find(clipName);
    return clipName.empty() || found == _clipsByName.end() ? nullptr : found->second;
}

void AudioDatabase::Dispose() {
    _clipsByName.clear();
    for (const auto& clip : clips)
        clip->UnloadData();
}

} // namespace tallowby::audio
