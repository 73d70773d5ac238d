#include "record/Schema.h"

#include <string>

namespace lexmoor::record {

namespace {

// Step n takes a file from version n to n + 1. A new step is appended here,
// never an old one changed: files out there are at every version.
const char* const kSteps[kSchemaVersion] = {
    // 0 -> 1: runs, the words shown and the quiz's questions and answers.
    // Events are appended as they happen, so the rows lie in time order
    // already; an index on the times would cost a quarter of the file and
    // save a reader little.
    R"sql(
CREATE TABLE runs (
  id         INTEGER PRIMARY KEY,
  started_at INTEGER NOT NULL,
  ended_at   INTEGER,
  ended_by   TEXT
);
CREATE TABLE words_shown (
  id       INTEGER PRIMARY KEY,
  run_id   INTEGER NOT NULL REFERENCES runs(id),
  at       INTEGER NOT NULL,
  lesson   TEXT NOT NULL,
  position INTEGER NOT NULL,
  word     TEXT NOT NULL,
  how      TEXT NOT NULL
);
CREATE TABLE quiz_questions (
  id          INTEGER PRIMARY KEY,
  run_id      INTEGER NOT NULL REFERENCES runs(id),
  asked_at    INTEGER NOT NULL,
  lesson      TEXT NOT NULL,
  position    INTEGER NOT NULL,
  word        TEXT NOT NULL,
  first_right INTEGER
);
CREATE TABLE quiz_answers (
  id          INTEGER PRIMARY KEY,
  question_id INTEGER NOT NULL REFERENCES quiz_questions(id),
  at          INTEGER NOT NULL,
  position    INTEGER NOT NULL,
  word        TEXT NOT NULL,
  right       INTEGER NOT NULL
);
)sql",
};

}  // namespace

void MigrateToCurrent(SqliteDatabase& db) {
    for (;;) {
        // Read inside the transaction: another copy of the program may be
        // migrating the same file at this moment.
        db.execute("BEGIN IMMEDIATE");
        const int64_t version = db.integerOf("PRAGMA user_version");
        if (version == kSchemaVersion) {
            db.execute("COMMIT");
            return;
        }
        if (version < 0 || version > kSchemaVersion) {
            db.rollback();
            throw SqliteError("the learning record is of version " + std::to_string(version) +
                              ", newer than this program's " + std::to_string(kSchemaVersion));
        }
        try {
            db.execute(kSteps[version]);
            db.execute(("PRAGMA user_version = " + std::to_string(version + 1)).c_str());
            db.execute("COMMIT");
        } catch (...) {
            db.rollback();
            throw;
        }
    }
}

}  // namespace lexmoor::record
