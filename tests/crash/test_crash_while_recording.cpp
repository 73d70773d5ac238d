// A program killed at any moment while it records loses at most the event
// being written: every event it had finished is in the file, and the file
// passes SQLite's own check.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "RecordFiles.h"
#include "WriterProcess.h"

namespace {

// The bytes the writer wrote before it died: the events it had finished.
long CountAcknowledged(int fd) {
    long count = 0;
    char buffer[4096];
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) != 0;) {
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) break;
        count += n;
    }
    close(fd);
    return count;
}

long CountOf(const std::string& file, const std::string& sql) {
    return std::stol(Rows(file, sql).at(0));
}

TEST(CrashWhileRecording, EveryFinishedEventSurvivesAndTheFileStaysWhole) {
    TempFolder folder;
    const std::string file = folder.path("learning.sqlite");
    std::mt19937 random(20261217);
    std::uniform_int_distribution<int> delayUs(0, 30000);
    for (int kill = 0; kill < 200; ++kill) {
        int acknowledgements = -1;
        const pid_t writer = StartWriter(RECORD_WRITER, {file}, acknowledgements);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(writer, SIGKILL);
        const int status = WaitFor(writer);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself at kill " << kill;
        const long acknowledged = CountAcknowledged(acknowledgements);
        // Killed before the file was made: nothing to check yet.
        if (!std::filesystem::exists(file)) continue;

        ASSERT_EQ(IntegrityOf(file), "ok") << "after kill " << kill;
        // Killed before its tables were made, the file is still empty: the
        // tables come with their version number in one transaction.
        if (CountOf(file, "PRAGMA user_version") == 0) {
            ASSERT_EQ(CountOf(file, "SELECT count(*) FROM sqlite_schema"), 0);
            ASSERT_EQ(acknowledged, 0);
            continue;
        }
        // The run is there once the writer got as far as its first event.
        const long run = CountOf(file, "SELECT coalesce(max(id), 0) FROM runs");
        if (acknowledged == 0) continue;
        const long recorded = CountOf(file, "SELECT count(*) FROM words_shown WHERE run_id = " +
                                                std::to_string(run)) +
                              CountOf(file, "SELECT count(*) FROM quiz_questions WHERE run_id = " +
                                                std::to_string(run)) +
                              CountOf(file,
                                      "SELECT count(*) FROM quiz_answers JOIN quiz_questions q "
                                      "ON q.id = question_id WHERE q.run_id = " +
                                          std::to_string(run));
        // Finished events are all there; at most the one being written is
        // there without its acknowledgement.
        ASSERT_GE(recorded, acknowledged) << "after kill " << kill;
        ASSERT_LE(recorded, acknowledged + 1) << "after kill " << kill;
    }
}

}  // namespace
