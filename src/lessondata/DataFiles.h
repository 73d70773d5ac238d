#pragma once

// The files of the data folder, relative to the program folder, spelled as
// the data files spell them.
namespace lexmoor::datafiles {

inline constexpr const char* kCatalogue = "data\\1\\part.xml";
inline constexpr const char* kProgress = "data\\1\\start.xml";
inline constexpr const char* kNickname = "data\\name.xml";
inline constexpr const char* kLearningRecord = "data\\1\\learning.sqlite";
inline constexpr const char* kChildren = "data\\children.xml";
// Where every child but the first keeps its files, a folder each.
inline constexpr const char* kChildrenFolder = "data\\children";
inline constexpr const char* kDefaultLesson = "data\\1\\1.xml";
inline constexpr const char* kAutoPlayOff = "data\\img\\handplay.bmp";
inline constexpr const char* kAutoPlayOn = "data\\img\\playing.bmp";
inline constexpr const char* kSpeakerIdle = "data\\img\\laba.jpg";
inline constexpr const char* kSpeakerPlaying = "data\\img\\laba2.jpg";

inline constexpr const char* kWordMode = "danci";
inline constexpr const char* kQuizMode = "bijiao";

}  // namespace lexmoor::datafiles
