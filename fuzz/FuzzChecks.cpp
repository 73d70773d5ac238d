/*
 * Gives the fuzz targets their positions to try, a test that a path stays in the temporary folder,
 * and the abort that reports a broken rule.
 */
#include "FuzzChecks.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "FuzzFolder.h"
#include "lessondata/DataPaths.h"

namespace lexmoor::fuzz {

void Finding(const std::string& what) {
    std::fprintf(stderr, "lexmoor fuzz finding: %s\n", what.c_str());
    std::fflush(stderr);
    std::abort();
}

bool StaysInProgramFolder(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string folder = fs::path(TempProgramFolder()).lexically_normal().string();
    const std::string resolved = fs::path(NativePath(path)).lexically_normal().string();
    // The folder's trailing slash survives normalising, so a sibling whose name merely begins the
    // same does not match.
    return resolved.compare(0, folder.size(), folder) == 0;
}

// 20 entries give -1, 0 to 7, 19 and 20; none give -1 and 0.
std::vector<int32_t> PositionsToLookUp(int32_t count) {
    constexpr int32_t kFirst = 8;
    std::vector<int32_t> positions{-1};
    for (int32_t i = 0; i < count && i < kFirst; ++i) positions.push_back(i);
    if (count > kFirst) positions.push_back(count - 1);
    positions.push_back(count);
    return positions;
}

}  // namespace lexmoor::fuzz
