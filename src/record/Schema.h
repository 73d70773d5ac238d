#pragma once

// The record's tables, version by version. A file carries its version in
// PRAGMA user_version: 0 is a new, empty file. Opening a file brings it up to
// kSchemaVersion one step at a time, each step and its new version number in
// one transaction, so a file is always at some whole version.
//
// A record is data and nothing else: a file is taken as a record of version
// n only when its schema is exactly what the steps make for n, with no other
// table, index, view or trigger and none of ours made otherwise.

#include <cstdint>

#include "record/SqliteDatabase.h"

namespace lexmoor::record {

inline constexpr int kSchemaVersion = 2;

// Brings the file up to kSchemaVersion. Fails, changing nothing, on a file
// made by a later version of the program, of a version no program makes, or
// whose schema is not ours for its version.
void MigrateToCurrent(SqliteDatabase& db);
// The same, up to `version` only: for the tests' records of older versions.
void MigrateTo(SqliteDatabase& db, int64_t version);

// The file's version, once checked as MigrateToCurrent checks it; inside the
// caller's transaction, if any. Changes nothing.
int64_t CheckedVersion(SqliteDatabase& db);

// Fails with an SqliteError naming the first difference unless the file's
// schema is exactly what the steps make for `version` (0 to kSchemaVersion).
void CheckSchemaIsOurs(SqliteDatabase& db, int64_t version);

}  // namespace lexmoor::record
