#include "packtools/PictureIntake.h"

#include <QBuffer>
#include <QImageReader>
#include <QSet>

#include "packtools/HeifPicture.h"

namespace packtools {

bool IsPictureSuffix(const QString& suffix) {
    static const QSet<QString> formats = [] {
        QSet<QString> set;
        for (const QByteArray& format : QImageReader::supportedImageFormats()) {
            set.insert(QString::fromLatin1(format).toLower());
        }
        // Drawn pictures are rendered by the maker itself, plugin or not;
        // a phone's photos are decoded by libheif.
        set << "svg"
            << "svgz"
            << "heic"
            << "heif";
        return set;
    }();
    return formats.contains(suffix.toLower());
}

PictureRead ReadPicture(const QByteArray& bytes, int largestSide, long long maxPixels,
                        int allocationLimitMb) {
    PictureRead read;
    if (LooksLikeHeif(bytes)) {
        read.image = DecodeHeif(bytes, read.why);
        read.size = read.image.size();
        if (!read.image.isNull() &&
            (read.size.width() > largestSide || read.size.height() > largestSide)) {
            read.image = read.image.scaled(largestSide, largestSide, Qt::KeepAspectRatio,
                                           Qt::SmoothTransformation);
        }
        return read;
    }
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Photos from a phone say in their data which way is up.
    reader.setAutoTransform(true);
    reader.setAllocationLimit(allocationLimitMb);
    QSize declared = reader.size();
    // A picture on its side declares its size before it is turned.
    if (reader.transformation() & QImageIOHandler::TransformationRotate90) declared.transpose();
    read.size = declared;
    if (declared.width() > largestSide || declared.height() > largestSide) {
        if (!reader.supportsOption(QImageIOHandler::ScaledSize)) {
            if (static_cast<long long>(declared.width()) * declared.height() > maxPixels) {
                read.tooLarge = true;
                return read;
            }
        } else {
            QSize scaled =
                declared.scaled(largestSide, largestSide, Qt::KeepAspectRatio).expandedTo({1, 1});
            // The decoder scales before it turns the picture.
            if (reader.transformation() & QImageIOHandler::TransformationRotate90)
                scaled.transpose();
            reader.setScaledSize(scaled);
        }
    }
    if (!reader.read(&read.image)) {
        read.why = reader.errorString().toStdString();
        read.image = {};
        return read;
    }
    if (!read.size.isValid()) read.size = read.image.size();
    return read;
}

}  // namespace packtools
