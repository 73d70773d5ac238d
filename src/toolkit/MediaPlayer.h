#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace lexmoor {

enum class PlayerMode { NotReady, Playing, Stopped };

// What the trainer needs of a sound player: at most one open sound.
class SoundPlayer {
public:
    virtual ~SoundPlayer() = default;
    virtual void setFileName(const std::string& path) = 0;
    virtual const std::string& fileName() const = 0;
    // Closes the open sound (cutting it off), then opens FileName and waits
    // until it is open. Fails with the sound layer's text, or "Unknown error
    // code"; afterwards no sound is open.
    virtual void open() = 0;
    // Starts playback and returns at once.
    virtual void play() = 0;
    // Never fails, whether or not a sound is open.
    virtual PlayerMode mode() const = 0;
};

// The sound layer for the whole run. It starts when the first sound is opened
// (or isOpen() is asked): finds an audio device, falling back to SDL's dummy
// driver on a machine without sound, and keeps the device open only while
// a sound plays. Closes everything at the end.
class AudioSession {
public:
    AudioSession();
    ~AudioSession();
    AudioSession(const AudioSession&) = delete;
    AudioSession& operator=(const AudioSession&) = delete;
    bool isOpen() const;
    // Starts the sound layer now, on another thread, so that the first sound
    // does not wait for it; the device is closed again once found. Anything
    // that needs the layer before it is ready waits for it.
    void startInBackground();
};

// SDL keeps a little for each thread that used it (its error text) and frees
// it only for the threads it made itself: a thread of ours that used the
// sound layer calls this as it ends.
void ForgetSoundLayerOnThisThread();

// The real player, over SDL2_mixer.
std::unique_ptr<SoundPlayer> CreateMediaPlayer();

// A sound as the sound layer plays it: 16-bit samples at the device's rate,
// interleaved when there are several channels.
struct DecodedSound {
    int sampleRate = 0;
    int channels = 0;
    std::vector<std::int16_t> samples;
};

// The whole of the sound at `path`, decoded by the sound layer of the
// AudioSession that must be alive. Fails as SoundPlayer::open() does, or
// with the decoder's words when the sound breaks off.
DecodedSound DecodeSound(const std::string& path);

}  // namespace lexmoor
