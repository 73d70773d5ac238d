#pragma once

#include <cstdint>
#include <string>

namespace lexmoor {

// Both write into the user's folder instead when one is laid over appDir
// (DataFolders.h).

// Writes the progress file appDir + "data\1\start.xml". An empty lessonFile
// becomes "data\1\1.xml" and an empty trainerMode "danci" first; both stay so.
void WriteProgressFile(const std::string& appDir, std::string& lessonFile, int32_t wordIndex,
                       std::string& trainerMode);

// Writes the nickname file appDir + "data\name.xml".
void WriteNicknameFile(const std::string& appDir, const std::string& nickname);

}  // namespace lexmoor
