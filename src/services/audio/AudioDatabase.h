#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/bundles/Asset.h"

namespace tallowby::audio {

/// A set of clips that are found by name once it is added to an `AudioController`: `{"clips": ["UiClick", "Win"]}`.
class AudioDatabase : public Asset {
public:
    static constexpr std::string_view KIND = "audioDatabase";
    static std::shared_ptr<AudioDatabase> Load(const DataReader& data);

    std::vector<std::shared_ptr<AudioClip>> clips;

    /// Indexes the clips by name. Throws if two share one.
    void Setup();
    bool Contains(std::string_view clipName) const { return _clipsByName.contains(clipName); }
    /// Null for an empty or unknown name.
    std::shared_ptr<AudioClip> GetClip(std::string_view clipName) const;
    /// Forgets the index and unloads the data of every clip.
    void Dispose();

private:
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> _clipsByName;
};

} // namespace tallowby::audio
