#pragma once

#include "game/ui/bank/BankContent.h"
#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Keeps the one list of packs, which the bank window and the market page take turns to show.
///
/// An owner attaches it, chooses a mode, begins and ends its work any number of times, ends displaying it, and
/// detaches it. In between owners it is parked.
class BankContentController final : public Singleton<BankContentController> {
public:
    /// Builds the list from the library that is loaded now.
    BankContentController();

    /// Throws while another owner has it. Purchases are also reported for `relatedLevel`, if there is one.
    void AttachToOwner(const Ref<Node>& newParent, LibPtr<IM3LevelLibItem> relatedLevel = {});
    void DetachFromOwner();

    /// Hides every row until a mode is chosen.
    void BeginDisplaying() { _content->BeginDisplaying(); }
    /// Scrolls to the top and slides the mode's rows in.
    void SwitchToMode(BankMode mode) { _content->SwitchToMode(mode); }
    /// Lets the player scroll and buy; purchases are reported under `place`.
    void BeginWork(PaymentPlace place);
    void EndWork() { _content->EndWork(); }
    /// Stops the rows' animations.
    void EndDisplaying() { _content->EndDisplaying(); }

    PaymentPlace Place() const { return _paymentPlace; }
    const LibPtr<IM3LevelLibItem>& RelatedLevel() const { return _relatedLevel; }

private:
    Ref<BankContent> _content;
    PaymentPlace _paymentPlace = PaymentPlace::MainLocation;
    LibPtr<IM3LevelLibItem> _relatedLevel;
};

} // namespace tallowby::game
