/*
 * Reads and writes whole text files through the platform's file functions. Both kinds of save end
 * in Succeeded, which turns the error code into a bool and sends a full disk to the shared
 * onDiskFull handler and other errors to the log. Loading logs nothing, so a failed read shows
 * only in the overload that takes an error code.
 */
#include "services/storage/UniversalFile.h"

#include "platform/async/Wait.h"
#include "platform/files/Files.h"
#include "services/logging/Debug.h"

namespace tallowby::storage {
namespace {

constexpr std::string_view BYTE_ORDER_MARK = "\xEF\xBB\xBF";

void ReportDiskFull() {
    if (UniversalFile::onDiskFull)
        Guarded(UniversalFile::onDiskFull);
}

// A full disk still answers false; it is tested first because it is an error too and would
// otherwise be logged.
bool Succeeded(std::string_view operation, std::error_code error) {
    if (IsDiskFull(error))
        ReportDiskFull();
    else if (error)
        Debug::LogError("{}: HResult = {}, exception = {}", operation, error.value(), error.message());
    return !error;
}

} // namespace

bool UniversalFile::Save(const std::filesystem::path& path, std::string_view data) {
    std::error_code error;
    return Save(path, data, error);
}

bool UniversalFile::Save(const std::filesystem::path& path, std::string_view data, std::error_code& error) {
    error = WriteFile(path, data);
    return Succeeded("Save", error);
}

Task<bool> UniversalFile::SaveAsync(std::filesystem::path path, std::string data, CancellationToken token) {
    co_await NextFrame();
    // The token is looked at once, after the frame has passed: a cancellation by then leaves the
    // file untouched, a later one has no effect.
    co_return Succeeded("SaveAsync", token.IsCancelled() ? std::make_error_code(std::errc::operation_canceled)
                                                         : WriteFile(path, data));
}

std::string UniversalFile::LoadText(const std::filesystem::path& path) {
    std::error_code error;
    return LoadText(path, error);
}

std::string UniversalFile::LoadText(const std::filesystem::path& path, std::error_code& error) {
    std::string text = ReadFile(path, error).value_or("");
    // Left in, the mark's three bytes would stand before the first character that a parser sees.
    if (text.starts_with(BYTE_ORDER_MARK))
        text.erase(0, BYTE_ORDER_MARK.size());
    return text;
}

Task<std::string> UniversalFile::LoadTextAsync(std::filesystem::path path) {
    co_await NextFrame();
    co_return LoadText(path);
}

std::error_code UniversalFile::CreateDirectory(const std::filesystem::path& path) {
    const std::error_code error = CreateFolder(path);
    if (IsDiskFull(error))
        ReportDiskFull();
    return error;
}

} // namespace tallowby::storage
