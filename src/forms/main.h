#pragma once

// The home window: a menu of large pictures that opens the trainer, lists the
// lessons, opens the product page and ends the program.

#include <QWidget>

#include "lessondata/XmlDocument.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Picture.h"

class QPushButton;

class TForm1 : public QWidget {
public:
    TForm1();

    lexmoor::Picture* Image1;
    lexmoor::Picture* Image2;
    lexmoor::Picture* Image3;
    lexmoor::Picture* Image4;
    lexmoor::ComboBox* ComboBox1;
    lexmoor::Picture* Image8;
    lexmoor::Picture* Image10;
    QPushButton* Button1;
    lexmoor::XmlDocument XMLDocument1;

    void FormCreate();
    void Image2Click();
    void Image3Click();
    void Image4Click();
    void ComboBox1Select();
    void Image8Click();
    void Image10Click();
    void Button1Click();
    void FormCloseQuery(bool& canClose);

    // The text the lesson list shows until a lesson is chosen.
    static const char* const kLessonListPrompt;

protected:
    void closeEvent(QCloseEvent* event) override;
};

extern TForm1* Form1;
