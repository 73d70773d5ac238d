#pragma once

// The home window: a menu of large pictures that opens the trainer, lists the
// lessons, opens the product page and ends the program.

#include <QWidget>
#include <cstdint>
#include <vector>

#include "lessondata/XmlDocument.h"
#include "toolkit/ComboBox.h"
#include "toolkit/Picture.h"

class QPushButton;

class TForm1 : public QWidget {
public:
    TForm1();

    lexmoor::Picture* Image1;           // logo
    lexmoor::Picture* Image2;           // start learning
    lexmoor::Picture* Image3;           // continue last time's learning
    lexmoor::Picture* Image4;           // choose a lesson: shows or hides the list
    lexmoor::ComboBox* ComboBox1;       // the lesson list
    lexmoor::Picture* Image8;           // the product's web page
    lexmoor::Picture* Image10;          // exit
    QPushButton* Button1;               // the way into the lobby, never shown
    lexmoor::XmlDocument XMLDocument1;  // the catalogue's walk; left empty (see DataFileEntries)
    // The catalogue's entry of each line of the lesson list: all of them, but
    // another child's review lesson.
    std::vector<int32_t> ListedEntries;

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
    // Enter starts learning; Enter and Space press the picture Tab moved to.
    void keyPressEvent(QKeyEvent* event) override;
};

extern TForm1* Form1;
