#include "toolkit/Picture.h"

#include <QAccessible>
#include <QApplication>
#include <QCryptographicHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <QTimer>
#include <algorithm>
#include <cmath>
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

QSize DevicePixels(QSize size, qreal ratio) { return (QSizeF(size) * ratio).toSize(); }

// Begun a while after the asking click, once its own pictures have reached
// the screen: the decoding never delays what the click shows.
constexpr int kAheadDelayMs = 150;

QByteArray Digest(const QByteArray& bytes) {
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Which picture a scale asks for: its own (1), or a variant's (2 or 3).
int VariantWanted(double scaleNeeded) {
    if (scaleNeeded <= 1) return 1;
    return std::min(kLargestPictureVariant, static_cast<int>(std::ceil(scaleNeeded - 1e-9)));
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

void PreparePicturesOf(QWidget* window) {
    // Picture has no meta-object of its own: qobject_cast would take any
    // widget for one.
    for (QWidget* child : window->findChildren<QWidget*>()) {
        auto* picture = dynamic_cast<Picture*>(child);
        if (!picture || picture->isHidden() || !picture->waiting_) continue;
        if (!picture->ahead_) picture->ahead_ = std::make_unique<PicturesAhead>();
        picture->ahead_->prepareWaiting(picture->waiting_->path, picture->placement(),
                                        picture->waiting_->embedded);
    }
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
    claimOpaqueWhenCovered();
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
    // The variant drawn counts as part of the file: replaced, it is read again.
    const bool sameFile = nativePath == loadedFile_ && variantAsRead();
    if (stamp && loadedStamp_ && sameFile && *stamp == *loadedStamp_) {
        return;
    }
    if (takePrepared(nativePath)) return;
    const QByteArray bytes = ReadPictureFileBytes(nativePath);
    const QByteArray digest = Digest(bytes);
    // Stamped anew (touched, copied over) but holding the picture shown:
    // nothing to decode or repaint.
    const bool samePicture = sameFile && digest == loadedDigest_;
    loadedStamp_.reset();
    if (samePicture) {
        keepStamp(stamp);
        return;
    }
    if (!isVisible() && !autoSize_) {
        // A bad file still fails here, but a picture nobody sees yet takes no
        // memory (nor the time to decode a screen's variant) until it is
        // wanted.
        CheckPictureBytes(nativePath, bytes);
        setImage({}, {});
        waiting_ = Waiting{nativePath, bytes};
    } else {
        const PicturePlacement now = placement();
        setImage(LoadForPlacement(nativePath, bytes, now), now);
    }
    loadedFile_ = nativePath;
    resourcePath_.clear();
    loadedDigest_ = digest;
    keepStamp(stamp);
}

bool Picture::takePrepared(const std::string& nativePath) {
    if (!ahead_) return false;
    const PicturePlacement now = placement();
    std::optional<PreparedPicture> prepared = ahead_->take(nativePath, now);
    if (!prepared) return false;
    setImage(std::move(prepared->loaded), now);
    loadedFile_ = nativePath;
    resourcePath_.clear();
    loadedDigest_ = prepared->digest;
    loadedStamp_.reset();
    keepStamp(prepared->stamp);
    return true;
}

void Picture::prepareAhead(const std::vector<std::string>& paths,
                           std::optional<QSize> stretchedTo) {
    aheadWanted_.clear();
    for (const std::string& path : paths) aheadWanted_.push_back(NativePath(path));
    aheadStretchedTo_ = stretchedTo;
    if (!aheadDelay_) {
        aheadDelay_ = new QTimer(this);
        aheadDelay_->setSingleShot(true);
        aheadDelay_->setInterval(kAheadDelayMs);
        QObject::connect(aheadDelay_, &QTimer::timeout, this, [this] { startAhead(); });
    }
    aheadDelay_->start();
}

void Picture::startAhead() {
    if (!ahead_) ahead_ = std::make_unique<PicturesAhead>();
    PicturePlacement wanted = placement();
    if (aheadStretchedTo_) {
        wanted.size = *aheadStretchedTo_;
        wanted.stretch = true;
    }
    ahead_->prepare(aheadWanted_, wanted);
}

bool Picture::variantAsRead() const {
    if (variantPath_.empty() || loadedFile_.empty()) return true;
    return variantStamp_ && !variantStamp_->isRecent() &&
           FileStamp::Of(variantPath_) == variantStamp_;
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
    const PicturePlacement now = placement();
    std::optional<PreparedPicture> prepared =
        ahead_ ? ahead_->take(waiting.path, now) : std::nullopt;
    if (waiting.embedded) {
        setImage(
            prepared ? std::move(prepared->loaded) : LoadBuiltInForPlacement(waiting.path, now),
            now);
        resourcePath_ = waiting.path;
    } else if (prepared && prepared->digest == loadedDigest_) {
        // Still the file that was checked when it was loaded.
        setImage(std::move(prepared->loaded), now);
    } else {
        setImage(LoadForPlacement(waiting.path, waiting.bytes, now), now);
    }
}

PicturePlacement Picture::placement() const {
    // A control that takes the picture's size shows all of it; a transparent
    // bitmap loses the colour of the whole picture's bottom-left pixel.
    return {size(), devicePixelRatioF(), stretch_, autoSize_ || transparent_};
}

bool Picture::keepsEnoughFor(const PicturePlacement& wanted) const {
    // Placed where another of the picture's variants (or the picture itself)
    // is the one to draw.
    if (VariantWanted(ScaleNeeded(fullSize_, wanted)) !=
        VariantWanted(ScaleNeeded(fullSize_, decodedFor_)))
        return false;
    if (wanted.whole && span_ != fullSize_) return false;
    // The part of the picture drawn must be kept, with as many pixels as it
    // covers on the device, or all the variant has.
    const QSize part = wanted.stretch ? fullSize_ : fullSize_.boundedTo(wanted.size);
    if (span_.width() < part.width() || span_.height() < part.height()) return false;
    const QSize device = DevicePixels(wanted.stretch ? wanted.size : part, wanted.ratio);
    const double keptWidth = part.width() * static_cast<double>(image_.width()) / span_.width();
    const double keptHeight = part.height() * static_cast<double>(image_.height()) / span_.height();
    return keptWidth + 0.5 >= std::min(device.width(), part.width() * scale_) &&
           keptHeight + 0.5 >= std::min(device.height(), part.height() * scale_);
}

void Picture::decodeAgainIfPlacedAnew() {
    const PicturePlacement wanted = placement();
    if (image_.isNull() || wanted == decodedFor_ || keepsEnoughFor(wanted)) return;
    // The control grew, stopped stretching or moved to a screen of another
    // scale after its picture was decoded: it is decoded again for its new
    // place, a file only if it still holds the same picture. Otherwise what
    // there is is drawn, as a paint reports nothing.
    try {
        if (!resourcePath_.empty()) {
            setImage(LoadBuiltInForPlacement(resourcePath_, wanted), wanted);
            return;
        }
        if (loadedFile_.empty()) return;
        const QByteArray bytes = ReadPictureFileBytes(loadedFile_);
        if (Digest(bytes) != loadedDigest_) return;
        setImage(LoadForPlacement(loadedFile_, bytes, wanted), wanted);
    } catch (const Error&) {
    }
}

const QImage& Picture::picture() {
    decodeWaiting();
    return image_;
}

void Picture::showEvent(QShowEvent* event) {
    // A file was checked when it was loaded; should it still fail, it is
    // reported like any other error. A picture built into the program waits
    // for the first paint: the window goes on the screen meanwhile, and its
    // pictures (on a large screen, large variants) have longer to be
    // decoded on the read-ahead thread.
    if (waiting_ && !waiting_->embedded) RunGuarded([this] { decodeWaiting(); });
    QWidget::showEvent(event);
}

void Picture::setImage(LoadedPicture loaded, const PicturePlacement& loadedFor) {
    // A picture still waiting is replaced; one that fails to load leaves it
    // waiting, as it leaves a shown picture shown.
    waiting_.reset();
    takenOut_.reset();
    retireImages();
    image_ = std::move(loaded.decoded.image);
    fullSize_ = loaded.decoded.fullSize.isValid() ? loaded.decoded.fullSize : image_.size();
    span_ = loaded.span.isValid() ? loaded.span : fullSize_;
    scale_ = loaded.scale;
    decodedFor_ = loadedFor;
    variantPath_ = std::move(loaded.variantPath);
    variantStamp_ = loaded.variantStamp;
    isBitmap_ = loaded.decoded.kind == PictureKind::Bitmap;
    prepareDrawnImage();
    if (autoSize_) {
        resize(fullSize_);
    }
    if (!painting_) update();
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
    claimOpaqueWhenCovered();
}

void Picture::retireImages() {
    // A picture the size of a large screen takes a millisecond or more to
    // give back to the system, on the click that replaces it: the one
    // replaced is let go once the new one is on the screen. One replaced
    // before it and not let go yet (clicks faster than that, or no event
    // loop between them) goes now: no more than one is ever kept.
    retired_.clear();
    for (QImage* image : {&image_, &drawn_, &shown_}) {
        if (!image->isNull()) retired_.push_back(std::move(*image));
    }
    if (retired_.empty()) return;
    if (!retireDelay_) {
        retireDelay_ = new QTimer(this);
        retireDelay_->setSingleShot(true);
        retireDelay_->setInterval(kAheadDelayMs);
        QObject::connect(retireDelay_, &QTimer::timeout, this, [this] { retired_.clear(); });
    }
    retireDelay_->start();
}

void Picture::claimOpaqueWhenCovered() {
    // An opaque picture that covers the control needs no background under
    // it: on a large screen, filling it first costs as much as drawing it.
    const bool seeThrough = transparent_ && isBitmap_;
    const bool covers = stretch_ || fullSize_.boundedTo(span_).boundedTo(size()) == size();
    setAttribute(Qt::WA_OpaquePaintEvent, !drawn_.isNull() && !drawn_.hasAlphaChannel() &&
                                              !seeThrough && covers && !size().isEmpty());
}

void Picture::fillAroundShownImage(QPainter& painter) const {
    // The control's edges and the picture's are rounded to device pixels
    // apart, and may lie a pixel apart: that pixel is the background's, as
    // the window would have drawn it.
    const QRect image(QPoint(0, 0), shown_.size());
    const QRegion around = QRegion(image.adjusted(-2, -2, 2, 2)) - image;
    for (const QRect& edge : around) painter.fillRect(edge, palette().window());
}

void Picture::prepareShownImage() {
    const qreal ratio = devicePixelRatioF();
    // A picture not stretched is drawn at its own size, cut off at the edges:
    // the part of it within the control, as far as the pixels kept hold it.
    const QSize part = fullSize_.boundedTo(size()).boundedTo(span_);
    const QSize device = DevicePixels(stretch_ ? size() : part, ratio);
    if (!shown_.isNull() && shownFor_ == device && shownStretched_ == stretch_) return;
    shownFor_ = device;
    shownStretched_ = stretch_;
    QImage source = drawn_;
    if (!stretch_) {
        // The pixels kept for that part: at the picture's own scale, or a
        // variant's, or (reduced or cut while decoding) the device's.
        const QSize pixels =
            QSize(qRound(part.width() * static_cast<double>(drawn_.width()) / span_.width()),
                  qRound(part.height() * static_cast<double>(drawn_.height()) / span_.height()))
                .boundedTo(drawn_.size());
        if (pixels != drawn_.size()) source = drawn_.copy(QRect(QPoint(0, 0), pixels));
    }
    shown_ = source.size() == device
                 ? source
                 : source.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void Picture::paintEvent(QPaintEvent*) {
    // What is decoded here is drawn by this paint; asking for another would
    // repaint this control's rectangle alone, and at a fractional scale the
    // parent's pixels along its edges would be left as they were.
    const QScopedValueRollback painting(painting_, true);
    // Claimed before this paint: nothing was drawn under the control.
    const bool nothingUnder = testAttribute(Qt::WA_OpaquePaintEvent);
    if (waiting_) {
        // The tests check every picture built into the program; one that
        // failed all the same is drawn as nothing, as a paint reports
        // nothing.
        try {
            decodeWaiting();
        } catch (const std::exception&) {
        }
    }
    decodeAgainIfPlacedAnew();
    if (nothingUnder && !testAttribute(Qt::WA_OpaquePaintEvent)) {
        // What this paint decoded no longer covers the control.
        QPainter(this).fillRect(rect(), palette().window());
    }
    if (!drawn_.isNull() && !size().isEmpty()) {
        prepareShownImage();
        QPainter painter(this);
        // The picture is already at the device's size. Through the painter's
        // fractional scale Qt still takes its scaling path, pixel by pixel,
        // even though the scale comes to one; with the scale undone the paint
        // is a plain copy of rows, about a quarter of the cost on every new
        // word.
        const qreal ratio = devicePixelRatioF();
        painter.scale(1 / ratio, 1 / ratio);
        if (testAttribute(Qt::WA_OpaquePaintEvent)) fillAroundShownImage(painter);
        painter.drawImage(QPointF(0, 0), shown_);
    }
    if (hasFocus()) paintFocusMark();
}

void Picture::paintFocusMark() {
    // A picture takes the focus only from Tab (see ScreenReader.h), so the
    // mark shows only to someone using the keyboard: a thick frame in two
    // colours, plain on any picture.
    QPainter painter(this);
    const QRect inside = rect().adjusted(0, 0, -1, -1);
    painter.setPen(QPen(QColor(0, 0, 0), 5));
    painter.drawRect(inside.adjusted(2, 2, -2, -2));
    painter.setPen(QPen(QColor(255, 200, 0), 3));
    painter.drawRect(inside.adjusted(2, 2, -2, -2));
}

void Picture::setButtonName(const QString& name) {
    setAccessibleName(name);
    // Tab only: a click never gives the focus, nor its mark.
    setFocusPolicy(name.isEmpty() ? Qt::NoFocus : Qt::TabFocus);
    if (name.isEmpty() && hasFocus()) window()->setFocus(Qt::OtherFocusReason);
}

void Picture::setChecked(bool on) {
    const bool changed = !checkable_ || checked_ != on;
    checkable_ = true;
    checked_ = on;
    if (!changed) return;
    QAccessible::State states;
    states.checked = true;
    QAccessibleStateChangeEvent event(this, states);
    QAccessible::updateAccessibility(&event);
}

void Picture::resizeEvent(QResizeEvent* event) {
    claimOpaqueWhenCovered();
    QWidget::resizeEvent(event);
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
    // The mouse is in use: the keyboard's focus (and its mark) goes back to
    // the window, so that Space and Enter mean what they mean there.
    if (dynamic_cast<Picture*>(QApplication::focusWidget()))
        window()->setFocus(Qt::MouseFocusReason);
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
