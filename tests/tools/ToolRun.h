#pragma once

// Running the tools' real executables, and looking at a program folder
// before and after.

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

struct ToolRun {
    int exitCode = -1;
    QString out;
    QString err;
    QStringList outLines() const { return out.split('\n'); }
};

ToolRun RunTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());
inline ToolRun RunCheck(const QStringList& arguments) { return RunTool(LEXMOOR_CHECK, arguments); }
inline ToolRun RunLesson(const QStringList& arguments) {
    return RunTool(LEXMOOR_LESSON, arguments);
}

// The catalogue's titles and a lesson's words, read through the data layer as
// the program reads them, from the program folder appDir (ending in '/').
std::vector<std::string> Titles(const std::string& appDir);
std::vector<std::string> WordNames(const std::string& appDir, const std::string& lesson);

// The mp3 the maker makes of a parent's recording: the recording trimmed,
// levelled and encoded again (lessons/ShapedMp3), the same bytes each time.
QByteArray ShapedRecording(const QString& recording);

// Every file under a folder, by its path relative to it, with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder);
