#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/render/Sprite.h"

namespace tallowby::assets {

/// Answers the platform's requests for atlases with those that factories have preloaded, now or when they arrive.
class SpriteAtlasTracker {
public:
    SpriteAtlasTracker();

    void SetSpriteAtlasLoaded(const std::shared_ptr<SpriteAtlas>& atlas);

private:
    struct SpriteAtlasInfo {
        std::weak_ptr<SpriteAtlas> atlas;
        std::vector<SpriteAtlas::Receiver> waiting;
    };

    void OnAtlasRequested(const std::string& name, const SpriteAtlas::Receiver& receiver);

    std::map<std::string, SpriteAtlasInfo> _spriteAtlasInfosByName;
    Subscription _requests;
};

} // namespace tallowby::assets
