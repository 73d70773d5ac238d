#include "toolkit/Dialog.h"

#include <QKeyEvent>

namespace lexmoor {

void Dialog::keyPressEvent(QKeyEvent* event) {
    // No dialog of ours has a cancel button, so Escape closes none of them.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

}  // namespace lexmoor
