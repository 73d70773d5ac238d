/*
 * Builds the list of catalogue lessons and prints it. ReadLessonList gathers the titles, then
 * opens each lesson in turn, and ListLessons turns the result into numbered lines. A failure to
 * read the catalogue or a lesson is kept as text in the result instead of being thrown: a lesson
 * that cannot be opened carries its own problem, and a catalogue that breaks off keeps the titles
 * read before that point.
 */
#include "lessons/LessonList.h"

#include <exception>

#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/MadeLessons.h"
#include "lessons/MakerText.h"
#include "lessons/PackChange.h"
#include "packtools/LessonFacts.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

using packtools::TerminalText;

void OpenLesson(const std::string& appDir, int32_t entry, ListedLesson& lesson) {
    try {
        lesson.lessonFile = lexmoor::ReadCatalogueLessonFile(appDir, entry);
        lexmoor::XmlDocument doc;
        // lessonFile is set before this can throw, so a lesson that fails to load still shows its
        // path, while words stays at -1.
        lesson.words = lexmoor::LoadAndCountEntries(doc, appDir, *lesson.lessonFile);
    } catch (const std::exception& e) {
        lesson.problem = e.what();
        return;
    }
    // Without words there is no entry 0 to ask for a picture.
    if (lesson.words == 0) return;
    try {
        lesson.firstPicture =
            lexmoor::NativePath(lexmoor::ReadWordPicture(appDir, *lesson.lessonFile, 0));
    } catch (const std::exception&) {
        // A lesson whose first picture the program refuses shows none.
    }
}

}  // namespace

LessonList ReadLessonList(const std::string& appDir, const std::string& writeDir) {
    LessonList list;
    std::vector<std::string> titles;
    try {
        lexmoor::XmlDocument doc;
        lexmoor::ReadCatalogueTitles(
            doc, appDir, [&titles](const std::string& title) { titles.push_back(title); });
    } catch (const std::exception& e) {
        // Titles handed over before the failure stay in the list and are opened below.
        list.listEnds = e.what();
    }
    std::optional<MadeLessons> made;
    if (!writeDir.empty()) {
        try {
            made = MadeLessons::Read(writeDir);
        } catch (const std::exception&) {
            // A list that cannot be read marks no lesson as made.
        }
    }
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The reference holds only until the next emplace_back, which may move the elements.
        ListedLesson& lesson = list.lessons.emplace_back();
        lesson.title = titles[i];
        OpenLesson(appDir, static_cast<int32_t>(i), lesson);
        if (!made || !lesson.lessonFile) continue;
        if (const MadeLessons::Lesson* mine =
                MadeFor(*made, appDir, {lesson.title, lesson.lessonFile})) {
            lesson.made = true;
            lesson.madeFrom = mine->madeFrom;
        }
    }
    return list;
}

bool ListLessons(const std::string& appDir, std::ostream& out) {
    const LessonList list = ReadLessonList(appDir);
    bool whole = !list.listEnds;
    int number = 0;
    for (const ListedLesson& lesson : list.lessons) {
        // Counted for lessons that cannot be opened too, so the number is the lesson's place in
        // the catalogue, from 1.
        out << ++number << ". " << TerminalText(lesson.title) << "  ";
        if (lesson.lessonFile) out << TerminalText(*lesson.lessonFile) << "  ";
        if (lesson.words < 0) {
            out << Say(LessonMaker::tr("cannot be opened: %1"), TerminalText(lesson.problem))
                << "\n";
            whole = false;
            continue;
        }
        out << packtools::WordCount(static_cast<std::size_t>(lesson.words)) << "\n";
    }
    if (list.listEnds) {
        // No lessons at all means the catalogue gave nothing; otherwise it broke off after the
        // last one shown.
        out << Say(list.lessons.empty() ? LessonMaker::tr("The catalogue cannot be read: %1")
                                        : LessonMaker::tr("The list ends here: %1"),
                   TerminalText(*list.listEnds))
            << "\n";
    }
    return whole;
}

}  // namespace lessonmaker
