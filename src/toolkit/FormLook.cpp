#include "toolkit/FormLook.h"

#include <QFont>
#include <QPalette>
#include <QWidget>

#include "toolkit/FittedView.h"

namespace lexmoor {

void ApplyFormLook(QWidget* form) {
    form->setAutoFillBackground(true);
    QPalette colours = form->palette();
    colours.setColor(QPalette::Window, Qt::white);
    form->setPalette(colours);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    form->setFont(font);
    LayInDesignFrame(form);
}

}  // namespace lexmoor
