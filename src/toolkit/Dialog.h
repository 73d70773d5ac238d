#pragma once

#include <QDialog>

namespace lexmoor {

// Our dialog window. As the platform's dialogs do, it leaves Escape to a
// cancel button; a dialog without one is left by its close box only.
class Dialog : public QDialog {
public:
    using QDialog::QDialog;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

}  // namespace lexmoor
