#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Math.h"

namespace tallowby::platform {

class Asset;
class Bundle;
class Fields;
class Node;

template <class T>
struct FieldCodec;

/// A mistake in content. Its text leads from the file down to the field.
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A checked view of one value of content, which knows the bundle and the node that names in it refer to.
/// Every accessor throws a `DataError` when the value is not what it asks for.
class DataReader {
public:
    explicit DataReader(const Json& json, Bundle* bundle = nullptr, Node* node = nullptr)
        : _json(&json), _bundle(bundle), _node(node) {}

    const Json& Raw() const { return *_json; }
    /// The same value, with node paths in it counted from `node`.
    DataReader At(Node& node) const { return DataReader(*_json, _bundle, &node); }
    /// The node that paths are counted from; null outside a template.
    Node* Origin() const { return _node; }

    bool IsNull() const;
    bool IsNumber() const;
    bool IsText() const;
    bool IsList() const;
    bool IsMap() const;

    bool AsBool() const;
    double AsNumber() const;
    int64_t AsInteger() const;
    std::string AsText() const;
    /// The position of this text among `names`.
    size_t AsChoice(std::span<const std::string_view> names) const;
    /// Fills the first values from a list of at least two numbers, or all of them from one number.
    void AsFloats(std::span<float> values) const;
    /// "#RRGGBB", "#RRGGBBAA" or a list of numbers.
    Vec4 AsVec4() const;
    /// The node at this path. See `Node::Resolve`.
    Node& AsNode() const;
    /// The asset of this name, from this bundle or else from any open one.
    std::shared_ptr<Asset> AsAsset(std::string_view kind) const;
    /// The bytes of the bundle entry of this name.
    std::string AsBlob() const;

    /// Reads any type that a field can have. Needs Fields.h.
    template <class T>
    T As() const {
        T value{};
        FieldCodec<T>::Read(value, *this);
        return value;
    }

    std::optional<DataReader> Find(std::string_view key) const;
    DataReader operator[](std::string_view key) const;
    std::vector<DataReader> Items() const;
    std::vector<std::pair<std::string, DataReader>> Members() const;

    /// Reads a map into the listed fields. A key that is neither a field nor among `otherKeys` is a mistake.
    void Read(const Fields& fields, std::initializer_list<std::string_view> otherKeys = {}) const;

    /// Runs `read`, and puts `place` in front of the text of any error that leaves it.
    static void Within(std::string_view place, const std::function<void()>& read);

private:
    void Expect(bool holds, std::string_view what) const;

    const Json* _json;
    Bundle* _bundle;
    Node* _node;
};

} // namespace tallowby::platform
