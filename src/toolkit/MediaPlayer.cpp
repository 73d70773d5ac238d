// The only file that talks to SDL and SDL_mixer.
#include "toolkit/MediaPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <iostream>
#include <system_error>

#include "lessondata/DataPaths.h"
#include "lessondata/Error.h"

namespace lexmoor {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// A short buffer keeps the delay between play() and the first sound small.
constexpr int kBufferFrames = 1024;

// SDL_mixer plays one piece of music at a time for the whole process; this
// is the one that was started last.
Mix_Music* startedMusic = nullptr;

std::string lastSoundLayerError() {
    const char* text = Mix_GetError();
    return (text != nullptr && *text != '\0') ? text : "Unknown error code";
}

bool openAudioDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

class SdlMixerPlayer final : public SoundPlayer {
public:
    ~SdlMixerPlayer() override { close(); }

    void setFileName(const std::string& path) override { fileName_ = path; }
    const std::string& fileName() const override { return fileName_; }

    void open() override {
        close();
        const std::string path = NativePath(fileName_);
        std::error_code ignored;
        if (std::filesystem::is_directory(path, ignored)) {
            throw Error("\"" + path + "\" is a folder, not a sound file");
        }
        SDL_ClearError();
        // Loads the whole header synchronously: the sound is open on return.
        music_ = Mix_LoadMUS(path.c_str());
        if (music_ == nullptr) {
            throw Error(lastSoundLayerError());
        }
    }

    void play() override {
        if (music_ == nullptr) {
            return;
        }
        // A failure to start stays inside the player: the mode shows it.
        if (Mix_PlayMusic(music_, 0) == 0) {
            startedMusic = music_;
        }
    }

    PlayerMode mode() const override {
        if (music_ == nullptr) {
            return PlayerMode::NotReady;
        }
        return (startedMusic == music_ && Mix_PlayingMusic() != 0) ? PlayerMode::Playing
                                                                   : PlayerMode::Stopped;
    }

private:
    void close() {
        if (music_ == nullptr) {
            return;
        }
        if (startedMusic == music_) {
            Mix_HaltMusic();
            startedMusic = nullptr;
        }
        Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    std::string fileName_;
    Mix_Music* music_ = nullptr;
};

}  // namespace

AudioSession::AudioSession() {
    if (openAudioDevice()) {
        open_ = true;
    } else {
        // No sound device (a server, a CI machine): play silently at real time
        // so that everything that waits for a sound's end still works.
        const std::string reason = SDL_GetError();
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open_ = openAudioDevice();
        if (open_) {
            std::cerr << "No sound device (" << reason << "); sounds will play silently.\n";
        } else {
            std::cerr << "Cannot open audio: " << SDL_GetError() << '\n';
        }
    }
    if (open_ && (Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        std::cerr << "No mp3 decoder: " << Mix_GetError() << '\n';
    }
}

AudioSession::~AudioSession() {
    if (!open_) {
        return;
    }
    Mix_HaltMusic();
    startedMusic = nullptr;
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<SoundPlayer> CreateMediaPlayer() { return std::make_unique<SdlMixerPlayer>(); }

}  // namespace lexmoor
