/*
 * Gives the tests a view of the tools from outside: it runs an executable to its end and collects
 * what it printed, and reads a program folder back either as raw bytes or through the lesson data
 * layer. Nothing is kept between calls.
 */
#include "ToolRun.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/ShapedMp3.h"

// Blocks for up to 60 seconds. A tool that cannot start, crashes or runs too long leaves exitCode
// at -1 and out empty, with the reason in err.
ToolRun RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment) {
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    if (!process.waitForFinished(60'000) || process.exitStatus() != QProcess::NormalExit) {
        process.kill();
        // kill() does not wait, so this lets the process end before its QProcess is destroyed.
        process.waitForFinished();
        run.err = "did not finish: " + process.errorString();
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QByteArray ShapedRecording(const QString& recording) {
    QTemporaryDir work;
    const QString lame = lessonmaker::FindLame();
    const QString mp3 = QDir(work.path()).filePath("shaped.mp3");
    lessonmaker::WriteShapedMp3(lame,
                                lessonmaker::DecodedMp3(lame, recording, work.path(), nullptr), mp3,
                                work.path(), nullptr);
    // The bytes are read into memory here because the work folder goes when the function returns.
    QFile file(mp3);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Keys are relative, so snapshots of two different folders can be compared. Hidden files count;
// empty folders leave no trace.
QMap<QString, QByteArray> Snapshot(const QString& folder) {
    QMap<QString, QByteArray> files;
    const QDir root(folder);
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        file.open(QIODevice::ReadOnly);
        files.insert(root.relativeFilePath(file.fileName()), file.readAll());
    }
    return files;
}

std::vector<std::string> Titles(const std::string& appDir) {
    lexmoor::XmlDocument doc;
    std::vector<std::string> titles;
    lexmoor::ReadCatalogueTitles(doc, appDir,
                                 [&titles](const std::string& title) { titles.push_back(title); });
    return titles;
}

std::vector<std::string> WordNames(const std::string& appDir, const std::string& lesson) {
    lexmoor::XmlDocument doc;
    const int32_t count = lexmoor::LoadAndCountEntries(doc, appDir, lesson);
    std::vector<std::string> names;
    for (int32_t i = 0; i < count; ++i) names.push_back(lexmoor::ReadWordName(appDir, lesson, i));
    return names;
}
