/*
 * Checks that each word's sound in the sample pack is a small MP3 stream which the program's own
 * player opens, and that the stream check used for this tells good bytes from bad. Mp3Problem
 * returns a description, and an empty one means the bytes passed.
 */
#include <gtest/gtest.h>

#include "Mp3Frames.h"
#include "SamplePack.h"
#include "lessondata/DataPaths.h"
#include "toolkit/MediaPlayer.h"

namespace {

TEST(SampleSounds, EveryPronunciationIsAnMp3Stream) {
    for (const sample::Word& word : sample::AllWords()) {
        const std::string bytes = sample::ReadPackFile(word.sound);
        EXPECT_EQ(sample::Mp3Problem(bytes), "") << word.sound;
        // Small enough to ship many of them.
        EXPECT_LT(bytes.size(), 40u * 1024) << word.sound;
    }
}

TEST(SampleSounds, EveryPronunciationOpensInTheProgramsPlayer) {
    // Declared before the player, so it is destroyed after it and outlives it.
    lexmoor::AudioSession audio;
    ASSERT_TRUE(audio.isOpen());
    const auto player = lexmoor::CreateMediaPlayer();
    for (const sample::Word& word : sample::AllWords()) {
        player->setFileName(lexmoor::DataFilePath(sample::AppDir(), word.sound));
        EXPECT_NO_THROW(player->open()) << word.sound;
    }
}

TEST(Mp3Check, RejectsWhatIsNoMp3Stream) {
    // 0xFF 0xF3 0x60: MPEG 2 layer III, 48 kbit/s, 22050 Hz, so a frame is
    // 72000 * 48 / 22050 = 156 bytes long.
    const std::string frame = std::string("\xFF\xF3\x60\xC4", 4) + std::string(152, '\0');
    // The tag's size field says 2, which covers the "xx" after the ten header bytes.
    const std::string id3 = std::string("ID3\x04\x00\x00\x00\x00\x00\x02", 10) + "xx";
    struct Case {
        const char* what;
        std::string bytes;
        bool isMp3;
    };
    // A single frame is not enough: a second header must follow where the first frame's length
    // says. 0xF7 differs from 0xF3 only in the layer bits.
    const Case cases[] = {
        {"empty", "", false},
        {"an XML file", "<?xml version=\"1.0\"?><a/>", false},
        {"an ID3 tag alone", id3, false},
        {"one frame and then nothing", frame, false},
        {"layer I header", std::string("\xFF\xF7\x60\xC4", 4) + std::string(152, '\0'), false},
        {"two frames", frame + frame, true},
        {"two frames after an ID3 tag", id3 + frame + frame, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sample::Mp3Problem(c.bytes).empty(), c.isMp3) << c.what;
    }
}

}  // namespace
