#include "record/LearningRecord.h"

#include <chrono>
#include <exception>
#include <iostream>
#include <optional>
#include <utility>

#include "record/Schema.h"
#include "record/SqliteDatabase.h"

namespace lexmoor::record {

const char* ShownText(Shown how) {
    switch (how) {
        case Shown::Next:
            return "next";
        case Shown::Previous:
            return "previous";
        case Shown::AutoPlay:
            return "autoplay";
        case Shown::NextPart:
            return "next-part";
        case Shown::Resume:
            return "resume";
        case Shown::Chosen:
            return "chosen";
        case Shown::QuizEnd:
            return "quiz-end";
    }
    return "";
}

const char* RunEndText(RunEnd how) { return how == RunEnd::System ? "system" : "exit"; }

int64_t NowMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

// The file and the statements of one run, used by the record's thread only.
class LearningRecord::Writer {
public:
    Writer(const std::string& path, int64_t startedAt) : db_(path) {
        inTransaction([&] {
            db_.prepare("INSERT INTO runs (started_at) VALUES (?1)").bind(1, startedAt).run();
        });
        runId_ = db_.lastInsertId();
    }

    void write(const WordEvent& e) {
        inTransaction([&] { bindWord(insertWord_, e.word, e.at).bind(6, ShownText(e.how)).run(); });
    }

    void write(const QuestionEvent& e) {
        inTransaction([&] { bindWord(insertQuestion_, e.word, e.at).run(); });
        questionId_ = db_.lastInsertId();
    }

    // An answer with no question asked in this run (a click before the first
    // question) has nothing to belong to.
    void write(const AnswerEvent& e) {
        if (!questionId_) return;
        inTransaction([&] {
            insertAnswer_.bind(1, *questionId_)
                .bind(2, e.at)
                .bind(3, int64_t{e.picture.position})
                .bind(4, e.picture.word)
                .bind(5, int64_t{e.right})
                .run();
            markFirstAnswer_.bind(1, int64_t{e.right}).bind(2, *questionId_).run();
        });
    }

    void write(const EndEvent& e) {
        inTransaction(
            [&] { endRun_.bind(1, e.at).bind(2, RunEndText(e.how)).bind(3, runId_).run(); });
    }

private:
    template <typename Change>
    void inTransaction(Change change) {
        db_.execute("BEGIN IMMEDIATE");
        try {
            change();
            db_.execute("COMMIT");
        } catch (...) {
            db_.rollback();
            throw;
        }
    }

    SqliteStatement& bindWord(SqliteStatement& insert, const WordAt& word, int64_t at) {
        return insert.bind(1, runId_)
            .bind(2, at)
            .bind(3, word.lesson)
            .bind(4, int64_t{word.position})
            .bind(5, word.word);
    }

    // WAL with synchronous=NORMAL: a commit is a write to the log with no
    // wait for the disk, and a killed program loses no committed event.
    static bool SetUp(SqliteDatabase& db) {
        if (db.textOf("PRAGMA journal_mode = WAL") != "wal")
            throw SqliteError("the file cannot be kept in WAL mode");
        db.execute("PRAGMA synchronous = NORMAL");
        MigrateToCurrent(db);
        return true;
    }

    SqliteDatabase db_;
    bool setUp_ = SetUp(db_);  // before the statements, which need the tables
    int64_t runId_ = 0;
    std::optional<int64_t> questionId_;
    SqliteStatement insertWord_ = db_.prepare(
        "INSERT INTO words_shown (run_id, at, lesson, position, word, how) "
        "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    SqliteStatement insertQuestion_ = db_.prepare(
        "INSERT INTO quiz_questions (run_id, asked_at, lesson, position, word) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    SqliteStatement insertAnswer_ = db_.prepare(
        "INSERT INTO quiz_answers (question_id, at, position, word, right) "
        "VALUES (?1, ?2, ?3, ?4, ?5)");
    SqliteStatement markFirstAnswer_ = db_.prepare(
        "UPDATE quiz_questions SET first_right = ?1 WHERE id = ?2 AND first_right IS NULL");
    SqliteStatement endRun_ =
        db_.prepare("UPDATE runs SET ended_at = ?1, ended_by = ?2 WHERE id = ?3");
};

LearningRecord::LearningRecord(std::string path, int64_t startedAt)
    : LearningRecord(std::move(path), std::cerr, startedAt) {}

LearningRecord::LearningRecord(std::string path, std::ostream& errors, int64_t startedAt)
    : path_(std::move(path)),
      errors_(errors),
      startedAt_(startedAt),
      thread_([this] { runThread(); }) {}

LearningRecord::~LearningRecord() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void LearningRecord::wordShown(const WordAt& word, Shown how, int64_t at) {
    queue(WordEvent{word, how, at});
}

void LearningRecord::questionAsked(const WordAt& word, int64_t at) {
    queue(QuestionEvent{word, at});
}

void LearningRecord::answerClicked(const WordAt& picture, bool right, int64_t at) {
    queue(AnswerEvent{picture, right, at});
}

void LearningRecord::runEnded(RunEnd how, int64_t at) { queue(EndEvent{how, at}); }

void LearningRecord::queue(Event event) {
    {
        const std::lock_guard lock(mutex_);
        if (failed_) return;
        queue_.push_back(std::move(event));
    }
    changed_.notify_all();
}

void LearningRecord::flush() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return failed_ || (queue_.empty() && !writing_); });
}

bool LearningRecord::recording() const {
    const std::lock_guard lock(mutex_);
    return !failed_;
}

void LearningRecord::runThread() {
    try {
        Writer writer(path_, startedAt_);
        writeAll(writer);
    } catch (const std::exception& error) {
        // One line, and the run goes on unrecorded.
        errors_ << "Lexmoor: the learning record is off: " << error.what() << std::endl;
        const std::lock_guard lock(mutex_);
        failed_ = true;
        queue_.clear();
        writing_ = false;
    }
    changed_.notify_all();
}

void LearningRecord::writeAll(Writer& writer) {
    for (;;) {
        std::unique_lock lock(mutex_);
        writing_ = false;
        changed_.notify_all();
        changed_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;
        Event event = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        std::visit([&writer](const auto& e) { writer.write(e); }, event);
    }
}

}  // namespace lexmoor::record
