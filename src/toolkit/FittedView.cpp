#include "toolkit/FittedView.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSizeF>
#include <QWidget>
#include <algorithm>
#include <cmath>

#include "toolkit/ProgramScreen.h"

namespace lexmoor {

namespace {

bool fittedView = false;
// The screen in the design's pixels, exactly: Qt rounds it to whole ones.
QSizeF screenInDesignPixels;

const char* const kFrameName = "DesignFrame";
const char* const kPlacerName = "DialogPlacer";

// Moves the window's controls into the frame as it is shown (controls made
// after the frame are adopted at every show), and keeps the frame centred.
class DesignFrame : public QWidget {
public:
    explicit DesignFrame(QWidget* window) : QWidget(window) {
        setObjectName(QLatin1String(kFrameName));
        resize(kDesignWidth, kDesignHeight);
        window->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = static_cast<QWidget*>(watched);
        if (event->type() == QEvent::Show) {
            adoptControls(window);
        } else if (event->type() == QEvent::Resize) {
            move(DesignOrigin(window->size()));
        }
        return false;
    }

private:
    void adoptControls(QWidget* window) {
        const QObjectList children = window->children();
        for (QObject* child : children) {
            auto* control = qobject_cast<QWidget*>(child);
            if (!control || control == this || control->isWindow()) continue;
            const bool hidden = control->isHidden();
            control->setParent(this);
            if (!hidden) control->show();
        }
    }
};

// A dialog's design place is on the design screen, which lies on the
// program's screen (centred there in the fitted view): it moves with it.
class DialogPlacer : public QObject {
public:
    explicit DialogPlacer(QWidget* dialog) : QObject(dialog) {
        setObjectName(QLatin1String(kPlacerName));
        dialog->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || placed_) return false;
        placed_ = true;
        auto* dialog = static_cast<QWidget*>(watched);
        if (QScreen* screen = ProgramScreen()) {
            const QRect area = screen->geometry();
            dialog->setScreen(screen);
            dialog->move(dialog->pos() + area.topLeft() +
                         (fittedView ? DesignOrigin(area.size()) : QPoint()));
        }
        return false;
    }

private:
    bool placed_ = false;
};

// Qt counts a screen and a window in whole scaled pixels, rounded from the
// device's, and gives a window a backing store of that many scaled pixels
// times the factor, rounded again. A window as large as the screen (Qt's
// size of the screen, or the one a window manager gives a full-screen
// window) is painted all over only if that comes to the screen's size: at
// 2.8125 a screen 3840 pixels wide is 1365.33 scaled pixels, so 1365, and
// 1365 x 2.8125 = 3839 pixels get painted, the last column left black.
bool PaintedAllOver(int pixels, double factor) {
    const int scaled = qRound(pixels * (1.0 / factor));
    return qRound(scaled * factor) >= pixels;
}

}  // namespace

double FitFactorFor(QSize screenPixels) {
    const double fit = std::min(static_cast<double>(screenPixels.width()) / kDesignWidth,
                                static_cast<double>(screenPixels.height()) / kDesignHeight);
    // The largest factor at most the fitting one (and at most a hundredth
    // below it; at 3840 x 2160 the design comes out a third of a pixel
    // smaller) that has the window painted all over. The steps are far finer
    // than the ranges of factors that do.
    constexpr double kStep = 1e-6;
    for (double factor = fit; factor > fit * 0.99; factor -= fit * kStep) {
        if (PaintedAllOver(screenPixels.width(), factor) &&
            PaintedAllOver(screenPixels.height(), factor)) {
            return factor;
        }
    }
    return fit;
}

void ChooseFittedView(QSize screenPixels) {
    fittedView = true;
    const double factor = FitFactorFor(screenPixels);
    screenInDesignPixels = QSizeF(screenPixels) / factor;
    // On X the whole factor is ours: a desktop's 2x setting is already in
    // the device pixels the factor was taken from, so Qt's own factor from
    // the screen's dots per inch is switched off. A Wayland output's scale
    // is not a factor of that kind: Qt keeps multiplying by it, and the
    // factor was taken from the logical pixels it divides.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 17));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Letters above 64 device pixels (the word's are 90 at 3840 x 2160) are
    // drawn from their outlines at every paint. Raising the painter's limit
    // for them (QT_MAX_CACHED_GLYPH_SIZE) leaves the word blank: Qt's
    // FreeType engine keeps 64 as its own limit and gives the painter no
    // pixels for larger letters. One set by the desktop goes the same way.
    qunsetenv("QT_MAX_CACHED_GLYPH_SIZE");
    // Rounded to a whole factor, 1.4 would become 1 and leave the screen
    // half empty.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void ChooseFittedViewUnscaled() { fittedView = true; }

bool FittedViewChosen() { return fittedView; }

QPoint DesignOrigin(QSize area) {
    // Centred on the screen's true size where the area covers it (Qt's
    // pixels are rounded from it), and rounded to the nearest pixel.
    const auto centred = [](double room, double screen, int design) {
        if (screen > 0) room = std::min(room, screen);
        return std::max(0, static_cast<int>(std::lround((room - design) / 2.0)));
    };
    return {centred(area.width(), screenInDesignPixels.width(), kDesignWidth),
            centred(area.height(), screenInDesignPixels.height(), kDesignHeight)};
}

void LayInDesignFrame(QWidget* window) {
    for (const char* name : {kFrameName, kPlacerName}) {
        if (window->findChild<QObject*>(QLatin1String(name), Qt::FindDirectChildrenOnly)) return;
    }
    if (qobject_cast<QDialog*>(window)) {
        new DialogPlacer(window);
    } else if (fittedView) {
        new DesignFrame(window);
    }
}

}  // namespace lexmoor
