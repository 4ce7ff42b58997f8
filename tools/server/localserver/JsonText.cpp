#include "localserver/JsonText.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "localserver/Call.h"

namespace tallowby::localserver {
namespace {

/// An object's members, in order. Adding to an object through its own interface first looks for the name among all the
/// members before it, which makes an object of many members take time that grows with their square.
using Members = Json::object_t::Container;

/// Objects this small are searched for doubled names member by member, which beats hashing their names.
constexpr size_t FEW_MEMBERS = 16;

Members& MembersOf(Json& object) {
    return *object.get_ptr<Json::object_t*>();
}

/// Leaves one member for each name, in the place where the name came first, with the value it came with last.
void DropDoubledNames(Members& members) {
    const size_t count = members.size();
    std::vector<size_t> first(count);
    bool doubled = false;
    if (count <= FEW_MEMBERS) {
        for (size_t i = 0; i < count; ++i) {
            first[i] = i;
            for (size_t j = 0; j < i && first[i] == i; ++j)
                if (members[j].first == members[i].first)
                    first[i] = j;
            doubled |= first[i] != i;
        }
    } else {
        std::unordered_map<std::string_view, size_t> seen;
        seen.reserve(count);
        for (size_t i = 0; i < count; ++i) {
            first[i] = seen.try_emplace(members[i].first, i).first->second;
            doubled |= first[i] != i;
        }
    }
    if (!doubled)
        return;
    Members kept;
    for (size_t i = 0; i < count; ++i)
        if (first[i] != i)
            members[first[i]].second = std::move(members[i].second);
    for (size_t i = 0; i < count; ++i)
        if (first[i] == i)
            kept.emplace_back(members[i].first, std::move(members[i].second));
    members = std::move(kept);
}

/// Builds the document by appending each member to its object, and looks for doubled names once an object is whole.
class Builder final : public nlohmann::json_sax<Json> {
public:
    explicit Builder(size_t maxDepth) : _maxDepth(maxDepth) {}

    bool null() override { return Add(nullptr); }
    bool boolean(bool value) override { return Add(value); }
    bool number_integer(number_integer_t value) override { return Add(value); }
    bool number_unsigned(number_unsigned_t value) override { return Add(value); }
    bool number_float(number_float_t value, const string_t&) override { return Add(value); }
    bool string(string_t& value) override { return Add(std::move(value)); }
    bool binary(binary_t& value) override { return Add(Json::binary(std::move(value))); }
    bool key(string_t& name) override {
        _name = std::move(name);
        return true;
    }
    bool start_object(size_t) override { return Enter(Json::object()); }
    bool start_array(size_t) override { return Enter(Json::array()); }
    bool end_object() override {
        DropDoubledNames(MembersOf(*_open.back()));
        _open.pop_back();
        return true;
    }
    bool end_array() override {
        _open.pop_back();
        return true;
    }
    bool parse_error(size_t, const std::string&, const Json::exception& error) override { throw error; }

    Json TakeDocument() { return std::move(_document); }

private:
    /// Where the value went. It stays put while it is open, since only the innermost open value grows.
    Json* Place(Json value) {
        if (_open.empty()) {
            _document = std::move(value);
            return &_document;
        }
        Json& parent = *_open.back();
        if (parent.is_array()) {
            auto& elements = parent.get_ref<Json::array_t&>();
            elements.push_back(std::move(value));
            return &elements.back();
        }
        Members& members = MembersOf(parent);
        members.emplace_back(std::move(_name), std::move(value));
        return &members.back().second;
    }

    bool Add(Json value) {
        Place(std::move(value));
        return true;
    }

    bool Enter(Json empty) {
        if (_open.size() >= _maxDepth)
            throw ApiError(ApiError::BadArgument, "JSON nests too deeply");
        _open.push_back(Place(std::move(empty)));
        return true;
    }

    const size_t _maxDepth;
    Json _document;
    std::vector<Json*> _open;
    std::string _name;
};

} // namespace

Json ParseJson(std::string_view text, size_t maxDepth) {
    Builder builder(maxDepth);
    Json::sax_parse(text, &builder);
    return builder.TakeDocument();
}

} // namespace tallowby::localserver
