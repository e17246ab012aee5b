#pragma once
// A whole text file as one string, empty when it cannot be read: for tests that look into
// files the build, the program or the Android project keep.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

inline std::string slurp(const std::filesystem::path& p) {
    std::ifstream in(p);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
