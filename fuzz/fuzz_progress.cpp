// A progress file read exactly as the trainer reads it at start, then written
// back with the values read: reading the new file must give the same values.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/Error.h"
#include "lessondata/DataFiles.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::fuzz {

namespace {

struct Progress {
    std::string trainerMode;
    int32_t wordIndex = 0;
    std::string lessonFile;
};

// Same steps and order as the trainer's creation handler.
Progress ReadProgress() {
    XmlDocument doc;
    const ProgressReader saved(doc, TempProgramFolder());
    Progress progress;
    progress.trainerMode = saved.mode();
    progress.wordIndex = saved.wordIndex();
    progress.lessonFile = saved.lessonFile();
    return progress;
}

}  // namespace

LEXMOOR_FUZZ_TARGET(FuzzProgress) {
    WriteDataFile(datafiles::kProgress, data, size);
    Progress read;
    try {
        read = ReadProgress();
    } catch (const Error&) {
        return 0;
    }
    try {
        WriteProgressFile(TempProgramFolder(), read.lessonFile, read.wordIndex, read.trainerMode);
    } catch (const Error& error) {
        Finding(std::string("values read from a progress file cannot be written: ") + error.what());
    }
    Progress reread;
    try {
        reread = ReadProgress();
    } catch (const Error& error) {
        Finding(std::string("the written progress file cannot be read: ") + error.what());
    }
    if (reread.lessonFile != read.lessonFile || reread.wordIndex != read.wordIndex ||
        reread.trainerMode != read.trainerMode) {
        Finding("progress '" + read.lessonFile + "' " + std::to_string(read.wordIndex) + " '" +
                read.trainerMode + "' reads back as '" + reread.lessonFile + "' " +
                std::to_string(reread.wordIndex) + " '" + reread.trainerMode + "'");
    }
    return 0;
}

}  // namespace lexmoor::fuzz
