#include "toolkit/Picture.h"

#include <QCryptographicHash>
#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <utility>

#include "base/Error.h"
#include "base/NativePath.h"
#include "toolkit/Messages.h"
#include "toolkit/PictureFile.h"

namespace lexmoor {

namespace {

// A bitmap drawn transparent loses the colour of its bottom-left pixel.
// Made see-through in place; returns the colour taken out.
QRgb TakeOutBackground(QImage& image) {
    image.convertTo(QImage::Format_ARGB32);
    const int width = image.width();
    const int height = image.height();
    const QRgb background = image.pixel(0, height - 1);
    for (int y = 0; y < height; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + width, background, qRgba(0, 0, 0, 0));
    }
    return background;
}

void GiveBackBackground(QImage& image, QRgb background) {
    const int width = image.width();
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        std::replace(line, line + width, qRgba(0, 0, 0, 0), background);
    }
}

}  // namespace

Picture::Picture(QWidget* parent, const char* objectName, int left, int top, int width, int height,
                 bool visible)
    : QWidget(parent) {
    setObjectName(QString::fromUtf8(objectName));
    setGeometry(left, top, width, height);
    setVisible(visible);
}

Picture* Picture::Embedded(QWidget* parent, const char* objectName, int left, int top, int width,
                           int height, const char* resourcePath, bool transparent, bool visible) {
    auto* picture = new Picture(parent, objectName, left, top, width, height, visible);
    picture->loadEmbedded(resourcePath);
    picture->setTransparent(transparent);
    return picture;
}

void Picture::setLeft(int left) { move(left, y()); }
void Picture::setTop(int top) { move(x(), top); }
void Picture::setWidth(int width) { resize(width, height()); }
void Picture::setHeight(int height) { resize(width(), height); }

void Picture::setAutoSize(bool on) {
    autoSize_ = on;
    if (autoSize_) decodeWaiting();
    if (autoSize_ && !image_.isNull()) {
        resize(fullSize_);
    }
}

void Picture::setStretch(bool on) {
    stretch_ = on;
    update();
}

void Picture::setTransparent(bool on) {
    transparent_ = on;
    prepareDrawnImage();
    update();
}

void Picture::loadFromFile(const std::string& path) {
    const std::string nativePath = NativePath(path);
    PictureKindOf(nativePath);  // an unknown extension fails before the file is opened
    // The refresh tick loads the speaker picture every 300 ms: a file whose
    // stamp is unchanged is not even read again, whatever its size. Taken
    // before the read, so a change during it shows in the next stamp.
    const std::optional<FileStamp> stamp = FileStamp::Of(nativePath);
    if (stamp && loadedStamp_ && nativePath == loadedFile_ && *stamp == *loadedStamp_) {
        return;
    }
    const QByteArray bytes = ReadPictureFileBytes(nativePath);
    const QByteArray digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
    // Stamped anew (touched, copied over) but holding the picture shown:
    // nothing to decode or repaint.
    const bool samePicture = nativePath == loadedFile_ && digest == loadedDigest_;
    loadedStamp_.reset();
    if (samePicture) {
        keepStamp(stamp);
        return;
    }
    if (!isVisible() && !autoSize_ && PictureKindOf(nativePath) == PictureKind::Jpeg) {
        // A bad file still fails here, but a picture nobody sees yet takes no
        // memory for its pixels until it is wanted.
        CheckPictureBytes(nativePath, bytes);
        setImage({});
        waiting_ = Waiting{nativePath, bytes};
    } else {
        const PictureShown part = shownPart();
        setImage(DecodePictureBytes(nativePath, bytes, part), part);
    }
    loadedFile_ = nativePath;
    loadedDigest_ = digest;
    keepStamp(stamp);
}

void Picture::keepStamp(const std::optional<FileStamp>& stamp) {
    // A stamp taken moments after a change may be the next change's stamp too.
    if (stamp && !stamp->isRecent()) loadedStamp_ = stamp;
}

void Picture::loadEmbedded(const char* resourcePath) {
    waiting_ = Waiting{resourcePath, {}, true};
    loadedFile_.clear();
    loadedDigest_.clear();
    loadedStamp_.reset();
    if (isVisible() || autoSize_) decodeWaiting();
}

void Picture::decodeWaiting() {
    if (!waiting_) return;
    // Tried once: a failure is reported once.
    const Waiting waiting = std::move(*waiting_);
    waiting_.reset();
    if (waiting.embedded) {
        setImage(ReadPictureFile(waiting.path));
    } else {
        const PictureShown part = shownPart();
        setImage(DecodePictureBytes(waiting.path, waiting.bytes, part), part);
    }
}

PictureShown Picture::shownPart() const {
    // A control that takes the picture's size shows all of it; a transparent
    // bitmap loses the colour of the whole picture's bottom-left pixel.
    if (autoSize_ || transparent_) return {};
    if (stretch_) {
        return {(QSizeF(size()) * devicePixelRatioF()).toSize(), {}};
    }
    return {{}, size()};
}

bool Picture::keepsEnoughFor(const PictureShown& wanted) const {
    if (image_.size() == fullSize_) return true;
    const auto holds = [this](QSize needed) {
        const QSize bounded = needed.boundedTo(fullSize_);
        return image_.width() >= bounded.width() && image_.height() >= bounded.height();
    };
    const bool decodedScaled = !decodedFor_.scaledTo.isEmpty();
    if (!wanted.scaledTo.isEmpty()) return decodedScaled && holds(wanted.scaledTo);
    if (!wanted.clippedTo.isEmpty()) return !decodedScaled && holds(wanted.clippedTo);
    // Nothing is drawn of it (a control of no size), or all of it.
    return wanted.scaledTo.isValid() || wanted.clippedTo.isValid();
}

void Picture::decodeAgainIfTooSmall() {
    const PictureShown wanted = shownPart();
    if (image_.isNull() || loadedFile_.empty() || keepsEnoughFor(wanted)) return;
    // The control grew (or stopped stretching) after its picture was reduced:
    // the file is decoded again for its new size, if it still holds the same
    // picture. Otherwise what there is is drawn, as a paint reports nothing.
    try {
        const QByteArray bytes = ReadPictureFileBytes(loadedFile_);
        if (QCryptographicHash::hash(bytes, QCryptographicHash::Sha1) != loadedDigest_) return;
        setImage(DecodePictureBytes(loadedFile_, bytes, wanted), wanted);
    } catch (const Error&) {
    }
}

const QImage& Picture::picture() {
    decodeWaiting();
    return image_;
}

void Picture::showEvent(QShowEvent* event) {
    // The pictures built into the program are checked by the tests, files
    // when they were loaded; should one still fail, it is reported like any
    // other error.
    RunGuarded([this] { decodeWaiting(); });
    QWidget::showEvent(event);
}

void Picture::setImage(DecodedPicture decoded, const PictureShown& decodedFor) {
    // A picture still waiting is replaced; one that fails to load leaves it
    // waiting, as it leaves a shown picture shown.
    waiting_.reset();
    takenOut_.reset();
    image_ = std::move(decoded.image);
    fullSize_ = decoded.fullSize.isValid() ? decoded.fullSize : image_.size();
    decodedFor_ = decodedFor;
    isBitmap_ = decoded.kind == PictureKind::Bitmap;
    prepareDrawnImage();
    if (autoSize_) {
        resize(fullSize_);
    }
    update();
}

void Picture::prepareDrawnImage() {
    const bool seeThrough = transparent_ && isBitmap_ && !image_.isNull();
    if (takenOut_ && !seeThrough) {
        GiveBackBackground(image_, *takenOut_);
        takenOut_.reset();
    }
    if (!seeThrough || takenOut_) {
        drawn_ = image_;
    } else if (!image_.hasAlphaChannel()) {
        // No pixel of an opaque bitmap is see-through, so its background can
        // be taken out in place and given back exactly: no second copy.
        takenOut_ = TakeOutBackground(image_);
        drawn_ = image_;
    } else {
        drawn_ = image_;
        TakeOutBackground(drawn_);
    }
    shown_ = QImage();
}

void Picture::prepareShownImage() {
    const qreal ratio = devicePixelRatioF();
    // A picture not stretched is drawn at its own size, cut off at the edges
    // (a reduced one was decoded at that scale as well).
    const QSize logical = stretch_ ? size() : drawn_.size().boundedTo(size());
    const QSize device = (QSizeF(logical) * ratio).toSize();
    if (!shown_.isNull() && shownFor_ == device && shownStretched_ == stretch_) return;
    shownFor_ = device;
    shownStretched_ = stretch_;
    QImage source = drawn_;
    if (!stretch_ && logical != drawn_.size()) source = drawn_.copy(QRect(QPoint(0, 0), logical));
    shown_ = source.size() == device
                 ? source
                 : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Picture::paintEvent(QPaintEvent*) {
    decodeAgainIfTooSmall();
    if (drawn_.isNull() || size().isEmpty()) {
        return;
    }
    prepareShownImage();
    QPainter painter(this);
    // The picture is already at the device's size. Through the painter's
    // fractional scale Qt still takes its scaling path, pixel by pixel, even
    // though the scale comes to one; with the scale undone the paint is a
    // plain copy of rows, about a quarter of the cost on every new word.
    const qreal ratio = devicePixelRatioF();
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawImage(QPointF(0, 0), shown_);
}

bool Picture::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip && !showHint_) {
        // Taken here, so that no parent shows a hint of its own either.
        event->accept();
        return true;
    }
    return QWidget::event(event);
}

void Picture::mousePressEvent(QMouseEvent* event) {
    // Taking the press makes this control receive the matching release.
    event->accept();
    doubleClickPressed_ = false;
}

void Picture::mouseDoubleClickEvent(QMouseEvent* event) {
    // The second press of a double click: the first press and release were
    // the click.
    event->accept();
    doubleClickPressed_ = true;
}

void Picture::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (std::exchange(doubleClickPressed_, false)) return;
    // A click is a left press and release both on the control.
    if (event->button() != Qt::LeftButton || !rect().contains(event->position().toPoint())) {
        return;
    }
    if (onClick) {
        // A copy: the handler may replace onClick while it runs.
        const std::function<void()> handler = onClick;
        RunGuarded(handler);
    }
}

void Picture::clickFromKeyboard() {
    if (isHidden() || !onClick) return;
    const std::function<void()> handler = onClick;
    RunGuarded(handler);
}

}  // namespace lexmoor
