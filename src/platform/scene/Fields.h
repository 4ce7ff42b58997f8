#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "platform/bundles/Asset.h"
#include "platform/bundles/DataReader.h"
#include "platform/scene/Node.h"

namespace tallowby::platform {

/// While a node tree is being copied: the copy of each of its nodes and components.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// What can be done with a field of one type.
struct FieldType {
    const std::type_info& info;
    void (*read)(void* field, const DataReader& data);
    /// Points the references in a freshly copied field at the copies of their objects.
    void (*relink)(void* field, const CloneMap& copies);
    void (*assign)(void* field, const void* source);
};

struct Field {
    std::string_view name;
    void* address;
    const FieldType* type;
    bool required;

    /// The field itself if it is a `T`, otherwise null.
    template <class T>
    T* As() const {
        return type->info == typeid(T) ? static_cast<T*>(address) : nullptr;
    }
};

/// The serialised fields of a component or record, listed once for loading, copying and animating:
///
///     void Chest::Bind(Fields& fields) {
///         fields("lid", _lid)("openTime", _openTime);
///         fields.Optional("glow", _glow);
///     }
///
/// A field is a number, bool, string, vector, colour, enum, `Ref` (written as a node path), `std::shared_ptr` to an
/// asset (written as its name), a struct with a `Bind` of its own, a type with `static T Read(const DataReader&)`,
/// or a `std::vector`, `std::array`, `std::optional` or `std::map` of these. A `Ref` must be given in the data unless
/// it is `Optional`; every other field keeps its default unless it is `Required`.
class Fields {
public:
    template <class T>
    Fields& operator()(std::string_view name, T& field) {
        return Add(name, field, false);
    }
    template <class T>
    Fields& operator()(std::string_view name, Ref<T>& field) {
        return Add(name, field, true);
    }
    template <class T>
    Fields& Optional(std::string_view name, T& field) {
        return Add(name, field, false);
    }
    template <class T>
    Fields& Required(std::string_view name, T& field) {
        return Add(name, field, true);
    }

    template <class T>
    static Fields Of(T& record) {
        Fields fields;
        record.Bind(fields);
        return fields;
    }

    std::span<const Field> All() const { return _fields; }
    const Field* Find(std::string_view name) const;

private:
    template <class T>
    Fields& Add(std::string_view name, T& field, bool required) {
        static constexpr FieldType TYPE{
            typeid(T),
            [](void* target, const DataReader& data) { FieldCodec<T>::Read(*static_cast<T*>(target), data); },
            [](void* target, const CloneMap& copies) { FieldCodec<T>::Relink(*static_cast<T*>(target), copies); },
            [](void* target, const void* source) { *static_cast<T*>(target) = *static_cast<const T*>(source); }};
        _fields.push_back({name, &field, &TYPE, required});
        return *this;
    }

    std::vector<Field> _fields;
};

/// Lets content write the values 0, 1, 2... of an enum by name. Stands in the enum's namespace, before `Bind`:
/// `FIELD_ENUM(Image::Mode, "simple", "sliced");`. Any enum can also be written as a number.
#define FIELD_ENUM(Enum, ...)                                                                                          \
    [[maybe_unused]] inline std::span<const std::string_view> EnumNames(Enum) {                                        \
        static constexpr std::string_view NAMES[] = {__VA_ARGS__};                                                     \
        return NAMES;                                                                                                  \
    }                                                                                                                  \
    static_assert(std::is_enum_v<Enum>)

/// How a field of type `T` is read and relinked.
template <class T>
struct FieldCodec {
    static constexpr bool IS_RECORD = requires(T& value, Fields& fields) { value.Bind(fields); };

    static void Read(T& value, const DataReader& data) {
        if constexpr (std::is_same_v<T, bool>)
            value = data.AsBool();
        else if constexpr (std::is_floating_point_v<T>)
            value = static_cast<T>(data.AsNumber());
        else if constexpr (requires { EnumNames(value); })
            value = data.IsText() ? static_cast<T>(data.AsChoice(EnumNames(value))) : static_cast<T>(data.AsInteger());
        else if constexpr (std::is_integral_v<T> || std::is_enum_v<T>)
            value = static_cast<T>(data.AsInteger());
        else if constexpr (std::is_same_v<T, std::string>)
            value = data.AsText();
        else if constexpr (std::is_same_v<T, Vec2> || std::is_same_v<T, Vec3>)
            data.AsFloats({&value.x, static_cast<size_t>(T::length())});
        else if constexpr (std::is_same_v<T, Vec4>)
            value = data.AsVec4();
        else if constexpr (requires { value = T::Read(data); })
            value = T::Read(data);
        else
            data.Read(Fields::Of(value));
    }

    static void Relink([[maybe_unused]] T& value, [[maybe_unused]] const CloneMap& copies) {
        if constexpr (IS_RECORD)
            for (const Fields fields = Fields::Of(value); const Field& field : fields.All())
                field.type->relink(field.address, copies);
    }
};

[[noreturn]] void ThrowMissingComponent(const Node& node, const std::type_info& type);

template <class T>
struct FieldCodec<Ref<T>> {
    static void Read(Ref<T>& value, const DataReader& data) {
        if (data.IsNull())
            value = nullptr;
        else if constexpr (std::is_same_v<T, Node>)
            value = data.AsNode();
        else if (!(value = data.AsNode().template Get<T>()))
            ThrowMissingComponent(data.AsNode(), typeid(T));
    }

    static void Relink(Ref<T>& value, const CloneMap& copies) {
        if (const auto copy = copies.find(dynamic_cast<const Object*>(value.Get())); copy != copies.end())
            value = Ref<Object>(copy->second).As<T>();
    }
};

template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static void Read(std::shared_ptr<T>& value, const DataReader& data) {
        value = data.IsNull() ? nullptr : std::static_pointer_cast<T>(data.AsAsset(T::KIND));
    }
    static void Relink(std::shared_ptr<T>&, const CloneMap&) {}
};

template <class T>
struct FieldCodec<std::optional<T>> {
    static void Read(std::optional<T>& value, const DataReader& data) {
        value.reset();
        if (!data.IsNull())
            value = data.As<T>();
    }
    static void Relink(std::optional<T>& value, const CloneMap& copies) {
        if (value)
            FieldCodec<T>::Relink(*value, copies);
    }
};

template <class T>
struct FieldCodec<std::vector<T>> {
    static void Read(std::vector<T>& list, const DataReader& data) {
        list.clear();
        for (const DataReader& item : data.Items())
            DataReader::Within("item " + std::to_string(list.size() + 1), [&] { list.push_back(item.As<T>()); });
    }
    static void Relink(std::vector<T>& list, const CloneMap& copies) {
        if constexpr (!std::is_arithmetic_v<T>)
            for (T& item : list)
                FieldCodec<T>::Relink(item, copies);
    }
};

template <class T, size_t N>
struct FieldCodec<std::array<T, N>> {
    static void Read(std::array<T, N>& list, const DataReader& data) {
        auto items = data.As<std::vector<T>>();
        if (items.size() != N)
            throw DataError("expected " + std::to_string(N) + " items");
        std::move(items.begin(), items.end(), list.begin());
    }
    static void Relink(std::array<T, N>& list, const CloneMap& copies) {
        for (T& item : list)
            FieldCodec<T>::Relink(item, copies);
    }
};

/// Keys are texts, whole numbers or enums.
template <class Key, class T, class Less>
struct FieldCodec<std::map<Key, T, Less>> {
    static void Read(std::map<Key, T, Less>& map, const DataReader& data) {
        map.clear();
        for (const auto& [key, item] : data.Members())
            DataReader::Within(key, [&] { FieldCodec<T>::Read(map[ReadKey(key)], item); });
    }
    static void Relink(std::map<Key, T, Less>& map, const CloneMap& copies) {
        for (auto& [key, item] : map)
            FieldCodec<T>::Relink(item, copies);
    }

private:
    static Key ReadKey(const std::string& key) {
        if constexpr (std::is_same_v<Key, std::string>) {
            return key;
        } else {
            if constexpr (requires { EnumNames(Key{}); }) {
                const auto names = EnumNames(Key{});
                if (const auto found = std::ranges::find(names, key); found != names.end())
                    return static_cast<Key>(found - names.begin());
            }
            return static_cast<Key>(std::stoi(key));
        }
    }
};

} // namespace tallowby::platform
