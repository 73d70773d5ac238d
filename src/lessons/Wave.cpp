/*
 * Reads a 16-bit PCM WAV recording into memory, cuts a stretch out of it by time, and writes
 * samples out as a new file. ReadWave walks the chunks up to the sample data, cut() works in
 * frames (one sample for each channel), and WriteWave puts a 44-byte header before the samples.
 * Header numbers are handled byte by byte, lowest first, but samples are copied as they lie in
 * memory, which expects a little-endian machine.
 */
#include "lessons/Wave.h"

#include <QFile>
#include <algorithm>
#include <cstring>

#include "base/Error.h"

namespace lessonmaker {

namespace {

std::uint32_t Little32(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    // The top byte is widened to unsigned before the shift, as shifting an int by 24 could reach
    // its sign bit.
    return u[0] | (u[1] << 8) | (u[2] << 16) | (std::uint32_t(u[3]) << 24);
}

std::uint16_t Little16(const char* p) {
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return static_cast<std::uint16_t>(u[0] | (u[1] << 8));
}

void Put32(QByteArray& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.append(static_cast<char>((v >> (8 * i)) & 0xff));
}

void Put16(QByteArray& out, std::uint16_t v) {
    out.append(static_cast<char>(v & 0xff));
    out.append(static_cast<char>(v >> 8));
}

[[noreturn]] void NotAWave(const QString& path) {
    throw lexmoor::Error("The voice wrote " + path.toStdString() +
                         ", which is no 16-bit PCM WAV recording");
}

}  // namespace

Wave Wave::cut(double from, double to, double leadIn, double tail) const {
    // max() keeps a Wave without channels from dividing by zero.
    const auto frames = static_cast<long>(samples.size() / std::max(channels, 1));
    const auto frameAt = [&](double seconds) {
        // At 22050 samples a second, 0.5 seconds is frame 11025. Times outside the recording land
        // on its start or end.
        return std::clamp(static_cast<long>(seconds * sampleRate), 0L, frames);
    };
    const long first = frameAt(from);
    // A `to` before `from` gives an empty stretch, so only the silence remains.
    const long last = std::max(first, frameAt(to));
    Wave part{sampleRate, channels, {}};
    const auto silence = [&](double seconds) {
        // Whole frames are counted before multiplying by the channels, which keeps the channels in
        // step. `seconds` must not be negative, since the count is unsigned.
        part.samples.insert(part.samples.end(),
                            static_cast<std::size_t>(seconds * sampleRate) * channels, 0);
    };
    silence(leadIn);
    // In stereo, frames 2 to 5 are samples 4 up to, but not including, 10.
    part.samples.insert(part.samples.end(), samples.begin() + first * channels,
                        samples.begin() + last * channels);
    silence(tail);
    return part;
}

Wave ReadWave(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw lexmoor::Error("Cannot read " + path.toStdString() + ": " +
                             file.errorString().toStdString());
    }
    const QByteArray bytes = file.readAll();
    if (bytes.size() < 12 || std::memcmp(bytes.constData(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.constData() + 8, "WAVE", 4) != 0) {
        NotAWave(path);
    }
    Wave wave;
    bool pcm16 = false;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const char* chunk = bytes.constData() + at;
        const std::uint32_t size = Little32(chunk + 4);
        const qsizetype body = at + 8;
        // A chunk may claim more bytes than the file has; only those present are used.
        const qsizetype available = std::min<qsizetype>(size, bytes.size() - body);
        if (std::memcmp(chunk, "fmt ", 4) == 0 && available >= 16) {
            // Counted from the chunk's start: format at 8, channels at 10, rate at 12, bits per
            // sample at 22. Format 1 is plain PCM.
            pcm16 = Little16(chunk + 8) == 1 && Little16(chunk + 22) == 16;
            wave.channels = Little16(chunk + 10);
            wave.sampleRate = static_cast<int>(Little32(chunk + 12));
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // The format chunk has to come before the data, or the samples cannot be understood.
            if (!pcm16 || wave.channels <= 0 || wave.sampleRate <= 0) NotAWave(path);
            // An odd last byte is dropped.
            wave.samples.resize(static_cast<std::size_t>(available / 2));
            std::memcpy(wave.samples.data(), bytes.constData() + body, wave.samples.size() * 2);
            return wave;
        }
        // Chunks are padded to an even length, so a body of 5 bytes moves on by 6.
        at = body + size + (size & 1);
    }
    NotAWave(path);
}

void WriteWave(const Wave& wave, const QString& path) {
    const auto dataBytes = static_cast<std::uint32_t>(wave.samples.size() * 2);
    QByteArray out("RIFF");
    // The size leaves out the first 8 bytes of the file: 4 for WAVE, 24 for the format chunk and 8
    // for the data header make 36. With 1000 samples it is 2036.
    Put32(out, 36 + dataBytes);
    out.append("WAVEfmt ");
    Put32(out, 16);
    Put16(out, 1);
    Put16(out, static_cast<std::uint16_t>(wave.channels));
    Put32(out, static_cast<std::uint32_t>(wave.sampleRate));
    // Bytes per second: 22050 for one channel gives 44100.
    Put32(out, static_cast<std::uint32_t>(wave.sampleRate * wave.channels * 2));
    Put16(out, static_cast<std::uint16_t>(wave.channels * 2));
    Put16(out, 16);
    out.append("data");
    Put32(out, dataBytes);
    out.append(reinterpret_cast<const char*>(wave.samples.data()), dataBytes);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(out) != out.size()) {
        throw lexmoor::Error("Cannot write " + path.toStdString() + ": " +
                             file.errorString().toStdString());
    }
}

}  // namespace lessonmaker
