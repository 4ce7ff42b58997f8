#pragma once

#include <memory>
#include <string_view>

#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::audio {
class AudioDatabase;
}

namespace tallowby::game {

/// The sounds that only one kind of level plays: a bundle and the database in it, registered with the game's audio
/// for as long as the level is loaded.
class LevelAudioBundle {
public:
    /// A missing bundle or database is an error.
    Task<> Load(std::string_view bundleName, std::string_view databaseName, CancellationToken token);
    /// Undoes whatever `Load` did; safe when it did nothing.
    void Unload();

private:
    std::shared_ptr<assets::IAssetFactory> _factory;
    std::shared_ptr<audio::AudioDatabase> _database;
};

} // namespace tallowby::game
