#include "lessons/Speech.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>

#include "base/Error.h"
#include "lessondata/XmlDocument.h"
#include "lessons/MakerText.h"
#include "lessons/RunProgram.h"
#include "lessons/ShapedMp3.h"
#include "lessons/Wave.h"
#include "packtools/Loudness.h"

namespace lessonmaker {

namespace {

constexpr const char* kFliteVoice = "rms";
// Silence around every recording, so the start of the word is never
// clipped when the player starts.
constexpr double kLeadIn = 0.15;
constexpr double kTail = 0.10;
// How far into the pauses around a word its cut reaches.
constexpr double kBefore = 0.04;
constexpr double kAfter = 0.06;

// The words go in a file, never on the command line, so no word can turn
// into an option. One word a line, each a sentence of its own.
QString WriteText(const QString& path, const QByteArray& text) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(text) != text.size()) {
        throw lexmoor::Error(Say(LessonMaker::tr("Cannot write %1"), path));
    }
    return path;
}

// One word as flite spoke it: its utterance's length and where the sounds of
// the word lie in it, in seconds from the utterance's start.
struct Utterance {
    double length = 0;
    double wordStart = 0;
    double wordEnd = 0;
};

// flite's -psdur output, one line per utterance, "pau:0.177 ae:0.263 ...
// pau:0.611": each segment with the time it ends, counted from the start of
// its own utterance. Everything between the first and the last pause is the
// word, pauses inside a name of several words included.
std::vector<Utterance> Utterances(const QByteArray& segments) {
    std::vector<Utterance> utterances;
    for (const QByteArray& line : segments.split('\n')) {
        Utterance utterance;
        bool anySegment = false;
        bool inWord = false;
        double segmentStart = 0;
        for (const QByteArray& item : line.simplified().split(' ')) {
            const qsizetype colon = item.lastIndexOf(':');
            bool ok = false;
            const double segmentEnd = colon > 0 ? item.mid(colon + 1).toDouble(&ok) : 0;
            if (!ok) continue;
            anySegment = true;
            if (item.left(colon) != "pau") {
                if (!inWord) utterance.wordStart = segmentStart;
                inWord = true;
                utterance.wordEnd = segmentEnd;
            }
            segmentStart = segmentEnd;
        }
        utterance.length = segmentStart;
        if (anySegment) utterances.push_back(utterance);
    }
    return utterances;
}

double LoudSeconds(const Wave& wave) {
    return packtools::SecondsAbove(wave.samples.data(), wave.samples.size(), wave.sampleRate,
                                   wave.channels);
}

double Seconds(const Wave& wave) {
    return static_cast<double>(wave.samples.size()) /
           (static_cast<double>(wave.sampleRate) * std::max(wave.channels, 1));
}

// A cut holds its word when it is loud at least this share of the time the
// word is loud spoken on its own.
constexpr double kWholeWordShare = 0.7;
// flite writes each utterance in whole frames of 5 ms, so the recording can
// be up to that much shorter per word than the lengths it prints; any more
// and the recording is not the one the lengths describe.
constexpr double kFrameSeconds = 0.005;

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
// all the words are spoken in one run and the recording is cut apart. Each
// word is an utterance of its own (a blank line between words makes it so),
// which flite speaks as it would speak the word alone. A word whose cut is
// not loud for most of the time its utterance is, is spoken again on its
// own; when the run's timing does not add up, nothing is kept from it.
bool Speech::speakInOneRun(const std::vector<std::string>& words,
                           const std::vector<QString>& mp3Paths, const QString& workDir,
                           const std::function<void(std::size_t)>& spoken,
                           const CancelFlag* cancel) const {
    const QDir work(workDir);
    QByteArray text;
    for (const std::string& word : words) text += QByteArray::fromStdString(word) + ".\n\n";
    const QString all = work.filePath("all.wav");
    const QByteArray segments = Run(program_,
                                    {"-voice", kFliteVoice, "-psdur", "-f",
                                     WriteText(work.filePath("words.txt"), text), "-o", all},
                                    cancel);
    const std::vector<Utterance> utterances = Utterances(segments);
    if (utterances.size() != words.size()) return false;
    const Wave recording = ReadWave(all);
    double printed = 0;
    for (const Utterance& utterance : utterances) printed += utterance.length;
    // The frames flite left out, spread evenly over the utterances.
    const double shortfall = (printed - Seconds(recording)) / static_cast<double>(words.size());
    if (shortfall < -kFrameSeconds / 10 || shortfall > kFrameSeconds * 1.1) return false;

    const QString part = work.filePath("word.wav");
    double start = 0;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const Utterance& said = utterances[i];
        const double end = start + said.length - shortfall;
        const Wave alone = recording.cut(start, end, 0, 0);
        const Wave cut =
            recording.cut(std::max(start, start + said.wordStart - kBefore),
                          std::min(end, start + said.wordEnd + kAfter), kLeadIn, kTail);
        const double loudAlone = LoudSeconds(alone);
        if (loudAlone >= packtools::kShortestHeardSeconds &&
            LoudSeconds(cut) >= kWholeWordShare * loudAlone) {
            WriteWave(cut, part);
            encode(part, mp3Paths[i], cancel);
        } else {
            speakOne(words[i], mp3Paths[i], workDir, cancel);
        }
        spoken(i);
        start = end;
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
        WriteWave(recording.cut(0, Seconds(recording), kLeadIn, kTail), wave);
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
    WriteShapedMp3(lame_, ReadWave(wave), mp3Path, QFileInfo(wave).absolutePath(), cancel);
}

}  // namespace lessonmaker
