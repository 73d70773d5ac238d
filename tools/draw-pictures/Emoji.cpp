#include "Emoji.h"

#include <QFont>
#include <stdexcept>

namespace draw {

namespace {

// The colour emoji font holds bitmaps of one size; drawing at that size and
// scaling the result ourselves gives the cleanest large pictures.
constexpr int kFontPixelSize = 136;

QRect InkBounds(const QImage& image) {
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(line[x]) < 8) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    if (right < 0) return {};
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

}  // namespace

QImage EmojiImage(const QString& emoji) {
    QImage image(kFontPixelSize * 2, kFontPixelSize * 2, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QFont font("Noto Color Emoji");
    font.setPixelSize(kFontPixelSize);
    painter.setFont(font);
    painter.drawText(image.rect(), Qt::AlignCenter, emoji);
    painter.end();

    const QRect ink = InkBounds(image);
    if (ink.isEmpty()) {
        throw std::runtime_error("the emoji font drew nothing for " + emoji.toStdString() +
                                 " (is fonts-noto-color-emoji installed?)");
    }
    return image.copy(ink);
}

void DrawEmoji(QPainter& painter, const QRectF& box, const QString& emoji) {
    const QImage image = EmojiImage(emoji);
    QSizeF size = image.size();
    size.scale(box.size(), Qt::KeepAspectRatio);
    const QRectF target(box.center() - QPointF(size.width() / 2, size.height() / 2), size);
    // Scaled here to the pixels it covers on the canvas, whatever the
    // painter's scale, so that it is resampled once.
    const QSize covered = painter.transform().mapRect(target).size().toSize();
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target,
                      image.scaled(covered, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    painter.restore();
}

}  // namespace draw
