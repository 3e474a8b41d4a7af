// The libFuzzer entry of one target, chosen when the fuzzer is built.
#include "tests/fuzz/FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return hexfuse::fuzz::HEXFUSE_FUZZ_TARGET(data, size);
}
