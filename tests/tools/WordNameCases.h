#pragma once

// Names a parent gives words, and whether the lesson maker takes them as
// words: the maker's own table, which drives its test and the parents'
// window's (which marks the names it refuses with the maker's reason).

struct WordNameCase {
    const char* name;
    bool taken;
};

inline constexpr WordNameCase kWordNameCases[] = {
    {"apple", true},        {"ice cream", true}, {"jack-in-the-box", true},
    {"o'clock", true},      {"Apple Pie", true}, {"x", true},
    {"two  spaces", false}, {"-dash", false},    {"end-", false},
    {"IMG_2041", false},    {"cat2", false},     {"o''clock", false},
    {"a - b", false},       {"苹果", false},     {"Zoë", false},
};
