#include <gtest/gtest.h>

#include <set>

#include "SamplePack.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace {

using sample::AppDir;

TEST(SampleCatalogue, ListsTheThreeLessonsWithChineseTitlesStartingAtTheDefaultLesson) {
    const auto lessons = sample::ReadAllLessons();
    ASSERT_EQ(lessons.size(), 3u);
    EXPECT_EQ(lessons[0].file, lexmoor::datafiles::kDefaultLesson);
    const char* titles[] = {"第一课 动物", "第二课 水果", "第三课 交通工具"};
    const char* files[] = {"data\\1\\1.xml", "data\\1\\2.xml", "data\\1\\3.xml"};
    for (size_t i = 0; i < lessons.size(); ++i) {
        EXPECT_EQ(lessons[i].title, titles[i]);
        EXPECT_EQ(lessons[i].file, files[i]);
    }
}

TEST(SampleCatalogue, IsStoredAsGb2312AsItsDeclarationSays) {
    // The titles above only read back right when the parser followed the
    // declaration; here the bytes on disk show it is not UTF-8 in disguise.
    const std::string bytes = sample::ReadPackFile(lexmoor::datafiles::kCatalogue);
    EXPECT_EQ(bytes.rfind("<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n", 0), 0u);
    EXPECT_NE(bytes.find("\xB5\xDA\xD2\xBB\xBF\xCE"), std::string::npos) << "第一课 in GB2312";
    EXPECT_EQ(bytes.find("\xE7\xAC\xAC"), std::string::npos) << "第 in UTF-8";
}

TEST(SampleLessons, SizesCoverTwoQuizzesOneQuizAndNoQuiz) {
    // The listening quiz runs at every positive multiple of 8 below the word
    // count, so these sizes give two quizzes, one at the very end, and none.
    const auto lessons = sample::ReadAllLessons();
    ASSERT_EQ(lessons.size(), 3u);
    EXPECT_GE(lessons[0].words.size(), 17u);
    EXPECT_EQ(lessons[1].words.size(), 9u);
    EXPECT_LE(lessons[2].words.size(), 8u);
    EXPECT_GE(lessons[2].words.size(), 1u);
}

TEST(SampleLessons, EveryWordHasANameAndItsOwnPictureAndSoundFile) {
    std::set<std::string> pictures, sounds;
    for (const sample::Word& word : sample::AllWords()) {
        SCOPED_TRACE(word.lessonFile + ": " + word.name);
        EXPECT_FALSE(word.name.empty());
        EXPECT_TRUE(lexmoor::DataFileExists(AppDir(), word.picture)) << word.picture;
        EXPECT_TRUE(lexmoor::DataFileExists(AppDir(), word.sound)) << word.sound;
        EXPECT_EQ(word.sound.substr(word.sound.size() - 4), ".mp3");
        EXPECT_TRUE(pictures.insert(word.picture).second) << "shared picture " << word.picture;
        EXPECT_TRUE(sounds.insert(word.sound).second) << "shared sound " << word.sound;
    }
}

TEST(SampleProgressFile, StartsAtTheFirstWordOfTheDefaultLessonInWordMode) {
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
    const lexmoor::XmlNode list = progress.root().child(0);
    EXPECT_EQ(list.childNamed("moshi").text(), lexmoor::datafiles::kWordMode);
    EXPECT_EQ(list.childNamed("wordnum").text(), "0");
    EXPECT_EQ(list.childNamed("xmling").text(), lexmoor::datafiles::kDefaultLesson);
}

}  // namespace
