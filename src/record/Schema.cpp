#include "record/Schema.h"

#include <string>
#include <vector>

namespace lexmoor::record {

namespace {

// Step n takes a file from version n to n + 1. A new step is appended here,
// never an old one changed: files out there are at every version, and the
// check of a file's schema compares it with what these steps make.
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
    // 1 -> 2: each word shown and question asked names its lesson as the
    // catalogue titled it then, so that a report names a lesson as the child
    // met it, also once it is gone from the catalogue. A lesson is a path
    // and a title; rows written before this step have no lesson_id.
    R"sql(
CREATE TABLE lessons (
  id    INTEGER PRIMARY KEY,
  path  TEXT NOT NULL,
  title TEXT NOT NULL
);
ALTER TABLE words_shown ADD COLUMN lesson_id INTEGER REFERENCES lessons(id);
ALTER TABLE quiz_questions ADD COLUMN lesson_id INTEGER REFERENCES lessons(id);
)sql",
};

// One entry of sqlite_schema, as SQLite keeps it.
struct SchemaObject {
    std::string type;
    std::string name;
    std::string table;
    std::string sql;
};

std::vector<SchemaObject> SchemaOf(SqliteDatabase& db) {
    std::vector<SchemaObject> objects;
    SqliteStatement read =
        db.prepare("SELECT type, name, tbl_name, sql FROM sqlite_schema ORDER BY type, name");
    while (read.nextRow()) {
        objects.push_back(
            {read.textColumn(0), read.textColumn(1), read.textColumn(2), read.textColumn(3)});
    }
    return objects;
}

// What the steps make for `version`, made in memory.
std::vector<SchemaObject> StepsSchema(int64_t version) {
    SqliteDatabase made(":memory:", Opening::InMemory);
    for (int64_t step = 0; step < version; ++step) made.execute(kSteps[step]);
    return SchemaOf(made);
}

bool Before(const SchemaObject& a, const SchemaObject& b) {
    return a.type != b.type ? a.type < b.type : a.name < b.name;
}

std::string Named(const SchemaObject& object) { return object.type + " \"" + object.name + "\""; }

}  // namespace

void CheckSchemaIsOurs(SqliteDatabase& db, int64_t version) {
    const std::vector<SchemaObject> found = SchemaOf(db);
    const std::vector<SchemaObject> ours = StepsSchema(version);
    const std::string notOurs =
        db.path() + ": not a learning record as Lexmoor writes it: a record of version " +
        std::to_string(version);
    auto f = found.begin();
    auto o = ours.begin();
    while (f != found.end() || o != ours.end()) {
        if (o == ours.end() || (f != found.end() && Before(*f, *o)))
            throw SqliteError(notOurs + " has no " + Named(*f));
        if (f == found.end() || Before(*o, *f))
            throw SqliteError(notOurs + " has a " + Named(*o) + ", which this file lacks");
        if (f->table != o->table || f->sql != o->sql)
            throw SqliteError(notOurs + " has a " + Named(*o) + " made otherwise");
        ++f;
        ++o;
    }
}

int64_t CheckedVersion(SqliteDatabase& db) {
    const int64_t version = db.integerOf("PRAGMA user_version");
    if (version > kSchemaVersion) {
        throw SqliteError(db.path() + ": the learning record is of version " +
                          std::to_string(version) + ", newer than this program's " +
                          std::to_string(kSchemaVersion));
    }
    if (version < 0) {
        throw SqliteError(db.path() + ": the learning record is of version " +
                          std::to_string(version) + ", which no Lexmoor writes");
    }
    CheckSchemaIsOurs(db, version);
    return version;
}

void MigrateToCurrent(SqliteDatabase& db) { MigrateTo(db, kSchemaVersion); }

void MigrateTo(SqliteDatabase& db, int64_t target) {
    for (;;) {
        // Read inside the transaction: another copy of the program may be
        // migrating the same file at this moment.
        db.execute("BEGIN IMMEDIATE");
        int64_t version = 0;
        try {
            version = CheckedVersion(db);
            if (version >= target) {
                db.execute("COMMIT");
                return;
            }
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
