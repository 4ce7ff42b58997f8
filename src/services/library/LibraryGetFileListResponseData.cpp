/*
 * Maps the file index from JSON; the "response." prefix in the keys stands for the nested struct,
 * which has no `Map` of its own.
 */
#include "services/library/LibraryGetFileListResponseData.h"

#include "services/utils/JsonMapper.h"

namespace tallowby::library {

void LibraryGetFileListResponseData::File::Map(JsonMapper& json) {
    json("locale", locale)("fileName", fileName);
}

void LibraryGetFileListResponseData::Map(JsonMapper& json) {
    json("response.files", response.files)("response.localeDefault", response.localeDefault);
}

} // namespace tallowby::library
