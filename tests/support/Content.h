#pragma once

#include <nlohmann/json.hpp>

#include "platform/scene/Template.h"

namespace tallowby::test {

/// Reads a value as content would give it.
template <class T>
T ReadJson(std::string_view json) {
    return DataReader(Json::parse(json)).As<T>();
}

/// Loads a template from its text and puts a copy into the world.
inline Ref<Node> Spawn(std::string_view json) {
    return Template::Load(DataReader(Json::parse(json)))->Instantiate();
}

} // namespace tallowby::test
