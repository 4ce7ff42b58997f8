// Precompiled for the test programs.
#pragma once

// First, for the sake of how it includes <algorithm>.
// clang-format off
#include "Model.h"
// clang-format on

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "Engine.h"
