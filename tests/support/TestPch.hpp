#pragma once
// Every test source parses the engine's heavy headers and GoogleTest's; precompiled once for all of them.
#include "Pch.hpp"

#include <gtest/gtest.h>
