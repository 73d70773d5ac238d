#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// A throw-away program folder for the fuzz targets: made once per process
// (with data/1 inside), removed when the process ends normally. It lies in
// /dev/shm when there is one, because the writers fsync every file they save.
namespace lexmoor::fuzz {

// The folder, ending in '/', like the program's own folder.
const std::string& TempProgramFolder();

// Replaces the data file `relative` (backslashes, as the program spells it)
// of the temporary folder with the fuzzer's bytes.
void WriteDataFile(const char* relative, const uint8_t* data, std::size_t size);

}  // namespace lexmoor::fuzz
