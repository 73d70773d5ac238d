#include "lessons/ShapedMp3.h"

#include <QDir>
#include <QStandardPaths>
#include <algorithm>
#include <cmath>

#include "lessons/RunProgram.h"
#include "lessons/SoundShape.h"

namespace lessonmaker {

namespace {

constexpr double kFullScale = 32768.0;
constexpr double kEncodedCloseEnoughLu = 0.1;

// 48 kHz, so that a player that does not know the encoder's delay (1105
// samples) still starts the word within 23 ms, and at a bit rate whose
// frames have room for LAME's header, which tells every player that does
// know it how much to leave out: with it the word starts at the first
// sample. (At 48 kbit/s the header does not fit, and lame leaves it out.)
// A voice at 16 kHz is resampled by lame; nothing above its own 8 kHz is
// added.
const QStringList kEncoderArguments = {"--quiet", "--noreplaygain", "-m", "m", "-b",
                                       "64",      "--resample",     "48"};

}  // namespace

QString FindLame() { return QStandardPaths::findExecutable("lame"); }

Samples SamplesOf(const Wave& wave) {
    Samples sound{wave.sampleRate, std::max(wave.channels, 1), {}};
    sound.values.reserve(wave.samples.size());
    for (std::int16_t s : wave.samples) sound.values.push_back(static_cast<float>(s / kFullScale));
    return sound;
}

Wave WaveOf(const Samples& sound) {
    Wave wave{sound.sampleRate, sound.channels, {}};
    wave.samples.reserve(sound.values.size());
    for (float v : sound.values) {
        const double scaled = std::round(static_cast<double>(v) * kFullScale);
        wave.samples.push_back(static_cast<std::int16_t>(std::clamp(scaled, -32768.0, 32767.0)));
    }
    return wave;
}

void WriteShapedMp3(const QString& lame, const Wave& recording, const QString& mp3Path,
                    const QString& workDir, const CancelFlag* cancel) {
    const QString shaped = QDir(workDir).filePath("shaped.wav");
    const auto encode = [&](const Samples& sound) {
        WriteWave(WaveOf(sound), shaped);
        Run(lame, QStringList(kEncoderArguments) << shaped << mp3Path, cancel);
    };
    const Samples trimmed = Trimmed(SamplesOf(recording));
    encode(Levelled(trimmed));
    // The encoder takes about half a unit off a word's loudness, a little
    // more or less from word to word: what is heard is the decoded mp3, so
    // that is what is brought to the target.
    const double heard = IntegratedLoudness(SamplesOf(DecodedMp3(lame, mp3Path, workDir, cancel)));
    if (std::abs(heard - kTargetLoudness) > kEncodedCloseEnoughLu) {
        encode(Levelled(trimmed, 2 * kTargetLoudness - heard));
    }
}

Wave DecodedMp3(const QString& lame, const QString& mp3Path, const QString& workDir,
                const CancelFlag* cancel) {
    const QString decoded = QDir(workDir).filePath("decoded.wav");
    Run(lame, {"--quiet", "--decode", mp3Path, decoded}, cancel);
    return ReadWave(decoded);
}

}  // namespace lessonmaker
