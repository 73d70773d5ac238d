// The only file that talks to SDL and SDL_mixer.
#include "toolkit/MediaPlayer.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <dlfcn.h>

#include <QCoreApplication>
#include <QMetaObject>
#include <cctype>
#include <cstdlib>
#include <iostream>
#include <system_error>
#include <thread>

#include "base/Error.h"
#include "base/NativePath.h"
#include "base/RegularFile.h"
#include "toolkit/QuietSoundLibraries.h"
#include "toolkit/SoundBytes.h"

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
    X(SDL_ClearError) X(SDL_SetHintWithPriority) X(SDL_TLSCleanup)             \
    X(SDL_RWFromConstMem)                                                      \
    X(Mix_Init) X(Mix_Quit) X(Mix_OpenAudio) X(Mix_CloseAudio)                 \
    X(Mix_LoadMUSType_RW) X(Mix_FreeMusic) X(Mix_PlayMusic)                    \
    X(Mix_PlayingMusic) X(Mix_HaltMusic) X(Mix_HookMusicFinished)              \
    X(Mix_LoadWAV_RW) X(Mix_FreeChunk) X(Mix_QuerySpec)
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

// Pronunciations are a few kilobytes; a file this big is no sound of ours.
constexpr std::size_t kMaxSoundFileBytes = 32 * 1024 * 1024;

// The decoder a file name asks for, as SDL_mixer chooses it when it opens a
// file by name: an .mp3 is decoded as MP3, anything else by its first bytes.
Mix_MusicType MusicTypeOf(const std::string& path) {
    const std::size_t dot = path.rfind('.');
    if (dot == std::string::npos || path.find('/', dot) != std::string::npos) return MUS_NONE;
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension == "mp3" ? MUS_MP3 : MUS_NONE;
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
    QuietenSoundLibraries();
    // SDL would otherwise take SIGINT and SIGTERM for a quit event that
    // nobody reads: the program handles the signals that end it itself.
    sdl->SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE);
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

// The file at `path` read whole, refused as a player refuses it before its
// decoder sees it.
void ReadSoundFile(const std::string& path, std::string& bytes) {
    const std::string what = "sound \"" + path + "\"";
    // Read here rather than by SDL_mixer, which would open a named pipe
    // and wait on it for ever.
    ReadRegularFile(path, kMaxSoundFileBytes, what, bytes);
    if (bytes.empty()) throw Error("Cannot open " + what + ": the file is empty");
    // The mp3 decoder reads any bytes until it gives up with words about
    // "the track" that tell nobody what is wrong with the file.
    if (const char* kind = MusicTypeOf(path) == MUS_MP3 ? OtherSoundKind(bytes) : nullptr) {
        bytes.clear();
        throw Error("Cannot open " + what + ": the file is " + kind + ", not an mp3 sound");
    }
}

class SdlMixerPlayer final : public SoundPlayer {
public:
    ~SdlMixerPlayer() override { close(); }

    void setFileName(const std::string& path) override { fileName_ = path; }
    const std::string& fileName() const override { return fileName_; }

    void open() override {
        close();
        const std::string path = NativePath(fileName_);
        const std::string what = "sound \"" + path + "\"";
        // The bytes live as long as the music.
        ReadSoundFile(path, bytes_);
        const Mix_MusicType type = MusicTypeOf(path);
        if (soundLayerForUse() == nullptr) {
            bytes_.clear();
            throw Error("Unknown error code");
        }
        sdl->SDL_ClearError();
        SDL_RWops* source = sdl->SDL_RWFromConstMem(bytes_.data(), static_cast<int>(bytes_.size()));
        // Loads the whole header synchronously: the sound is open on return.
        // SDL_mixer closes the source with the music, or at once on failure.
        music_ = source == nullptr ? nullptr : sdl->Mix_LoadMUSType_RW(source, type, 1);
        if (music_ == nullptr) {
            const bool notMp3 = type == MUS_MP3 && !StartsAsMp3(bytes_);
            bytes_.clear();
            if (notMp3) throw Error("Cannot open " + what + ": the file is not an mp3 sound");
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
        bytes_.clear();
    }

    std::string fileName_;
    // The open sound's file, read whole; SDL_mixer decodes from it as it plays.
    std::string bytes_;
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
        backgroundStart = std::thread([] {
            startSession();
            ForgetSoundLayerOnThisThread();
        });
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

void ForgetSoundLayerOnThisThread() {
    if (sdl != nullptr) sdl->SDL_TLSCleanup();
}

std::unique_ptr<SoundPlayer> CreateMediaPlayer() { return std::make_unique<SdlMixerPlayer>(); }

DecodedSound DecodeSound(const std::string& fileName) {
    const std::string path = NativePath(fileName);
    std::string bytes;
    ReadSoundFile(path, bytes);
    if (soundLayerForUse() == nullptr || !deviceOpen) throw Error("Unknown error code");
    sdl->SDL_ClearError();
    SDL_RWops* source = sdl->SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // Decoded whole into the device's own format, as a chunk; SDL_mixer
    // closes the source.
    Mix_Chunk* chunk = source == nullptr ? nullptr : sdl->Mix_LoadWAV_RW(source, 1);
    if (chunk == nullptr) throw Error(lastSoundLayerError());
    DecodedSound sound;
    Uint16 format = 0;
    sdl->Mix_QuerySpec(&sound.sampleRate, &format, &sound.channels);
    if (format == AUDIO_S16SYS) {
        const auto* samples = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        sound.samples.assign(samples, samples + chunk->alen / sizeof(std::int16_t));
    }
    sdl->Mix_FreeChunk(chunk);
    if (format != AUDIO_S16SYS) throw Error("The sound device takes no 16-bit samples");
    return sound;
}

}  // namespace lexmoor
