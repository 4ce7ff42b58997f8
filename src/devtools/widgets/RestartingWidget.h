#pragma once

#include "devtools/HUDWidget.h"

namespace tallowby::devtools {

/// A cheat that takes effect at the next start. It says so in an overlay that covers everything.
/// Fields: `overlayPrefab`.
class RestartingWidget : public HUDWidget {
public:
    void Bind(Fields& fields) override;

protected:
    /// `change` goes into the overlay's "Change" text.
    Ref<Node> ShowOverlay(std::string change) const;

private:
    std::shared_ptr<Template> _overlayPrefab;
};

} // namespace tallowby::devtools
