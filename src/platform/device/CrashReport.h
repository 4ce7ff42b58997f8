#pragma once

#include <map>
#include <string>

#include "platform/core/Singleton.h"

namespace tallowby::platform {

/// Facts about the run that are printed to standard error if the process dies of a fatal signal.
class CrashReport : public Singleton<CrashReport> {
public:
    CrashReport();
    ~CrashReport();

    void SetUserMetadata(const std::string& key, const std::string& value);
    const std::map<std::string, std::string>& UserMetadata() const { return _metadata; }

private:
    static void OnFatalSignal(int signal);
    static void RestoreHandlers();

    std::map<std::string, std::string> _metadata;
    /// Made in advance, since a signal handler may not allocate.
    std::string _text;
};

} // namespace tallowby::platform
