#pragma once

#include <QImage>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/FileStamp.h"
#include "toolkit/PictureFile.h"
#include "toolkit/PictureVariants.h"
#include "toolkit/PicturesAhead.h"

namespace lexmoor {

// Our picture control: shows one picture at a fixed place. Without Stretch
// the picture is drawn at its own size from the top-left corner and cut off at
// the control's edges; with Stretch it is scaled to the control; with
// AutoSize the control takes the picture's size. Where the control covers
// more device pixels than the picture has (the fitted view, a desktop scaled
// up), a sharper variant beside the picture is drawn instead, if it has one
// (see PictureVariants.h); the picture's own size is still the one laid out.
class Picture;

// Decodes, on the read-ahead thread (see PicturesAhead), every picture the
// window's controls not hidden are waiting to decode until they are shown:
// called for a window soon to be shown, which then finds them ready.
void PreparePicturesOf(QWidget* window);

class Picture : public QWidget {
public:
    Picture(QWidget* parent, const char* objectName, int left, int top, int width, int height,
            bool visible);
    // A control showing a picture built into the program (see loadEmbedded).
    static Picture* Embedded(QWidget* parent, const char* objectName, int left, int top, int width,
                             int height, const char* resourcePath, bool transparent,
                             bool visible = true);

    bool Visible() const { return !isHidden(); }

    int Left() const { return x(); }
    int Top() const { return y(); }
    int Width() const { return width(); }
    int Height() const { return height(); }
    void setLeft(int left);
    void setTop(int top);
    void setWidth(int width);
    void setHeight(int height);

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    bool Stretch() const { return stretch_; }
    void setStretch(bool on);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);

    // Loads a file by extension, case ignored: bmp, jpg or jpeg. Anything else
    // fails with "Unknown picture file extension (.%s)"; a file that does not
    // decode as its extension says fails with a clear error. On failure the
    // shown picture stays. A picture loaded on a control out of sight is
    // checked at once (a JPEG at an eighth of its size), but decoded for the
    // control only when first wanted, as a built-in picture is.
    void loadFromFile(const std::string& path);
    // A picture built into the program (a Qt resource path such as
    // ":/go/next.bmp"). On a control out of sight it is decoded when first
    // wanted: when the control is shown (before its window appears), takes its
    // size from it or is asked for it. The hidden windows' pictures cost
    // nothing at start-up.
    void loadEmbedded(const char* resourcePath);
    // The files (stored or native paths) this control is likely to load next:
    // shortly after this call (once the click that asks has been drawn), they
    // are read and decoded on another thread for the control's place then, or
    // stretched to `stretchedTo` where the control is to be so, so that
    // loading one of them costs little more than drawing it. Each is still
    // read anew if it changed in between.
    void prepareAhead(const std::vector<std::string>& paths,
                      std::optional<QSize> stretchedTo = std::nullopt);

    // The pixels kept: of the picture itself, or of the variant drawn.
    const QImage& picture();
    // Which the pixels kept come from: 1, the picture itself; 2 or 3, its
    // variant at that scale.
    int pictureScale() const { return scale_; }
    // Path of the file loaded last (empty for an embedded picture).
    const std::string& loadedFile() const { return loadedFile_; }

    // The hint text (the tool tip) is kept, but shown on hovering only with
    // ShowHint on, which no window of the program switches on.
    bool ShowHint() const { return showHint_; }
    void setShowHint(bool on) { showHint_ = on; }

    // A click is a left press and release on the control. A double click is
    // one click: its second press and release do nothing, as children
    // double-click what they mean to click once.
    std::function<void()> onClick;
    // A click asked for from the keyboard: what a mouse click on the control
    // does, and nothing while the control is hidden, as no mouse can reach it.
    void clickFromKeyboard();

    // A picture that acts on a click is, to a screen reader, a push button
    // with this name (its lettering or meaning), and Tab reaches it; an empty
    // name makes it a plain picture again. See ScreenReader.h.
    void setButtonName(const QString& name);
    bool isButton() const { return focusPolicy() != Qt::NoFocus; }
    // A button that switches something on and off, and whether it is on.
    void setChecked(bool on);
    bool checkable() const { return checkable_; }
    bool checked() const { return checked_; }

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    // The keyboard focus's mark, over the picture.
    void paintFocusMark();
    void setImage(LoadedPicture loaded, const PicturePlacement& loadedFor);
    // How the control is placed now, which decides what of the picture is kept.
    PicturePlacement placement() const;
    bool keepsEnoughFor(const PicturePlacement& wanted) const;
    void decodeAgainIfPlacedAnew();
    // The variant drawn is still the file that was read.
    bool variantAsRead() const;
    void prepareShownImage();
    void decodeWaiting();
    void prepareDrawnImage();
    void retireImages();
    void claimOpaqueWhenCovered();
    void fillAroundShownImage(QPainter& painter) const;
    void keepStamp(const std::optional<FileStamp>& stamp);
    bool takePrepared(const std::string& nativePath);
    void startAhead();
    friend void PreparePicturesOf(QWidget* window);

    QImage image_;
    // The background colour made see-through in image_ itself, when it was.
    std::optional<QRgb> takenOut_;
    // image_ as it is drawn: with Transparent, a bitmap's background colour
    // is made see-through.
    QImage drawn_;
    // drawn_ as it lands on the screen: scaled once to the device pixels it
    // covers (the fitted view's scale, a high-resolution screen), so that
    // painting copies it and never scales.
    QImage shown_;
    QSize shownFor_;
    bool shownStretched_ = false;
    bool isBitmap_ = false;
    // The picture's own size. image_ holds only what the control draws (see
    // PictureShown): the part span_ of the picture (in its own pixels), from
    // the variant at scale_, decoded for the placement decodedFor_.
    QSize fullSize_;
    QSize span_;
    int scale_ = 1;
    PicturePlacement decodedFor_;
    // The variant drawn, and its stamp when it was read.
    std::string variantPath_;
    std::optional<FileStamp> variantStamp_;
    // A built-in picture's resource path, to decode it again.
    std::string resourcePath_;
    std::string loadedFile_;
    // A picture loaded while the control was out of sight, waiting to be
    // decoded: a built-in picture by its resource path, or a file's bytes.
    struct Waiting {
        std::string path;
        QByteArray bytes;
        bool embedded = false;
    };
    std::optional<Waiting> waiting_;
    // Inside paintEvent, which draws whatever it decodes itself.
    bool painting_ = false;
    // SHA-1 of the bytes loadedFile_ held when it was decoded.
    QByteArray loadedDigest_;
    // loadedFile_'s stamp when it was read, unless it was too fresh to prove
    // anything: while it holds, the file is not read again.
    std::optional<FileStamp> loadedStamp_;
    // The files to prepare shortly, and for what size; those being prepared.
    std::vector<std::string> aheadWanted_;
    std::optional<QSize> aheadStretchedTo_;
    QTimer* aheadDelay_ = nullptr;
    // Pictures replaced, let go a while after the new one reaches the screen.
    std::vector<QImage> retired_;
    QTimer* retireDelay_ = nullptr;
    std::unique_ptr<PicturesAhead> ahead_;
    bool autoSize_ = false;
    bool stretch_ = false;
    bool transparent_ = false;
    bool showHint_ = false;
    // The release that ends a double click is no click.
    bool doubleClickPressed_ = false;
    bool checkable_ = false;
    bool checked_ = false;
};

}  // namespace lexmoor
