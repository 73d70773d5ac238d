#include "toolkit/FittedView.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QSizeF>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace lexmoor {

namespace {

bool fittedView = false;
// The screen in the design's pixels, exactly: Qt rounds it to whole ones.
QSizeF screenInDesignPixels;

const char* const kFrameName = "DesignFrame";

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

// A dialog's design place is on the design screen: it moves with the frame.
class DialogPlacer : public QObject {
public:
    explicit DialogPlacer(QWidget* dialog) : QObject(dialog) { dialog->installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::Show || placed_) return false;
        placed_ = true;
        auto* dialog = static_cast<QWidget*>(watched);
        const QScreen* screen = QGuiApplication::primaryScreen();
        if (screen) {
            const QRect area = screen->geometry();
            dialog->move(dialog->pos() + area.topLeft() + DesignOrigin(area.size()));
        }
        return false;
    }

private:
    bool placed_ = false;
};

}  // namespace

double FitFactorFor(QSize screenPixels) {
    return std::min(static_cast<double>(screenPixels.width()) / kDesignWidth,
                    static_cast<double>(screenPixels.height()) / kDesignHeight);
}

void ChooseFittedView(QSize screenPixels) {
    fittedView = true;
    const double factor = FitFactorFor(screenPixels);
    screenInDesignPixels = QSizeF(screenPixels) / factor;
    // The whole factor is ours: the platform's own (a desktop's 2x setting)
    // is already in the screen's pixels the factor was taken from.
    qputenv("QT_SCALE_FACTOR", QByteArray::number(factor, 'g', 17));
    qputenv("QT_ENABLE_HIGHDPI_SCALING", "0");
    qunsetenv("QT_SCREEN_SCALE_FACTORS");
    // Rounded to a whole factor, 1.4 would become 1 and leave the screen
    // half empty.
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
}

void ChooseFittedViewUnscaled() { fittedView = true; }

bool FittedViewChosen() { return fittedView; }

QSize CoveringSize(QSize screenSize) {
    if (screenInDesignPixels.isEmpty()) return screenSize;
    return screenSize.expandedTo(QSize(static_cast<int>(std::ceil(screenInDesignPixels.width())),
                                       static_cast<int>(std::ceil(screenInDesignPixels.height()))));
}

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
    if (!fittedView ||
        window->findChild<QWidget*>(QLatin1String(kFrameName), Qt::FindDirectChildrenOnly)) {
        return;
    }
    if (qobject_cast<QDialog*>(window)) {
        new DialogPlacer(window);
    } else {
        new DesignFrame(window);
    }
}

}  // namespace lexmoor
