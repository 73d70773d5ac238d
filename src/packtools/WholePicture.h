#pragma once

#include <QByteArray>
#include <optional>
#include <string>

namespace packtools {

// Qt's decoders draw what they can of a JPEG or BMP whose data stops early
// and fill the rest with grey, without failing: the program shows such a
// picture cut off, with no error box. The tools look at the file's own
// structure to tell. Nothing when the picture is whole (or is of another
// kind, whose decoders fail on their own); else why it is not, for the
// parent ("its data stops after 3000 of its bytes").
std::optional<std::string> WhyPictureIsNotWhole(const QByteArray& bytes);

}  // namespace packtools
