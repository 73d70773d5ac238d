// Saves the progress file of the program folder given as argument, again and
// again, alternating between two records, until it is killed. Writes one byte
// to stdout once the first save is done, so that a kill lands among saves.
// With --once it saves the second record once and exits.

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>

#include "ProgressValues.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/ProgressFile.h"

namespace {

void Save(const std::string& appDir, ProgressValues values) {
    lexmoor::WriteProgressFile(appDir, values.lessonFile, values.wordIndex, values.trainerMode);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: progress_writer PROGRAM_FOLDER/ [--once]\n");
        return 2;
    }
    const std::string appDir = argv[1];
    try {
        if (argc > 2 && std::strcmp(argv[2], "--once") == 0) {
            Save(appDir, SecondProgress());
            return 0;
        }
        Save(appDir, SecondProgress());
        if (write(STDOUT_FILENO, "s", 1) != 1) return 1;
        for (;;) {
            Save(appDir, FirstProgress());
            Save(appDir, SecondProgress());
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "progress_writer: %s\n", error.what());
        return 1;
    }
}
