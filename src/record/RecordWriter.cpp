/*
 * Writes the events of a run as rows of an SQLite file. The constructor checks and migrates the
 * file before it prepares the statements. startRun must come before the events, since their rows
 * carry the run id it keeps, and a question's id is kept the same way for its answers. Each change
 * goes through inTransaction, which opens a transaction or joins the batch between begin and
 * commit.
 */
#include "record/RecordWriter.h"

#include "record/Schema.h"

namespace lexmoor::record {

namespace {

// Before anything is written, the file is checked as it lies: one that is no
// record of ours is left exactly as it was, not even switched to WAL mode.
// Then WAL with synchronous=NORMAL: a commit is a write to the log with no
// wait for the disk, and a killed program loses no committed event.
bool SetUp(SqliteDatabase& db) {
    // One read transaction, so that the version and the schema are read from the same state of the
    // file.
    db.execute("BEGIN");
    try {
        CheckedVersion(db);
        db.execute("COMMIT");
    } catch (...) {
        db.rollback();
        throw;
    }
    if (db.textOf("PRAGMA journal_mode = WAL") != "wal")
        throw SqliteError(db.path() + ": the file cannot be kept in WAL mode");
    db.execute("PRAGMA synchronous = NORMAL");
    // Checks the version again under the write lock, as the file may have changed since the check
    // above.
    MigrateToCurrent(db);
    return true;
}

}  // namespace

RecordWriter::RecordWriter(const std::string& path)
    : db_(path, Opening::ForWriting),
      setUp_(SetUp(db_)),
      insertRun_(db_.prepare("INSERT INTO runs (started_at) VALUES (?1)")),
      insertWord_(db_.prepare(
          "INSERT INTO words_shown (run_id, at, lesson, position, word, lesson_id, how) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7)")),
      insertQuestion_(db_.prepare(
          "INSERT INTO quiz_questions (run_id, asked_at, lesson, position, word, lesson_id) "
          "VALUES (?1, ?2, ?3, ?4, ?5, ?6)")),
      insertAnswer_(db_.prepare("INSERT INTO quiz_answers (question_id, at, position, word, right) "
                                "VALUES (?1, ?2, ?3, ?4, ?5)")),
      markFirstAnswer_(db_.prepare(
          "UPDATE quiz_questions SET first_right = ?1 WHERE id = ?2 AND first_right IS NULL")),
      endRun_(db_.prepare("UPDATE runs SET ended_at = ?1, ended_by = ?2 WHERE id = ?3")),
      findLesson_(db_.prepare("SELECT id FROM lessons WHERE path = ?1 AND title = ?2")),
      insertLesson_(db_.prepare("INSERT INTO lessons (path, title) VALUES (?1, ?2)")) {}

template <typename Change>
void RecordWriter::inTransaction(Change change) {
    // In a batch an exception passes straight through, and the transaction stays open for the
    // caller.
    if (inBatch_) {
        change();
        return;
    }
    // IMMEDIATE takes the write lock now, so a busy file fails before the change has run.
    db_.execute("BEGIN IMMEDIATE");
    try {
        change();
        db_.execute("COMMIT");
    } catch (...) {
        db_.rollback();
        // A lesson row made in the transaction is gone with it.
        lessons_.clear();
        throw;
    }
}

void RecordWriter::begin() {
    db_.execute("BEGIN IMMEDIATE");
    inBatch_ = true;
}

void RecordWriter::commit() {
    // Cleared first, so that after a failed COMMIT the next event opens its own transaction again.
    inBatch_ = false;
    try {
        db_.execute("COMMIT");
    } catch (...) {
        db_.rollback();
        lessons_.clear();
        throw;
    }
}

int64_t RecordWriter::startRun(int64_t at) {
    inTransaction([&] { insertRun_.bind(1, at).run(); });
    runId_ = db_.lastInsertId();
    // Without this, a click before the new run's first question would be added to the last run's
    // question.
    questionId_.reset();
    return runId_;
}

// The lesson's row, made the first time the lesson is met with this title.
std::optional<int64_t> RecordWriter::lessonId(const WordAt& word) {
    if (word.title.empty()) return std::nullopt;
    const auto key = std::make_pair(word.lesson, word.title);
    if (const auto known = lessons_.find(key); known != lessons_.end()) return known->second;
    // Not met by this writer yet, but an earlier run may have left the row. One path with two
    // titles makes two rows.
    findLesson_.bind(1, word.lesson).bind(2, word.title);
    std::optional<int64_t> id;
    if (findLesson_.nextRow()) id = findLesson_.integerColumn(0);
    // Ends the select, which would otherwise stay open on its row.
    findLesson_.reset();
    if (!id) {
        insertLesson_.bind(1, word.lesson).bind(2, word.title).run();
        id = db_.lastInsertId();
    }
    lessons_.emplace(key, *id);
    return id;
}

// Both inserts number their first six parameters alike; the seventh, how, is left to the caller.
// Call it inside a transaction, so that a new lesson row and the event naming it are kept or lost
// together.
SqliteStatement& RecordWriter::bindWord(SqliteStatement& insert, const WordAt& word, int64_t at) {
    insert.bind(1, runId_)
        .bind(2, at)
        .bind(3, word.lesson)
        .bind(4, int64_t{word.position})
        .bind(5, word.word);
    if (const std::optional<int64_t> lesson = lessonId(word)) return insert.bind(6, *lesson);
    return insert.bindNull(6);
}

void RecordWriter::write(const Event& event) {
    std::visit([this](const auto& e) { write(e); }, event);
}

void RecordWriter::write(const WordShown& e) {
    inTransaction([&] { bindWord(insertWord_, e.word, e.at).bind(7, ShownText(e.how)).run(); });
}

void RecordWriter::write(const QuestionAsked& e) {
    inTransaction([&] { bindWord(insertQuestion_, e.word, e.at).run(); });
    // Read after the question's insert: bindWord may have inserted a lesson just before, whose id
    // would have been the last one until then.
    questionId_ = db_.lastInsertId();
}

void RecordWriter::write(const AnswerClicked& e) {
    if (!questionId_) return;
    inTransaction([&] {
        insertAnswer_.bind(1, *questionId_)
            .bind(2, e.at)
            .bind(3, int64_t{e.picture.position})
            .bind(4, e.picture.word)
            .bind(5, int64_t{e.right})
            .run();
        // Only the first answer finds first_right NULL: a wrong click sets 0, and a right one
        // after it changes nothing.
        markFirstAnswer_.bind(1, int64_t{e.right}).bind(2, *questionId_).run();
    });
}

void RecordWriter::write(const RunEnded& e) {
    // Updates the row startRun made; a run that never gets this event keeps ended_at NULL.
    inTransaction([&] { endRun_.bind(1, e.at).bind(2, RunEndText(e.how)).bind(3, runId_).run(); });
}

}  // namespace lexmoor::record
