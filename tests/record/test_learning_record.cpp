// The learning record as the parents' tools read it: one row per event with
// its time, the runs' ends, the schema's version, and a record that cannot be
// opened or written costing the caller nothing but one line on standard
// error.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "record/LearningRecord.h"

namespace {

namespace fs = std::filesystem;
using lexmoor::record::LearningRecord;
using lexmoor::record::RunEnd;
using lexmoor::record::Shown;
using lexmoor::record::WordAt;
using Lines = std::vector<std::string>;

const char* const kLesson = "data\\1\\1.xml";
const char* const kTitle = "第一课 动物";
// All test words share one lesson and title, so a test varies only position and text.
WordAt Word(int position, const std::string& text) {
    return WordAt{kLesson, position, text, kTitle};
}

// Counts line ends, not pieces of text: "a\nb" gives 1, and a last line without its '\n' is not
// counted.
int LinesIn(const std::string& text) {
    int lines = 0;
    for (char c : text) lines += c == '\n';
    return lines;
}

std::string BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(LearningRecord, WritesEachEventAsTheToolsReadIt) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    // Declared outside the scope below, so that the stream outlives the record and also catches
    // what its destructor may print. Leaving that scope closes the record before Rows reads the
    // file.
    std::ostringstream errors;
    {
        LearningRecord record(file, errors, 1000);
        // A click before any question was asked belongs to none.
        record.answerClicked(Word(0, "cat"), false, 1100);
        record.wordShown(Word(0, "cat"), Shown::Resume, 1200);
        record.wordShown(Word(1, "狗 dog"), Shown::Next, 1300);
        record.questionAsked(Word(1, "狗 dog"), 2000);
        // The first answer settles first_right: this wrong click gives question 1 a 0, and the
        // right click at 2200 does not change it. Question 2 is the reverse: right at 3100 gives
        // 1, and the wrong click at 3200 leaves it so.
        record.answerClicked(Word(0, "cat"), false, 2100);
        record.answerClicked(Word(1, "狗 dog"), true, 2200);
        record.questionAsked(Word(0, "cat"), 3000);
        record.answerClicked(Word(0, "cat"), true, 3100);
        record.answerClicked(Word(1, "狗 dog"), false, 3200);
        record.questionAsked(Word(1, "狗 dog"), 4000);  // never answered
        record.runEnded(RunEnd::System, 5000);
    }
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(Rows(file, "PRAGMA user_version"), Lines{"2"});
    // Each row names its lesson as the catalogue titled it.
    EXPECT_EQ(Rows(file, "SELECT id, path, title FROM lessons"),
              Lines{"1|data\\1\\1.xml|第一课 动物"});
    // UNION merges the ids of both tables. A single "1" therefore means that every row in either
    // table names lesson 1; a NULL anywhere would add a "-" row.
    EXPECT_EQ(Rows(file,
                   "SELECT DISTINCT lesson_id FROM words_shown UNION "
                   "SELECT DISTINCT lesson_id FROM quiz_questions"),
              Lines{"1"});
    EXPECT_EQ(Rows(file, "PRAGMA journal_mode"), Lines{"wal"});
    EXPECT_EQ(Rows(file, "SELECT id, started_at, ended_at, ended_by FROM runs"),
              Lines{"1|1000|5000|system"});
    EXPECT_EQ(Rows(file, "SELECT run_id, at, lesson, position, word, how FROM words_shown"),
              (Lines{"1|1200|data\\1\\1.xml|0|cat|resume", "1|1300|data\\1\\1.xml|1|狗 dog|next"}));
    EXPECT_EQ(Rows(file,
                   "SELECT id, run_id, asked_at, lesson, position, word, first_right "
                   "FROM quiz_questions"),
              (Lines{"1|1|2000|data\\1\\1.xml|1|狗 dog|0", "2|1|3000|data\\1\\1.xml|0|cat|1",
                     "3|1|4000|data\\1\\1.xml|1|狗 dog|-"}));
    // Four rows for five clicks: the one at 1100 came before question 1 and left nothing.
    EXPECT_EQ(
        Rows(file, "SELECT question_id, at, position, word, right FROM quiz_answers"),
        (Lines{"1|2100|0|cat|0", "1|2200|1|狗 dog|1", "2|3100|0|cat|1", "2|3200|1|狗 dog|0"}));
}

TEST(LearningRecord, NamesEveryWayOfShowingAndEndingAsAgreed) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    {
        LearningRecord record(file, 1);
        // All seven events carry the same time, 2, so only the order of ids can show that they
        // were written in the order given.
        for (Shown how : {Shown::Next, Shown::Previous, Shown::AutoPlay, Shown::NextPart,
                          Shown::Resume, Shown::Chosen, Shown::QuizEnd})
            record.wordShown(Word(0, "cat"), how, 2);
        record.runEnded(RunEnd::Exit, 3);
    }
    EXPECT_EQ(Rows(file, "SELECT how FROM words_shown ORDER BY id"),
              (Lines{"next", "previous", "autoplay", "next-part", "resume", "chosen", "quiz-end"}));
    EXPECT_EQ(Rows(file, "SELECT ended_by FROM runs"), Lines{"exit"});
}

TEST(LearningRecord, EachRunAddsToTheFileAndAKilledRunStaysOpen) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    {
        LearningRecord record(file, 10);
        record.wordShown(Word(0, "cat"), Shown::Resume, 11);
        // No end: as when the program is killed.
    }
    {
        LearningRecord record(file, 20);
        record.wordShown(Word(1, "dog"), Shown::Next, 21);
        record.runEnded(RunEnd::Exit, 22);
    }
    // Destroying a record without runEnded writes no end, and the second run does not close the
    // first one afterwards: run 1 keeps NULL in both end columns.
    EXPECT_EQ(Rows(file, "SELECT id, started_at, ended_at, ended_by FROM runs"),
              (Lines{"1|10|-|-", "2|20|22|exit"}));
    EXPECT_EQ(Rows(file, "SELECT run_id, word FROM words_shown"), (Lines{"1|cat", "2|dog"}));
}

// A file that the program cannot record in, however it comes to be so.
struct Unrecordable {
    const char* name;
    void (*prepare)(const fs::path& file);
};

// Another copy of the program (or anything else) holding the file locked.
pid_t HoldExclusiveLock(const fs::path& file) {
    // The child reports over this pipe with one byte, 'y' or 'n', so the parent goes on only once
    // it knows whether the lock is held. On success the caller owns the child and must kill and
    // reap it.
    int ready[2];
    if (pipe(ready) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        // Opened after the fork, because an SQLite connection must not be carried from one process
        // into another.
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        // In WAL mode BEGIN EXCLUSIVE alone still lets others read; the exclusive locking mode is
        // what shuts them out. The DELETE is never committed, so it is lost when the child is
        // killed.
        const int code = sqlite3_exec(
            db, "PRAGMA locking_mode = EXCLUSIVE; BEGIN EXCLUSIVE; DELETE FROM words_shown;",
            nullptr, nullptr, nullptr);
        const char byte = code == SQLITE_OK ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        // Keeps the process, and with it the lock, alive until a signal ends it. The child leaves
        // through _exit so that it does not run the exit handlers it inherited from the test
        // program.
        pause();
        _exit(0);
    }
    // With the parent's own write end closed, read returns 0 if the child dies without reporting;
    // left open, it would block for good.
    close(ready[1]);
    char byte = 0;
    const bool locked = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
    if (!locked) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return -1;
    }
    return pid;
}

void ExpectNothingRecordedAndOneLine(const fs::path& file) {
    std::ostringstream errors;
    {
        LearningRecord record(file, errors, 1);
        record.wordShown(Word(0, "cat"), Shown::Next, 2);
        // Events are queued, so recording() is asked only after the flush, once the first event
        // has met the file.
        record.flush();
        EXPECT_FALSE(record.recording());
        record.wordShown(Word(1, "dog"), Shown::Next, 3);  // after the failure: dropped
        record.runEnded(RunEnd::Exit, 4);
    }
    // Counted after the record is destroyed: the failure, the dropped event, the run's end and the
    // destructor together may print one line, not one each.
    EXPECT_EQ(LinesIn(errors.str()), 1) << errors.str();
    EXPECT_NE(errors.str().find("learning record"), std::string::npos) << errors.str();
}

TEST(LearningRecord, AFileItCannotUseCostsOneLineAndNothingElse) {
    TempFolder folder;
    {
        SCOPED_TRACE("not an SQLite file: left as it was");
        const fs::path file = folder.path("not-sqlite");
        // A page's worth of 'x' has no SQLite header, so SQLite cannot take it for a database.
        const std::string bytes(4096, 'x');
        std::ofstream(file, std::ios::binary) << bytes;
        ExpectNothingRecordedAndOneLine(file);
        EXPECT_EQ(BytesOf(file), bytes);
    }
    {
        SCOPED_TRACE("a folder that does not exist");
        ExpectNothingRecordedAndOneLine(folder.path("missing/learning.sqlite"));
    }
    {
        SCOPED_TRACE("a folder where the file should be");
        fs::create_directory(folder.path("folder"));
        ExpectNothingRecordedAndOneLine(folder.path("folder"));
    }
    {
        SCOPED_TRACE("made by a later version: refused, untouched");
        const fs::path file = folder.path("later.sqlite");
        // Version 3 is one above the 2 that a fresh record gets. The view is the schema's single
        // entry, so a count of 1 further down shows that no tables were added.
        RunSql(file, "PRAGMA user_version = 3; CREATE VIEW later AS SELECT 1;");
        ExpectNothingRecordedAndOneLine(file);
        EXPECT_EQ(Rows(file, "PRAGMA user_version"), Lines{"3"});
        EXPECT_EQ(Rows(file, "SELECT count(*) FROM sqlite_schema"), Lines{"1"});
    }
    {
        SCOPED_TRACE("locked by another process");
        const fs::path file = folder.path("locked.sqlite");
        // The temporary record is destroyed at the end of this statement, so the file exists,
        // holds "cat" and is closed before the child locks it.
        LearningRecord(file, 1).wordShown(Word(0, "cat"), Shown::Resume, 1);
        const pid_t holder = HoldExclusiveLock(file);
        ASSERT_GT(holder, 0);
        ExpectNothingRecordedAndOneLine(file);
        // The lock goes with its process. Waiting for the child makes sure of that before the file
        // is opened again, and "cat" is still there because the DELETE was never committed.
        kill(holder, SIGKILL);
        waitpid(holder, nullptr, 0);
        EXPECT_EQ(IntegrityOf(file), "ok");
        EXPECT_EQ(Rows(file, "SELECT word FROM words_shown"), Lines{"cat"});
    }
}

// A small file system of its own, for a full disk and a read-only one; only
// root may mount one.
class TinyFileSystem {
public:
    explicit TinyFileSystem(const fs::path& where, const char* size) : where_(where) {
        fs::create_directory(where);
        const std::string options = std::string("size=") + size;
        // A refused mount is not an error here: mounted() turns false and the tests skip
        // themselves.
        mounted_ = mount("tmpfs", where.c_str(), "tmpfs", 0, options.c_str()) == 0;
    }
    ~TinyFileSystem() {
        // MNT_DETACH takes the mount out of the tree even while something still uses it.
        if (mounted_) umount2(where_.c_str(), MNT_DETACH);
    }
    bool mounted() const { return mounted_; }
    bool makeReadOnly() {
        // The kernel refuses this remount while a file there is open for writing, so records on
        // the disk must be closed first.
        return mount("tmpfs", where_.c_str(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    fs::path where_;
    bool mounted_ = false;
};

TEST(LearningRecord, AReadOnlyRecordCostsOneLineAndStaysAsItWas) {
    TempFolder folder;
    // Declared after the folder, so it is unmounted before TempFolder removes the tree; a
    // directory that is still a mount point cannot be removed.
    TinyFileSystem disk(folder.path("disk"), "1m");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a file system";
    const fs::path file = folder.path("disk/learning.sqlite");
    LearningRecord(file, 1).wordShown(Word(0, "cat"), Shown::Resume, 1);
    const std::string before = BytesOf(file);
    ASSERT_TRUE(disk.makeReadOnly());
    ExpectNothingRecordedAndOneLine(file);
    EXPECT_EQ(BytesOf(file), before);
}

// Made read-only by its mode, the record is left as it is whoever runs the
// program: root, whom the system lets write any file, too.
TEST(LearningRecord, ARecordWithNoWriteBitStaysAsItWasEvenForRoot) {
    for (const fs::perms mode : {fs::perms(0444), fs::perms(0400), fs::perms(0555)}) {
        // The trace shows the mode in decimal: 0444 appears as 292, 0400 as 256 and 0555 as 365.
        SCOPED_TRACE(static_cast<int>(mode));
        TempFolder folder;
        const fs::path file = folder.path("learning.sqlite");
        LearningRecord(file, 1).wordShown(Word(0, "cat"), Shown::Resume, 1);
        // The write bits go only after the record has been made and closed, so there is a whole
        // file to compare with.
        fs::permissions(file, mode);
        const std::string before = BytesOf(file);
        ExpectNothingRecordedAndOneLine(file);
        EXPECT_EQ(BytesOf(file), before);
        // A WAL database in use has this file beside it; the refused attempt must leave none.
        EXPECT_FALSE(fs::exists(folder.path("learning.sqlite-wal")));
        EXPECT_EQ(fs::status(file).permissions(), mode);
    }
}

TEST(LearningRecord, AFullDiskEndsTheRecordWithOneLineAndAWholeFile) {
    TempFolder folder;
    TinyFileSystem disk(folder.path("disk"), "200k");
    if (!disk.mounted()) GTEST_SKIP() << "needs root to mount a file system";
    const fs::path file = folder.path("disk/learning.sqlite");
    std::ostringstream errors;
    int written = 0;
    {
        LearningRecord record(file, errors, 1);
        const std::string longWord(2000, 'w');
        // The bound keeps the loop finite if nothing fails: 1000 words of 2000 bytes are about 2
        // MB, ten times what the disk holds.
        while (record.recording() && written < 1000) {
            record.wordShown(Word(written, longWord), Shown::Next, 2);
            // Flushing after each event ties a failure to the event that caused it; otherwise
            // several more could be queued and counted before recording() turned false.
            record.flush();
            // The failing event is counted too: if 30 events fit and the 31st fails, written is 31
            // and the file holds 30 rows, hence the "written - 1" below.
            ++written;
        }
        EXPECT_FALSE(record.recording()) << "the disk never filled";
        record.runEnded(RunEnd::Exit, 3);
    }
    EXPECT_EQ(LinesIn(errors.str()), 1) << errors.str();
    EXPECT_NE(errors.str().find("full"), std::string::npos) << errors.str();
    EXPECT_EQ(IntegrityOf(file), "ok");
    // Everything before the failing event is there.
    EXPECT_EQ(Rows(file, "SELECT count(*) FROM words_shown"), Lines{std::to_string(written - 1)});
}

}  // namespace
