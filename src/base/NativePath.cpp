/*
 * Works on a copy, so the caller's path stays as it was.
 */
#include "base/NativePath.h"

#include <algorithm>

namespace lexmoor {

std::string NativePath(const std::string& path) {
    std::string native = path;
    std::replace(native.begin(), native.end(), '\\', '/');
    return native;
}

}  // namespace lexmoor
