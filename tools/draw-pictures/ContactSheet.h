#pragma once

#include <QString>
#include <QStringList>

#include "WordList.h"

namespace draw {

// Reads the written pictures back from disk and lays them out on one PNG with
// their file names, to look over them all at once.
void WriteContactSheet(const QStringList& pictures, const QString& repo, const QString& output);

// One sheet a lesson, <folder>/lesson-<n>.jpg: the lesson's title from
// tools/lessons.tsv and its word pictures read back from disk, each captioned
// with its word, large enough to judge on a web page. Returns the files.
QStringList WriteLessonSheets(const QList<WordEntry>& words, const QString& repo,
                              const QString& folder);

}  // namespace draw
