#include "devtools/widgets/RestartingWidget.h"

#include "devtools/HUDDelegate.h"
#include "platform/scene/Template.h"

namespace tallowby::devtools {

void RestartingWidget::Bind(Fields& fields) {
    fields.Required("overlayPrefab", _overlayPrefab);
}

Ref<Node> RestartingWidget::ShowOverlay(std::string change) const {
    const Ref<Node> overlay = _overlayPrefab->Instantiate(HUDDelegate::Instance().GetNode());
    overlay->FindDescendant("Change")->Get<Text>()->SetText(std::move(change));
    return overlay;
}

} // namespace tallowby::devtools
