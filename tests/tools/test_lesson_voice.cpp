// The voice lexmoor-lesson speaks with: flite speaks all the words in one
// run, and the recording is cut so that each mp3 holds its own word, whole;
// without flite, espeak-ng stands in and the plan says so. A parent's own
// recording is trimmed and levelled as the voice is.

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

// The stretch of a 16-bit mono WAV between its first and last sample louder
// than a tenth of its loudest (or 1 / `share` of it), in seconds from the
// start. A hundredth finds where the sound starts to be heard.
struct Voiced {
    double start = 0;
    double end = 0;
    double length() const { return end - start; }
};

Voiced VoicedPart(const QString& wavePath, int share = 10) {
    QFile file(wavePath);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << wavePath.toStdString();
    const QByteArray bytes = file.readAll();
    const qsizetype data = bytes.indexOf("data");
    const int rate = *reinterpret_cast<const std::int32_t*>(bytes.constData() + 24);
    const auto* samples = reinterpret_cast<const std::int16_t*>(bytes.constData() + data + 8);
    const qsizetype count = (bytes.size() - data - 8) / 2;
    int peak = 0;
    for (qsizetype i = 0; i < count; ++i) peak = std::max(peak, std::abs(int{samples[i]}));
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < count; ++i) {
        if (std::abs(samples[i]) > peak / share) {
            if (first < 0) first = i;
            last = i;
        }
    }
    return {double(first) / rate, double(last) / rate};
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
Voiced SpokenAlone(const QString& word, const QDir& work) {
    QFile text(work.filePath("alone.txt"));
    text.open(QIODevice::WriteOnly | QIODevice::Truncate);
    text.write(word.toUtf8() + ".");
    text.close();
    Run(QStandardPaths::findExecutable("flite"),
        {"-voice", "rms", "-f", text.fileName(), "-o", work.filePath("alone.wav")});
    return VoicedPart(work.filePath("alone.wav"));
}

void Pictures(const QDir& source, const QStringList& words) {
    for (const QString& word : words) {
        QImage image(600, 400, QImage::Format_RGB32);
        image.fill(Qt::blue);
        ASSERT_TRUE(image.save(source.filePath(word + ".jpg"), "JPG"));
    }
}

TEST(LessonVoice, FliteSpeaksTheWordsInOneRunAndEachMp3HoldsItsWordWhole) {
    if (QStandardPaths::findExecutable("flite").isEmpty()) GTEST_SKIP() << "flite is missing";
    TempProgramFolder folder;
    QTemporaryDir source, work, bin;
    const QStringList words = {"cat", "umbrella", "ice cream", "watermelon", "dog"};
    Pictures(QDir(source.path()), words);
    // flite as the maker finds it, counting its starts.
    const QString starts = QDir(work.path()).filePath("flite-starts");
    QFile wrapper(QDir(bin.path()).filePath("flite"));
    ASSERT_TRUE(wrapper.open(QIODevice::WriteOnly));
    wrapper.write(("#!/bin/sh\necho >> '" + starts + "'\nexec '" +
                   QStandardPaths::findExecutable("flite") + "' \"$@\"\n")
                      .toUtf8());
    wrapper.close();
    wrapper.setPermissions(wrapper.permissions() | QFile::ExeOwner);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("PATH", bin.path() + ":" + environment.value("PATH"));

    const ToolRun made =
        RunTool(LEXMOOR_LESSON,
                {"new", "--title", "voices", "--from", source.path(), folder.path()}, environment);
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(made.out.contains("spoken by flite (voice rms)")) << made.out.toStdString();
    QFile started(starts);
    started.open(QIODevice::ReadOnly);
    EXPECT_EQ(started.readAll().count('\n'), 1) << "flite started once for all the words";

    for (const QString& word : words) {
        const QString mp3 =
            folder.path() + "/data/2/mp3/" + QString(word).replace(' ', '-') + ".mp3";
        const Voiced cut = VoicedPart(Decoded(mp3, QDir(work.path()).filePath("cut.wav")));
        const Voiced alone = SpokenAlone(word, QDir(work.path()));
        // The same word, not a piece of it nor a piece of its neighbour,
        // starting at once.
        EXPECT_NEAR(cut.length(), alone.length(), 0.08) << word.toStdString();
        EXPECT_LT(VoicedPart(QDir(work.path()).filePath("cut.wav"), 100).start, 0.03)
            << word.toStdString();
    }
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

}  // namespace
