#include "forms/go.h"

#include <QKeyEvent>
#include <set>
#include <utility>

#include "forms/Pictures.h"
#include "forms/Recording.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/ChildrenFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/ProgressFile.h"
#include "lessonwalk/LessonWalk.h"
#include "toolkit/FormLook.h"
#include "toolkit/FullScreen.h"
#include "toolkit/KeySteps.h"
#include "toolkit/Messages.h"
#include "toolkit/ProgramFolder.h"
#include "toolkit/ScreenReader.h"

using lexmoor::Label;
using lexmoor::Picture;
using lexmoor::record::Shown;
namespace files = lexmoor::datafiles;
namespace walk = lexmoor::walk;

std::string AppDir;
int32_t WordIndex = 0;
int32_t WordCount = 0;
std::string LessonFile;
std::string TrainerMode;
int32_t QuizAnswer = 0;
std::string QuizPending;
int32_t QuizTarget = 0;

TForm2* Form2 = nullptr;

const char* const kWordModeTip =
    "教育要点:\n 1 千万不要让孩子死记单词.\n 2 不要意图向孩子用汉语解释单词含义\n"
    " 3 有看不明白的单词,本软件后面有例句,帮助孩子自然理解";
const char* const kQuizModeTip = "根据发音选择相应的图片.\n此环节学习重点为:让小孩熟悉发音";
const char* const kRightMark = "对";
const char* const kWrongMark = "再试一次";

namespace {

walk::Mode Mode() { return walk::ModeOf(TrainerMode); }
bool InWordMode() { return Mode() == walk::Mode::Word; }
bool InQuizMode() { return Mode() == walk::Mode::Quiz; }

std::string DataImage(const char* file) { return lexmoor::DataFileAsStored(AppDir, file); }

// Shows a control at its place in a layout.
template <typename Control>
void ShowAt(Control* control, int left, int top) {
    control->show();
    control->setTop(top);
    control->setLeft(left);
}

// Where the word layout puts the word's picture and name; the refresh tick
// puts them back there whenever word mode was entered without a layout.
constexpr int kWordNameLeft = 386;
constexpr int kWordNameTop = 92;
void PlaceWordPicture(Picture* picture) { picture->setGeometry(263, 132, 600, 400); }

// The answer pictures of the quiz's slots 1 to 4.
Picture* SlotPicture(int slot) {
    Picture* const pictures[walk::kQuizSlots] = {Form2->Image2, Form2->Image6, Form2->Image7,
                                                 Form2->Image8};
    return pictures[slot - 1];
}

// The word shown, in its label and, to a screen reader, as the name of its
// picture (which does nothing on a click in word mode), announced: NEXT,
// PREVIOUS and auto-play change it with the keyboard's focus elsewhere.
void ShowWordName(int32_t i) {
    Form2->Label1->setCaption(GetWordName(i));
    const QString word = Form2->Label1->text();
    Form2->Image2->setButtonName(QString());
    Form2->Image2->setAccessibleName(word);
    lexmoor::Announce(Form2, word);
}

// The auto-play switch shows whether auto-play runs.
void ShowAutoPlaySwitch(bool on) {
    Form2->Image1->loadFromFile(DataImage(on ? files::kAutoPlayOn : files::kAutoPlayOff));
    Form2->Image1->setChecked(on);
}

// Each answer picture is stretched to this.
constexpr QSize kQuizPictureSize(300, 200);

// The pictures NEXT (or auto-play's next step) shows, the next word's or the
// quiz's four, are read and decoded while the child looks at this word: on a
// large screen they come from large variants, which take longer to decode
// than the rest of the click.
void PrepareNextPictures() {
    if (!InWordMode()) return;
    const walk::Step step = Form2->Timer1->Enabled()
                                ? walk::AfterAutoPlay(WordCount, WordIndex)
                                : walk::AfterNext(WordCount, WordIndex, Mode());
    try {
        if (step.startsQuiz) {
            for (int slot = 1; slot <= walk::kQuizSlots; ++slot) {
                SlotPicture(slot)->prepareAhead({GetWordPicture(walk::QuizWord(step.index, slot))},
                                                kQuizPictureSize);
            }
        } else if (step.showsWord) {
            Form2->Image2->prepareAhead({GetWordPicture(step.index)});
        }
    } catch (const std::exception&) {
        // The lookup fails again, and is reported, when the word is shown.
    }
}

}  // namespace

void ResetTrainerStateForTesting() {
    AppDir = LessonFile = TrainerMode = QuizPending = std::string();
    WordIndex = WordCount = QuizAnswer = QuizTarget = 0;
}

// ---------------------------------------------------------------------------
// The window and its controls, in the order the window creates them: a later
// control lies above an earlier one.

TForm2::TForm2(std::unique_ptr<lexmoor::SoundPlayer> player) : MediaPlayer1(std::move(player)) {
    LoadBuiltInPictures();
    // First: Qt keeps the accessible form of the window and each control
    // from the first time anyone asks for it.
    lexmoor::ServeScreenReaders(this);
    setObjectName("Form2");
    setWindowTitle(QString::fromUtf8("幼儿Lexmoor"));
    setGeometry(93, 116, 866, 573);
    lexmoor::ApplyFormLook(this);
    createControls();
    nameControls();
    lexmoor::StepOncePerPress(this);
}

// The names a screen reader reads; the word picture and the quiz's pictures
// are named by their words as they are shown.
void TForm2::nameControls() {
    Image3->setButtonName("NEXT");
    Image4->setButtonName("PREVIOUS");
    Image5->setButtonName(QString::fromUtf8("朗读"));
    Image1->setButtonName(QString::fromUtf8("自动播放"));
    Image1->setChecked(false);
    Image12->setButtonName(QString::fromUtf8("父母提示"));
    Image15->setButtonName(QString::fromUtf8("下一课"));
    Image16->setButtonName(QString::fromUtf8("退出"));
    Image13->setAccessibleName(QString::fromUtf8(kRightMark));
    Image14->setAccessibleName(QString::fromUtf8(kWrongMark));
}

void TForm2::createControls() {
    const QColor black(Qt::black);
    Label1 = new Label(this, "Label1", 385, 101, 63, 33, true);
    Label1->setFontSpec("Comic Sans MS", 24, false, black);
    Label1->setAutoSize(true);
    Label1->setCaption("Word");
    Image2 = new Picture(this, "Image2", 264, 178, 600, 400, true);
    Image3 = Picture::Embedded(this, "Image3", 626, 618, 150, 60, ":/go/next.bmp", true);
    Image1 = new Picture(this, "Image1", 10, 9, 250, 55, true);
    Image1->setToolTip(QString::fromUtf8("自动播放模式,自动前往下一个单词,并且忽略发音练习单元."));
    Image4 = Picture::Embedded(this, "Image4", 311, 617, 150, 60, ":/go/previous.bmp", true);
    Image5 = new Picture(this, "Image5", 273, 63, 64, 64, true);
    Image6 = new Picture(this, "Image6", 198, 177, 51, 50, false);
    Image7 = new Picture(this, "Image7", 201, 237, 52, 48, false);
    Image8 = new Picture(this, "Image8", 193, 294, 55, 45, false);
    Label2 = new Label(this, "Label2", 110, 185, 58, 29, false);
    Label3 = new Label(this, "Label3", 110, 242, 58, 29, false);
    Label4 = new Label(this, "Label4", 102, 297, 58, 29, false);
    for (Label* label : {Label2, Label3, Label4}) {
        label->setFontSpec("MS Sans Serif", 24, false, black);
        label->setAutoSize(true);
        label->setCaption("Word");
    }
    Image9 = new Picture(this, "Image9", 32, 173, 64, 64, false);
    Image10 = new Picture(this, "Image10", 30, 240, 64, 64, false);
    Image11 = new Picture(this, "Image11", 30, 302, 64, 64, false);
    Label5 = new Label(this, "Label5", 466, 17, 443, 68, true);
    Label5->setFontSpec("MS Sans Serif", 11, true, black);
    Image12 = Picture::Embedded(this, "Image12", 353, 17, 107, 68, ":/go/tips.bmp", true);
    Image13 = Picture::Embedded(this, "Image13", 31, 374, 120, 120, ":/go/tick.bmp", true);
    Image14 = Picture::Embedded(this, "Image14", 31, 523, 153, 108, ":/go/exclamation.bmp", true);
    Image15 =
        Picture::Embedded(this, "Image15", 680, 619, 149, 57, ":/go/nextpart.bmp", true, false);
    Image16 = Picture::Embedded(this, "Image16", 797, 26, 120, 60, ":/go/exit.jpg", false);

    Timer1 = new lexmoor::Timer(this, "Timer1", 8000, false);
    Timer2 = new lexmoor::Timer(this, "Timer2", 2000, false);
    Timer3 = new lexmoor::Timer(this, "Timer3", 300, true);

    Image3->onClick = [this] { Image3Click(); };
    Image4->onClick = [this] { Image4Click(); };
    Image1->onClick = [this] { Image1Click(); };
    Image15->onClick = [this] { Image15Click(); };
    Image16->onClick = [this] { Image16Click(); };
    Image2->onClick = [this] { Image2Click(); };
    Image6->onClick = [this] { Image6Click(); };
    Image7->onClick = [this] { Image7Click(); };
    Image8->onClick = [this] { Image8Click(); };
    Image5->onClick = [this] { Image5Click(); };
    Image12->onClick = [this] { Image12Click(); };
    Timer1->onTimer = [this] { Timer1Timer(); };
    Timer2->onTimer = [this] { Timer2Timer(); };
    Timer3->onTimer = [this] { Timer3Timer(); };
}

// ---------------------------------------------------------------------------
// Creation: reopen the lesson, word and mode of the progress file, silently.

void TForm2::FormCreate() {
    AppDir = lexmoor::ProgramFolder();
    lexmoor::ApplyFullScreen(this);
    const lexmoor::ProgressReader saved(XMLDocument1, AppDir);
    // Each value is kept the moment it is read: a bad word number leaves the
    // mode read and the lesson empty.
    TrainerMode = saved.mode();
    WordIndex = saved.wordIndex();
    LessonFile = saved.lessonFile();
    OpenLesson(LessonFile);
}

// ---------------------------------------------------------------------------
// Opening a lesson. Three places open one: start-up (the saved lesson), the
// home window's lesson list and the next-part picture. They differ only in
// what LessonOpening names.

namespace {

struct LessonOpening {
    // When the place moves to word 0 in word mode: never (start-up keeps the
    // saved place), before the file is looked for, or once it is loaded.
    enum class FirstWord { Kept, BeforeCheck, AfterLoad } firstWord = FirstWord::Kept;
    // Said, with the path, when the file is missing; without it the load fails.
    const char* missingFile = nullptr;
    // The trainer's document that counts the words.
    lexmoor::XmlDocument TForm2::*counter = &TForm2::XMLDocument1;
    // A lesson that cannot be opened is said once, with its path and why, and
    // the first lesson of the catalogue opens at its first word instead: the
    // saved lesson may have been removed or damaged since the last run, and
    // the child must meet a word, not an empty trainer.
    const char* unopenedFallsBack = nullptr;
    // Lays the window out for the mode, or only shows the word in place.
    bool layOut = false;
    bool play = false;
    Shown shown = Shown::Resume;
};

void EnterFirstWord() {
    TrainerMode = files::kWordMode;
    WordIndex = 0;
    HideQuizMarks();
}

void LayOutForMode() {
    HideTrainerControls();
    if (InQuizMode() && walk::QuizFitsAt(WordCount, WordIndex)) {
        // A quiz saved mid-way starts afresh, as NEXT arriving at its boundary
        // starts it from word mode; without its questions every answer would
        // be judged wrong.
        PlaceWordLayout();
        StartListeningQuiz();
        Form2->holdFirstQuestionUntilShown();
        return;
    }
    if (InWordMode()) ShowWordLayout();
    if (InQuizMode()) ShowQuizLayout();
}

bool OpenFirstLessonInstead();

bool OpenLessonFile(const std::string& path, const LessonOpening& how) {
    using FirstWord = LessonOpening::FirstWord;
    // The home list's choice moves to word 0 even when its file is missing,
    // so the next save records word 0; next part leaves all as it was.
    if (how.firstWord == FirstWord::BeforeCheck) EnterFirstWord();
    if (how.missingFile && !lexmoor::DataFileExists(AppDir, path)) {
        lexmoor::ShowMessage(how.missingFile + path);
        if (how.firstWord == FirstWord::BeforeCheck) ShowWordModeSwitches();
        return false;
    }
    LessonFile = path;
    try {
        WordCount = lexmoor::LoadAndCountEntries(Form2->*how.counter, AppDir, LessonFile);
    } catch (const std::exception& e) {
        if (!how.unopenedFallsBack) throw;
        lexmoor::ShowMessage(how.unopenedFallsBack + path + "\n" + lexmoor::ErrorBoxText(e.what()));
        return OpenFirstLessonInstead();
    }
    if (how.firstWord == FirstWord::AfterLoad) EnterFirstWord();
    if (how.layOut) {
        LayOutForMode();
    } else {
        ShowWord(WordIndex);
        ShowWordModeSwitches();
    }
    if (how.play) PlayWordSound(WordIndex);
    if (InWordMode()) RecordWordShown(how.shown);
    return true;
}

const LessonOpening kSavedLesson{.unopenedFallsBack = "上次学习的课程打不开, 现在从第一课开始: ",
                                 .layOut = true};
const LessonOpening kFirstLessonInstead{.firstWord = LessonOpening::FirstWord::AfterLoad,
                                        .layOut = true};

bool OpenFirstLessonInstead() {
    return OpenLessonFile(lexmoor::ReadCatalogueLessonFile(AppDir, 0), kFirstLessonInstead);
}
const LessonOpening kChosenLesson{.firstWord = LessonOpening::FirstWord::BeforeCheck,
                                  .missingFile = "找不到所选课程的文件: ",
                                  .counter = &TForm2::XMLDocument2,
                                  .shown = Shown::Chosen};
const LessonOpening kNextLesson{.firstWord = LessonOpening::FirstWord::AfterLoad,
                                .missingFile = "找不到下一课的课程文件: ",
                                .counter = &TForm2::XMLDocument2,
                                .play = true,
                                .shown = Shown::NextPart};

}  // namespace

bool OpenLesson(const std::string& path) { return OpenLessonFile(path, kSavedLesson); }

bool OpenChosenLesson(const std::string& path) { return OpenLessonFile(path, kChosenLesson); }

void GiveProgressDefaults() {
    if (LessonFile.empty()) LessonFile = files::kDefaultLesson;
    if (TrainerMode.empty()) TrainerMode = files::kWordMode;
}

// ---------------------------------------------------------------------------
// Layouts

void HideTrainerControls() {
    TForm2* f = Form2;
    for (QWidget* control : std::initializer_list<QWidget*>{
             f->Image1, f->Image2, f->Image3, f->Image4, f->Image5, f->Image6, f->Image7, f->Image8,
             f->Image9, f->Image10, f->Image11, f->Image12})
        control->hide();
    for (Label* label : {f->Label1, f->Label2, f->Label3, f->Label4, f->Label5}) label->hide();
    f->Timer1->setEnabled(false);
    f->Image13->hide();
    f->Image14->hide();
    f->Image15->hide();
}

void PlaceWordLayout() {
    TForm2* f = Form2;
    ShowAt(f->Image1, 10, 8);
    f->Image2->show();
    PlaceWordPicture(f->Image2);
    f->Image5->setAutoSize(true);
    f->Image5->setStretch(false);
    ShowAt(f->Image3, 611, 617);
    ShowAt(f->Image4, 335, 617);
    ShowAt(f->Image5, 273, 63);
    ShowAt(f->Image12, 363, 17);
    ShowAt(f->Label1, kWordNameLeft, kWordNameTop);
    ShowAt(f->Label5, 470, 23);
}

void ShowWordLayout() {
    TForm2* f = Form2;
    PlaceWordLayout();
    ShowWordName(WordIndex);
    f->Image2->loadFromFile(GetWordPicture(WordIndex));
    ShowAutoPlaySwitch(false);
    f->Image5->loadFromFile(DataImage(files::kSpeakerIdle));
    PrepareNextPictures();
}

namespace {

// Where slots 2 to 4 lie: each picture under its word, each with a speaker
// that is made ready and hidden again, never to be seen.
struct QuizPlace {
    Label* TForm2::*word;
    Picture* TForm2::*speaker;
    int speakerLeft, speakerTop, wordLeft, wordTop, pictureLeft, pictureTop;
};
const QuizPlace kQuizPlaces[] = {
    {&TForm2::Label2, &TForm2::Image9, 430, 63, 500, 92, 430, 132},
    {&TForm2::Label3, &TForm2::Image10, 100, 333, 180, 350, 100, 400},
    {&TForm2::Label4, &TForm2::Image11, 430, 333, 500, 350, 430, 400},
};

}  // namespace

// A two-by-two grid of the block's asked words, each picture under its word.
void ShowQuizLayout() {
    TForm2* f = Form2;
    f->Image5->loadFromFile(DataImage(files::kSpeakerIdle));
    f->Timer1->setEnabled(false);
    for (QWidget* control : std::initializer_list<QWidget*>{
             f->Label1, f->Label2, f->Label3, f->Label4, f->Label5, f->Image2, f->Image3, f->Image4,
             f->Image5, f->Image6, f->Image7, f->Image8, f->Image9, f->Image10, f->Image12})
        control->show();
    WordCount = lexmoor::LoadAndCountEntries(f->XMLDocument1, AppDir, LessonFile);

    // Slot 1: the word picture and its label keep their tops.
    f->Image2->setWidth(kQuizPictureSize.width());
    f->Image2->setHeight(kQuizPictureSize.height());
    f->Image2->setAutoSize(false);
    f->Image2->setStretch(true);
    f->Image2->setLeft(100);
    f->Image2->loadFromFile(GetWordPicture(walk::QuizWord(WordIndex, 1)));
    f->Label1->setCaption(GetWordName(walk::QuizWord(WordIndex, 1)));
    f->Image2->setButtonName(f->Label1->text());
    f->Label1->setLeft(180);
    f->Image5->setTop(17);

    for (int slot = 2; slot <= walk::kQuizSlots; ++slot) {
        const QuizPlace& place = kQuizPlaces[slot - 2];
        Picture* picture = SlotPicture(slot);
        picture->show();
        Picture* speaker = f->*place.speaker;
        speaker->show();
        speaker->loadFromFile(DataImage(files::kSpeakerIdle));
        speaker->setGeometry(place.speakerLeft, place.speakerTop, 64, 64);
        Label* word = f->*place.word;
        word->setCaption(GetWordName(walk::QuizWord(WordIndex, slot)));
        picture->setButtonName(word->text());
        ShowAt(word, place.wordLeft, place.wordTop);
        // Stretched to 300 x 200.
        picture->setAutoSize(false);
        picture->setStretch(true);
        picture->setGeometry(QRect(QPoint(place.pictureLeft, place.pictureTop), kQuizPictureSize));
        picture->loadFromFile(GetWordPicture(walk::QuizWord(WordIndex, slot)));
    }
    f->Image9->hide();
    f->Image10->hide();
    f->Image11->hide();
}

// ---------------------------------------------------------------------------
// Words of the current lesson

std::string GetWordName(int32_t i) { return lexmoor::ReadWordName(AppDir, LessonFile, i); }
std::string GetWordPicture(int32_t i) { return lexmoor::ReadWordPicture(AppDir, LessonFile, i); }
std::string GetWordSound(int32_t i) { return lexmoor::ReadWordSound(AppDir, LessonFile, i); }

void ShowWord(int32_t i) {
    ShowWordName(i);
    Form2->Image2->loadFromFile(GetWordPicture(i));
    PrepareNextPictures();
}

// ---------------------------------------------------------------------------
// Word navigation and auto-play

namespace {

// Carries out one move as LessonWalk told it, step by step: a step that
// fails leaves the ones before it done.
void Follow(const walk::Step& step, Shown how) {
    TForm2* f = Form2;
    if (step.clearsTip) f->Label5->setCaption("");
    WordIndex = step.index;
    if (step.withdrawsNextPart) f->Image15->hide();
    if (step.startsQuiz) {
        StartListeningQuiz();
        return;
    }
    if (step.endsQuiz) ReturnToWordMode();
    if (step.showsWord) {
        ShowWord(WordIndex);
        PlayWordSound(WordIndex);
        RecordWordShown(how);
    }
    if (step.offersNextPart) {
        f->Image3->hide();
        f->Image15->show();
    }
}

}  // namespace

void TForm2::Image3Click() { Follow(walk::AfterNext(WordCount, WordIndex, Mode()), Shown::Next); }

void TForm2::Image4Click() {
    Follow(walk::AfterPrevious(WordCount, WordIndex, Mode()), Shown::Previous);
}

void TForm2::Timer1Timer() { Follow(walk::AfterAutoPlay(WordCount, WordIndex), Shown::AutoPlay); }

void TForm2::Image1Click() {
    const bool on = !Timer1->Enabled();
    Timer1->setEnabled(on);
    ShowAutoPlaySwitch(on);
}

void TForm2::Image15Click() {
    Image15->hide();
    Image3->show();
    std::optional<std::string> next = lexmoor::ReadLessonAfter(XMLDocument2, AppDir, LessonFile);
    // Another child's review lesson is not this child's next part.
    std::set<std::string> passed;
    while (next && lexmoor::IsAnotherChildsLesson(*next) && passed.insert(*next).second)
        next = lexmoor::ReadLessonAfter(XMLDocument2, AppDir, *next);
    if (next && !lexmoor::IsAnotherChildsLesson(*next)) OpenLessonFile(*next, kNextLesson);
}

void TForm2::Image16Click() { close(); }

// ---------------------------------------------------------------------------
// The keyboard: each key clicks the picture it stands for, once a press
// (StepOncePerPress keeps a held key's repeats away).

void TForm2::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    // A picture Tab moved to is pressed by Space and Enter, as by a click;
    // without one, Space is the speaker's key.
    Picture* focused = lexmoor::PictureWithKeyboardFocus(this);
    if (focused && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        focused->clickFromKeyboard();
        return;
    }
    if (key == Qt::Key_Right) (Image15->Visible() ? Image15 : Image3)->clickFromKeyboard();
    if (key == Qt::Key_Left) Image4->clickFromKeyboard();
    if (key == Qt::Key_Space) Image5->clickFromKeyboard();
    if (key == Qt::Key_Escape) Image16->clickFromKeyboard();
    if (key >= Qt::Key_1 && key < Qt::Key_1 + walk::kQuizSlots && InQuizMode()) {
        SlotPicture(key - Qt::Key_1 + 1)->clickFromKeyboard();
    }
}

// ---------------------------------------------------------------------------
// Listening quiz

void StartListeningQuiz() {
    TrainerMode = files::kQuizMode;
    HideTrainerControls();
    ShowQuizLayout();
    Form2->Timer2->setEnabled(true);
    QuizPending = walk::kAllQuizOffsets;
}

void ReturnToWordMode() {
    TrainerMode = files::kWordMode;
    HideTrainerControls();
    ShowWordLayout();
    Form2->Timer2->setEnabled(false);
}

void TForm2::holdFirstQuestionUntilShown() {
    if (isVisible()) return;
    Timer2->setEnabled(false);
    firstQuestionHeld_ = true;
}

void TForm2::showEvent(QShowEvent* event) {
    // In the order they are read: the top row, the word or the quiz's
    // pictures, then PREVIOUS and NEXT.
    lexmoor::SetTabOrder({Image1, Image5, Image12, Image16, Image2, Image6, Image7, Image8, Image4,
                          Image3, Image15});
    if (std::exchange(firstQuestionHeld_, false) && InQuizMode() &&
        QuizPending == walk::kAllQuizOffsets)
        Timer2->setEnabled(true);
    QWidget::showEvent(event);
}

int32_t DrawQuizQuestion() {
    const int pick = walk::DrawPick(static_cast<int>(QuizPending.size()));
    const walk::Question question = walk::TakeQuestion(QuizPending, pick, WordIndex);
    QuizAnswer = question.slot;
    return question.word;
}

void HideQuizMarks() {
    Form2->Image13->hide();
    Form2->Image14->hide();
}

void ShowWordModeSwitches() {
    TForm2* f = Form2;
    HideQuizMarks();
    if (!f->Image1->isHidden()) return;
    // Hidden since a quiz (which stopped auto-play) or a damaged start.
    ShowAutoPlaySwitch(f->Timer1->Enabled());
    ShowAt(f->Image1, 10, 8);
}

void TForm2::Timer2Timer() {
    // A question tick can outlive the quiz when the next-part picture or a
    // lesson chosen at home left quiz mode without stopping this timer; it
    // would ask about a word before the lesson's first. Such a tick only stops.
    if (!InQuizMode()) {
        Timer2->setEnabled(false);
        return;
    }
    if (!walk::QuizFinished(QuizPending)) {
        Timer2->setEnabled(false);
        QuizTarget = DrawQuizQuestion();
        RecordQuestionAsked();
        PlayWordSound(QuizTarget);
    } else {
        ReturnToWordMode();
        RecordWordShown(Shown::QuizEnd);
        PlayWordSound(WordIndex);
    }
}

// The right picture gets the tick and the next question comes two seconds
// later; a wrong one gets the exclamation mark and the question stays open.
void TForm2::judgeAnswer(int slot) {
    RecordAnswerClicked(slot);
    Picture* mark = QuizAnswer == slot ? Image13 : Image14;
    mark->setTop(SlotPicture(slot)->Top());
    mark->setLeft(SlotPicture(slot)->Left());
    mark->show();
    lexmoor::Announce(this, QString::fromUtf8(mark == Image13 ? kRightMark : kWrongMark));
    if (mark == Image13) Timer2->setEnabled(true);
}

// The word picture doubles as slot 1: in word mode a click on it must leave
// a mark still showing where it is.
void TForm2::Image2Click() {
    if (!InQuizMode()) return;
    HideQuizMarks();
    judgeAnswer(1);
}

void TForm2::Image6Click() {
    HideQuizMarks();
    if (InQuizMode()) judgeAnswer(2);
}

void TForm2::Image7Click() {
    HideQuizMarks();
    if (InQuizMode()) judgeAnswer(3);
}

void TForm2::Image8Click() {
    HideQuizMarks();
    if (InQuizMode()) judgeAnswer(4);
}

// ---------------------------------------------------------------------------
// Playback, refresh tick and parents' tips

void PlayWordSound(int32_t i) {
    const std::string path = GetWordSound(i);
    lexmoor::SoundPlayer& player = *Form2->MediaPlayer1;
    player.setFileName(path);
    player.open();
    player.play();
}

void TForm2::Image5Click() { PlayWordSound(InQuizMode() ? QuizTarget : WordIndex); }

// The speaker picture is needed every 300 ms: a missing one is reported once,
// and again only after it has loaded in between.
bool TForm2::loadSpeakerPicture(const char* file) {
    try {
        Image5->loadFromFile(DataImage(file));
        speakerPictureFailing_ = false;
        return true;
    } catch (const std::exception&) {
        if (speakerPictureFailing_) return false;
        speakerPictureFailing_ = true;
        throw;
    }
}

void TForm2::Timer3Timer() {
    if (MediaPlayer1->mode() == lexmoor::PlayerMode::Playing &&
        !loadSpeakerPicture(files::kSpeakerPlaying))
        return;
    if (MediaPlayer1->mode() == lexmoor::PlayerMode::Stopped &&
        !loadSpeakerPicture(files::kSpeakerIdle))
        return;
    if (WordIndex < WordCount - 1) Image3->show();
    if (InWordMode()) {
        for (QWidget* control : std::initializer_list<QWidget*>{
                 Image6, Image7, Image8, Image9, Image10, Image11, Label2, Label3, Label4})
            control->hide();
        Image2->show();
        PlaceWordPicture(Image2);
        Label1->setTop(kWordNameTop);
        Label1->setLeft(kWordNameLeft);
    }
}

void TForm2::Image12Click() {
    if (InWordMode()) Label5->setCaption(kWordModeTip);
    if (InQuizMode()) Label5->setCaption(kQuizModeTip);
    if (!Label5->text().isEmpty()) lexmoor::Announce(this, Label5->text());
}
