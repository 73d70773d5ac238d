#include "parents/Thumbnails.h"

#include <QFile>
#include <QString>
#include <algorithm>

#include "packtools/PictureIntake.h"

namespace parents {

namespace {

// No row is worth more memory than a large photo decoded at a reduced size.
constexpr int kAllocationLimitMb = 64;
// What a picture that cannot be read at a smaller size may have to be read whole.
constexpr long long kMaxPixels = 16'000'000;

}  // namespace

QImage Thumbnail(const std::string& path, QSize size, std::string* why) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        if (why) *why = file.errorString().toStdString();
        return {};
    }
    // Twice the shown size, so that it stays sharp on a 2x screen. A decoder
    // that reads at a smaller size does (a JPEG decodes an eighth of a
    // photo's pixels); the others are read whole and scaled smoothly, as
    // their own scaling of a picture of few colours leaves a pattern.
    const QSize wanted = size * 2;
    const packtools::PictureRead read = packtools::ReadPicture(
        file.readAll(), std::max(wanted.width(), wanted.height()), kMaxPixels, kAllocationLimitMb);
    if (read.image.isNull()) {
        if (why) *why = read.tooLarge ? std::string("too many pixels") : read.why;
        return {};
    }
    QImage image = read.image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.width() > wanted.width() || image.height() > wanted.height())
        image = image.scaled(wanted, Qt::KeepAspectRatio, Qt::SmoothTransformation);
    return image;
}

}  // namespace parents
