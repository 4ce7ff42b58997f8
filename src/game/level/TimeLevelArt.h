#pragma once

#include <memory>
#include <string>

#include "game/data/library/LibraryFwd.h"
#include "platform/async/Cancellation.h"
#include "platform/async/Task.h"
#include "platform/render/Sprite.h"

namespace tallowby::game {

/// A picture from the bundle of the movie that a time level names, such as its goal's icon, loaded when first asked
/// for. Throws when the level names no known movie; with `nullAllowed`, a picture that the bundle lacks is null.
Task<std::shared_ptr<Sprite>> LoadTimeLevelSprite(LibPtr<LevelTimeLibItem> level, std::string name, bool nullAllowed,
                                                  CancellationToken token);

} // namespace tallowby::game
