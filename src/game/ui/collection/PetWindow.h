#pragma once

#include "game/app/windows/Window.h"
#include "game/app/windows/WindowParams.h"

namespace tallowby::assets {
class IAssetFactory;
}

namespace tallowby::game {

/// Presents a chapter's pet: when it has just been won, or when its card is tapped. Any tap closes it.
class PetWindow final : public WindowWith<PetParams> {
public:
    void Load(PetParams params) override;
    void Bind(Fields& fields) override;

private:
    bool HasOwnVisualHider() const override { return true; }
    void PerformEndWork() override;
    void PerformOnClosed() override { InvokeOnce(_params.onDone); }
    Task<> LoadPreview();

    Ref<Text> _petName;
    Ref<Text> _petDescription;
    Ref<Node> _previewContainer;
    PetParams _params{};
    std::shared_ptr<assets::IAssetFactory> _previewFactory;
};

} // namespace tallowby::game
