#pragma once

#include <optional>

#include "game/ui/flights/GroupKey.h"
#include "platform/scene/Component.h"

namespace tallowby::platform {
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

/// One booster or currency of a reward. For as long as it exists, the flights of its kind start from its icon.
class DropWindowItem final : public Component {
public:
    void LoadBoost(BoostType boostType, int count);
    void LoadCurrency(CurrencyType currencyType, int count);

    void Bind(Fields& fields) override;

private:
    void OnDestroy() override;
    void Load(GroupKey key, std::shared_ptr<Sprite> icon, std::string count);

    Ref<Image> _image;
    Ref<Text> _count;
    /// Where this item's flights start from, while it is registered.
    std::optional<GroupKey> _dropKey;
    Ref<Node> _transmitter;
};

} // namespace tallowby::game
