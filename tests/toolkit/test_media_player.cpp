#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "base/Error.h"
#include "toolkit/MediaPlayer.h"

namespace lexmoor {
namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

// The spoken word "apple", 0.83 s, and a sentence of 3.39 s.
const std::string kShortSound = LEXMOOR_TEST_SOUNDS "/short.mp3";
const std::string kLongSound = LEXMOOR_TEST_SOUNDS "/long.mp3";
constexpr auto kShortLength = 830ms;

// The session as the program starts it: in the background, before the first
// sound is wanted.
class Audio : public ::testing::Environment {
public:
    void SetUp() override {
        session_ = std::make_unique<AudioSession>();
        session_->startInBackground();
    }
    void TearDown() override { session_.reset(); }
    static bool isOpen() { return session_ && session_->isOpen(); }

private:
    static inline std::unique_ptr<AudioSession> session_;
};

const auto* const audio = ::testing::AddGlobalTestEnvironment(new Audio);

// Waits for the mode to become want; returns how long that took.
Clock::duration waitForMode(const SoundPlayer& player, PlayerMode want,
                            Clock::duration timeout = 8s) {
    const auto start = Clock::now();
    while (player.mode() != want && Clock::now() - start < timeout) {
        std::this_thread::sleep_for(5ms);
    }
    return Clock::now() - start;
}

long long ms(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
}

long long us(Clock::duration d) {
    return std::chrono::duration_cast<std::chrono::microseconds>(d).count();
}

class MediaPlayerTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(Audio::isOpen()); }
    std::unique_ptr<SoundPlayer> player_ = CreateMediaPlayer();
};

TEST_F(MediaPlayerTest, NothingIsOpenAtFirstAndPlayThenDoesNothing) {
    EXPECT_EQ(player_->mode(), PlayerMode::NotReady);
    player_->play();
    EXPECT_EQ(player_->mode(), PlayerMode::NotReady);
}

TEST_F(MediaPlayerTest, PlaysInTheBackgroundUntilTheSoundEndsThenStaysOpenStopped) {
    player_->setFileName(kShortSound);
    const auto openStart = Clock::now();
    player_->open();
    const auto opened = Clock::now();
    EXPECT_EQ(player_->mode(), PlayerMode::Stopped);
    player_->play();
    const auto playReturned = Clock::now();
    EXPECT_EQ(player_->mode(), PlayerMode::Playing);

    const auto playing = waitForMode(*player_, PlayerMode::Stopped);
    std::cout << "open " << us(opened - openStart) << " us, play " << us(playReturned - opened)
              << " us, sound played " << ms(playing) << " ms\n";
    EXPECT_LT(playReturned - opened, 100ms);
    EXPECT_GT(playing, kShortLength / 2);
    EXPECT_LT(playing, kShortLength * 2);
    EXPECT_EQ(player_->mode(), PlayerMode::Stopped);

    player_->play();  // the open sound plays again from its beginning
    EXPECT_EQ(player_->mode(), PlayerMode::Playing);
}

TEST_F(MediaPlayerTest, OpeningANewSoundCutsOffTheOneThatPlays) {
    player_->setFileName(kLongSound);
    player_->open();
    player_->play();
    std::this_thread::sleep_for(300ms);
    ASSERT_EQ(player_->mode(), PlayerMode::Playing);

    player_->setFileName(kShortSound);
    player_->open();
    EXPECT_EQ(player_->mode(), PlayerMode::Stopped);
    player_->play();
    EXPECT_EQ(player_->mode(), PlayerMode::Playing);
    // The short sound ends long before the rest of the long one would have.
    EXPECT_LT(waitForMode(*player_, PlayerMode::Stopped), kShortLength * 2);
}

TEST_F(MediaPlayerTest, TakesStoredPathsWithBackslashes) {
    std::string path = kShortSound;
    path.replace(path.rfind('/'), 1, "\\");
    player_->setFileName(path);
    EXPECT_NO_THROW(player_->open());
    EXPECT_EQ(player_->fileName(), path);
    EXPECT_EQ(player_->mode(), PlayerMode::Stopped);
}

TEST_F(MediaPlayerTest, AFailedOpenReportsAnErrorAndLeavesNoSoundOpen) {
    const auto folder = std::filesystem::temp_directory_path() / "lexmoor_sound_test";
    std::filesystem::create_directories(folder);
    const auto garbage = folder / "garbage.mp3";
    std::ofstream(garbage) << "this is not an mp3 file, only some text pretending to be one\n";
    const auto empty = folder / "empty.mp3";
    std::ofstream{empty};

    // A named pipe and a device would never end: refused unread.
    const auto pipe = folder / "pipe.mp3";
    std::filesystem::remove(pipe);
    ASSERT_EQ(mkfifo(pipe.c_str(), 0644), 0);
    const auto zero = folder / "zero.mp3";
    std::filesystem::remove(zero);
    std::filesystem::create_symlink("/dev/zero", zero);

    const std::string bad[] = {LEXMOOR_TEST_SOUNDS "/missing.mp3",
                               folder.string(),
                               folder.string() + "/",
                               garbage.string(),
                               empty.string(),
                               pipe.string(),
                               zero.string()};
    for (const auto& path : bad) {
        // A sound plays when the failing open comes.
        player_->setFileName(kLongSound);
        player_->open();
        player_->play();

        player_->setFileName(path);
        try {
            player_->open();
            ADD_FAILURE() << path << " opened";
        } catch (const Error& e) {
            EXPECT_STRNE(e.what(), "") << path;
            std::cout << path << ": " << e.what() << '\n';
        }
        EXPECT_EQ(player_->mode(), PlayerMode::NotReady) << path;
        player_->play();
        EXPECT_EQ(player_->mode(), PlayerMode::NotReady) << path;
    }
    std::filesystem::remove_all(folder);
}

std::string LittleEndian(std::uint32_t value, int bytes) {
    std::string out;
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    return out;
}

// A quarter of a second of a 440 Hz tone as a 16-bit mono WAV file at 8 kHz.
std::string WavBytes() {
    std::string samples;
    for (int i = 0; i < 2000; ++i)
        samples +=
            LittleEndian(static_cast<std::uint16_t>(8000 * std::sin(i * 2 * M_PI * 440 / 8000)), 2);
    return "RIFF" + LittleEndian(36 + samples.size(), 4) + "WAVEfmt " + LittleEndian(16, 4) +
           LittleEndian(1, 2) + LittleEndian(1, 2) + LittleEndian(8000, 4) +
           LittleEndian(16000, 4) + LittleEndian(2, 2) + LittleEndian(16, 2) + "data" +
           LittleEndian(samples.size(), 4) + samples;
}

// One note in a one-track MIDI file.
std::string MidiBytes() {
    const std::string track("\x00\x90\x3C\x40\x60\x80\x3C\x40\x00\xFF\x2F\x00", 12);
    return std::string("MThd\0\0\0\x06\0\0\0\x01\0\x60", 14) + "MTrk" + std::string("\0\0\0", 3) +
           static_cast<char>(track.size()) + track;
}

// A four-channel module: title, 31 empty samples, an order list of one
// pattern, the "M.K." tag and one silent pattern.
std::string ModBytes() {
    std::string mod(20, 'x');
    mod += std::string(31 * 30, '\0');
    mod += std::string("\x01\x7F", 2) + std::string(128, '\0');
    return mod + "M.K." + std::string(64 * 4 * 4, '\0');
}

// The first page header of an Ogg stream and what follows it.
std::string OggBytes() { return std::string("OggS\0\x02", 6) + std::string(4000, '\x11'); }

std::string RandomBytes() {
    std::string bytes;
    std::uint32_t state = 12345;
    for (int i = 0; i < 8192; ++i) {
        state = state * 1103515245 + 12345;
        bytes += static_cast<char>(state >> 24);
    }
    return bytes;
}

// Sounds of other kinds saved as .mp3, and bytes of no kind: the error says
// the file is no mp3 sound, naming it, instead of the mp3 decoder's puzzling
// words about the end of a track.
TEST_F(MediaPlayerTest, AFileThatIsNoMp3SoundIsNamedAsSuch) {
    const auto folder = std::filesystem::temp_directory_path() / "lexmoor_not_mp3_test";
    std::filesystem::create_directories(folder);
    const struct {
        const char* name;
        std::string bytes;
        const char* says;
    } cases[] = {
        {"wav.mp3", WavBytes(), "is a WAV sound, not an mp3 sound"},
        {"ogg.mp3", OggBytes(), "is an Ogg sound, not an mp3 sound"},
        {"midi.mp3", MidiBytes(), "is a MIDI file, not an mp3 sound"},
        {"mod.mp3", ModBytes(), "is a MOD module, not an mp3 sound"},
        {"random.mp3", RandomBytes(), "is not an mp3 sound"},
        {"text.mp3", "this is not an mp3 file, only some text pretending to be one\n",
         "is not an mp3 sound"},
    };
    for (const auto& c : cases) {
        const auto path = folder / c.name;
        std::ofstream(path, std::ios::binary) << c.bytes;
        player_->setFileName(path.string());
        try {
            player_->open();
            ADD_FAILURE() << c.name << " opened";
        } catch (const Error& e) {
            const std::string said = e.what();
            EXPECT_NE(said.find(c.says), std::string::npos) << said;
            EXPECT_NE(said.find("\"" + path.string() + "\""), std::string::npos) << said;
        }
        EXPECT_EQ(player_->mode(), PlayerMode::NotReady) << c.name;
    }
    // A real mp3 still opens.
    player_->setFileName(kShortSound);
    EXPECT_NO_THROW(player_->open());
    std::filesystem::remove_all(folder);
}

// SDL would otherwise install handlers that turn SIGINT and SIGTERM into a
// quit event nobody reads, and the program could no longer be stopped.
TEST_F(MediaPlayerTest, PlayingLeavesTheSignalsThatEndTheProgramAlone) {
    player_->setFileName(kShortSound);
    player_->open();
    player_->play();
    for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) {
        struct sigaction action {};
        sigaction(signalNumber, nullptr, &action);
        EXPECT_EQ(action.sa_handler, SIG_DFL) << signalNumber;
    }
}

}  // namespace
}  // namespace lexmoor
