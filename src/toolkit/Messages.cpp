#include "toolkit/Messages.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>
#include <QScreen>
#include <QString>
#include <algorithm>
#include <exception>
#include <iostream>

namespace lexmoor {

namespace {

MessageSink* activeSink = nullptr;

// Shown for a thrown object that carries no text of its own.
constexpr const char* kUnexpectedError = "An unexpected error occurred";

QString ShortenedInTheMiddle(const QString& text, qsizetype keep) {
    if (text.size() <= keep) return text;
    qsizetype head = (keep + 1) / 2;
    qsizetype tail = keep - head;
    // Never between the two halves of a character outside the basic plane.
    if (head > 0 && text[head - 1].isHighSurrogate()) --head;
    if (tail > 0 && text[text.size() - tail].isLowSurrogate()) --tail;
    return text.left(head) + QChar(0x2026) + text.right(tail);
}

// How wide a box lets its text run, in pixels, taken narrower than it is
// (the box is half the screen wide at most, or 500 pixels, less its icon and
// margins): lines are overcounted, never undercounted.
int AssumedTextWidth(const QScreen& screen) {
    return std::max(std::min(screen.geometry().width() / 2, 500) - 150, 100);
}
// Room kept on the screen for the title bar, the box's margins and its OK
// button.
constexpr int kRoomAroundText = 200;

int WrappedHeight(const QFontMetrics& metrics, int width, const QString& text) {
    return metrics
        .boundingRect(QRect(0, 0, width, 1 << 24), Qt::TextWordWrap | Qt::TextWrapAnywhere, text)
        .height();
}

// A run of text without a space (a long path) would make the box as wide as
// the screen, or wider: it may break after a path separator and after every
// few dozen characters, where an invisible space is put.
QString WithLineBreaks(const QString& text) {
    constexpr qsizetype kLongestUnbroken = 40;
    QString broken;
    broken.reserve(text.size() + text.size() / 8);
    qsizetype run = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        broken += c;
        run = c.isSpace() ? 0 : run + 1;
        const bool breakable = c == '\\' || c == '/' || run >= kLongestUnbroken;
        if (breakable && !c.isHighSurrogate() && i + 1 < text.size() && !text[i + 1].isSpace()) {
            broken += QChar(0x200B);
            run = 0;
        }
    }
    return broken;
}

QString BoxTextFor(const std::string& text, QWidget* parent) {
    const QString full = QString::fromStdString(text);
    const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) return WithLineBreaks(full);
    const int room = std::max(screen->availableGeometry().height() - kRoomAroundText, 0);
    const QFontMetrics metrics(QApplication::font("QMessageBox"));
    const int width = AssumedTextWidth(*screen);
    return WithLineBreaks(FitTextToHeight(full, [&](const QString& candidate) {
        return WrappedHeight(metrics, width, candidate) <= room;
    }));
}

void showBox(QMessageBox::Icon icon, const std::string& text) {
    if (QApplication::instance() == nullptr) {
        // Without an application there is nowhere to show a box; keep the text.
        std::cerr << text << '\n';
        return;
    }
    QWidget* parent = QApplication::activeWindow();
    // A box taller than the screen would put its OK button out of reach.
    QMessageBox box(icon, QGuiApplication::applicationDisplayName(), BoxTextFor(text, parent),
                    QMessageBox::Ok, parent);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    // A nested event loop: timers keep ticking while the box is open.
    box.exec();
}

}  // namespace

QString FitTextToHeight(const QString& text, const std::function<bool(const QString&)>& fits) {
    QString shown = ShortenedInTheMiddle(text, kMaxBoxTextLength);
    // Halving the part kept reaches a fit in a few steps; the ends of a
    // message (what failed, and why) stay.
    for (qsizetype keep = std::min(text.size(), kMaxBoxTextLength);
         !fits(shown) && keep > kMinBoxTextLength;) {
        keep = std::max(keep / 2, kMinBoxTextLength);
        shown = ShortenedInTheMiddle(text, keep);
    }
    return shown;
}

std::string ErrorBoxText(const std::string& errorText) {
    // Byte-wise: the last byte of a multi-byte character is above 0x7F, so it
    // always gets the full stop.
    if (!errorText.empty() && static_cast<unsigned char>(errorText.back()) <= '.') {
        return errorText;
    }
    return errorText + ".";
}

void ShowErrorBox(const std::string& errorText) {
    const std::string text = ErrorBoxText(errorText);
    if (activeSink != nullptr) {
        activeSink->errorBox(text);
        return;
    }
    showBox(QMessageBox::Critical, text);
}

void ShowMessage(const std::string& text) {
    if (activeSink != nullptr) {
        activeSink->messageBox(text);
        return;
    }
    showBox(QMessageBox::NoIcon, text);
}

void SetMessageSink(MessageSink* sink) { activeSink = sink; }

void RunGuarded(const std::function<void()>& handler) {
    if (!handler) {
        return;
    }
    // The box is shown outside the catch blocks so that a handler running
    // inside the box's event loop never sees an exception still in flight.
    std::string failure;
    try {
        handler();
        return;
    } catch (const std::exception& e) {
        failure = e.what();
    } catch (...) {
        failure = kUnexpectedError;
    }
    ShowErrorBox(failure);
}

}  // namespace lexmoor
