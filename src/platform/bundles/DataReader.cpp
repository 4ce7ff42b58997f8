/*
 * Gives typed, checked access to a JSON value and turns mismatches into a `DataError` that shows
 * what was found. Readers are light views: `Find`, `Items` and `Members` make child readers that
 * point into the same document and carry the bundle and node along, so the document must outlive
 * them. `Read` ties this to a type's field table, and `Within` builds the path in error texts as
 * they pass outwards.
 */
#include "platform/bundles/DataReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/bundles/Bundle.h"
#include "platform/scene/Fields.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {

bool DataReader::IsNull() const {
    return _json->is_null();
}

bool DataReader::IsNumber() const {
    return _json->is_number();
}

bool DataReader::IsText() const {
    return _json->is_string();
}

bool DataReader::IsList() const {
    return _json->is_array();
}

bool DataReader::IsMap() const {
    return _json->is_object();
}

bool DataReader::AsBool() const {
    Expect(_json->is_boolean(), "true or false");
    return _json->get<bool>();
}

double DataReader::AsNumber() const {
    Expect(IsNumber(), "a number");
    return _json->get<double>();
}

int64_t DataReader::AsInteger() const {
    // A number written with a fraction is refused even if it is whole, as 3.0 is.
    Expect(_json->is_number_integer(), "a whole number");
    return _json->get<int64_t>();
}

std::string DataReader::AsText() const {
    // A bare number passes as text, so 12 reads as "12" wherever a name or a text is asked for.
    if (IsNumber())
        return _json->dump();
    Expect(IsText(), "a text");
    return _json->get<std::string>();
}

size_t DataReader::AsChoice(std::span<const std::string_view> names) const {
    const auto found = std::ranges::find(names, AsText());
    // Tested here first so that the list of choices is put together just for a failure.
    if (found == names.end())
        Expect(false, fmt::format("one of {}", fmt::join(names, ", ")));
    return found - names.begin();
}

void DataReader::AsFloats(std::span<float> values) const {
    if (IsNumber())
        return (void)std::ranges::fill(values, static_cast<float>(AsNumber()));
    // Values past the end of a shorter list keep what the caller put there, which is how `AsVec4`
    // gets its defaults.
    Expect(IsList() && _json->size() >= 2 && _json->size() <= values.size(), "a number or a vector");
    for (size_t i = 0; i < _json->size(); ++i)
        values[i] = static_cast<float>(DataReader((*_json)[i]).AsNumber());
}

Vec4 DataReader::AsVec4() const {
    if (IsText()) {
        const auto color = ParseColor(AsText());
        Expect(color.has_value(), "a colour");
        return *color;
    }
    // The list [1, 2] gives (1, 2, 0, 1), while the single number 0.5 sets all four, the last
    // included. Filling through `&value.x` relies on the four floats lying side by side.
    Vec4 value{0, 0, 0, 1};
    AsFloats({&value.x, 4});
    return value;
}

Node& DataReader::AsNode() const {
    const std::string path = AsText();
    const Ref<Node> found = _node ? _node->Resolve(path) : nullptr;
    if (!found)
        throw DataError(fmt::format("no node \"{}\"", path));
    return *found;
}

std::shared_ptr<Asset> DataReader::AsAsset(std::string_view kind) const {
    const std::string name = AsText();
    // The reader's own bundle comes first, whatever the order of opening. If its copy is broken
    // the error is thrown, and no other bundle is tried.
    auto asset = _bundle && _bundle->Contains(kind, name) ? _bundle->Load(kind, name) : Bundle::LoadFromAny(kind, name);
    if (!asset)
        throw DataError(fmt::format("unknown {} \"{}\"", kind, name));
    return asset;
}

std::string DataReader::AsBlob() const {
    // Unlike an asset, a blob is looked for in the reader's own bundle alone.
    if (!_bundle)
        throw DataError(fmt::format("no bundle to read \"{}\" from", AsText()));
    return _bundle->ReadBlob(AsText());
}

std::optional<DataReader> DataReader::Find(std::string_view key) const {
    // Null counts as an empty map here and in `Members`, and as an empty list in `Items`.
    Expect(IsMap() || IsNull(), "a map");
    const auto found = _json->find(key);
    if (found == _json->end())
        return std::nullopt;
    return DataReader(*found, _bundle, _node);
}

DataReader DataReader::operator[](std::string_view key) const {
    if (const auto member = Find(key))
        return *member;
    throw DataError(fmt::format("\"{}\" is missing", key));
}

std::vector<DataReader> DataReader::Items() const {
    Expect(IsList() || IsNull(), "a list");
    std::vector<DataReader> items;
    for (const Json& item : *_json)
        items.emplace_back(item, _bundle, _node);
    return items;
}

std::vector<std::pair<std::string, DataReader>> DataReader::Members() const {
    Expect(IsMap() || IsNull(), "a map");
    std::vector<std::pair<std::string, DataReader>> members;
    for (const auto& [key, value] : _json->items())
        members.emplace_back(key, DataReader(value, _bundle, _node));
    return members;
}

void DataReader::Read(const Fields& fields, std::initializer_list<std::string_view> otherKeys) const {
    for (const auto& [key, value] : Members()) {
        if (const Field* field = fields.Find(key))
            Within(key, [&] { field->type->read(field->address, value); });
        else if (std::ranges::find(otherKeys, key) == otherKeys.end())
            throw DataError(fmt::format("unknown field \"{}\"", key));
    }
    // This looks for the key, not its value: a required field given as null counts as present.
    // Fields read before a throw keep their new values.
    for (const Field& field : fields.All())
        if (field.required && !_json->contains(field.name))
            throw DataError(fmt::format("field \"{}\" is missing", field.name));
}

// Nested calls add their places from the inside out, giving for example "size: width: expected a
// number, found true".
void DataReader::Within(std::string_view place, const std::function<void()>& read) {
    try {
        read();
    } catch (const std::exception& error) {
        throw DataError(fmt::format("{}: {}", place, error.what()));
    }
}

void DataReader::Expect(bool holds, std::string_view what) const {
    constexpr size_t SHOWN_CHARACTERS = 60;
    // The dump escapes everything outside ASCII, so cutting it at 60 bytes can't split a
    // character.
    if (!holds)
        throw DataError(
            fmt::format("expected {}, found {}", what, _json->dump(-1, ' ', true).substr(0, SHOWN_CHARACTERS)));
}

} // namespace tallowby::platform
