// The voice lexmoor-lesson speaks with: flite speaks all the words in one
// run, and the recording is cut so that each mp3 holds its own word, whole,
// whatever the names before it (a capital after a full stop starts a new
// utterance in flite, with its own timing); a cut that would miss its word
// is spoken again alone; without flite, espeak-ng stands in and the plan
// says so. A parent's own recording is trimmed and levelled as the voice is.

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "FormsFixture.h"
#include "ToolRun.h"
#include "lessons/ShapedMp3.h"
#include "lessons/SoundShape.h"

namespace {

// A 16-bit mono WAV's samples.
struct Samples {
    int rate = 0;
    std::vector<std::int16_t> values;
};

Samples ReadSamples(const QString& wavePath) {
    QFile file(wavePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << wavePath.toStdString();
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    Samples samples;
    samples.rate = *reinterpret_cast<const std::int32_t*>(bytes.constData() + 24);
    const auto* first = reinterpret_cast<const std::int16_t*>(bytes.constData() + data + 8);
    samples.values.assign(first, first + (bytes.size() - data - 8) / 2);
    return samples;
}

// The stretch between the first and last sample louder than a tenth of its
// loudest (or 1 / `share` of it), in seconds from the start. A hundredth
// finds where the sound starts to be heard.
struct Voiced {
    double start = 0;
    double end = 0;
    double length() const { return end - start; }
};

Voiced VoicedPart(const QString& wavePath, int share = 10) {
    const Samples samples = ReadSamples(wavePath);
    int peak = 0;
    for (const std::int16_t value : samples.values) peak = std::max(peak, std::abs(int{value}));
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < qsizetype(samples.values.size()); ++i) {
        if (std::abs(samples.values[std::size_t(i)]) > peak / share) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return {double(first) / samples.rate, double(last) / samples.rate};
}

// The seconds in steps of 10 ms whose peak is above -30 dBFS: how long a
// listener hears the word.
double HeardSeconds(const QString& wavePath) {
    const Samples samples = ReadSamples(wavePath);
    const std::size_t step = std::size_t(samples.rate / 100);
    int loud = 0;
    for (std::size_t at = 0; at < samples.values.size(); at += step) {
        for (std::size_t i = at; i < std::min(at + step, samples.values.size()); ++i) {
            if (std::abs(samples.values[i]) > 1036) {
                ++loud;
                break;
            }
        }
    }
    return loud * 0.01;
}

QString Run(const QString& program, const QStringList& arguments) {
    QProcess process;
    process.start(program, arguments);
    process.waitForFinished(60'000);
    EXPECT_EQ(process.exitCode(), 0)
        << program.toStdString() << ": " << process.readAllStandardError().toStdString();
    return QString::fromUtf8(process.readAllStandardOutput());
}

QString Decoded(const QString& mp3, const QString& wave) {
    Run(QStandardPaths::findExecutable("lame"), {"--quiet", "--decode", mp3, wave});
    return wave;
}

// The word spoken on its own by flite, as a reference.
QString SpokenAlone(const QString& word, const QDir& work) {
    QFile text(work.filePath("alone.txt"));
    text.open(QIODevice::WriteOnly | QIODevice::Truncate);
    text.write(word.toUtf8() + ".");
    text.close();
    Run(QStandardPaths::findExecutable("flite"),
        {"-voice", "rms", "-f", text.fileName(), "-o", work.filePath("alone.wav")});
    return work.filePath("alone.wav");
}

void Pictures(const QDir& source, const QStringList& words) {
    for (const QString& word : words) {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(source.filePath(word + ".jpg"), "JPG"));
    }
}

// flite as the maker finds it on PATH, counting its starts in `starts`;
// `afterBatch` runs once the run that speaks all the words (-psdur) is done,
// with the recording's path in $1.
QProcessEnvironment CountedFlite(const QDir& bin, const QString& starts,
                                 const QByteArray& afterBatch = {}) {
    QFile wrapper(bin.filePath("flite"));
    EXPECT_TRUE(wrapper.open(QIODevice::WriteOnly));
    wrapper.write("#!/bin/sh\necho >> '" + starts.toUtf8() + "'\n'" +
                  QStandardPaths::findExecutable("flite").toUtf8() +
                  "' \"$@\" || exit\n"
                  "case \"$*\" in *-psdur*) shift $(($# - 1)); " +
                  (afterBatch.isEmpty() ? QByteArray(":") : afterBatch) + " ;; esac\n");
    wrapper.close();
    wrapper.setPermissions(wrapper.permissions() | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin.path() + ":" + environment.value("PATH"));
    return environment;
}

int Starts(const QString& starts) {
    QFile started(starts);
    started.open(QIODevice::ReadOnly);
    return int(started.readAll().count('\n'));
}

QString Mp3Of(const TempProgramFolder& folder, QString word) {
    return folder.path() + "/data/2/mp3/" + word.toLower().replace(' ', '-') + ".mp3";
}

// Each mp3 holds the word flite says alone: heard at least 70 % as long.
void ExpectEachWordWhole(const TempProgramFolder& folder, const QStringList& words,
                         const QDir& work) {
    for (const QString& word : words) {
        const QString cut = Decoded(Mp3Of(folder, word), work.filePath("cut.wav"));
        const QString alone = SpokenAlone(word, work);
        EXPECT_GE(HeardSeconds(cut), 0.7 * HeardSeconds(alone)) << word.toStdString();
    }
}

TEST(LessonVoice, FliteSpeaksTheWordsInOneRunAndEachMp3HoldsItsWordWhole) {
    if (QStandardPaths::findExecutable("flite").isEmpty()) GTEST_SKIP() << "flite is missing";
    TempProgramFolder folder;
    QTemporaryDir source, work, bin;
    // Names of one, two and three words, among them some that start with a
    // capital: flite begins a new utterance there, timed from its own start.
    const QStringList words = {"cat",        "Red Apple",      "dog",
                               "pink grape", "table",          "Teddy Bear",
                               "tiger",      "ice cream cone", "Jack in the box",
                               "umbrella",   "watermelon"};
    Pictures(QDir(source.path()), words);
    const QString starts = QDir(work.path()).filePath("flite-starts");

    const ToolRun made = RunTool(
        LEXMOOR_LESSON, {"new", "--title", "voices", "--from", source.path(), folder.path()},
        CountedFlite(QDir(bin.path()), starts));
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("spoken by flite (voice rms)")) << made.out.toStdString();
    EXPECT_EQ(Starts(starts), 1) << "flite started once for all the words";

    ExpectEachWordWhole(folder, words, QDir(work.path()));
    for (const QString& word : words) {
        const Voiced cut =
            VoicedPart(Decoded(Mp3Of(folder, word), QDir(work.path()).filePath("cut.wav")));
        const Voiced alone = VoicedPart(SpokenAlone(word, QDir(work.path())));
        // The same word, not a piece of it nor a piece of its neighbour,
        // starting at once.
        EXPECT_NEAR(cut.length(), alone.length(), 0.08) << word.toStdString();
        EXPECT_LT(VoicedPart(QDir(work.path()).filePath("cut.wav"), 100).start, 0.03)
            << word.toStdString();
    }
}

TEST(LessonVoice, AWordTheCutWouldLoseIsSpokenAgainAlone) {
    if (QStandardPaths::findExecutable("flite").isEmpty()) GTEST_SKIP() << "flite is missing";
    TempProgramFolder folder;
    QTemporaryDir source, work, bin;
    const QStringList words = {"apple", "banana", "cherry", "grape", "lemon", "orange"};
    Pictures(QDir(source.path()), words);
    const QString starts = QDir(work.path()).filePath("flite-starts");
    // The one run's recording loses its second half, from a pause between
    // two words on: the words there are silent where flite's timing says
    // they are.
    const QByteArray silenceSecondHalf =
        "python3 -c 'import sys, array\n"
        "b = open(sys.argv[1], \"rb\").read(); s = array.array(\"h\", b[44:])\n"
        "i = len(s) // 2\n"
        "while any(abs(x) > 300 for x in s[i:i + 800]): i += 80\n"
        "s[i:] = array.array(\"h\", bytes(2 * (len(s) - i)))\n"
        "open(sys.argv[1], \"wb\").write(b[:44] + s.tobytes())' \"$1\"";

    const ToolRun made = RunTool(
        LEXMOOR_LESSON, {"new", "--title", "voices", "--from", source.path(), folder.path()},
        CountedFlite(QDir(bin.path()), starts, silenceSecondHalf));
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    // The first words kept from the one run, the last ones spoken again.
    EXPECT_GT(Starts(starts), 2);
    EXPECT_LT(Starts(starts), 1 + int(words.size()));
    ExpectEachWordWhole(folder, words, QDir(work.path()));
}

// A parent's recording as a phone leaves it: silence before the word, and
// far quieter than the computer's voice. In the lesson it starts at once and
// is as loud as the word the computer speaks beside it; the parent's own
// file stays as it was.
TEST(LessonVoice, RecordingIsTrimmedAndLevelledAsTheVoiceIsAndItsFileKept) {
    const QString lame = QStandardPaths::findExecutable("lame");
    if (lame.isEmpty() || QStandardPaths::findExecutable("flite").isEmpty())
        GTEST_SKIP() << "lame or flite is missing";
    TempProgramFolder folder;
    QTemporaryDir source, work;
    const QDir workDir(work.path());
    Pictures(QDir(source.path()), {"cat", "dog"});
    SpokenAlone("cat", workDir);
    lessonmaker::Samples word =
        lessonmaker::SamplesOf(lessonmaker::ReadWave(workDir.filePath("alone.wav")));
    const double quieter = std::pow(
        10.0, (lessonmaker::kTargetLoudness - 15 - lessonmaker::IntegratedLoudness(word)) / 20);
    for (float& v : word.values) v = static_cast<float>(v * quieter);
    word.values.insert(word.values.begin(), static_cast<std::size_t>(0.6 * word.sampleRate), 0.0f);
    lessonmaker::WriteWave(lessonmaker::WaveOf(word), workDir.filePath("recorded.wav"));
    const QString recording = QDir(source.path()).filePath("cat.mp3");
    ::Run(lame, {"--quiet", "-b", "128", "--resample", "44.1", workDir.filePath("recorded.wav"),
                 recording});
    QFile recorded(recording);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    const QByteArray recordedBytes = recorded.readAll();
    recorded.close();

    const ToolRun made =
        RunLesson({"new", "--title", "voices", "--from", source.path(), folder.path()});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();

    const auto heard = [&](const QString& stem) {
        return lessonmaker::SamplesOf(lessonmaker::ReadWave(Decoded(
            folder.path() + "/data/2/mp3/" + stem + ".mp3", workDir.filePath(stem + ".wav"))));
    };
    const lessonmaker::Samples cat = heard("cat"), dog = heard("dog");
    EXPECT_LT(VoicedPart(workDir.filePath("cat.wav"), 100).start, 0.03);
    EXPECT_NEAR(lessonmaker::IntegratedLoudness(cat), lessonmaker::kTargetLoudness, 0.5);
    EXPECT_NEAR(lessonmaker::IntegratedLoudness(cat), lessonmaker::IntegratedLoudness(dog), 1.0);
    EXPECT_LE(lessonmaker::TruePeak(cat), -1.0);
    ASSERT_TRUE(recorded.open(QIODevice::ReadOnly));
    EXPECT_EQ(recorded.readAll(), recordedBytes) << "the parent's recording was changed";
}

TEST(LessonVoice, WithoutFliteEspeakSpeaksAndThePlanSaysWhy) {
    const QString lame = QStandardPaths::findExecutable("lame");
    const QString espeak = QStandardPaths::findExecutable("espeak-ng");
    if (lame.isEmpty() || espeak.isEmpty()) GTEST_SKIP() << "lame or espeak-ng is missing";
    QTemporaryDir bin, source;
    QFile::link(lame, QDir(bin.path()).filePath("lame"));
    QFile::link(espeak, QDir(bin.path()).filePath("espeak-ng"));
    Pictures(QDir(source.path()), {"cat"});
    TempProgramFolder folder;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin.path());

    const ToolRun made =
        RunTool(LEXMOOR_LESSON,
                {"new", "--title", "voices", "--from", source.path(), folder.path()}, environment);
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(
        made.out.contains("spoken by espeak-ng (flite, the clearer voice, is not installed"))
        << made.out.toStdString();
    EXPECT_GT(QFileInfo(folder.path() + "/data/2/mp3/cat.mp3").size(), 1000);
}

}  // namespace
