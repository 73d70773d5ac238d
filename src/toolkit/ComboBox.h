#pragma once

#include <QComboBox>
#include <QFont>
#include <QPalette>
#include <QString>
#include <optional>

namespace lexmoor {

// Our drop-down combo box: an editable text field over a list. The text field
// is made, and the box's font applied, when the box is first shown: laying text
// out is what starts the font system, and a box out of sight at start-up need
// not pay for that. Until then Text() and setText() keep what the field is to
// show, and choosing an item puts the item's text there, as the field would.
class ComboBox : public QComboBox {
public:
    ComboBox(QWidget* parent, const char* objectName, int left, int top, int width, int height);

    // The font of the text field and the list.
    void setBoxFont(const QFont& font);
    // The colour of the text in the field and the list: one of the system's
    // colours, taken from the palette (a system colour such as the menu
    // highlight is QPalette::Highlight here).
    void setFontColour(QPalette::ColorRole systemColour);

    // What the text field shows.
    QString Text() const;
    void setText(const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    // What the field is to show, and in which font, while it does not exist yet.
    QString text_;
    std::optional<QFont> font_;
};

}  // namespace lexmoor
