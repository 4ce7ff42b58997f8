/*
 * Binds the fields common to library items and to libraries records to their JSON keys.
 */
#include "services/library/BaseLibData.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::library {

void BaseLibItem::Map(JsonMapper& json) {
    json("id", id)("title", title);
}

void BaseLibrariesData::Map(JsonMapper& json) {
    json("version", version)("checksum", checksum);
}

} // namespace tallowby::library
