#pragma once

// The learning record's file, written event by event, each event in a
// transaction of its own. The program's record runs it on a thread of its
// own (LearningRecord); the tests, the benchmarks and the screenshot tool make
// their records with it too, so that every record is written by the same code.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>

#include "record/Events.h"
#include "record/SqliteDatabase.h"

namespace lexmoor::record {

class RecordWriter {
public:
    // Opens the record at path, creating the file when missing, and brings
    // it up to the current version. A file that is no record of ours (see
    // Schema.h) fails with an SqliteError and stays as it was.
    explicit RecordWriter(const std::string& path);
    RecordWriter(const RecordWriter&) = delete;
    RecordWriter& operator=(const RecordWriter&) = delete;

    // Starts a run; the events that follow belong to it until the next.
    // Returns the run's id.
    int64_t startRun(int64_t at);
    void write(const Event& event);
    void write(const WordShown& event);
    // The answers that follow belong to this question.
    void write(const QuestionAsked& event);
    // An answer with no question asked in this run (a click before the first
    // question) belongs to none and is not written.
    void write(const AnswerClicked& event);
    void write(const RunEnded& event);

    int64_t runId() const { return runId_; }
    std::optional<int64_t> questionId() const { return questionId_; }

    // The events written until commit() go in one transaction: many made-up
    // events are written far faster so.
    void begin();
    void commit();

    // Stops the statement running now; callable from any thread.
    void interrupt() { db_.interrupt(); }

private:
    template <typename Change>
    void inTransaction(Change change);
    std::optional<int64_t> lessonId(const WordAt& word);
    SqliteStatement& bindWord(SqliteStatement& insert, const WordAt& word, int64_t at);

    SqliteDatabase db_;
    bool setUp_;  // before the statements, which need the tables
    bool inBatch_ = false;
    int64_t runId_ = 0;
    std::optional<int64_t> questionId_;
    std::map<std::pair<std::string, std::string>, int64_t> lessons_;  // by path and title
    SqliteStatement insertRun_;
    SqliteStatement insertWord_;
    SqliteStatement insertQuestion_;
    SqliteStatement insertAnswer_;
    SqliteStatement markFirstAnswer_;
    SqliteStatement endRun_;
    SqliteStatement findLesson_;
    SqliteStatement insertLesson_;
};

}  // namespace lexmoor::record
