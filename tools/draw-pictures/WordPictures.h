#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include "Artwork.h"
#include "WordList.h"

namespace draw {

// Draws data/1/pic/<stem>.<format> for every word: the thing itself, large,
// on a soft pastel background (600 x 400, the trainer's picture area).
// The thing is rendered from its vector drawing in the artwork set, or drawn
// here for the words no drawing shows (see words.tsv). Returns the files written.
QStringList DrawWordPictures(const QString& repo, const QList<WordEntry>& words,
                             const ArtworkSet& artwork);

}  // namespace draw
