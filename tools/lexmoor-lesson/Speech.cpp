/*
 * Speaks one word into an mp3 by running two outside programs in turn: espeak-ng turns a small
 * markup file into a wave file, and lame encodes that. Find() gives a Speech only when both are
 * installed, so speak() has both paths at hand. Run() waits for each program to end and throws
 * when it fails, so lame never starts on a wave that espeak-ng failed to make.
 */
#include "lexmoor-lesson/Speech.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>

#include "base/Error.h"
#include "lessondata/XmlDocument.h"

namespace lessonmaker {

namespace {

// Applies to the start and to the run separately, for each program.
constexpr int kTimeoutMs = 60'000;

void Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    // The word goes in a file, never on the command line, so no word can
    // turn into an option.
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMs)) {
        throw lexmoor::Error("Cannot start " + program.toStdString() + ": " +
                             process.errorString().toStdString());
    }
    // Gives the program an end of input, so that one reading its standard input does not wait for
    // more.
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(kTimeoutMs);
    const QByteArray output = process.readAll().trimmed();
    // The exit code means something only after a normal exit, so a crash is tested first.
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!finished) process.kill();
        // dirName() is the last part of the path: "/usr/bin/lame" is reported as "lame".
        throw lexmoor::Error(QDir(program).dirName().toStdString() + " failed" +
                             (output.isEmpty() ? "" : ": " + output.toStdString()));
    }
}

}  // namespace

std::optional<Speech> Speech::Find() {
    const QString espeak = QStandardPaths::findExecutable("espeak-ng");
    const QString lame = QStandardPaths::findExecutable("lame");
    if (espeak.isEmpty() || lame.isEmpty()) return std::nullopt;
    return Speech(espeak, lame);
}

// The names of the steps between are fixed, so each word overwrites the one before and two calls
// must not share a workDir at the same time.
void Speech::speak(const std::string& word, const QString& mp3Path, const QString& workDir) const {
    const QDir work(workDir);
    // Speech markup: short pauses around the word keep its start from being
    // clipped when the player starts.
    QFile markup(work.filePath("word.ssml"));
    if (!markup.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        throw lexmoor::Error("Cannot write " + markup.fileName().toStdString());
    }
    // Escaped, because a '&' or '<' in the word would otherwise be read as markup.
    markup.write(("<speak><break time=\"150ms\"/>" + lexmoor::EscapeXmlText(word) +
                  "<break time=\"100ms\"/></speak>")
                     .c_str());
    // Closing writes out the buffered text before espeak-ng opens the file.
    markup.close();
    const QString wave = work.filePath("word.wav");
    // -m makes espeak-ng read the text as markup; without it the tags would not act as pauses.
    Run(espeak_,
        {"-m", "-v", "en-us", "-s", "120", "-g", "4", "-w", wave, "-f", markup.fileName()});
    Run(lame_, {"--quiet", "-m", "m", "--resample", "22.05", "-b", "48", wave, mp3Path});
}

}  // namespace lessonmaker
