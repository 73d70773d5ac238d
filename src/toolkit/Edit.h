#pragma once

#include <QString>
#include <QWidget>

class QLineEdit;

namespace lexmoor {

// Our edit box: a one-line text field at a fixed place. The field itself is
// made when the box is first shown: laying its text out is what starts the
// font system, and a box out of sight at start-up need not pay for that. Until
// then Text() and setText() keep the text it is to show.
class Edit : public QWidget {
public:
    Edit(QWidget* parent, const char* objectName, int left, int top, int width, int height);

    QString Text() const;
    void setText(const QString& text);

    // The field the user types into; null until the box is first shown.
    QLineEdit* field() const { return field_; }

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* field_ = nullptr;
    // What the field is to show while it does not exist yet.
    QString text_;
};

}  // namespace lexmoor
