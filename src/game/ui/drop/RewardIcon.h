#pragma once

#include <string>

#include "platform/scene/Component.h"

namespace tallowby::platform {
class Image;
class Sprite;
class Text;
} // namespace tallowby::platform

namespace tallowby::game {

class BoostItem;
class CurrencyItem;

/// One item of a pack or of an offer's step: its large icon and its count.
class RewardIcon final : public Component {
public:
    void Load(const BoostItem& boost);
    void Load(const CurrencyItem& currency);
    void Bind(Fields& fields) override;

private:
    void Show(std::shared_ptr<Sprite> icon, int count);

    Ref<Image> _image;
    Ref<Text> _count;
    /// Stands before the count, as in "x3".
    std::string _countPrefix;
};

} // namespace tallowby::game
