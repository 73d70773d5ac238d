// A save killed at any moment leaves the progress file whole: the old record
// or the new one, never a mix or a stump. A temporary file left behind does
// not stop the next save.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>
#include <vector>

#include "ProgressValues.h"
#include "WriterProcess.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"

namespace {

namespace fs = std::filesystem;

class TempProgramFolder {
public:
    TempProgramFolder() {
        std::string pattern = (fs::temp_directory_path() / "crash-save-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        root_ = pattern;
        fs::create_directories(root_ / "data" / "1");
    }
    ~TempProgramFolder() { fs::remove_all(root_); }
    std::string appDir() const { return root_.string() + '/'; }
    fs::path progressFile() const { return root_ / "data" / "1" / "start.xml"; }

private:
    fs::path root_;
};

std::string ReadAll(const fs::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The temporary files of saves beside the progress file.
std::vector<fs::path> Temporaries(const TempProgramFolder& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder.progressFile().parent_path())) {
        if (entry.path().filename().string().rfind("start.xml.saving-", 0) == 0)
            found.push_back(entry.path());
    }
    return found;
}

// The bytes the writer produces for a record, written in a folder of their own.
std::string SavedBytes(ProgressValues values) {
    TempProgramFolder folder;
    lexmoor::WriteProgressFile(folder.appDir(), values.lessonFile, values.wordIndex,
                               values.trainerMode);
    return ReadAll(folder.progressFile());
}

TEST(CrashDuringSave, ProgressFileIsAlwaysOneWholeRecord) {
    const std::string first = SavedBytes(FirstProgress());
    const std::string second = SavedBytes(SecondProgress());
    ASSERT_NE(first.size(), second.size());

    TempProgramFolder folder;
    std::mt19937 random(20240611);
    std::uniform_int_distribution<int> delayUs(0, 20000);
    int leftovers = 0;
    for (int kill = 0; kill < 200; ++kill) {
        int ready = -1;
        const pid_t writer = StartWriter(PROGRESS_WRITER, {folder.appDir()}, ready);
        char byte = 0;
        // The first save is done once the byte comes (or the writer died).
        const bool started = read(ready, &byte, 1) == 1;
        close(ready);
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(writer, SIGKILL);
        const int status = WaitFor(writer);
        ASSERT_TRUE(started) << "the writer failed to save at kill " << kill;
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the writer ended by itself at kill " << kill;

        const std::string bytes = ReadAll(folder.progressFile());
        ASSERT_TRUE(bytes == first || bytes == second)
            << "after kill " << kill << " the file holds " << bytes.size() << " bytes:\n"
            << bytes;
        if (!Temporaries(folder).empty()) ++leftovers;
    }
    // The file also reads as the program reads it.
    lexmoor::XmlDocument saved;
    saved.loadFromFile(folder.progressFile().string());
    const std::string mode = saved.root().child(0).childNamed("moshi").text();
    EXPECT_TRUE(mode == "danci" || mode == "bijiao") << mode;

    // A save after the kills works past the temporary files kills left
    // behind (one is made sure of here) and, once they are a minute old,
    // removes them.
    std::ofstream(folder.progressFile().string() + ".saving-Kill01", std::ios::binary)
        << second.substr(0, second.size() / 2);
    const auto aWhileAgo = fs::file_time_type::clock::now() - std::chrono::minutes(2);
    for (const fs::path& temporary : Temporaries(folder)) fs::last_write_time(temporary, aWhileAgo);
    int ready = -1;
    const pid_t writer = StartWriter(PROGRESS_WRITER, {folder.appDir(), "--once"}, ready);
    close(ready);
    const int status = WaitFor(writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(ReadAll(folder.progressFile()), second);
    EXPECT_TRUE(Temporaries(folder).empty());
    RecordProperty("KillsLeavingTemporaryFile", leftovers);
}

}  // namespace
