// Integer conversion and cutting text to a number of GB2312 bytes.
#include <gtest/gtest.h>

#include "base/Error.h"
#include "lessondata/Text.h"

namespace lexmoor {
namespace {

// Covers StrToInt over the int32_t range and the pair Gb2312Length and CutToGb2312Bytes. Accepted
// numbers stand in one table with their values, refused ones in another where the error text must
// match exactly. The cutting functions take UTF-8 but count GB2312 bytes, so the cases mix
// one-byte and two-byte characters with one that has no code.
TEST(StrToInt, AcceptsSignedDecimals) {
    const struct {
        const char* text;
        int32_t value;
    } cases[] = {{"0", 0},
                 {"7", 7},
                 {"-12", -12},
                 {"+5", 5},
                 {"0042", 42},
                 {"2147483647", INT32_MAX},
                 {"-2147483648", INT32_MIN}};
    for (const auto& c : cases) EXPECT_EQ(StrToInt(c.text), c.value) << c.text;
}

TEST(StrToInt, RefusesAnythingElse) {
    // 2147483648 and -2147483649 miss the int32_t limits by one; the twenty nines would overflow
    // 64 bits as well.
    for (const char* text : {"", "-", "+", "abc", "1a", " 1", "1 ", "1.5", "0x10", "2147483648",
                             "-2147483649", "99999999999999999999", "--1"}) {
        try {
            StrToInt(text);
            ADD_FAILURE() << "accepted '" << text << "'";
        } catch (const Error& error) {
            EXPECT_EQ(error.what(), "'" + std::string(text) + "' is not a valid integer value");
        }
    }
}

TEST(Gb2312, CutsWithoutSplittingACharacter) {
    // Thirty bytes here in UTF-8 but twenty in GB2312, so a cut made by string size would fail.
    const std::string ten =
        "\xE5\xB0\x8F\xE6\x9C\x8B\xE5\x8F\x8B\xE4\xBB\xAC\xE5\xA5\xBD"
        "\xE5\xAD\xA6\xE4\xB9\xA0\xE8\x8B\xB1\xE8\xAF\xAD\xE5\x95\x8A";  // 10 Chinese
    const struct {
        std::string text;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {ten + "\xE5\x90\x97", 20, ten},
        {"abcdefghijklmnopqrstuvwxyz", 20, "abcdefghijklmnopqrst"},
        {"a" + ten, 20, "a" + ten.substr(0, 27)},  // 1 + 9 * 2 bytes; the tenth would make 21
        {"ab", 20, "ab"},
        {"", 20, ""},
        {"\xE7\x8C\xAB", 1, ""},
        {"\xF0\x9F\x98\x80x", 2, "\xF0\x9F\x98\x80"},  // no GB2312 code: two bytes
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(CutToGb2312Bytes(c.text, c.max), c.cut);
        EXPECT_LE(Gb2312Length(CutToGb2312Bytes(c.text, c.max)), c.max);
    }
    EXPECT_EQ(Gb2312Length(ten), 20u);
    // The literal is in two parts because b is a hex digit and would be read into the escape. 1 +
    // 2 + 1 bytes give 4.
    EXPECT_EQ(Gb2312Length("a\xE7\x8C\xAB"
                           "b"),
              4u);
}

}  // namespace
}  // namespace lexmoor
