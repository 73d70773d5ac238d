#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "WordList.h"

namespace draw {

// Draws data/1/pic/<stem>.<format> for every word: the thing itself, large,
// on a soft pastel background (600 x 400, the trainer's picture area).
// Returns the files written.
QStringList DrawWordPictures(const QString& repo, const QList<WordEntry>& words);

}  // namespace draw
