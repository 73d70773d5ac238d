#pragma once

// Photos as phones save them (HEIC, HEIF), decoded by libheif: the one file
// that talks to it.

#include <QByteArray>
#include <QImage>
#include <string>

namespace packtools {

// The file type a HEIF file declares in its first bytes.
bool LooksLikeHeif(const QByteArray& bytes);

// The primary image, turned the way up the file says (libheif applies the
// rotation and mirroring the file records). A null image, with why in
// `why`, when it cannot be decoded.
QImage DecodeHeif(const QByteArray& bytes, std::string& why);

}  // namespace packtools
