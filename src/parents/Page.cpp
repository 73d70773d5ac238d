/*
 * Turns Escape into escape(), which pages may override; other keys go to QWidget.
 */
#include "parents/Page.h"

#include <QKeyEvent>

namespace parents {

void Page::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        escape();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace parents
