#include "toolkit/ProgramFolder.h"

#include <QCoreApplication>

namespace lexmoor {
namespace {
std::string& TestFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string ProgramFolder() {
    if (!TestFolder().empty()) return TestFolder();
    return QCoreApplication::applicationDirPath().toStdString() + '/';
}

void SetProgramFolderForTesting(const std::string& folder) {
    TestFolder() = folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

}  // namespace lexmoor
