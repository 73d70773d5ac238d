// The record's file as something anyone may have changed: nothing planted in
// it runs, a file that is no record of ours is left exactly as it was, an
// older record is brought up to date, readers leave nothing beside it and
// stop what runs too long, and the program's end does not wait on it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "record/LearningRecord.h"
#include "record/Schema.h"
#include "record/SqliteDatabase.h"

namespace {

namespace fs = std::filesystem;
using lexmoor::record::LearningRecord;
using lexmoor::record::Opening;
using lexmoor::record::RunEnd;
using lexmoor::record::Shown;
using lexmoor::record::SqliteDatabase;
using lexmoor::record::SqliteError;
using lexmoor::record::WordAt;
using Lines = std::vector<std::string>;

const WordAt kCat{"data\\1\\1.xml", 0, "cat", "第一课 动物"};
const WordAt kDog{"data\\1\\1.xml", 1, "dog", "第一课 动物"};

std::string BytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The names in a folder, to see that nothing was left beside a file.
std::vector<std::string> NamesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename());
    std::sort(names.begin(), names.end());
    return names;
}

// A run of the program: a word shown, a question missed, then the end.
void Play(const fs::path& file, std::ostream& errors, int64_t at) {
    LearningRecord record(file, errors, at);
    record.wordShown(kCat, Shown::Next, at + 1);
    record.questionAsked(kCat, at + 2);
    record.answerClicked(kDog, false, at + 3);
    record.runEnded(RunEnd::Exit, at + 4);
}

struct Planted {
    const char* name;
    std::function<void(const fs::path& file)> plant;
    const char* said;
};

const Planted kPlanted[] = {
    {"a trigger on the words shown",
     [](const fs::path& file) {
         RunSql(file,
                "CREATE TRIGGER planted AFTER INSERT ON words_shown "
                "BEGIN DELETE FROM quiz_questions; END;");
     },
     "has no trigger \"planted\""},
    {"a trigger that calls itself without end",
     [](const fs::path& file) {
         RunSql(file,
                "CREATE TRIGGER again AFTER INSERT ON runs BEGIN "
                "INSERT INTO runs (started_at) VALUES (new.started_at + 1); END;");
     },
     "has no trigger \"again\""},
    {"a trigger running an endless query",
     [](const fs::path& file) {
         RunSql(file,
                "CREATE TRIGGER endless AFTER INSERT ON words_shown BEGIN SELECT count(*) FROM "
                "(WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT i FROM n);"
                " END;");
     },
     "has no trigger \"endless\""},
    {"a view in place of a table",
     [](const fs::path& file) {
         RunSql(file,
                "DROP TABLE quiz_answers; CREATE VIEW quiz_answers AS "
                "SELECT 1 AS id, 1 AS question_id, 0 AS at, 0 AS position, 'x' AS word, "
                "1 AS right;");
     },
     "lacks"},
    {"an index of someone else's",
     [](const fs::path& file) { RunSql(file, "CREATE INDEX planted ON words_shown(at)"); },
     "has no index \"planted\""},
    {"one of our tables made otherwise",
     [](const fs::path& file) { RunSql(file, "ALTER TABLE runs ADD COLUMN note TEXT"); },
     "has a table \"runs\" made otherwise"},
    {"our tables at version 0",
     [](const fs::path& file) { RunSql(file, "PRAGMA user_version = 0"); },
     "a record of version 0 has no table"},
    {"a negative version", [](const fs::path& file) { RunSql(file, "PRAGMA user_version = -5"); },
     "of version -5, which no Lexmoor writes"},
};

TEST(RecordFile, ARecordWithAnythingPlantedInItIsLeftAsItWasAndNothingRuns) {
    for (const Planted& planted : kPlanted) {
        SCOPED_TRACE(planted.name);
        TempFolder folder;
        const fs::path file = folder.path("learning.sqlite");
        std::ostringstream none;
        Play(file, none, 1000);
        ASSERT_EQ(none.str(), "");
        planted.plant(file);
        const std::string before = BytesOf(file);
        const std::vector<std::string> names = NamesIn(folder.path());

        std::ostringstream errors;
        const auto started = std::chrono::steady_clock::now();
        Play(file, errors, 2000);
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
        const std::string said = errors.str();
        EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
        EXPECT_NE(said.find("the learning record is off"), std::string::npos);
        EXPECT_NE(said.find(planted.said), std::string::npos) << said;
        EXPECT_EQ(BytesOf(file), before);
        EXPECT_EQ(NamesIn(folder.path()), names);
    }
}

TEST(RecordFile, ANamedPipeIsNoRecord) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    std::ostringstream errors;
    Play(file, errors, 1000);
    EXPECT_NE(errors.str().find("not a regular file"), std::string::npos) << errors.str();
    EXPECT_TRUE(fs::is_fifo(file));
    EXPECT_THROW(SqliteDatabase(file, Opening::ForReading), SqliteError);
}

// A record written by the version before titles were kept: its rows stay as
// they were, naming no title, and the rows after them name theirs.
TEST(RecordFile, AnOlderRecordIsBroughtUpToDateAndKeepsItsRows) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    {
        SqliteDatabase db(file, Opening::ForWriting);
        lexmoor::record::MigrateTo(db, 1);
    }
    RunSql(file,
           "INSERT INTO runs (started_at) VALUES (10);"
           "INSERT INTO words_shown (run_id, at, lesson, position, word, how) "
           "VALUES (1, 11, 'data\\1\\1.xml', 0, 'cat', 'resume');");
    std::ostringstream errors;
    {
        LearningRecord record(file, errors, 20);
        record.wordShown(kDog, Shown::Next, 21);
    }
    EXPECT_EQ(errors.str(), "");
    EXPECT_EQ(Rows(file, "PRAGMA user_version"), Lines{"2"});
    EXPECT_EQ(Rows(file, "SELECT run_id, word, lesson_id FROM words_shown ORDER BY id"),
              (Lines{"1|cat|-", "2|dog|1"}));
    EXPECT_EQ(Rows(file, "SELECT path, title FROM lessons"), Lines{"data\\1\\1.xml|第一课 动物"});
}

// The program is told to end while the record still has a long queue to
// write: it waits about a second, and the file stays whole.
TEST(RecordFile, TheEndWaitsForTheRecordNoLongerThanASecond) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    // Far more than a second's writing, even on the fastest disk.
    constexpr int kEvents = 300'000;
    std::ostringstream errors;
    std::optional<LearningRecord> record;
    record.emplace(file, errors, 1);
    for (int i = 0; i < kEvents; ++i) record->wordShown(kCat, Shown::Next, 2 + i);
    const auto started = std::chrono::steady_clock::now();
    record.reset();
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    const std::string said = errors.str();
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
    EXPECT_NE(said.find("unwritten"), std::string::npos) << said;
    EXPECT_EQ(IntegrityOf(file), "ok");
    EXPECT_LT(std::stol(Rows(file, "SELECT count(*) FROM words_shown").at(0)), kEvents);
}

TEST(RecordFile, AReaderStopsAQueryThatRunsTooLong) {
    SqliteDatabase db(":memory:", Opening::InMemory);
    db.stopStatementsAfter(std::chrono::milliseconds(300));
    const auto started = std::chrono::steady_clock::now();
    try {
        db.integerOf(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) "
            "SELECT count(*) FROM n");
        FAIL() << "an endless query ended";
    } catch (const SqliteError& e) {
        EXPECT_NE(std::string(e.what()).find("stopped after 1 second"), std::string::npos)
            << e.what();
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
}

// Read while no program has it open, a record in WAL mode has no log beside
// it: a reader reads it as it lies, leaves no log or index there, and can
// tell when the program changed the file meanwhile.
TEST(RecordFile, AReaderLeavesNothingBesideTheRecord) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    std::ostringstream errors;
    Play(file, errors, 1000);
    const std::vector<std::string> names = NamesIn(folder.path());
    ASSERT_EQ(names, Lines{"learning.sqlite"});
    {
        SqliteDatabase reader(file, Opening::ForReading);
        EXPECT_EQ(reader.integerOf("SELECT count(*) FROM words_shown"), 1);
        EXPECT_FALSE(reader.changedSinceOpened());
        EXPECT_EQ(NamesIn(folder.path()), names);
        Play(file, errors, 2000);
        EXPECT_TRUE(reader.changedSinceOpened());
    }
    EXPECT_EQ(NamesIn(folder.path()), names);
    EXPECT_EQ(errors.str(), "");
}

// Another process writing the record kept with a rollback journal (as any
// SQLite tool may keep it): it runs `sql` and holds what it did, uncommitted,
// until it is killed. 0 when it could not.
pid_t WriterHolding(const fs::path& file, const char* sql) {
    int ready[2];
    if (pipe(ready) != 0) return 0;
    const pid_t pid = fork();
    if (pid == 0) {
        sqlite3* db = nullptr;
        sqlite3_open(file.c_str(), &db);
        const char byte = sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK ? 'y' : 'n';
        if (write(ready[1], &byte, 1) != 1) _exit(1);
        pause();
        _exit(0);
    }
    close(ready[1]);
    char byte = 0;
    const bool holding = read(ready[0], &byte, 1) == 1 && byte == 'y';
    close(ready[0]);
    if (holding) return pid;
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return 0;
}

// The record's readers never show a write that is not committed, nor a file
// a killed writer left half-written: they read what was committed, or wait a
// few seconds for the writer and then say the record is being written. And
// they change nothing on the way.
TEST(RecordFile, AReaderNeverShowsAWriteHalfDone) {
    const struct {
        const char* what;
        const char* sql;
        bool killed;  // its journal left beside the record
        bool readable;
    } cases[] = {
        {"an uncommitted update", "BEGIN IMMEDIATE; UPDATE quiz_questions SET first_right = 1;",
         false, true},
        {"a write being committed", "BEGIN EXCLUSIVE; UPDATE quiz_questions SET first_right = 1;",
         false, false},
        // More changed pages than the writer's cache holds: they go into the
        // file itself before the commit.
        {"a spilled uncommitted delete",
         "PRAGMA cache_size = 1; BEGIN; DELETE FROM words_shown; DELETE FROM quiz_questions;",
         false, false},
        {"the journal of a writer killed in a spilled delete",
         "PRAGMA cache_size = 1; BEGIN; DELETE FROM words_shown; DELETE FROM quiz_questions;", true,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        const fs::path file = folder.path("learning.sqlite");
        std::ostringstream errors;
        Play(file, errors, 1000);
        Play(file, errors, 2000);
        RunSql(file,
               "PRAGMA journal_mode = DELETE;"
               "INSERT INTO words_shown (run_id, at, lesson, position, word, how, lesson_id) "
               "SELECT run_id, at, lesson, position, word || hex(randomblob(200)), how, lesson_id "
               "FROM words_shown, (WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
               "LIMIT 2000) SELECT i FROM n)");
        const pid_t writer = WriterHolding(file, c.sql);
        ASSERT_NE(writer, 0);
        if (c.killed) {
            kill(writer, SIGKILL);
            waitpid(writer, nullptr, 0);
            ASSERT_TRUE(fs::exists(folder.path("learning.sqlite-journal")));
        }
        const std::vector<std::string> names = NamesIn(folder.path());
        const std::string bytes = BytesOf(file);
        const auto started = std::chrono::steady_clock::now();
        try {
            SqliteDatabase reader(file, Opening::ForReading);
            reader.execute("BEGIN");
            const int64_t shown = reader.integerOf("SELECT count(*) FROM words_shown");
            const int64_t right =
                reader.integerOf("SELECT count(*) FROM quiz_questions WHERE first_right = 1");
            reader.execute("COMMIT");
            EXPECT_TRUE(c.readable);
            EXPECT_EQ(shown, 2 + 2 * 2000);
            EXPECT_EQ(right, 0);
        } catch (const SqliteError& e) {
            EXPECT_FALSE(c.readable) << e.what();
            EXPECT_NE(std::string(e.what()).find("being written"), std::string::npos) << e.what();
            EXPECT_GE(std::chrono::steady_clock::now() - started, std::chrono::seconds(2));
        }
        EXPECT_EQ(NamesIn(folder.path()), names);
        EXPECT_EQ(BytesOf(file), bytes);
        if (!c.killed) {
            kill(writer, SIGKILL);
            waitpid(writer, nullptr, 0);
        }
        // The program's writer puts a half-done write right as it opens.
        Play(file, errors, 3000);
        EXPECT_EQ(Rows(file, "SELECT count(*) FROM quiz_questions WHERE first_right = 1"),
                  Lines{"0"});
        EXPECT_EQ(IntegrityOf(file), "ok");
        EXPECT_EQ(errors.str(), "");
    }
}

#ifdef WRITE_RECORD
// write-record, the helper that makes records for the tools outside C++,
// writes through the program's own writer what its JSON lines say.
TEST(RecordFile, WriteRecordAddsTheEventsItIsGiven) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    const fs::path events = folder.path("events.jsonl");
    std::ofstream(events) << R"({"event": "run", "at": 1000}
{"event": "shown", "at": 1001, "lesson": "data\\1\\1.xml", "title": "第一课 动物", "position": 0, "word": "cat"}
{"event": "asked", "at": 1002, "lesson": "data\\1\\1.xml", "position": 0, "word": "cat"}
{"event": "answer", "at": 1003, "position": 1, "word": "dog", "right": false}
{"event": "end", "at": 1004, "how": "system"}
)";
    const std::string run =
        std::string(WRITE_RECORD) + " " + file.string() + " < " + events.string();
    ASSERT_EQ(std::system(run.c_str()), 0);
    EXPECT_EQ(Rows(file, "SELECT started_at, ended_at, ended_by FROM runs"),
              Lines{"1000|1004|system"});
    EXPECT_EQ(Rows(file, "SELECT at, word, how, lesson_id FROM words_shown"),
              Lines{"1001|cat|next|1"});
    EXPECT_EQ(Rows(file, "SELECT word, first_right, lesson_id FROM quiz_questions"),
              Lines{"cat|0|-"});
    std::ofstream(events) << "{\"event\": \"shown\", \"at\": \"soon\"}\n";
    EXPECT_NE(std::system((run + " 2>/dev/null").c_str()), 0);
}
#endif

}  // namespace
