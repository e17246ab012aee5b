// A libFuzzer program for one entry of targets.h, chosen by WB_FUZZ_ENTRY.
#include <cstdint>

#include "engine/log.h"
#include "engine/trace.h"
#include "targets.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    engine::Trace::get().setKeepInMemory(false);
    fuzz::setUp();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return fuzz::WB_FUZZ_ENTRY(data, size); }
