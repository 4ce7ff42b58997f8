#pragma once

#include <functional>

#include "game/app/windows/WindowParams.h"
#include "platform/scene/Component.h"
#include "platform/tween/Tween.h"

namespace tallowby::game {

class GameButton;

/// One row of the bank's list; by itself, a heading. Its buttons answer only while it works.
class BankContentItem : public Component {
public:
    /// `token` ends whatever the row keeps doing after its work has ended.
    virtual void BeginWork([[maybe_unused]] CancellationToken token) {}
    virtual void EndWork() {}

    bool IsVisibleIn(BankMode mode) const {
        return mode == BankMode::Short ? isVisibleInShortList : isVisibleInFullList;
    }

    /// Brings its looks in from beyond the screen's left edge.
    void SlideIn(float delay);
    void StopSliding() { _slide.Kill(); }

    void Bind(Fields& fields) override;

    bool isVisibleInShortList = true;
    bool isVisibleInFullList = true;

private:
    Ref<Node> _content;
    TweenHandle _slide;
};

/// The row that ends the short list and leads to the full one.
class BankMoreOffersItem final : public BankContentItem {
public:
    void BeginWork(CancellationToken token) override;
    void EndWork() override;
    void Bind(Fields& fields) override;

    std::function<void()> onClick;

private:
    Ref<GameButton> _button;
};

} // namespace tallowby::game
