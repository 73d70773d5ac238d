/*
 * Blocks the caller while a child process runs, and turns a failed start, a timeout, a crash or a
 * nonzero exit code into an exception.
 */
#include "lessons/RunProgram.h"

#include <QDir>
#include <QElapsedTimer>
#include <QProcess>

#include "base/Error.h"
#include "lessons/MakerText.h"

namespace lessonmaker {

namespace {

// Bounds the start, the run and the wait after a cancel's kill separately, so one call can last
// longer than this.
constexpr int kTimeoutMs = 120'000;
// How often a program's run looks whether it is to stop.
constexpr int kLookForCancelMs = 50;

}  // namespace

QByteArray Run(const QString& program, const QStringList& arguments, const CancelFlag* cancel) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMs)) {
        throw lexmoor::Error(
            Say(LessonMaker::tr("Cannot start %1: %2"), program, process.errorString()));
    }
    // A program that reads its standard input meets the end of it instead of waiting for more.
    process.closeWriteChannel();
    QElapsedTimer running;
    running.start();
    bool finished = false;
    while (!finished && running.elapsed() < kTimeoutMs) {
        if (cancel && cancel->cancelled()) {
            process.kill();
            process.waitForFinished(kTimeoutMs);
            throw Cancelled();
        }
        // waitForFinished also gives false for a process that has already ended; without the state
        // check such a run would loop until the timeout and count as failed.
        finished = process.waitForFinished(cancel ? kLookForCancelMs : kTimeoutMs) ||
                   process.state() == QProcess::NotRunning;
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!finished) process.kill();
        const QByteArray errors = process.readAllStandardError().trimmed();
        // dirName keeps the last part of the path: "/usr/bin/lame" is told as "lame".
        throw lexmoor::Error(errors.isEmpty()
                                 ? Say(LessonMaker::tr("%1 failed"), QDir(program).dirName())
                                 : Say(LessonMaker::tr("%1 failed: %2"), QDir(program).dirName(),
                                       errors.toStdString()));
    }
    return process.readAllStandardOutput();
}

}  // namespace lessonmaker
