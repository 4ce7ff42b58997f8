/*
 * Gives a flying icon its picture and size and builds the sequence that moves it. The node has to
 * be placed before AnimateFlightTo is called, because the path is worked out from its position at
 * that moment.
 */
#include "game/ui/flights/ExchangeObject.h"

#include "game/data/library/ExchangeItems.h"
#include "platform/scene/Fields.h"
#include "platform/tween/Tweens.h"
#include "platform/ui/Image.h"

namespace tallowby::game {

REGISTER_COMPONENT(ExchangeObject);

void ExchangeObject::SetDrop(const IExchangeItem& item, PreviewType previewType) {
    _image->sprite = item.GetPreview();
    _image->GetNode().SetSize(Vec2(previewType == PreviewType::x100 ? 100 : 150));
}

Sequence ExchangeObject::AnimateFlightTo(Vec3 position, float duration, float delay) {
    const Ref<Node> node = GetNode();
    const Vec3 start = node->Position();
    // The path lies wholly at the target's depth. From (2, 0, 5) to (8, 6, 1), the departure is
    // (2, 0, 1) and the turn is (2, 6, 1).
    const Vec3 departure{start.x, start.y, position.z};
    const Vec3 turn{start.x, position.y, position.z};

    // Hidden at once, so that the icon is not seen waiting through its delay.
    node->SetActive(false);
    return tween::NewSequence()
        .SetTarget(node)
        .AppendInterval(delay)
        .AppendCallback([node] { node->SetActive(true); })
        .Append(
            tween::Path(node, {departure, turn, position}, duration, PathType::CubicBezier).SetEase(Ease::InOutSine))
        .AppendCallback([node] { node->SetActive(false); });
}

void ExchangeObject::Bind(Fields& fields) {
    fields("image", _image);
}

} // namespace tallowby::game
