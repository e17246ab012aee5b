#pragma once
// One entry a path that reads outside input. The libFuzzer programs (fuzz_<name>)
// call one each; the replay test feeds them every committed seed and reproducer.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace fuzz {

using Target = int (*)(const uint8_t* data, size_t size);

struct Entry {
    const char* name;  // also the folder of its corpus: tests/fuzz/corpus/<name>/
    Target run;
};

int sceneFile(const uint8_t* data, size_t size);
int particles(const uint8_t* data, size_t size);
int script(const uint8_t* data, size_t size);
int promotionRules(const uint8_t* data, size_t size);
int bridge(const uint8_t* data, size_t size);
int store(const uint8_t* data, size_t size);
// Our PNG decoder (whole and a few rows at a time) against libpng on the same bytes.
int png(const uint8_t* data, size_t size);
// Two answers of a server (split at a line "=====") for the exit rules and then for the
// picture they name, every address sent to a loopback server through a proxy setting.
int httpAnswers(const uint8_t* data, size_t size);
// The store file and its two side files (split at lines "=====": file, log, index).
int storeFiles(const uint8_t* data, size_t size);

const std::vector<Entry>& entries();

// For the fuzz programs: the writable folder (the store, files written to read)
// in a private temporary folder, never the current one.
void setUp();

}  // namespace fuzz
