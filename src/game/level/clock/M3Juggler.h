#pragma once

#include <vector>

#include "platform/core/Singleton.h"

namespace tallowby::game {

/// Calls its targets once a frame, in the order of adding, after the model and the scheduler. It is active while a
/// round's views are loaded; using it at any other time throws.
class M3Juggler final : public Singleton<M3Juggler> {
public:
    class IM3Updatable {
    public:
        /// Leaves the juggler, if it is still in it.
        virtual ~IM3Updatable();
        virtual void UpdateM3() = 0;
    };

    /// One added during a pass is called in that pass.
    static void Add(IM3Updatable* target);
    /// One removed during a pass is not called any more. Ignores a target that was not added.
    static void Remove(IM3Updatable* target);

    void Activate();
    void Update();
    void ClearAndDeactivate();

private:
    static M3Juggler& Active();
    void Unlink(const IM3Updatable* target);

    std::vector<IM3Updatable*> _targets;
    /// The target that the running pass calls next.
    size_t _nextIndex = 0;
    bool _isActive = false;
};

using IM3Updatable = M3Juggler::IM3Updatable;

} // namespace tallowby::game
