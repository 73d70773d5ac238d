#pragma once

// Running the tools' real executables, and looking at a program folder
// before and after.

#include <QByteArray>
#include <QMap>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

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

// Every file under a folder, by its path relative to it, with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& folder);
