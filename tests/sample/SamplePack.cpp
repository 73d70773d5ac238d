/*
 * Reads the sample lessons into plain structs for the tests. ReadAllLessons collects the
 * catalogue's titles, looks up each lesson's file by the title's position, then asks for every
 * word by file and index; AllWords flattens that result. Nothing is cached, so each call reads the
 * data again.
 */
#include "SamplePack.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "lessondata/CatalogueFile.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace sample {

namespace {

std::string WithoutAppDir(const std::string& full) {
    const std::string appDir = AppDir();
    // A search limited to position 0 makes this a prefix test. A failure is recorded in the
    // calling test, which carries on.
    EXPECT_EQ(full.rfind(appDir, 0), 0u) << full;
    return full.substr(appDir.size());
}

}  // namespace

std::string AppDir() {
    const std::string data = LEXMOOR_SAMPLE_DATA;
    // Cuts only the last four letters, so the defined path must end in "data" with no slash after
    // it: "/src/data" becomes "/src/".
    return data.substr(0, data.size() - std::string("data").size());
}

std::string ReadPackFile(const std::string& relative) {
    // Binary mode keeps the \r\n line ends that tests compare byte for byte. A file that fails to
    // open yields an empty string.
    std::ifstream in(lexmoor::DataFilePath(AppDir(), relative), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

std::vector<Lesson> ReadAllLessons() {
    const std::string appDir = AppDir();
    std::vector<Lesson> lessons;
    std::vector<std::string> titles;
    lexmoor::XmlDocument catalogue;
    lexmoor::ReadCatalogueTitles(catalogue, appDir,
                                 [&](const std::string& title) { titles.push_back(title); });
    for (int32_t i = 0; i < static_cast<int32_t>(titles.size()); ++i) {
        Lesson lesson;
        lesson.title = titles[i];
        // The position in the catalogue is the only link between a title and its file, so titles
        // must stay in the order they were reported.
        lesson.file = lexmoor::ReadCatalogueLessonFile(appDir, i);
        lexmoor::XmlDocument doc;
        const int32_t wordCount = lexmoor::LoadAndCountEntries(doc, appDir, lesson.file);
        for (int32_t w = 0; w < wordCount; ++w) {
            lesson.words.push_back({lesson.file, lexmoor::ReadWordName(appDir, lesson.file, w),
                                    WithoutAppDir(lexmoor::ReadWordPicture(appDir, lesson.file, w)),
                                    WithoutAppDir(lexmoor::ReadWordSound(appDir, lesson.file, w))});
        }
        lessons.push_back(std::move(lesson));
    }
    return lessons;
}

std::vector<Word> AllWords() {
    std::vector<Word> words;
    for (const Lesson& lesson : ReadAllLessons()) {
        words.insert(words.end(), lesson.words.begin(), lesson.words.end());
    }
    return words;
}

}  // namespace sample
