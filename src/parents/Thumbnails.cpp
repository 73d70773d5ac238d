#include "parents/Thumbnails.h"

#include <QImageReader>
#include <QString>

namespace parents {

namespace {

// No row is worth more memory than a large photo decoded at a reduced size.
constexpr int kAllocationLimitMb = 64;

}  // namespace

QImage Thumbnail(const std::string& path, QSize size) {
    QImageReader reader(QString::fromStdString(path));
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMb);
    // Twice the shown size, so that it stays sharp on a 2x screen.
    const QSize wanted = size * 2;
    const QSize full = reader.size();
    // A decoder that reads at a smaller size does (a JPEG decodes an eighth
    // of a photo's pixels); the others are read whole and scaled smoothly,
    // as their own scaling of a picture of few colours leaves a pattern.
    const bool decodesSmaller = reader.supportsOption(QImageIOHandler::ScaledSize);
    if (full.isValid() && decodesSmaller)
        reader.setScaledSize(full.scaled(wanted, Qt::KeepAspectRatio).expandedTo({1, 1}));
    QImage image = reader.read();
    if (image.isNull()) return {};
    image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.width() > wanted.width() || image.height() > wanted.height())
        image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace parents
