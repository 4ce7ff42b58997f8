#include "services/assets/IAssetFactory.h"

#include "platform/scene/Template.h"

namespace tallowby::assets {

Ref<Node> IAssetFactory::Instantiate(std::string_view name, const Ref<Node>& parent, bool nullResultAllowed) {
    const auto original = Get<Template>(name, nullResultAllowed);
    if (!original)
        return {};
    const Ref<Node> copy = original->Instantiate(parent);
    copy->name = original->name;
    return copy;
}

} // namespace tallowby::assets
