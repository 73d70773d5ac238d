#pragma once

#include <cstddef>
#include <cstdint>

// Each fuzz target is an ordinary function, so that the regression replay
// (built with g++, without libFuzzer) can call all of them from one program.
// Built for libFuzzer, the target also becomes the fuzzer's entry point.
#ifdef LEXMOOR_LIBFUZZER
#define LEXMOOR_FUZZ_TARGET(Name)                                                  \
    int Name(const uint8_t* data, std::size_t size);                               \
    extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) { \
        return Name(data, size);                                                   \
    }                                                                              \
    int Name(const uint8_t* data, std::size_t size)
#else
#define LEXMOOR_FUZZ_TARGET(Name) int Name(const uint8_t* data, std::size_t size)
#endif

namespace lexmoor::fuzz {

int FuzzXmlReader(const uint8_t* data, std::size_t size);
int FuzzCatalogue(const uint8_t* data, std::size_t size);
int FuzzLesson(const uint8_t* data, std::size_t size);
int FuzzProgress(const uint8_t* data, std::size_t size);
int FuzzNickname(const uint8_t* data, std::size_t size);

}  // namespace lexmoor::fuzz
