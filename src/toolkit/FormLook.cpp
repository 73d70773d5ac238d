/*
 * Sets a form's palette and font, then leaves its layout and placing to the helpers of the fitted
 * view and the program's screen.
 */
#include "toolkit/FormLook.h"

#include <QDialog>
#include <QFont>
#include <QPalette>
#include <QWidget>

#include "toolkit/FittedView.h"
#include "toolkit/ProgramScreen.h"

namespace lexmoor {

void ApplyFormLook(QWidget* form) {
    // Without this a form that is a child widget would let its parent show through instead of the
    // white.
    form->setAutoFillBackground(true);
    QPalette colours = form->palette();
    colours.setColor(QPalette::Window, Qt::white);
    form->setPalette(colours);
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPixelSize(11);
    form->setFont(font);
    // The form's controls may be made after this call, since the frame adopts them at each show; a
    // repeated call adds no second frame or placer.
    LayInDesignFrame(form);
    // A dialog is placed as it is first shown (LayInDesignFrame).
    if (form->isWindow() && !qobject_cast<QDialog*>(form)) OpenOnProgramScreen(form);
}

}  // namespace lexmoor
