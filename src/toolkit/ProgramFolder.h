#pragma once

#include <string>

namespace lexmoor {

// The folder of the program's executable, ending in '/'. The program takes it
// from its executable's path only, also before its application object
// exists; tests point it at a folder of their own.
std::string ProgramFolder();
void SetProgramFolderForTesting(const std::string& folder);

}  // namespace lexmoor
