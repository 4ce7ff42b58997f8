#pragma once

#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"

namespace tallowby::test {

/// Collects logged errors, and fails the test at its end for each one that was not taken.
class ErrorLog {
public:
    ~ErrorLog() {
        for (const std::string& error : _errors)
            ADD_FAILURE() << "unexpected logged error: " << error;
    }

    std::vector<std::string> Take() { return std::exchange(_errors, {}); }

private:
    std::vector<std::string> _errors;
    Subscription _subscription = Log::Written().Subscribe([this](const LogEntry& entry) {
        if (entry.level >= LogLevel::Error)
            _errors.push_back(entry.message);
    });
};

} // namespace tallowby::test
