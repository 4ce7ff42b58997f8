#pragma once

namespace tallowby::game {

/// Whether the game may use the network.
class InternetChecker {
public:
    static bool IsConnectionAvailable();

    /// The developer's switch; while it is off the game behaves as if offline.
    static bool DebugInternetIsOn() { return _debugInternetIsOn; }
    static void ToggleDebugInternetConnection() { _debugInternetIsOn = !_debugInternetIsOn; }

private:
    static inline bool _debugInternetIsOn = true;
};

} // namespace tallowby::game
