#include "toolkit/ComboBox.h"

#include <QLineEdit>

namespace lexmoor {

ComboBox::ComboBox(QWidget* parent, const char* objectName, int left, int top, int width,
                   int height)
    : QComboBox(parent) {
    setObjectName(QString::fromUtf8(objectName));
    setGeometry(left, top, width, height);
    // Choosing an item (or none) puts its text into the field.
    connect(this, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (!lineEdit()) text_ = index >= 0 ? itemText(index) : QString();
    });
}

void ComboBox::setBoxFont(const QFont& font) {
    font_ = font;
    if (lineEdit()) setFont(font);
}

void ComboBox::setFontColour(QPalette::ColorRole systemColour) {
    QPalette colours = palette();
    const QColor colour = colours.color(systemColour);
    // The field draws its text in Text, the drop-down list its items in Text
    // or, drawn as a menu, in ButtonText; the list takes the box's palette.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText})
        colours.setColor(role, colour);
    setPalette(colours);
}

QString ComboBox::Text() const { return lineEdit() ? lineEdit()->text() : text_; }

void ComboBox::setText(const QString& text) {
    if (lineEdit()) {
        setEditText(text);
    } else {
        text_ = text;
    }
}

void ComboBox::showEvent(QShowEvent* event) {
    if (!lineEdit()) {
        const QString text = text_;
        // The font first: the field is laid out once, in its own font.
        if (font_) setFont(*font_);
        setEditable(true);
        setEditText(text);
    }
    QComboBox::showEvent(event);
}

}  // namespace lexmoor
