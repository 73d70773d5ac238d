/*
 * Settles which folder a tool reads, which it writes to, and whether writing is refused.
 * OpenPackFolders resolves the program folder, adds the user's folder where the program folder
 * cannot be written, lays the overlay, and last asks whether the folder to be written belongs to
 * the installed package. A refusal is returned as text in the result, while an empty optional
 * means the given path is no folder.
 */
#include "packtools/PackFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <algorithm>
#include <cstdlib>

#include "base/NativePath.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataFolders.h"
#include "packtools/Say.h"
#include "toolkit/ProgramFolder.h"

namespace packtools {

namespace {

// The path dpkg would list for a file: every link resolved, as the package's
// own paths are written.
std::string CanonicalPath(const std::string& path) {
    // canonicalFilePath() is empty for a file that does not exist; the path is then compared as it
    // came.
    const QString canonical = QFileInfo(QString::fromStdString(path)).canonicalFilePath();
    return canonical.isEmpty() ? path : canonical.toStdString();
}

std::string PackageRefusal(const std::string& folder) {
    return Say(PackTools::tr("The folder %1 belongs to the installed package lexmoor, and nothing "
                             "is written into it: the package's files stay as it installed them. "
                             "Lessons are made for a user: run the command as the user whose "
                             "child uses Lexmoor (without sudo), and the lessons go to "
                             "~/.local/share/lexmoor/ in that user's home (or "
                             "$XDG_DATA_HOME/lexmoor/), which the program reads as well."),
               folder);
}

}  // namespace

std::optional<std::string> PackFolder(const std::optional<std::string>& given) {
    if (!given) return lexmoor::ProgramFolder();
    const QFileInfo folder(QString::fromStdString(*given));
    if (!folder.isDir()) return std::nullopt;
    // cleanPath drops a trailing slash, so one is added back: "packs/../demo/" given in /home/u
    // becomes "/home/u/demo/". Callers append file names directly to this.
    return QDir::cleanPath(folder.absoluteFilePath()).toStdString() + '/';
}

// The pointers lead into the environment and are not copies, so changing these variables later can
// leave them dangling.
FolderSettings SettingsOfThisProcess() {
    FolderSettings settings;
    settings.xdgDataHome = std::getenv("XDG_DATA_HOME");
    settings.home = std::getenv("HOME");
    return settings;
}

std::optional<PackFolders> OpenPackFolders(const std::optional<std::string>& given,
                                           const FolderSettings& settings) {
    const std::optional<std::string> programFolder = PackFolder(given);
    if (!programFolder) return std::nullopt;
    PackFolders folders;
    folders.programFolder = *programFolder;
    const std::string userFolder = lexmoor::UserDataFolder(settings.xdgDataHome, settings.home);
    // The program's own choice (app/main.cpp): a folder it cannot write gets
    // the user's laid over it. One named on the command line is meant as it is.
    if (!given && !lexmoor::CanWriteDataFiles(folders.programFolder)) {
        folders.userFolder = userFolder;
        if (userFolder.empty()) {
            folders.writeRefusal =
                Say(PackTools::tr("The folder %1 cannot be written, and with neither HOME nor "
                                  "XDG_DATA_HOME set there is no user's folder to write to."),
                    folders.programFolder);
        }
    }
    lexmoor::LayUserFolderOver(folders.programFolder, folders.userFolder);
    // Ordered so that dpkg is queried only when the program folder is itself the place to write;
    // an empty `packageFiles` skips the question. A refusal set here replaces the one about
    // missing HOME and XDG_DATA_HOME.
    if (folders.userFolder.empty() && settings.packageFiles &&
        BelongsToPackage(folders.programFolder, settings.packageFiles())) {
        folders.writeRefusal = PackageRefusal(folders.programFolder);
    }
    return folders;
}

std::vector<std::string> FolderSettings::InstalledPackageFiles() {
    // dpkg's own query rather than its database files, whose form is dpkg's
    // business.
    QProcess query;
    query.start(QStringLiteral("dpkg-query"), {QStringLiteral("-L"), QStringLiteral("lexmoor")});
    // waitForFinished is false when dpkg-query could not start or ran past 30 seconds; kill() ends
    // one still running. The empty list returned makes BelongsToPackage answer false.
    if (!query.waitForFinished(30'000) || query.exitStatus() != QProcess::NormalExit ||
        query.exitCode() != 0) {
        query.kill();
        return {};
    }
    std::vector<std::string> files;
    // The output ends in a newline, so split leaves an empty last piece, which is not a path.
    for (const QByteArray& line : query.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty()) files.push_back(line.toStdString());
    }
    return files;
}

// The catalogue alone stands for the whole folder. `folder` must end in '/', since the name is
// appended as it is. Both spellings are compared because a folder reached through a link matches
// the package's list only once the link is resolved.
bool BelongsToPackage(const std::string& folder, const std::vector<std::string>& packageFiles) {
    const std::string catalogue = folder + lexmoor::NativePath(lexmoor::datafiles::kCatalogue);
    const std::string canonical = CanonicalPath(catalogue);
    return std::any_of(packageFiles.begin(), packageFiles.end(), [&](const std::string& file) {
        return file == catalogue || file == canonical;
    });
}

}  // namespace packtools
