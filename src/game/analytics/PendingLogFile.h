#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tallowby::game {

/// Carries unsent records, each the text of a JSON object, from one run to the next. Failures are only logged.
class PendingLogFile {
public:
    static constexpr const char* FILE_NAME = "_AnalyticsTw.data";

    PendingLogFile();

    /// The sound records, in order. The file keeps them until the next `Save`: a run that ends without one, as in a
    /// crash, leaves them to be sent again rather than lose them.
    std::vector<std::string> Read() const;
    /// Replaces the content.
    void Save(const std::vector<std::string>& records) const;

private:
    void Write(const std::string& text) const;

    std::filesystem::path _filePath;
};

} // namespace tallowby::game
