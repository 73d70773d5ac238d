#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/Error.h"

// The promises of the data layer that every fuzz target holds it to.
namespace lexmoor::fuzz {

// A broken promise: says what and aborts, so that both libFuzzer and the
// replay test count it as a crash.
[[noreturn]] void Finding(const std::string& what);

// True when path, once its "." and ".." parts are resolved, lies inside the
// temporary program folder.
bool StaysInProgramFolder(const std::string& path);

// The entry positions a target looks up in a file with `count` entries: the
// first few, the last, and the two just outside. Each lookup is held to the
// same lookup made afresh, which parses the whole file again, so looking up
// every entry of a big input would only measure how often the same file can
// be parsed.
std::vector<int32_t> PositionsToLookUp(int32_t count);

// How many children of one node a target reads everything of (and reads
// afresh, title by title): enough to meet every kind of node, few enough
// that a huge input does not turn into a long run.
inline constexpr int32_t kMaxWalkedChildren = 64;

// A lookup at a position outside [0, count) must fail with exactly this text.
template <class Lookup>
void ExpectOutOfBounds(int32_t position, int32_t count, Lookup lookup) {
    if (position >= 0 && position < count) return;
    const std::string expected = "List index out of bounds (" + std::to_string(position) + ")";
    try {
        lookup(position);
    } catch (const Error& error) {
        if (error.what() == expected) return;
        Finding("position " + std::to_string(position) + " of " + std::to_string(count) +
                " failed with '" + error.what() + "' instead of '" + expected + "'");
    }
    Finding("position " + std::to_string(position) + " of " + std::to_string(count) +
            " gave a value");
}

}  // namespace lexmoor::fuzz
