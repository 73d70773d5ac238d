// The only file that talks to SDL and SDL_mixer.
#include "toolkit/MediaPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <system_error>
#include <thread>

#include "base/NativePath.h"
#include "base/Error.h"

namespace lexmoor {

namespace {

constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// A short buffer keeps the delay between play() and the first sound small.
constexpr int kBufferFrames = 1024;

// SDL_mixer brings some forty libraries with it (decoders, sound servers),
// over 5 MB resident, and most of a run at the home window plays nothing.
// So it is loaded when the first sound is wanted rather than linked.
// clang-format off
#define LEXMOOR_SOUND_FUNCTIONS(X)                                             \
    X(SDL_InitSubSystem) X(SDL_QuitSubSystem) X(SDL_GetError)                  \
    X(SDL_ClearError) X(SDL_SetHintWithPriority)                               \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio)                 \
    X(Mix_LoadMUS) X(Mix_FreeMusic) X(Mix_PlayMusic) X(Mix_PlayingMusic)       \
    X(Mix_HaltMusic) X(Mix_HookMusicFinished)
// clang-format on

struct SoundLibrary {
#define LEXMOOR_DECLARE(name) decltype(&::name) name = nullptr;
    LEXMOOR_SOUND_FUNCTIONS(LEXMOOR_DECLARE)
#undef LEXMOOR_DECLARE
};

// The library, or nullptr with the reason in `failure`. Loaded once and kept
// for the rest of the run: SDL's threads may still be winding down after
// the last call into it.
const SoundLibrary* LoadSoundLibrary(std::string* failure) {
    static std::string loadFailure;
    static const SoundLibrary* loaded = []() -> const SoundLibrary* {
        void* handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (handle == nullptr) {
            loadFailure = dlerror();
            return nullptr;
        }
        static SoundLibrary library;
#define LEXMOOR_RESOLVE(name)                                                 \
    library.name = reinterpret_cast<decltype(&::name)>(dlsym(handle, #name)); \
    if (library.name == nullptr) {                                            \
        loadFailure = "SDL_mixer has no " #name;                              \
        return nullptr;                                                       \
    }
        LEXMOOR_SOUND_FUNCTIONS(LEXMOOR_RESOLVE)
#undef LEXMOOR_RESOLVE
        return &library;
    }();
    if (loaded == nullptr && failure != nullptr) {
        *failure = loadFailure;
    }
    return loaded;
}

// SDL_mixer plays one piece of music at a time for the whole process; this
// is the one that was started last.
Mix_Music* startedMusic = nullptr;

// The sound layer starts when an AudioSession is alive and the first sound is
// wanted. An open audio device runs SDL's mixing thread some forty times a
// second even while it only mixes silence, which was most of an idle
// program's CPU time; so after start-up finds a device that works, the
// device stays closed while nothing plays: a sound opens it and the end of
// the music closes it again. All of this lives on the main thread.
enum class Session { None, Wanted, Open, Failed };
Session session = Session::None;
const SoundLibrary* sdl = nullptr;
bool deviceOpen = false;

std::string lastSoundLayerError() {
    const char* text = sdl != nullptr ? sdl->SDL_GetError() : nullptr;
    return (text != nullptr && *text != '\0') ? text : "Unknown error code";
}

bool openAudioDevice() {
    if (sdl->SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        return false;
    }
    if (sdl->Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) != 0) {
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    return true;
}

void closeDeviceIfIdle() {
    if (deviceOpen && sdl->Mix_PlayingMusic() == 0) {
        sdl->Mix_CloseAudio();
        deviceOpen = false;
    }
}

// Runs on SDL's audio thread (or inside Mix_HaltMusic), where SDL must not be
// called back: the device is closed later, on the main thread. Without a Qt
// application to run that, the device simply stays open.
void musicFinished() {
    if (QCoreApplication* application = QCoreApplication::instance()) {
        QMetaObject::invokeMethod(application, &closeDeviceIfIdle, Qt::QueuedConnection);
    }
}

void startSession() {
    std::string failure;
    sdl = LoadSoundLibrary(&failure);
    if (sdl == nullptr) {
        std::cerr << "Cannot open audio: " << failure << '\n';
        session = Session::Failed;
        return;
    }
    bool open = openAudioDevice();
    if (!open) {
        // No sound device (a server, a CI machine): play silently at real time
        // so that everything that waits for a sound's end still works.
        const std::string reason = sdl->SDL_GetError();
        sdl->SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        open = openAudioDevice();
        if (open) {
            std::cerr << "No sound device (" << reason << "); sounds will play silently.\n";
        } else {
            std::cerr << "Cannot open audio: " << sdl->SDL_GetError() << '\n';
        }
    }
    if (!open) {
        session = Session::Failed;
        return;
    }
    if ((sdl->Mix_Init(MIX_INIT_MP3) & MIX_INIT_MP3) == 0) {
        std::cerr << "No mp3 decoder: " << sdl->SDL_GetError() << '\n';
    }
    session = Session::Open;
    deviceOpen = true;
    sdl->Mix_HookMusicFinished(&musicFinished);
    closeDeviceIfIdle();
}

// ---- Starting the sound layer in the background -----------------------------
// startSession on its own thread, while it runs. The main thread waits for it
// before it reads or changes anything above.
std::thread backgroundStart;

void finishBackgroundStart() {
    if (backgroundStart.joinable()) {
        backgroundStart.join();
    }
}
// ------------------------------------------------------------------------------

// The sound layer for a player about to use it: started if need be, with the
// device open when it can be. Null when there is no sound library at all.
const SoundLibrary* soundLayerForUse() {
    finishBackgroundStart();
    if (session == Session::Wanted) {
        startSession();
    }
    if (session == Session::None && sdl == nullptr) {
        // No session: SDL_mixer answers for itself, as it would without a device.
        std::string ignored;
        sdl = LoadSoundLibrary(&ignored);
    }
    if (session == Session::Open && !deviceOpen) {
        deviceOpen =
            sdl->Mix_OpenAudio(kSampleRate, MIX_DEFAULT_FORMAT, kChannels, kBufferFrames) == 0;
    }
    return sdl;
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
        if (soundLayerForUse() == nullptr) {
            throw Error("Unknown error code");
        }
        sdl->SDL_ClearError();
        // Loads the whole header synchronously: the sound is open on return.
        music_ = sdl->Mix_LoadMUS(path.c_str());
        if (music_ == nullptr) {
            throw Error(lastSoundLayerError());
        }
    }

    void play() override {
        if (music_ == nullptr) {
            return;
        }
        soundLayerForUse();
        // A failure to start stays inside the player: the mode shows it.
        if (sdl->Mix_PlayMusic(music_, 0) == 0) {
            startedMusic = music_;
        }
    }

    PlayerMode mode() const override {
        if (music_ == nullptr) {
            return PlayerMode::NotReady;
        }
        return (startedMusic == music_ && sdl->Mix_PlayingMusic() != 0) ? PlayerMode::Playing
                                                                        : PlayerMode::Stopped;
    }

private:
    void close() {
        if (music_ == nullptr) {
            return;
        }
        if (startedMusic == music_) {
            sdl->Mix_HaltMusic();
            startedMusic = nullptr;
        }
        sdl->Mix_FreeMusic(music_);
        music_ = nullptr;
    }

    std::string fileName_;
    Mix_Music* music_ = nullptr;
};

}  // namespace

AudioSession::AudioSession() { session = Session::Wanted; }

bool AudioSession::isOpen() const {
    finishBackgroundStart();
    if (session == Session::Wanted) {
        startSession();
    }
    return session == Session::Open;
}

void AudioSession::startInBackground() {
    finishBackgroundStart();
    if (session != Session::Wanted) {
        return;
    }
    try {
        backgroundStart = std::thread(startSession);
    } catch (const std::system_error&) {
        // No thread to be had: the first sound starts the layer itself.
        return;
    }
    // A program that ends through exit() (its display gone, say) must not
    // destroy the thread while it runs: that would abort the program.
    static const bool joinedAtExit = std::atexit([] { finishBackgroundStart(); }) == 0;
    (void)joinedAtExit;
}

AudioSession::~AudioSession() {
    finishBackgroundStart();
    if (session == Session::Open) {
        sdl->Mix_HookMusicFinished(nullptr);
        sdl->Mix_HaltMusic();
        startedMusic = nullptr;
        if (deviceOpen) {
            sdl->Mix_CloseAudio();
        }
        sdl->Mix_Quit();
        sdl->SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    deviceOpen = false;
    session = Session::None;
}

std::unique_ptr<SoundPlayer> CreateMediaPlayer() { return std::make_unique<SdlMixerPlayer>(); }

}  // namespace lexmoor
