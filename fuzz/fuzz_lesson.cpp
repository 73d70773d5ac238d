// A lesson file read as the trainer reads it: the word count, then the name,
// picture and sound of the entries.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/Error.h"
#include "lessondata/DataFiles.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::fuzz {

namespace {

using Lookup = std::string (*)(const std::string&, const std::string&, int32_t);

void LookUp(Lookup lookup, int32_t position, int32_t count, bool givesPath) {
    const std::string& appDir = TempProgramFolder();
    const std::string lesson = datafiles::kDefaultLesson;
    const auto call = [&](int32_t i) { return lookup(appDir, lesson, i); };
    ExpectOutOfBounds(position, count, call);
    if (position < 0 || position >= count) return;
    try {
        const std::string value = call(position);
        if (givesPath && !StaysInProgramFolder(value)) {
            Finding("the path '" + value + "' lies outside the program folder");
        }
    } catch (const Error&) {
    }
}

}  // namespace

LEXMOOR_FUZZ_TARGET(FuzzLesson) {
    WriteDataFile(datafiles::kDefaultLesson, data, size);
    XmlDocument doc;
    int32_t count = 0;
    try {
        count = LoadAndCountEntries(doc, TempProgramFolder(), datafiles::kDefaultLesson);
    } catch (const Error&) {
        return 0;
    }
    for (const int32_t i : PositionsToLookUp(count)) {
        LookUp(ReadWordName, i, count, false);
        LookUp(ReadWordPicture, i, count, true);
        LookUp(ReadWordSound, i, count, true);
    }
    return 0;
}

}  // namespace lexmoor::fuzz
