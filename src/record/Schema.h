#pragma once

// The record's tables, version by version. A file carries its version in
// PRAGMA user_version: 0 is a new, empty file. Opening a file brings it up to
// kSchemaVersion one step at a time, each step and its new version number in
// one transaction, so a file is always at some whole version.

#include "record/SqliteDatabase.h"

namespace lexmoor::record {

inline constexpr int kSchemaVersion = 1;

// Brings the file up to kSchemaVersion. Fails, changing nothing, on a file
// made by a later version of the program.
void MigrateToCurrent(SqliteDatabase& db);

}  // namespace lexmoor::record
