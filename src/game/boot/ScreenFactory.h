#pragma once

#include <memory>
#include <string_view>

#include "game/data/library/LibraryFwd.h"
#include "game/level/screens/IMoviePlayer.h"

namespace tallowby::platform {
class Camera;
}

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

class BaseScreen;

struct ScreenFactory {
    /// Throws for a name that is not among `ScreenNames`.
    static std::shared_ptr<BaseScreen> CreateScreen(std::string_view name);
    /// The movie of a time level, for its screen.
    static std::shared_ptr<IMoviePlayer> CreateMoviePlayer(LibPtr<LevelTimeLibItem> level,
                                                           std::shared_ptr<assets::IAssetFactory> m3TimeFactory,
                                                           Ref<Camera> movieCamera);
};

} // namespace tallowby::game
