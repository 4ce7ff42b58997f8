// Precompiled for the test programs.
#pragma once

#include "Engine.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
