// The entry point of every fuzz target: libFuzzer calls it with each input it tries, the replay
// tests with each input kept in the repository. It returns 0; a fault aborts.
#pragma once

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
