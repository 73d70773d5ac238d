#pragma once

// The two progress records the writer alternates between. They differ in
// length, so a file cut short or mixed from both shows.

#include <cstdint>
#include <string>

struct ProgressValues {
    std::string lessonFile;
    int32_t wordIndex;
    std::string trainerMode;
};

inline ProgressValues FirstProgress() { return {"data\\1\\1.xml", 7, "danci"}; }
inline ProgressValues SecondProgress() { return {"data\\1\\lesson-two.xml", 123456, "bijiao"}; }
