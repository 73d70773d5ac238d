#include "lessons/Speech.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

#include "base/Error.h"
#include "lessondata/XmlDocument.h"
#include "lessons/MakerText.h"
#include "lessons/Wave.h"

namespace lessonmaker {

namespace {

constexpr int kTimeoutMs = 120'000;
constexpr const char* kFliteVoice = "rms";
// Silence around every recording, so the start of the word is never
// clipped when the player starts.
constexpr double kLeadIn = 0.15;
constexpr double kTail = 0.10;
// How far into the pauses around a word its cut reaches at most.
constexpr double kBefore = 0.04;
constexpr double kAfter = 0.06;

// How often a voice's run looks whether it is to stop.
constexpr int kLookForCancelMs = 50;

// Runs a program to its end and gives what it printed on standard output.
// A run cancelled meanwhile kills the program and fails with Cancelled.
QByteArray Run(const QString& program, const QStringList& arguments, const CancelFlag* cancel) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForStarted(kTimeoutMs)) {
        throw lexmoor::Error(
            Say(LessonMaker::tr("Cannot start %1: %2"), program, process.errorString()));
    }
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
        finished = process.waitForFinished(cancel ? kLookForCancelMs : kTimeoutMs) ||
                   process.state() == QProcess::NotRunning;
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
        if (!finished) process.kill();
        const QByteArray errors = process.readAllStandardError().trimmed();
        throw lexmoor::Error(errors.isEmpty()
                                 ? Say(LessonMaker::tr("%1 failed"), QDir(program).dirName())
                                 : Say(LessonMaker::tr("%1 failed: %2"), QDir(program).dirName(),
                                       errors.toStdString()));
    }
    return process.readAllStandardOutput();
}

// The words go in a file, never on the command line, so no word can turn
// into an option. One word a line, each a sentence of its own.
QString WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        throw lexmoor::Error(Say(LessonMaker::tr("Cannot write %1"), path));
    }
    return path;
}

struct Span {
    double start = 0;
    double end = 0;
    double pauseBefore = 0;
    double pauseAfter = 0;
};

// flite's -psdur output, "pau:0.177 ae:0.263 ... pau:0.639 ...": each
// segment with the time it ends. The sounds between two pauses are one word.
std::vector<Span> WordSpans(const QByteArray& segments) {
    std::vector<Span> spans;
    double segmentStart = 0;
    bool inWord = false;
    for (const QByteArray& item : segments.simplified().split(' ')) {
        const qsizetype colon = item.lastIndexOf(':');
        bool ok = false;
        const double segmentEnd = colon > 0 ? item.mid(colon + 1).toDouble(&ok) : 0;
        if (!ok) continue;
        const bool pause = item.left(colon) == "pau";
        if (!pause && !inWord) spans.push_back({segmentStart, segmentEnd, 0, 0});
        if (!pause) spans.back().end = segmentEnd;
        inWord = !pause;
        segmentStart = segmentEnd;
    }
    // The pauses around each word: from the word before, to the word after.
    for (std::size_t i = 0; i < spans.size(); ++i) {
        spans[i].pauseBefore = spans[i].start - (i > 0 ? spans[i - 1].end : 0);
        spans[i].pauseAfter =
            (i + 1 < spans.size() ? spans[i + 1].start : segmentStart) - spans[i].end;
    }
    return spans;
}

}  // namespace

std::optional<Speech> Speech::Find() {
    const QString lame = QStandardPaths::findExecutable("lame");
    if (lame.isEmpty()) return std::nullopt;
    if (const QString flite = QStandardPaths::findExecutable("flite"); !flite.isEmpty()) {
        return Speech(Voice::Flite, flite, lame);
    }
    if (const QString espeak = QStandardPaths::findExecutable("espeak-ng"); !espeak.isEmpty()) {
        return Speech(Voice::Espeak, espeak, lame);
    }
    return std::nullopt;
}

std::string Speech::voiceName() const {
    if (voice_ == Voice::Flite) return Say(LessonMaker::tr("flite (voice %1)"), kFliteVoice);
    return Say(LessonMaker::tr(
        "espeak-ng (flite, the clearer voice, is not installed: apt-get install flite)"));
}

void Speech::speakAll(const std::vector<std::string>& words, const std::vector<QString>& mp3Paths,
                      const QString& workDir, const std::function<void(std::size_t)>& spoken,
                      const CancelFlag* cancel) const {
    if (words.empty()) return;
    if (voice_ == Voice::Flite && words.size() > 1 &&
        speakInOneRun(words, mp3Paths, workDir, spoken, cancel)) {
        return;
    }
    for (std::size_t i = 0; i < words.size(); ++i) {
        speakOne(words[i], mp3Paths[i], workDir, cancel);
        spoken(i);
    }
}

// A voice program starts in about as long as it takes to speak a word, so
// all the words are spoken in one run and the recording is cut at the pauses
// between them. The cut is taken only when flite's own timing shows exactly
// one stretch of sound per word; otherwise nothing is kept from the run.
bool Speech::speakInOneRun(const std::vector<std::string>& words,
                           const std::vector<QString>& mp3Paths, const QString& workDir,
                           const std::function<void(std::size_t)>& spoken,
                           const CancelFlag* cancel) const {
    const QDir work(workDir);
    QByteArray text;
    for (const std::string& word : words) text += QByteArray::fromStdString(word) + ".\n";
    const QString all = work.filePath("all.wav");
    const QByteArray segments = Run(program_,
                                    {"-voice", kFliteVoice, "-psdur", "-f",
                                     WriteText(work.filePath("words.txt"), text), "-o", all},
                                    cancel);
    const std::vector<Span> spans = WordSpans(segments);
    if (spans.size() != words.size()) return false;
    const Wave recording = ReadWave(all);
    const QString part = work.filePath("word.wav");
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Span& span = spans[i];
        WriteWave(recording.cut(span.start - std::min(kBefore, span.pauseBefore / 2),
                                span.end + std::min(kAfter, span.pauseAfter / 2), kLeadIn, kTail),
                  part);
        encode(part, mp3Paths[i], cancel);
        spoken(i);
    }
    return true;
}

void Speech::speakOne(const std::string& word, const QString& mp3Path, const QString& workDir,
                      const CancelFlag* cancel) const {
    const QDir work(workDir);
    const QString wave = work.filePath("word.wav");
    if (voice_ == Voice::Flite) {
        const QString raw = work.filePath("raw.wav");
        Run(program_,
            {"-voice", kFliteVoice, "-f",
             WriteText(work.filePath("word.txt"), QByteArray::fromStdString(word) + "."), "-o",
             raw},
            cancel);
        const Wave recording = ReadWave(raw);
        const double seconds =
            static_cast<double>(recording.samples.size()) /
            (static_cast<double>(recording.sampleRate) * std::max(recording.channels, 1));
        WriteWave(recording.cut(0, seconds, kLeadIn, kTail), wave);
    } else {
        // Speech markup: short pauses around the word, as above.
        const QString markup =
            WriteText(work.filePath("word.ssml"),
                      QByteArray::fromStdString("<speak><break time=\"150ms\"/>" +
                                                lexmoor::EscapeXmlText(word) +
                                                "<break time=\"100ms\"/></speak>"));
        Run(program_, {"-m", "-v", "en-us", "-s", "120", "-g", "4", "-w", wave, "-f", markup},
            cancel);
    }
    encode(wave, mp3Path, cancel);
}

void Speech::encode(const QString& wave, const QString& mp3Path, const CancelFlag* cancel) const {
    Run(lame_, {"--quiet", "-m", "m", "-b", "48", wave, mp3Path}, cancel);
}

}  // namespace lessonmaker
