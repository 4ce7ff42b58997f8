/*
 * Holds one build stamp for the whole process, loaded at the first call and handed out by
 * reference, so callers can change it.
 */
#include "services/utils/PreProcessData.h"

#include <sstream>

#include "platform/files/Folders.h"

namespace tallowby::utils {
namespace {

int64_t LoadBuildStamp() {
    std::istringstream text(Folders::Instance().ReadResource("PreProcessData").value_or(""));
    int64_t stamp = 0;
    // Only whitespace may follow the number: "42" and a newline give 42, "42x" gives 0.
    return text >> stamp && (text >> std::ws).eof() ? stamp : 0;
}

} // namespace

int64_t& PreProcessData::BuildStamp() {
    static int64_t stamp = LoadBuildStamp();
    return stamp;
}

} // namespace tallowby::utils
