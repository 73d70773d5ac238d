/*
 * Turns the folder given to a tool into a clean absolute path, checking that it exists, or falls
 * back to the program's own folder.
 */
#include "packtools/PackFolder.h"

#include <QDir>
#include <QFileInfo>

#include "toolkit/ProgramFolder.h"

namespace packtools {

std::optional<std::string> PackFolder(const std::optional<std::string>& given) {
    if (!given) return lexmoor::ProgramFolder();
    const QFileInfo folder(QString::fromStdString(*given));
    if (!folder.isDir()) return std::nullopt;
    return QDir::cleanPath(folder.absoluteFilePath()).toStdString() + '/';
}

}  // namespace packtools
