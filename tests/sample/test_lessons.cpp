/*
 * Checks the sample lessons, catalogue and progress file as stored on disk. Most tests go through
 * the structs that the sample reader builds with the data layer, so a lookup that breaks there
 * shows up here too; the encoding and progress tests also compare raw bytes. Several expectations
 * are tied to constants of the data layer, so the data and those constants have to change
 * together.
 */
#include <gtest/gtest.h>

#include <set>

#include "SamplePack.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace {

using sample::AppDir;

TEST(SampleCatalogue, KeepsTheFirstThreeLessonsFirstAndNumbersEveryTitle) {
    const auto lessons = sample::ReadAllLessons();
    // Asserted rather than expected, because the fixed indexes below need these lessons to exist.
    ASSERT_GE(lessons.size(), 30u);
    EXPECT_EQ(lessons[0].file, lexmoor::datafiles::kDefaultLesson);
    const char* titles[] = {"第一课 动物", "第二课 水果", "第三课 交通工具"};
    for (size_t i = 0; i < 3; ++i) EXPECT_EQ(lessons[i].title, titles[i]);
    // Lesson n lives in data\1\<n>.xml and its title starts with 第…课.
    for (size_t i = 0; i < lessons.size(); ++i) {
        SCOPED_TRACE(lessons[i].title);
        // File numbers start at 1 and follow the catalogue order without gaps: index 0 must be
        // data\1\1.xml and index 29 data\1\30.xml. Inserting a lesson in the middle therefore
        // means renumbering the files after it.
        EXPECT_EQ(lessons[i].file, "data\\1\\" + std::to_string(i + 1) + ".xml");
        EXPECT_EQ(lessons[i].title.rfind("第", 0), 0u);
        EXPECT_NE(lessons[i].title.find("课 "), std::string::npos);
    }
}

TEST(SampleCatalogue, IsStoredAsGb2312AsItsDeclarationSays) {
    // The titles above only read back right when the parser followed the
    // declaration; here the bytes on disk show it is not UTF-8 in disguise.
    const std::string bytes = sample::ReadPackFile(lexmoor::datafiles::kCatalogue);
    // The declaration must be the very first bytes, so a byte order mark before it or a bare \n
    // after it fails.
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\xB5\xDA\xD2\xBB\xBF\xCE"), std::string::npos) << "第一课 in GB2312";
    EXPECT_EQ(bytes.find("\xE7\xAC\xAC"), std::string::npos) << "第 in UTF-8";
}

TEST(SampleLessons, EveryLessonReachesAQuizAndStaysShortEnoughForOneSitting) {
    // The listening quiz runs at every positive multiple of 8 below the word
    // count, so a ninth word is what brings the first quiz.
    const auto lessons = sample::ReadAllLessons();
    size_t words = 0;
    for (const sample::Lesson& lesson : lessons) {
        SCOPED_TRACE(lesson.title);
        // Both bounds are inclusive, so lessons of 9 and of 24 words pass. Expectations rather
        // than assertions let one run report every lesson that is out of range.
        EXPECT_GE(lesson.words.size(), 9u);
        EXPECT_LE(lesson.words.size(), 24u);
        words += lesson.words.size();
    }
    EXPECT_GE(words, 400u);
    // The first three lessons keep their words in their order.
    ASSERT_GE(lessons[2].words.size(), 6u);
    EXPECT_EQ(lessons[0].words.front().name, "cat");
    // Indexes count from 0, so this pins the eighteenth word; adding or removing a word before it
    // breaks the check.
    EXPECT_EQ(lessons[0].words[17].name, "panda");
    EXPECT_EQ(lessons[1].words[8].name, "watermelon");
    EXPECT_EQ(lessons[2].words[5].name, "bike");
}

TEST(SampleLessons, EveryWordHasANameAndItsOwnPictureAndSoundFile) {
    // The sets live outside the loop and so span all lessons: a word, picture or sound used in two
    // different lessons fails just as a repeat within one does. insert().second is false when the
    // value was already there. Names are compared exactly, so "Cat" and "cat" would count as two
    // words.
    std::set<std::string> pictures, sounds, names;
    for (const sample::Word& word : sample::AllWords()) {
        SCOPED_TRACE(word.lessonFile + ": " + word.name);
        EXPECT_FALSE(word.name.empty());
        EXPECT_TRUE(lexmoor::DataFileExists(AppDir(), word.picture)) << word.picture;
        EXPECT_TRUE(lexmoor::DataFileExists(AppDir(), word.sound)) << word.sound;
        EXPECT_EQ(word.sound.substr(word.sound.size() - 4), ".mp3");
        EXPECT_TRUE(pictures.insert(word.picture).second) << "shared picture " << word.picture;
        EXPECT_TRUE(sounds.insert(word.sound).second) << "shared sound " << word.sound;
        EXPECT_TRUE(names.insert(word.name).second) << "word taught twice: " << word.name;
    }
}

TEST(SampleProgressFile, StartsAtTheFirstWordOfTheDefaultLessonInWordMode) {
    // Compares the whole file, line ends included, so progress saved over the sample file makes
    // this fail.
    EXPECT_EQ(sample::ReadPackFile(lexmoor::datafiles::kProgress),
              "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n"
              "<tarnvel>\r\n"
              "<list>\r\n"
              "<xmling>data\\1\\1.xml</xmling>\r\n"
              "<wordnum>0</wordnum>\r\n"
              "<moshi>danci</moshi>\r\n"
              "</list>\r\n"
              "</tarnvel>\r\n");

    lexmoor::XmlDocument progress;
    progress.loadFromFile(lexmoor::DataFilePath(AppDir(), lexmoor::datafiles::kProgress));
    // The root's first child is the list element that holds the three values. Reading them through
    // the parser ties the literal text above to the constants: kWordMode has to equal "danci", and
    // kDefaultLesson the path of the first lesson.
    const lexmoor::XmlNode list = progress.root().child(0);
    EXPECT_EQ(list.childNamed("moshi").text(), lexmoor::datafiles::kWordMode);
    EXPECT_EQ(list.childNamed("wordnum").text(), "0");
    EXPECT_EQ(list.childNamed("xmling").text(), lexmoor::datafiles::kDefaultLesson);
}

}  // namespace
