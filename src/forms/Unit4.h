#pragma once

#include "toolkit/Dialog.h"

class QComboBox;
class QLineEdit;
class QPushButton;

namespace lexmoor {
class Label;
}  // namespace lexmoor

// The create-room dialog. Only its layout exists: creating a room is not
// part of the program yet, so its handlers do nothing.
class TForm4 : public lexmoor::Dialog {
public:
    explicit TForm4(QWidget* parent = nullptr);
    ~TForm4() override;

    void FormCreate();
    void ComboBox1Select();

    lexmoor::Label* Label1;  // "房间名"
    lexmoor::Label* Label2;  // "选择课程"
    QLineEdit* Edit1;        // the room's name
    QComboBox* ComboBox1;    // a lesson for the room
    QPushButton* Button1;    // create the room: does nothing yet
};

// Created by the lobby's first "建立房间" click; nullptr until then.
extern TForm4* Form4;
