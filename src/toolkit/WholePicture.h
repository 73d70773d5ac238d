#pragma once

#include <QByteArray>

#include "toolkit/PictureFile.h"

namespace lexmoor {

// Whether a picture's data holds every one of its pixels. Qt's decoders draw
// what they can of a JPEG or BMP whose data stops early, fill the rest with
// grey and report no failure. A JPEG is whole when libjpeg decodes it (at an
// eighth of its size, which still reads all of its data) with no warning
// (such as "premature end of data segment") and every scan line; a BMP when
// its file holds every row its header declares.
bool DecodesWhole(PictureKind kind, const QByteArray& bytes);

}  // namespace lexmoor
