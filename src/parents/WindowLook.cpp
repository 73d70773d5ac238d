/*
 * Makes the buttons, text labels and row icons that the pages share. The widgets come without a
 * parent, so the caller must put them in a layout or otherwise own them.
 */
#include "parents/WindowLook.h"

#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>

#include "parents/Thumbnails.h"

namespace parents {

QPushButton* Button(const QString& text) {
    auto* button = new QPushButton(text);
    button->setAccessibleName(text);
    // Enter on a focused button presses it; only a dialog's chosen button
    // answers Enter from elsewhere.
    button->setAutoDefault(true);
    return button;
}

// Plain text keeps a "<" in a word or an error from being read as markup.
QLabel* SayingLabel() {
    auto* label = new QLabel;
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

QIcon IconOf(const QImage& thumbnail) {
    // The canvas is 192 by 128 pixels; the ratio of 2 set at the end makes it count as 96 by 64.
    // Setting it only after painting keeps the drawing in real pixels: a square picture becomes
    // 128 by 128 and starts at x = (192 - 128) / 2 = 32.
    QPixmap shown(kThumbnailSize * 2);
    shown.fill(Qt::white);
    QPainter painter(&shown);
    if (thumbnail.isNull()) {
        painter.setPen(Qt::lightGray);
        // The outline reaches one pixel past the rectangle's size, hence the -1 to keep its right
        // and bottom edges visible.
        painter.drawRect(shown.rect().adjusted(0, 0, -1, -1));
    } else {
        const QImage fitted =
            thumbnail.scaled(shown.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation);
        painter.drawImage((shown.width() - fitted.width()) / 2,
                          (shown.height() - fitted.height()) / 2, fitted);
    }
    painter.end();
    shown.setDevicePixelRatio(2);
    return QIcon(shown);
}

}  // namespace parents
