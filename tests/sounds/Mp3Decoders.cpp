/*
 * Turns an mp3 file into samples in two ways, and finds where the sound in them starts.
 * DecodedByMpg123 pulls the decoded file out in a read loop, while PlayedBySdlMixer plays it in
 * real time and lets Record copy each mixed buffer on another thread. Both report trouble as a
 * test failure and still return what they have, so callers may get an empty or partial result.
 */
#include "Mp3Decoders.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <mpg123.h>

#include <algorithm>
#include <cmath>
#include <mutex>

namespace soundtest {

using lessonmaker::Samples;

Samples DecodedByMpg123(const std::string& path, Delay delay) {
    Samples sound;
    int error = MPG123_OK;
    mpg123_handle* decoder = mpg123_new(nullptr, &error);
    if (decoder == nullptr) {
        ADD_FAILURE() << "mpg123: " << mpg123_plain_strerror(error);
        return sound;
    }
    // The gapless flag is set or cleared outright, so the result does not hang on the library's
    // default.
    mpg123_param(decoder, delay == Delay::LeftOut ? MPG123_ADD_FLAGS : MPG123_REMOVE_FLAGS,
                 MPG123_GAPLESS, 0);
    // Float output is what lets the read loop below treat the decoded bytes as floats.
    mpg123_param(decoder, MPG123_ADD_FLAGS, MPG123_FORCE_FLOAT | MPG123_QUIET, 0);
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_open(decoder, path.c_str()) != MPG123_OK ||
        mpg123_getformat(decoder, &rate, &channels, &encoding) != MPG123_OK) {
        ADD_FAILURE() << path << ": " << mpg123_strerror(decoder);
        mpg123_delete(decoder);
        return sound;
    }
    sound.sampleRate = static_cast<int>(rate);
    sound.channels = channels;
    float buffer[4096];
    for (;;) {
        std::size_t done = 0;
        const int result =
            mpg123_read(decoder, reinterpret_cast<unsigned char*>(buffer), sizeof buffer, &done);
        // Stored before the result is looked at, since a call that ends the stream or fails may
        // still have delivered samples.
        sound.values.insert(sound.values.end(), buffer, buffer + done / sizeof(float));
        if (result == MPG123_DONE) break;
        if (result != MPG123_OK && result != MPG123_NEW_FORMAT) {
            ADD_FAILURE() << path << ": " << mpg123_strerror(decoder);
            break;
        }
    }
    mpg123_close(decoder);
    mpg123_delete(decoder);
    return sound;
}

namespace {

// The program's device: see toolkit/MediaPlayer.cpp.
constexpr int kDeviceRate = 44100;
constexpr int kDeviceChannels = 2;
constexpr int kDeviceBufferFrames = 1024;

struct Capture {
    std::mutex lock;
    bool started = false;
    std::vector<Sint16> samples;
};

// Runs on SDL's mixing thread after the music is mixed in, holding the
// mixer's lock, so the first buffer in which the music plays is the one it
// was started in.
void Record(void* data, Uint8* stream, int bytes) {
    auto* capture = static_cast<Capture*>(data);
    std::lock_guard<std::mutex> hold(capture->lock);
    // Skips buffers mixed before the music starts. Once started, recording goes on even when the
    // music no longer counts as playing, so the last buffer is kept.
    if (!capture->started && Mix_PlayingMusic() == 0) return;
    capture->started = true;
    const auto* samples = reinterpret_cast<const Sint16*>(stream);
    capture->samples.insert(capture->samples.end(), samples, samples + bytes / 2);
}

}  // namespace

Samples PlayedBySdlMixer(const std::string& path) {
    Samples sound{kDeviceRate, 1, {}};
    // What SDL_mixer mixes is captured before any device: none is needed.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 ||
        Mix_OpenAudio(kDeviceRate, AUDIO_S16SYS, kDeviceChannels, kDeviceBufferFrames) != 0) {
        ADD_FAILURE() << "SDL: " << SDL_GetError();
        return sound;
    }
    Mix_Init(MIX_INIT_MP3);
    Capture capture;
    Mix_Music* music = Mix_LoadMUS(path.c_str());
    if (music == nullptr) {
        ADD_FAILURE() << path << ": " << Mix_GetError();
    } else {
        // Hooked in before playback starts, so that the first buffer with music is not missed.
        Mix_SetPostMix(&Record, &capture);
        Mix_PlayMusic(music, 0);
        while (Mix_PlayingMusic() != 0) SDL_Delay(5);
        // Unhooked before capture goes out of scope, because the mixing thread writes to it
        // through a pointer.
        Mix_SetPostMix(nullptr, nullptr);
        Mix_FreeMusic(music);
    }
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Averages left and right into one channel and scales to -1..1: two samples of 16384 add up to
    // 32768, and divided by 65536 give 0.5.
    for (std::size_t i = 0; i + 1 < capture.samples.size(); i += 2) {
        sound.values.push_back(
            static_cast<float>((capture.samples[i] + capture.samples[i + 1]) / 65536.0));
    }
    return sound;
}

double SoundStart(const Samples& sound) {
    float peak = 0;
    for (float v : sound.values) peak = std::max(peak, std::abs(v));
    // The comparison is strict, so in pure silence, where the peak is 0, nothing matches and the
    // result is the sound's full length.
    const auto first = std::find_if(sound.values.begin(), sound.values.end(),
                                    [&](float v) { return std::abs(v) > peak / 100; });
    // Values are interleaved, so the index is divided by the channels first: value 882 of a 44100
    // Hz stereo sound is frame 441, or 0.010 s.
    const auto index = static_cast<double>(first - sound.values.begin()) / sound.channels;
    return index / sound.sampleRate;
}

}  // namespace soundtest
