#include "services/assets/SpriteAtlasTracker.h"

namespace tallowby::assets {

SpriteAtlasTracker::SpriteAtlasTracker()
    : _requests(SpriteAtlas::Requested().Subscribe(std::bind_front(&SpriteAtlasTracker::OnAtlasRequested, this))) {}

void SpriteAtlasTracker::SetSpriteAtlasLoaded(const std::shared_ptr<SpriteAtlas>& atlas) {
    SpriteAtlasInfo& info = _spriteAtlasInfosByName[atlas->name];
    info.atlas = atlas;
    for (const SpriteAtlas::Receiver& receiver : std::exchange(info.waiting, {}))
        receiver(*atlas);
}

void SpriteAtlasTracker::OnAtlasRequested(const std::string& name, const SpriteAtlas::Receiver& receiver) {
    SpriteAtlasInfo& info = _spriteAtlasInfosByName[name];
    if (const auto atlas = info.atlas.lock())
        receiver(*atlas);
    else
        info.waiting.push_back(receiver);
}

} // namespace tallowby::assets
