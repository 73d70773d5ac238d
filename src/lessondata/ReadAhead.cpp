#include "lessondata/ReadAhead.h"

#include <cstdlib>
#include <exception>
#include <system_error>
#include <thread>

#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

std::thread reading;

void FinishReading() {
    if (reading.joinable()) reading.join();
}

// Runs a step, keeping quiet about what it meets: the lookups report it.
template <typename Step>
void Quietly(Step step) {
    try {
        step();
    } catch (const std::exception&) {
    }
}

}  // namespace

ReadAhead::ReadAhead(const std::string& appDir) {
    FinishReading();
    // The paths are spelt here, on the calling thread; the other one only
    // reads the files.
    std::string catalogue, lesson;
    Quietly([&] { catalogue = DataFilePath(appDir, datafiles::kCatalogue); });
    Quietly([&] {
        XmlDocument doc;
        lesson = DataFilePath(appDir, ProgressReader(doc, appDir).lessonFile());
    });
    try {
        reading = std::thread([catalogue, lesson] {
            if (!catalogue.empty()) Quietly([&] { ReadCatalogueTable(catalogue); });
            if (!lesson.empty()) Quietly([&] { ReadLessonTable(lesson); });
        });
    } catch (const std::system_error&) {
        return;  // no thread to be had: the lookups read the files themselves
    }
    // A program that ends through exit() must not destroy the thread while it
    // runs: that would abort the program.
    static const bool joinedAtExit = std::atexit(FinishReading) == 0;
    (void)joinedAtExit;
}

ReadAhead::~ReadAhead() { FinishReading(); }

}  // namespace lexmoor
