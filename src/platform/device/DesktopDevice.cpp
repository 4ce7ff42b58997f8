/*
 * Answers questions about a Linux machine from system files, the environment, the C library and
 * SDL. The constructor gathers the unchanging facts once, with fallbacks for settings it can't
 * read, while memory, resolution and reachability are asked for afresh on each call. Clipboard
 * writes go through SDL, and addresses with an accepted scheme go to a separate opener process.
 * Failures to copy or to start the opener are logged, not thrown.
 */
#include "platform/device/DesktopDevice.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <map>
#include <stdexcept>
#include <thread>

#include <SDL.h>
#include <fmt/format.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include "BuildVersion.h"
#include "platform/core/Log.h"
#include "platform/input/X11Clipboard.h"
#include "platform/net/UdpClient.h"

namespace tallowby::platform {
namespace {

/// Addresses come from the server, and the opener would just as well run a local file.
constexpr std::array OPENABLE_SCHEMES{"https://", "http://", "mailto:"};
constexpr const char* URL_OPENER = "xdg-open";

/// The value on the first line that begins with `key`, in a file of `key: value` or `key="value"` lines.
std::string ReadSetting(const char* path, std::string_view key, std::string_view fallback) {
    // A file that can't be opened yields no lines and so ends at the fallback.
    std::ifstream file(path);
    for (std::string line; std::getline(file, line);) {
        // Skips the separators after the key, and the return below drops closing quotes and
        // spaces: PRETTY_NAME="Some Linux 12" gives Some Linux 12. A key with nothing after it is
        // passed over.
        const size_t first = line.find_first_not_of(" \t:=\"", key.size());
        if (line.starts_with(key) && first != std::string::npos) {
            return line.substr(first, line.find_last_not_of(" \"") + 1 - first);
        }
    }
    return std::string(fallback);
}

std::string SystemLanguage() {
    static const std::map<std::string_view, const char*> NAMES{
        {"ar", "Arabic"},  {"be", "Belarusian"}, {"cs", "Czech"},    {"da", "Danish"},     {"de", "German"},
        {"el", "Greek"},   {"en", "English"},    {"es", "Spanish"},  {"fi", "Finnish"},    {"fr", "French"},
        {"he", "Hebrew"},  {"hu", "Hungarian"},  {"it", "Italian"},  {"ja", "Japanese"},   {"ko", "Korean"},
        {"nl", "Dutch"},   {"pl", "Polish"},     {"ro", "Romanian"}, {"pt", "Portuguese"}, {"ru", "Russian"},
        {"sv", "Swedish"}, {"th", "Thai"},       {"tr", "Turkish"},  {"uk", "Ukrainian"},  {"vi", "Vietnamese"},
        {"C", "English"},  {"POSIX", "English"}};
    // This is the order of precedence that POSIX gives these variables. An empty one counts as
    // unset, and the first that is set decides, even if its language turns out to be unknown.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (!value || !*value) {
            continue;
        }
        const std::string_view locale = value;
        // Chinese is settled before the table because the region chooses the script: "zh_TW.UTF-8"
        // is traditional, "zh_CN.UTF-8" simplified.
        if (locale.starts_with("zh")) {
            const bool traditional = locale.starts_with("zh_TW") || locale.starts_with("zh_HK");
            return traditional ? "ChineseTraditional" : "ChineseSimplified";
        }
        // Drops region, encoding and modifier: "pt_BR.UTF-8" is looked up as "pt", and "C.UTF-8"
        // as "C".
        const auto name = NAMES.find(locale.substr(0, locale.find_first_of("_.@")));
        return name != NAMES.end() ? name->second : "Unknown";
    }
    return "English";
}

uint64_t PagesToBytes(long pages) {
    return static_cast<uint64_t>(pages) * static_cast<uint64_t>(sysconf(_SC_PAGESIZE));
}

} // namespace

DesktopDevice::DesktopDevice() {
    utsname system{};
    uname(&system);
    // The interface version is the leading number of the kernel release, as atoi stops at the
    // first dot: "6.8.0" gives 6. Shifting bytes right by 20 gives mebibytes, so 16 GiB become
    // 16384.
    _facts = {
        .name = system.nodename,
        .model = ReadSetting("/sys/class/dmi/id/product_name", "", fmt::format("PC ({})", system.machine)),
        .type = "Desktop",
        .operatingSystem = fmt::format("{} {} ({})", system.sysname, system.release,
                                       ReadSetting("/etc/os-release", "PRETTY_NAME", system.machine)),
        .operatingSystemFamily = "Linux",
        .apiVersion = std::atoi(system.release),
        .memoryMb = static_cast<int>(PagesToBytes(sysconf(_SC_PHYS_PAGES)) >> 20),
        .processorType = ReadSetting("/proc/cpuinfo", "model name", system.machine),
        .processorCount = static_cast<int>(std::thread::hardware_concurrency()),
        .language = SystemLanguage(),
        .packageName = program_invocation_short_name,
        .versionName = BUILD_VERSION_NAME,
        .versionCode = BUILD_VERSION_CODE,
    };
}

uint64_t DesktopDevice::UsedMemory() const {
    // The first two fields of statm are the total and the resident size, both in pages. If it
    // can't be read, the result is 0.
    long totalPages = 0;
    long residentPages = 0;
    std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
    return PagesToBytes(residentPages);
}

uint64_t DesktopDevice::HeapSize() const {
    // The allocator counts large blocks that it maps directly apart from those in its arenas, so
    // both figures are needed.
    const struct mallinfo2 heap = mallinfo2();
    return heap.uordblks + heap.hblkhd;
}

void DesktopDevice::ReleaseUnusedMemory() {
    malloc_trim(0);
}

ScreenResolution DesktopDevice::Resolution() const {
    SDL_DisplayMode mode{};
    // Asks about the first display only.
    return SDL_GetCurrentDisplayMode(0, &mode) == 0 ? ScreenResolution{mode.w, mode.h} : ScreenResolution{};
}

NetworkReachability DesktopDevice::Reachability() const {
    // Having a local address counts as being connected, whether or not the wider internet answers.
    return LocalIpAddress().empty() ? NetworkReachability::NotReachable : NetworkReachability::LocalAreaNetwork;
}

std::string DesktopDevice::AdvertisingId() const {
    throw std::runtime_error("A desktop has no advertising service");
}

std::string DesktopDevice::ClipboardText() const {
    return ClipboardTextToPaste();
}

void DesktopDevice::SetClipboardText(const std::string& text) {
    if (SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Warning("Can't copy to the clipboard: {}", SDL_GetError());
    }
}

void DesktopDevice::OpenUrl(const std::string& url) {
    if (std::ranges::none_of(OPENABLE_SCHEMES, [&](const char* scheme) { return url.starts_with(scheme); })) {
        Log::Warning("Can't open '{}': not a web or mail address", url);
        return;
    }
    // The list must end in a null pointer. The address is an argument of its own, so it needs no
    // quoting.
    const std::array<const char*, 3> arguments{URL_OPENER, url.c_str(), nullptr};
    pid_t opener = 0;
    // The error number is returned rather than left in errno.
    const int error =
        posix_spawnp(&opener, URL_OPENER, nullptr, nullptr, const_cast<char**>(arguments.data()), environ);
    if (error != 0) {
        Log::Warning("Can't open '{}' with {}: {}", url, URL_OPENER, std::strerror(error));
        return;
    }
    // An ended child stays in the process table until it is waited for. A detached thread does
    // that without holding up the caller, and it copies the process id because this function
    // returns first.
    std::thread([opener] { waitpid(opener, nullptr, 0); }).detach();
}

} // namespace tallowby::platform
