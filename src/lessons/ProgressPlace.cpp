/*
 * Remembers where the saved progress pointed when the object was built, answers whether that lies
 * in a given lesson, and can write a new place. Ask isIn before the lesson changes, since it
 * resolves the given path anew.
 */
#include "lessons/ProgressPlace.h"

#include <exception>

#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/CatalogueUse.h"
#include "lessons/MakerText.h"

namespace lessonmaker {

ProgressPlace::ProgressPlace(const std::string& appDir) : appDir_(appDir) {
    try {
        lexmoor::XmlDocument doc;
        const lexmoor::ProgressReader saved(doc, appDir);
        lessonFile_ = saved.lessonFile();
        word_ = saved.wordIndex();
        leadsTo_ = WhereLessonLeads(appDir, *lessonFile_);
    } catch (const std::exception&) {
        // The path may already be set when a later step throws; clearing it makes isIn answer
        // false.
        lessonFile_.reset();
    }
}

bool ProgressPlace::isIn(const std::string& lessonFile) const {
    // Two paths that lead nowhere would compare equal, hence the test for empty.
    return lessonFile_ && !leadsTo_.empty() && WhereLessonLeads(appDir_, lessonFile) == leadsTo_;
}

std::string ProgressPlace::moveToFirstLesson(const std::string& why) const {
    std::string first = lexmoor::datafiles::kDefaultLesson;
    try {
        first = lexmoor::ReadCatalogueLessonFile(appDir_, 0);
    } catch (const std::exception&) {
        // No lesson listed: the program's own default, as after a first start.
    }
    // Outside the try, so a failed write reaches the caller. The members keep the old place.
    lexmoor::WriteProgressFile(appDir_, first, 0, lexmoor::datafiles::kWordMode);
    return Say(LessonMaker::tr("%1: the next start opens the first lesson (%2) at its first word."),
               why, first);
}

}  // namespace lessonmaker
