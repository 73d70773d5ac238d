#pragma once

#include <QList>
#include <QString>

namespace draw {

// One line of tools/words.tsv.
struct WordEntry {
    int lesson = 0;
    QString word;
    QString stem;
    QString artwork;  // a drawing of the artwork set, or "draw:..."
    QString format;   // "jpg" or "bmp"
};

// Reads the tab-separated word list; lines starting with '#' are comments.
QList<WordEntry> ReadWordList(const QString& path);

}  // namespace draw
