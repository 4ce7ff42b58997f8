/*
 * Stores named floats, textures and keywords, and condenses those that affect drawing into plain
 * members which need no lookup. Loading, and each change of a float or keyword, ends in `Refresh`,
 * which computes these members anew. Textures are the exception: `SoftMask` looks its texture up
 * at each call, so setting one needs no refresh.
 */
#include "platform/render/Material.h"

#include "platform/render/Texture.h"
#include "platform/scene/Fields.h"

namespace tallowby::platform {
namespace {

constexpr int STENCIL_EQUAL = 3;
constexpr int STENCIL_NOT_EQUAL = 6;
constexpr int STENCIL_ALWAYS = 8;
constexpr int STENCIL_REPLACE = 2;
constexpr int ALL_CHANNELS = 15;

constexpr std::pair<std::string_view, float> DEFAULTS[] = {{"_Alpha", 1},
                                                           {"_Saturation", 1},
                                                           {"_Brightness", 1},
                                                           {"_AO_Strength", 1},
                                                           {"_StencilComp", STENCIL_ALWAYS},
                                                           {"_ColorMask", ALL_CHANNELS}};

// Any value other than 3 and 6 means that there is no test.
Shading::StencilTest StencilTestOf(float comparison) {
    if (comparison == STENCIL_EQUAL)
        return Shading::StencilTest::Equal;
    return comparison == STENCIL_NOT_EQUAL ? Shading::StencilTest::NotEqual : Shading::StencilTest::Always;
}

} // namespace

REGISTER_ASSET(Material);

std::shared_ptr<Material> Material::Load(const DataReader& data) {
    const auto material = std::make_shared<Material>();
    std::vector<std::string> keywords;
    data.Read(Fields()("floats", material->_floats)("textures", material->_textures)("keywords", keywords));
    material->_keywords.insert(keywords.begin(), keywords.end());
    // Reading filled the maps directly, past the setters, so the condensed members still hold
    // their initial values here.
    material->Refresh();
    return material;
}

std::shared_ptr<Material> Material::Clone() const {
    // The maps are copied, but the textures in them stay shared with the original.
    return std::make_shared<Material>(*this);
}

float Material::GetFloat(std::string_view property) const {
    // A stored value wins over the default, even when it is 0.
    if (const auto found = _floats.find(property); found != _floats.end())
        return found->second;
    for (const auto& [known, value] : DEFAULTS)
        if (known == property)
            return value;
    return 0;
}

void Material::SetFloat(std::string_view property, float value) {
    _floats[std::string(property)] = value;
    Refresh();
}

void Material::SetTexture(std::string_view property, std::shared_ptr<Texture> texture) {
    _textures[std::string(property)] = std::move(texture);
}

void Material::EnableKeyword(std::string_view keyword) {
    _keywords.emplace(keyword);
    Refresh();
}

void Material::DisableKeyword(std::string_view keyword) {
    _keywords.erase(std::string(keyword));
    Refresh();
}

const Texture* Material::SoftMask() const {
    if (!_keywords.contains("SOFTMASK"))
        return nullptr;
    const auto found = _textures.find("_SoftMaskTex");
    return found == _textures.end() ? nullptr : found->second.get();
}

void Material::Refresh() {
    // With `_Alpha` 0.8 and `_AO_Strength` 0.5, the opacity is 0.4 under SHADOW and 0.8 without
    // it.
    _opacity = GetFloat("_Alpha") * (_keywords.contains("SHADOW") ? GetFloat("_AO_Strength") : 1);
    _additive = GetFloat("_Additive");
    // A fraction in `_Stencil` is cut off. `_StencilOp` must be exactly 2 to write, while any
    // `_ColorMask` other than 0 counts as drawing colour.
    _shading = {.saturation = GetFloat("_Saturation"),
                .brightness = GetFloat("_Brightness"),
                .flash = GetFloat("_Flash"),
                .stencilTest = StencilTestOf(GetFloat("_StencilComp")),
                .stencilValue = static_cast<int>(GetFloat("_Stencil")),
                .writesStencil = GetFloat("_StencilOp") == STENCIL_REPLACE,
                .writesColor = GetFloat("_ColorMask") != 0};
}

} // namespace tallowby::platform
