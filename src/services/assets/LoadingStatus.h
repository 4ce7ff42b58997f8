#pragma once

namespace tallowby::assets {

/// Of a download, a loader or an asset factory.
enum class LoadingStatus { NotLoaded, Loading, Cancelled, Success, Error };

} // namespace tallowby::assets
