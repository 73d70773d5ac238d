#include "toolkit/ProgramFolder.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace lexmoor {
namespace {
std::string& TestFolder() {
    static std::string folder;
    return folder;
}
}  // namespace

std::string ProgramFolder() {
    if (!TestFolder().empty()) return TestFolder();
    if (QCoreApplication::instance()) {
        return QCoreApplication::applicationDirPath().toStdString() + '/';
    }
    // Before the application object exists (the program reads ahead then):
    // the executable's path from the system, as Qt itself takes it.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    return QFileInfo(executable).path().toStdString() + '/';
}

void SetProgramFolderForTesting(const std::string& folder) {
    TestFolder() = folder.empty() || folder.back() == '/' ? folder : folder + '/';
}

}  // namespace lexmoor
