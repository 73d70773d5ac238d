/*
 * Holds the text in text_ until the first show, and from then on in the QLineEdit alone.
 */
#include "toolkit/Edit.h"

#include <QLineEdit>

namespace lexmoor {

Edit::Edit(QWidget* parent, const char* objectName, int left, int top, int width, int height)
    : QWidget(parent) {
    setObjectName(QString::fromUtf8(objectName));
    setGeometry(left, top, width, height);
    setFocusPolicy(Qt::StrongFocus);
}

QString Edit::Text() const { return field_ ? field_->text() : text_; }

void Edit::setText(const QString& text) {
    if (field_) {
        field_->setText(text);
    } else {
        text_ = text;
    }
}

void Edit::showEvent(QShowEvent* event) {
    // Later shows keep the field and what the user typed.
    if (!field_) {
        field_ = new QLineEdit(text_, this);
        field_->setGeometry(rect());
        // Focus given to the box goes on to the field.
        setFocusProxy(field_);
        field_->show();
        text_.clear();
    }
    QWidget::showEvent(event);
}

void Edit::resizeEvent(QResizeEvent* event) {
    // A resize can come before the first show, when there is no field.
    if (field_) field_->setGeometry(rect());
    QWidget::resizeEvent(event);
}

}  // namespace lexmoor
