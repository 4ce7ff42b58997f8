#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "match3/core/level/LevelImporter.h"

namespace tallowby::match3 {

/// The sources that a level can come from.
namespace LevelImporterFactory {

using ImporterPtr = std::unique_ptr<BaseLevelImporter>;
/// Gets the downloaded text, or nothing and the client's error text.
using FetchDone = std::function<void(std::optional<std::string> text, std::string errorText)>;
/// The host's download; the model knows no network.
using Fetch = std::function<void(const std::string& fileName, FetchDone onDone)>;
using ImportDone = std::function<void(ImporterPtr importer, std::string errorText)>;

ImporterPtr CreateImporterFromJsonText(std::string_view jsonText, std::string fileName = {}, int levelPreprod = 0);
ImporterPtr CreateImporterFromFile(const std::string& fileName);
/// Never throws: `onDone` gets either an importer or an error text.
void CreateImporterFromFileAsync(const std::string& fileName, const Fetch& fetch, ImportDone onDone);
ImporterPtr CreateImporterFromBackup(const BackupLevelData& backup, std::string fileName = {}, int levelPreprod = 0);

} // namespace LevelImporterFactory

} // namespace tallowby::match3
