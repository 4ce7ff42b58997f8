#pragma once

#include <memory>
#include <string>

#include "platform/bundles/Asset.h"

struct Mix_Chunk;

namespace tallowby::platform {

/// A sound or piece of music. Its data names an Ogg Vorbis or WAV entry of the bundle: `{"file": "audio/Click.ogg"}`.
class AudioClip : public Asset {
public:
    static constexpr std::string_view KIND = "audioClip";
    static std::shared_ptr<AudioClip> Load(const DataReader& data);

    /// Throws a `DataError` if `bytes` is neither an Ogg Vorbis nor a WAV file.
    explicit AudioClip(std::string bytes);

    /// In seconds.
    double Length() const { return _length; }

    /// Whether the clip has been played since its data was last unloaded.
    bool IsDataLoaded() const { return _dataLoaded; }
    /// Lets go of the decoded samples; playing it decodes them again. A playback under way is not disturbed.
    void UnloadData();

private:
    friend class AudioDevice;
    friend class AudioSource;

    const std::string _bytes;
    const double _length;
    bool _dataLoaded = false;
    std::shared_ptr<Mix_Chunk> _samples;
};

} // namespace tallowby::platform
