#include "lessons/LessonPicture.h"

#include <QBuffer>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <exception>
#include <optional>

#include "base/Error.h"
#include "lessons/MakerText.h"
#include "lessons/SvgPicture.h"
#include "packtools/WholePicture.h"
#include "toolkit/PictureFile.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;

constexpr int kJpegQuality = 90;
// Room for the largest accepted picture at four bytes a pixel.
constexpr int kAllocationLimitMb = 256;
// The largest variant made, at three times the picture area.
constexpr int kLargestScale = 3;
// Larger pictures are reduced while they are decoded (a phone's 48 megapixel
// photo would not fit in memory otherwise): to the largest variant's longer
// side, enough for it whichever way up the photo turns.
constexpr int kDecodedSide = kLargestScale * kPictureWidth;

// The picture decoded as the program decodes it, when its extension is one
// the program loads and its content matches.
std::optional<QImage> AsTheProgramLoadsIt(const std::string& path, const QByteArray& bytes) {
    try {
        return lexmoor::DecodePictureBytes(path, bytes).image;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

QImage ReadAnyPicture(const std::string& path, const QByteArray& bytes, QSize& sourceSize) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Photos from a phone say in their data which way is up.
    reader.setAutoTransform(true);
    reader.setAllocationLimit(kAllocationLimitMb);
    const QSize declared = reader.size();
    sourceSize = declared;
    if (declared.width() > kDecodedSide || declared.height() > kDecodedSide) {
        const bool decodesSmaller = reader.supportsOption(QImageIOHandler::ScaledSize);
        if (!decodesSmaller && static_cast<long long>(declared.width()) * declared.height() >
                                   lexmoor::kMaxPicturePixels) {
            throw Error(Say(LessonMaker::tr("The picture %1 is too large (%2 x %3 pixels); save it "
                                            "smaller or as a JPEG"),
                            path, declared.width(), declared.height()));
        }
        reader.setScaledSize(
            declared.scaled(kDecodedSide, kDecodedSide, Qt::KeepAspectRatio).expandedTo({1, 1}));
    }
    QImage image;
    if (!reader.read(&image)) {
        throw Error(Say(LessonMaker::tr("The picture %1 is damaged or is not a picture (%2)"), path,
                        reader.errorString()));
    }
    if (!sourceSize.isValid()) sourceSize = image.size();
    return image;
}

// Where the picture lands in the area, at its own shape.
QSize FittedSize(QSize source) {
    return source.scaled(kPictureWidth, kPictureHeight, Qt::KeepAspectRatio).expandedTo({1, 1});
}

// The picture fitted into the area at `scale` times its size.
QImage Fitted(const QImage& source, int scale) {
    const QSize area = QSize(kPictureWidth, kPictureHeight) * scale;
    QImage canvas(area, QImage::Format_RGB32);
    canvas.fill(Qt::white);
    const QImage scaled = source.scaled(FittedSize(source.size()) * scale, Qt::IgnoreAspectRatio,
                                        Qt::SmoothTransformation);
    QPainter painter(&canvas);
    // Transparent parts come out white, as the letterbox.
    painter.drawImage((area.width() - scaled.width()) / 2, (area.height() - scaled.height()) / 2,
                      scaled);
    painter.end();
    return canvas;
}

// A photo makes a variant only where it has at least as many pixels as the
// variant shows of it: enlarged, it would be no sharper than the picture.
bool HasPixelsFor(QSize source, int scale) {
    const QSize shown = FittedSize(source) * scale;
    return source.width() >= shown.width() && source.height() >= shown.height();
}

QByteArray Jpeg(const QImage& image, const std::string& path) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, "jpeg");
    writer.setQuality(kJpegQuality);
    if (!writer.write(image)) {
        throw Error(
            Say(LessonMaker::tr("Cannot make a JPEG of %1: %2"), path, writer.errorString()));
    }
    return bytes;
}

}  // namespace

LessonPicture PrepareLessonPicture(const std::string& path) {
    QByteArray bytes = lexmoor::ReadPictureFileBytes(path);
    // A picture that decodes, but only in part: Qt would draw the part there
    // is and fill the rest with grey.
    const std::optional<std::string> notWhole = packtools::WhyPictureIsNotWhole(bytes);
    const auto refuseCutOff = [&] {
        if (notWhole) {
            throw Error(Say(LessonMaker::tr("The picture %1 is cut off: %2; copy it again from "
                                            "where it came from"),
                            path, *notWhole));
        }
    };

    LessonPicture picture;
    if (const std::optional<QImage> loaded = AsTheProgramLoadsIt(path, bytes)) {
        refuseCutOff();
        picture.sourceSize = loaded->size();
        if (picture.sourceSize == QSize(kPictureWidth, kPictureHeight)) {
            picture.bytes = std::move(bytes);
            picture.extension =
                lexmoor::PictureKindOf(path) == lexmoor::PictureKind::Bitmap ? "bmp" : "jpg";
            return picture;
        }
    }
    const bool drawing = LooksLikeSvg(bytes);
    const QImage source = drawing ? QImage() : ReadAnyPicture(path, bytes, picture.sourceSize);
    refuseCutOff();
    for (int scale = 1; scale <= kLargestScale; ++scale) {
        if (scale > 1 && !drawing && !HasPixelsFor(picture.sourceSize, scale)) break;
        const QImage fitted =
            drawing ? RenderSvgPicture(path, bytes, QSize(kPictureWidth, kPictureHeight) * scale,
                                       picture.sourceSize)
                    : Fitted(source, scale);
        if (scale == 1) {
            picture.bytes = Jpeg(fitted, path);
        } else {
            picture.variants.push_back({scale, Jpeg(fitted, path)});
        }
    }
    picture.extension = "jpg";
    picture.converted = true;
    return picture;
}

}  // namespace lessonmaker
