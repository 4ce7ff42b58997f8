/*
 * Maps the device's language name to one of the game's own locale codes, which are not all ISO
 * ones: Japanese is "jp" and Korean "kr".
 */
#include "game/data/common/LocaleUtil.h"

#include <map>
#include <string_view>

#include "platform/core/Namespace.h"
#include "platform/device/Device.h"

namespace tallowby::game {

std::string LocaleUtil::GetSystemLocaleCode() {
    static const std::map<std::string_view, std::string> CODES{
        {"Belarusian", "ru"},
        {"Russian", "ru"},
        {"Ukrainian", "ru"},
        {"Chinese", "ch"},
        {"ChineseSimplified", "ch"},
        {"ChineseTraditional", "ch"},
        {"French", "fr"},
        {"German", "de"},
        {"Italian", "it"},
        {"Japanese", "jp"},
        {"Korean", "kr"},
        {"Portuguese", "pt"},
        {"Spanish", "es"},
    };
    // The match is exact, including case. "Ukrainian" gives "ru", while "English" and "Polish" are
    // not listed and get the default "en".
    const auto found = CODES.find(Device::Instance().Facts().language);
    return found == CODES.end() ? GetDefaultAppSystemLocaleCode() : found->second;
}

} // namespace tallowby::game
