/*
 * Builds level importers from JSON text, a file, a download or a backup; the file and download
 * routes both end in the function that takes JSON text. The synchronous file route reports an
 * unreadable file by throwing, while the asynchronous one turns a std::exception into error text
 * for its callback.
 */
#include "match3/core/level/LevelImporterFactory.h"

#include <exception>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <utility>

#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

namespace LevelImporterFactory {

ImporterPtr CreateImporterFromJsonText(std::string_view jsonText, std::string fileName, int levelPreprod) {
    return std::make_unique<JsonLevelImporter>(jsonText, std::move(fileName), levelPreprod);
}

ImporterPtr CreateImporterFromFile(const std::string& fileName) {
    std::ifstream file(fileName, std::ios::binary);
    if (!file)
        throw std::runtime_error("Can't read level file: " + fileName);
    return CreateImporterFromJsonText(std::string(std::istreambuf_iterator<char>(file), {}), fileName);
}

void CreateImporterFromFileAsync(const std::string& fileName, const Fetch& fetch, ImportDone onDone) {
    // The name and the callback are captured by value, since the fetch may answer after this call
    // has returned.
    fetch(fileName, [fileName, onDone = std::move(onDone)](std::optional<std::string> text, std::string errorText) {
        ImporterPtr importer;
        try {
            if (text)
                importer = CreateImporterFromJsonText(*text, fileName);
        } catch (const std::exception& error) {
            errorText = error.what();
        }
        // Without a text the importer stays null and the client's own message gets the prefix:
        // "timeout" becomes "error: timeout".
        errorText = importer ? "" : "error: " + errorText;
        onDone(std::move(importer), std::move(errorText));
    });
}

ImporterPtr CreateImporterFromBackup(const BackupLevelData& backup, std::string fileName, int levelPreprod) {
    return std::make_unique<BackupLevelImporter>(backup, std::move(fileName), levelPreprod);
}

} // namespace LevelImporterFactory

} // namespace tallowby::match3
