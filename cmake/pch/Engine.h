// Precompiled for the platform layer and everything above it.
#pragma once

#include <chrono>
#include <coroutine>
#include <deque>
#include <filesystem>
#include <ranges>
#include <set>
#include <unordered_set>
#include <variant>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "Model.h"
