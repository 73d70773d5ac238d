#include "forms/main.h"

#include <QApplication>
#include <QCloseEvent>
#include <QImageReader>
#include <QKeyEvent>
#include <QPixmap>
#include <QPushButton>

#include "forms/Pictures.h"
#include "forms/game.h"
#include "forms/go.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/ChildrenFile.h"
#include "lessondata/ProgressFile.h"
#include "toolkit/AfterFirstPaint.h"
#include "toolkit/EndRequests.h"
#include "toolkit/FormLook.h"
#include "toolkit/FullScreen.h"
#include "toolkit/KeySteps.h"
#include "toolkit/Messages.h"
#include "toolkit/ProgramFolder.h"
#include "toolkit/ScreenReader.h"
#include "toolkit/Shell.h"

using lexmoor::Picture;
using lexmoor::RunGuarded;

TForm1* Form1 = nullptr;

const char* const TForm1::kLessonListPrompt = "选择学习的课程";

namespace {

QFont SansSerif(int pixelHeight, bool fixedPitch) {
    QFont font("MS Sans Serif");
    font.setPixelSize(pixelHeight);
    font.setFixedPitch(fixedPitch);
    return font;
}

void ShowTrainer() {
    Form2->show();
    Form2->raise();
    Form2->activateWindow();
}

}  // namespace

TForm1::TForm1() {
    LoadBuiltInPictures();
    // First: Qt keeps the accessible form of the window and each control
    // from the first time anyone asks for it.
    lexmoor::ServeScreenReaders(this);
    setObjectName("Form1");
    setWindowTitle(QString::fromUtf8("幼儿Lexmoor"));
    QIcon icon;
    for (const char* size : {"48", "32", "16"}) {
        // Read as PNG outright: guessing the format loads every picture
        // plugin to ask it.
        QImageReader reader(QString(":/icons/lexmoor-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    setWindowIcon(icon);
    resize(909, 609);
    lexmoor::ApplyFormLook(this);

    Image1 = Picture::Embedded(this, "Image1", 61, 225, 171, 166, ":/main/logo.bmp", true);
    Image2 = Picture::Embedded(this, "Image2", 354, 152, 300, 101, ":/main/start.bmp", true);
    Image3 = Picture::Embedded(this, "Image3", 354, 252, 300, 101, ":/main/continue.bmp", true);
    Image4 = Picture::Embedded(this, "Image4", 356, 353, 300, 101, ":/main/choose.bmp", true);

    ComboBox1 = new lexmoor::ComboBox(this, "ComboBox1", 661, 382, 203, 24);
    ComboBox1->setBoxFont(SansSerif(13, true));
    ComboBox1->setFontColour(QPalette::Highlight);  // the system's menu-highlight colour
    ComboBox1->setInsertPolicy(QComboBox::NoInsert);
    ComboBox1->setText(QString::fromUtf8(kLessonListPrompt));
    ComboBox1->hide();

    Image8 = Picture::Embedded(this, "Image8", 99, 617, 120, 60, ":/main/website.jpg", false);
    Image10 = Picture::Embedded(this, "Image10", 389, 620, 120, 60, ":/main/exit.jpg", false);

    Button1 = new QPushButton("Lexmoor", this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(185, 25, 75, 25);
    QPalette blueCaption = Button1->palette();
    blueCaption.setColor(QPalette::ButtonText, Qt::blue);
    Button1->setPalette(blueCaption);
    Button1->hide();

    Image2->setButtonName(QString::fromUtf8("開始學習"));
    Image3->setButtonName(QString::fromUtf8("繼續上一次學習"));
    Image4->setButtonName(QString::fromUtf8("選擇課程"));
    ComboBox1->setAccessibleName(QString::fromUtf8(kLessonListPrompt));
    Image8->setButtonName(QString::fromUtf8("官方網站"));
    Image10->setButtonName(QString::fromUtf8("退出"));

    Image2->onClick = [this] { Image2Click(); };
    Image3->onClick = [this] { Image3Click(); };
    Image4->onClick = [this] { Image4Click(); };
    connect(ComboBox1, &QComboBox::activated, this,
            [this] { RunGuarded([this] { ComboBox1Select(); }); });
    Image8->onClick = [this] { Image8Click(); };
    Image10->onClick = [this] { Image10Click(); };
    connect(Button1, &QPushButton::clicked, this,
            [this] { RunGuarded([this] { Button1Click(); }); });
    lexmoor::StepOncePerPress(this);
    // This window's pictures are decoded on another thread while the other
    // windows are made; the trainer's once this window is up, before the
    // child asks for it. On a large screen each is a large variant.
    lexmoor::PreparePicturesOf(this);
    lexmoor::AfterFirstPaint(this, [] {
        if (Form2) lexmoor::PreparePicturesOf(Form2);
    });
}

namespace {

// The catalogue's titles go into the lesson list together when the walk
// ends, however it ends: an entry that fails leaves the titles before it
// listed. (One at a time, a catalogue of thousands of lessons took a while.)
class TitlesForTheList {
public:
    explicit TitlesForTheList(lexmoor::ComboBox* list) : list_(list) {}
    ~TitlesForTheList() {
        if (titles_.isEmpty()) return;
        list_->addItems(titles_);
        // Adding the first item would choose it; the list shows its prompt.
        list_->setCurrentIndex(-1);
        list_->setText(QString::fromUtf8(TForm1::kLessonListPrompt));
    }
    void add(const std::string& title) { titles_ << QString::fromStdString(title); }

private:
    lexmoor::ComboBox* list_;
    QStringList titles_;
};

// Another child's review lesson, which this child's list leaves out. An entry
// whose lesson file cannot be read is listed, to fail as it always did.
bool AnotherChildsEntry(const std::string& folder, int32_t entry) {
    if (!lexmoor::OtherChildrenHaveLessons()) return false;
    try {
        return lexmoor::IsAnotherChildsLesson(lexmoor::ReadCatalogueLessonFile(folder, entry));
    } catch (const std::exception&) {
        return false;
    }
}

}  // namespace

void TForm1::FormCreate() {
    lexmoor::ApplyFullScreen(this);
    TitlesForTheList titles(ComboBox1);
    ListedEntries.clear();
    // The trainer, which sets AppDir, does not exist yet.
    const std::string folder = lexmoor::ProgramFolder();
    int32_t entry = 0;
    lexmoor::ReadCatalogueTitles(XMLDocument1, folder, [&](const std::string& title) {
        const int32_t at = entry++;
        if (AnotherChildsEntry(folder, at)) return;
        ListedEntries.push_back(at);
        titles.add(title);
    });
}

void TForm1::Image2Click() { ShowTrainer(); }

void TForm1::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // A picture Tab moved to is pressed by Enter and Space, as by a click.
    Picture* focused = lexmoor::PictureWithKeyboardFocus(this);
    if (focused && (enter || event->key() == Qt::Key_Space)) {
        focused->clickFromKeyboard();
        return;
    }
    if (enter) {
        Image2->clickFromKeyboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TForm1::Image3Click() { ShowTrainer(); }

void TForm1::Image4Click() { ComboBox1->setVisible(ComboBox1->isHidden()); }

void TForm1::ComboBox1Select() {
    const int index = ComboBox1->currentIndex();
    if (index < 0 || static_cast<std::size_t>(index) >= ListedEntries.size()) return;
    if (OpenChosenLesson(lexmoor::ReadCatalogueLessonFile(AppDir, ListedEntries[index])))
        ShowTrainer();
}

void TForm1::Image8Click() { lexmoor::OpenWebAddress(LEXMOOR_PRODUCT_PAGE); }

void TForm1::Image10Click() { close(); }

void TForm1::Button1Click() {
    Form3->show();
    hide();
}

void TForm1::FormCloseQuery(bool& canClose) {
    GiveProgressDefaults();
    lexmoor::WriteProgressFile(AppDir, LessonFile, WordIndex, TrainerMode);
    canClose = true;
}

// Closing the home window ends the program once the progress file is saved;
// when it cannot be saved the error is shown and the program runs on.
void TForm1::closeEvent(QCloseEvent* event) {
    bool canClose = false;
    RunGuarded([&] { FormCloseQuery(canClose); });
    if (!canClose) {
        event->ignore();
        return;
    }
    event->accept();
    lexmoor::EndEventLoop();
}
