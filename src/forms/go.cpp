#include "forms/go.h"

#include <random>

#include "toolkit/FullScreen.h"
#include "toolkit/ProgramFolder.h"
#include "forms/Pictures.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/Lookups.h"
#include "lessondata/Text.h"
#include "toolkit/Messages.h"

using lexmoor::Label;
using lexmoor::Picture;
using lexmoor::RunGuarded;
namespace files = lexmoor::datafiles;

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

namespace {

int DefaultQuizRandom(int n) {
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, n - 1)(generator);
}

std::function<int(int)>& QuizRandom() {
    static std::function<int(int)> random = DefaultQuizRandom;
    return random;
}

bool InWordMode() { return TrainerMode == files::kWordMode; }
bool InQuizMode() { return TrainerMode == files::kQuizMode; }

std::string DataImage(const char* file) { return lexmoor::DataFileAsStored(AppDir, file); }

void Place(Picture* picture, int left, int top, int width, int height) {
    picture->setLeft(left);
    picture->setTop(top);
    picture->setWidth(width);
    picture->setHeight(height);
}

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
void PlaceWordPicture(Picture* picture) { Place(picture, 263, 132, 600, 400); }

}  // namespace

void SetQuizRandomForTesting(std::function<int(int)> random) {
    QuizRandom() = random ? std::move(random) : DefaultQuizRandom;
}

void ResetTrainerStateForTesting() {
    AppDir.clear();
    WordIndex = 0;
    WordCount = 0;
    LessonFile.clear();
    TrainerMode.clear();
    QuizAnswer = 0;
    QuizPending.clear();
    QuizTarget = 0;
}

// ---------------------------------------------------------------------------
// The window and its controls, in the order the window creates them: a later
// control lies above an earlier one.

TForm2::TForm2(std::unique_ptr<lexmoor::SoundPlayer> player) : MediaPlayer1(std::move(player)) {
    LoadBuiltInPictures();
    setObjectName("Form2");
    setWindowTitle(QString::fromUtf8("幼儿Lexmoor"));
    setGeometry(93, 116, 866, 573);
    setAutoFillBackground(true);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Qt::white);
    setPalette(colours);
    createControls();
}

void TForm2::createControls() {
    const QColor black(Qt::black);
    Label1 = new Label(this, "Label1", 385, 101, 63, 33, true);
    Label1->setFontSpec("Comic Sans MS", 24, false, black);
    Label1->setAutoSize(true);
    Label1->setCaption("Word");
    Image2 = new Picture(this, "Image2", 264, 178, 600, 400, true);
    Image3 = new Picture(this, "Image3", 626, 618, 150, 60, true);
    Image3->loadEmbedded(":/go/next.bmp");
    Image3->setTransparent(true);
    Image1 = new Picture(this, "Image1", 10, 9, 250, 55, true);
    Image1->setToolTip(QString::fromUtf8("自动播放模式,自动前往下一个单词,并且忽略发音练习单元."));
    Image4 = new Picture(this, "Image4", 311, 617, 150, 60, true);
    Image4->loadEmbedded(":/go/previous.bmp");
    Image4->setTransparent(true);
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
    Image12 = new Picture(this, "Image12", 353, 17, 107, 68, true);
    Image12->loadEmbedded(":/go/tips.bmp");
    Image12->setTransparent(true);
    Image13 = new Picture(this, "Image13", 31, 374, 120, 120, true);
    Image13->loadEmbedded(":/go/tick.bmp");
    Image13->setTransparent(true);
    Image14 = new Picture(this, "Image14", 31, 523, 153, 108, true);
    Image14->loadEmbedded(":/go/exclamation.bmp");
    Image14->setTransparent(true);
    Image15 = new Picture(this, "Image15", 680, 619, 149, 57, false);
    Image15->loadEmbedded(":/go/nextpart.bmp");
    Image15->setTransparent(true);
    Image16 = new Picture(this, "Image16", 797, 26, 120, 60, true);
    Image16->loadEmbedded(":/go/exit.jpg");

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
    XMLDocument1.loadFromFile(lexmoor::DataFilePath(AppDir, files::kProgress));
    const lexmoor::XmlNode saved = XMLDocument1.root().child(0);
    TrainerMode = saved.childNamed("moshi").text();
    WordIndex = lexmoor::StrToInt(saved.childNamed("wordnum").text());
    LessonFile = saved.childNamed("xmling").text();
    OpenLesson(LessonFile);
}

// ---------------------------------------------------------------------------
// Layouts

bool OpenLesson(const std::string& path) {
    WordCount = lexmoor::LoadAndCountEntries(Form2->XMLDocument1, AppDir, path);
    HideTrainerControls();
    if (InWordMode()) ShowWordLayout();
    if (InQuizMode()) ShowQuizLayout();
    return true;
}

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

void ShowWordLayout() {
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
    f->Label1->setCaption(GetWordName(WordIndex));
    f->Image2->loadFromFile(GetWordPicture(WordIndex));
    f->Image1->loadFromFile(DataImage(files::kAutoPlayOff));
    f->Image5->loadFromFile(DataImage(files::kSpeakerIdle));
}

namespace {

// One answer slot of the quiz: its picture stretched to 300 x 200.
void LayQuizPicture(Picture* picture, int left, int top, int32_t word) {
    picture->setAutoSize(false);
    picture->setStretch(true);
    Place(picture, left, top, 300, 200);
    picture->loadFromFile(GetWordPicture(word));
}

void LayQuizLabel(Label* label, int left, int top, int32_t word) {
    label->show();
    label->setCaption(GetWordName(word));
    label->setLeft(left);
    label->setTop(top);
}

void LayQuizSpeaker(Picture* speaker, int left, int top) {
    speaker->show();
    speaker->loadFromFile(DataImage(files::kSpeakerIdle));
    Place(speaker, left, top, 64, 64);
}

}  // namespace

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
    f->Image2->setWidth(300);
    f->Image2->setHeight(200);
    f->Image2->setAutoSize(false);
    f->Image2->setStretch(true);
    f->Image2->setLeft(100);
    f->Image2->loadFromFile(GetWordPicture(WordIndex - 8));
    f->Label1->setCaption(GetWordName(WordIndex - 8));
    f->Label1->setLeft(180);
    f->Image5->setTop(17);

    f->Image6->show();
    f->Image6->setAutoSize(false);
    LayQuizSpeaker(f->Image9, 430, 63);
    LayQuizLabel(f->Label2, 500, 92, WordIndex - 6);
    LayQuizPicture(f->Image6, 430, 132, WordIndex - 6);

    f->Image7->show();
    LayQuizSpeaker(f->Image10, 100, 333);
    LayQuizLabel(f->Label3, 180, 350, WordIndex - 4);
    LayQuizPicture(f->Image7, 100, 400, WordIndex - 4);

    f->Image8->show();
    LayQuizSpeaker(f->Image11, 430, 333);
    LayQuizLabel(f->Label4, 500, 350, WordIndex - 2);
    LayQuizPicture(f->Image8, 430, 400, WordIndex - 2);

    f->Image9->hide();
    f->Image10->hide();
    f->Image11->hide();
}

// ---------------------------------------------------------------------------
// Words of the current lesson

std::string GetWordName(int32_t i) { return lexmoor::GetWordName(AppDir, LessonFile, i); }
std::string GetWordPicture(int32_t i) { return lexmoor::GetWordPicture(AppDir, LessonFile, i); }
std::string GetWordSound(int32_t i) { return lexmoor::GetWordSound(AppDir, LessonFile, i); }

void ShowWord(int32_t i) {
    Form2->Label1->setCaption(GetWordName(i));
    Form2->Image2->loadFromFile(GetWordPicture(i));
}

// ---------------------------------------------------------------------------
// Word navigation and auto-play

namespace {

bool IsQuizBoundary(int32_t index) { return index % 8 == 0; }

void OfferNextPart() {
    Form2->Image3->hide();
    Form2->Image15->show();
}

}  // namespace

void TForm2::Image3Click() {
    if (WordIndex == WordCount - 1) {
        OfferNextPart();
        return;
    }
    if (WordIndex < WordCount - 1) {
        Label5->setCaption("");
        WordIndex = WordIndex + 1;
        if (IsQuizBoundary(WordIndex)) {
            StartListeningQuiz();
            return;
        }
        if (InQuizMode()) ReturnToWordMode();
        ShowWord(WordIndex);
        PlayWordSound(WordIndex);
    }
}

void TForm2::Image4Click() {
    if (WordIndex <= 0) return;
    Label5->setCaption("");
    WordIndex = WordIndex - 1;
    Image15->hide();
    if (IsQuizBoundary(WordIndex) && WordIndex != 0) {
        StartListeningQuiz();
        return;
    }
    if (InQuizMode()) {
        ReturnToWordMode();
        return;
    }
    ShowWord(WordIndex);
    PlayWordSound(WordIndex);
}

void TForm2::Timer1Timer() {
    if (WordIndex < WordCount - 1) {
        WordIndex = WordIndex + 1;
        ShowWord(WordIndex);
        PlayWordSound(WordIndex);
    }
    if (WordIndex == WordCount - 1) OfferNextPart();
}

void TForm2::Image1Click() {
    if (Timer1->Enabled()) {
        Timer1->setEnabled(false);
        Image1->loadFromFile(DataImage(files::kAutoPlayOff));
    } else {
        Timer1->setEnabled(true);
        Image1->loadFromFile(DataImage(files::kAutoPlayOn));
    }
}

void TForm2::Image15Click() {
    Image15->hide();
    Image3->show();
    const int32_t entries = lexmoor::LoadAndCountEntries(XMLDocument2, AppDir, files::kCatalogue);
    for (int32_t i = 0; i < entries - 1; ++i) {
        const lexmoor::XmlNode catalogue = XMLDocument2.root();
        if (catalogue.child(i).childNamed("xmling").text() != LessonFile) continue;
        const std::string next = catalogue.child(i + 1).childNamed("xmling").text();
        if (!lexmoor::DataFileExists(AppDir, next)) {
            lexmoor::ShowMessage("找不到下一课的课程文件: " + next);
            return;
        }
        LessonFile = next;
        WordCount = lexmoor::LoadAndCountEntries(XMLDocument2, AppDir, LessonFile);
        TrainerMode = files::kWordMode;
        WordIndex = 0;
        ShowWord(0);
        PlayWordSound(0);
        return;
    }
}

void TForm2::Image16Click() { close(); }

// ---------------------------------------------------------------------------
// Listening quiz

void StartListeningQuiz() {
    TrainerMode = files::kQuizMode;
    HideTrainerControls();
    ShowQuizLayout();
    Form2->Timer2->setEnabled(true);
    QuizPending = "8642";
}

void ReturnToWordMode() {
    TrainerMode = files::kWordMode;
    HideTrainerControls();
    ShowWordLayout();
    Form2->Timer2->setEnabled(false);
}

int32_t DrawQuizQuestion() {
    const int r = QuizRandom()(static_cast<int>(QuizPending.size()));
    const char digit = QuizPending[r];
    const int32_t offset = digit - '0';
    QuizAnswer = (10 - offset) / 2;  // 8 → slot 1, 6 → 2, 4 → 3, 2 → 4
    QuizPending.erase(QuizPending.find(digit), 1);
    return WordIndex - offset;
}

void HideQuizMarks() {
    Form2->Image13->hide();
    Form2->Image14->hide();
}

void TForm2::Timer2Timer() {
    // A question tick can outlive the quiz when the next-part picture or a
    // lesson chosen at home left quiz mode without stopping this timer; it
    // would ask about a word before the lesson's first. Such a tick only stops.
    if (!InQuizMode()) {
        Timer2->setEnabled(false);
        return;
    }
    if (!QuizPending.empty()) {
        Timer2->setEnabled(false);
        QuizTarget = DrawQuizQuestion();
        PlayWordSound(QuizTarget);
    } else {
        ReturnToWordMode();
        PlayWordSound(WordIndex);
    }
}

void TForm2::judgeAnswer(int32_t slot, Picture* picture) {
    Picture* mark = QuizAnswer == slot ? Image13 : Image14;
    mark->setTop(picture->Top());
    mark->setLeft(picture->Left());
    mark->show();
    if (mark == Image13) Timer2->setEnabled(true);
}

void TForm2::Image2Click() {
    if (!InQuizMode()) return;
    HideQuizMarks();
    judgeAnswer(1, Image2);
}

void TForm2::Image6Click() {
    HideQuizMarks();
    if (InQuizMode()) judgeAnswer(2, Image6);
}

void TForm2::Image7Click() {
    HideQuizMarks();
    if (InQuizMode()) judgeAnswer(3, Image7);
}

void TForm2::Image8Click() {
    HideQuizMarks();
    if (InQuizMode()) judgeAnswer(4, Image8);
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
}
