// What nearly every test file includes, precompiled once per test program. Only
// outside headers here: marked as system headers so that, as when they are included
// the ordinary way, GCC does not warn about library code inlined into a test.
#pragma once
#pragma GCC system_header
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
