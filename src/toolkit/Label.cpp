#include "toolkit/Label.h"

#include <QFontMetrics>
#include <QPalette>

namespace lexmoor {

Label::Label(QWidget* parent, const char* objectName, int left, int top, int width, int height,
             bool visible)
    : QLabel(parent) {
    setObjectName(QString::fromUtf8(objectName));
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setMargin(0);
    setIndent(0);
    setContentsMargins(0, 0, 0, 0);
    // Transparent: the window shows through around the letters.
    setAutoFillBackground(false);
    setGeometry(left, top, width, height);
    setVisible(visible);
}

void Label::setLeft(int left) { move(left, y()); }
void Label::setTop(int top) { move(x(), top); }

std::string Label::Caption() const { return text().toStdString(); }

void Label::setCaption(const std::string& utf8) {
    setText(QString::fromStdString(utf8));
    fitToText();
}

void Label::setAutoSize(bool on) {
    autoSize_ = on;
    fitToText();
}

void Label::setFontSpec(const char* family, int pixelHeight, bool bold, QColor colour) {
    QFont font{QString::fromUtf8(family)};
    font.setPixelSize(pixelHeight);
    font.setBold(bold);
    setFont(font);
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, colour);
    setPalette(colours);
    fitToText();
}

void Label::showEvent(QShowEvent* event) {
    // Shown before its window appears on the screen: the size is right in the
    // first picture drawn.
    if (fitWhenShown_) fitToText();
    QLabel::showEvent(event);
}

void Label::fitToText() {
    if (!autoSize_) {
        return;
    }
    if (!isVisible()) {
        fitWhenShown_ = true;
        return;
    }
    fitWhenShown_ = false;
    // An empty caption keeps the height of one line.
    const QString measured = text().isEmpty() ? QStringLiteral(" ") : text();
    const QRect bounds = QFontMetrics(font()).boundingRect(QRect(0, 0, 1 << 20, 1 << 20),
                                                           Qt::AlignLeft | Qt::AlignTop, measured);
    // Left and Top stay; the label grows or shrinks to the right and down.
    resize(bounds.width(), bounds.height());
}

}  // namespace lexmoor
