#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "platform/bundles/Asset.h"
#include "platform/render/Picture.h"

namespace tallowby::platform {

class Texture;

/// Named settings for how a drawable is shaded. In a bundle, `material/NAME.json`:
///
///     {"floats": {"_Saturation": 0}, "keywords": ["SHADOW"]}
///
/// Any name can be stored and read back. These have an effect:
///
///     name            default
///     _Alpha          1   multiplies the opacity
///     _Additive       0   1 adds light to what lies behind instead of covering it; values between mix the two
///     _Saturation     1   0 is greyscale
///     _Brightness     1   multiplies the colour
///     _Flash          0   1 is a white silhouette
///     _ScrollX, _ScrollY  0   slide a tiled sprite's pattern, in tiles
///     _AO_Strength    1   multiplies the opacity of materials with the keyword SHADOW
///     _StencilComp    8   draw where the stencil is equal to (3) or differs from (6) `_Stencil`, or always (8)
///     _StencilOp      0   2 writes `_Stencil` wherever the picture is at least half opaque
///     _ColorMask      15  0 draws no colour
///
/// With the keyword SOFTMASK, the red channel of the texture `_SoftMaskTex`, laid over the camera's whole view, is
/// cut out of the picture. The stencil starts at 0 for each camera.
class Material : public Asset {
public:
    static constexpr std::string_view KIND = "material";
    static std::shared_ptr<Material> Load(const DataReader& data);

    /// A separate material with the same name and settings.
    std::shared_ptr<Material> Clone() const;

    /// A name that was never set gives its default, or 0 when it has none.
    float GetFloat(std::string_view property) const;
    void SetFloat(std::string_view property, float value);
    void SetTexture(std::string_view property, std::shared_ptr<Texture> texture);
    void EnableKeyword(std::string_view keyword);
    void DisableKeyword(std::string_view keyword);

    // The settings as the renderer reads them.
    const Shading& GetShading() const { return _shading; }
    float Opacity() const { return _opacity; }
    float Additive() const { return _additive; }
    /// Null unless the soft mask is switched on and has a texture.
    const Texture* SoftMask() const;

private:
    void Refresh();

    std::map<std::string, float, std::less<>> _floats;
    std::map<std::string, std::shared_ptr<Texture>, std::less<>> _textures;
    std::set<std::string, std::less<>> _keywords;
    Shading _shading;
    float _opacity = 1;
    float _additive = 0;
};

} // namespace tallowby::platform
