#pragma once

// The word trainer window: its state, layouts, navigation, listening quiz,
// playback, refresh tick and parents' tips. The lesson's rules (where a move
// leads, where the quiz falls) are in LessonWalk; this unit shows them.

#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>

#include "lessondata/XmlDocument.h"
#include "toolkit/Label.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/Picture.h"
#include "toolkit/Timer.h"

// Trainer state. The home window reads it; only this unit writes it.
extern std::string AppDir;       // program folder, ending in '/'
extern int32_t WordIndex;        // current word entry of the lesson
extern int32_t WordCount;        // number of entries of the lesson
extern std::string LessonFile;   // lesson path relative to AppDir, as stored
extern std::string TrainerMode;  // "danci" word mode, "bijiao" listening quiz
extern int32_t QuizAnswer;       // answer slot (1 to 4) of the open question
extern std::string QuizPending;  // offsets of the words not yet asked
extern int32_t QuizTarget;       // word asked last

class TForm2 : public QWidget {
public:
    explicit TForm2(std::unique_ptr<lexmoor::SoundPlayer> player);

    lexmoor::Label* Label1;                              // the word; quiz slot 1's word
    lexmoor::Picture* Image2;                            // the word's picture; quiz slot 1
    lexmoor::Picture* Image3;                            // NEXT
    lexmoor::Picture* Image1;                            // auto-play switch
    lexmoor::Picture* Image4;                            // PREVIOUS
    lexmoor::Picture* Image5;                            // speaker
    lexmoor::Picture* Image6;                            // quiz slot 2
    lexmoor::Picture* Image7;                            // quiz slot 3
    lexmoor::Picture* Image8;                            // quiz slot 4
    lexmoor::Label* Label2;                              // quiz slot 2's word
    lexmoor::Label* Label3;                              // quiz slot 3's word
    lexmoor::Label* Label4;                              // quiz slot 4's word
    lexmoor::Picture* Image9;                            // quiz speaker, never seen
    lexmoor::Picture* Image10;                           // quiz speaker, never seen
    lexmoor::Picture* Image11;                           // quiz speaker, never seen
    lexmoor::Label* Label5;                              // parents' tip
    lexmoor::Picture* Image12;                           // parents' tips picture
    lexmoor::Picture* Image13;                           // tick: a right answer
    lexmoor::Picture* Image14;                           // exclamation mark: a wrong answer
    lexmoor::Picture* Image15;                           // next part
    lexmoor::Picture* Image16;                           // exit
    std::unique_ptr<lexmoor::SoundPlayer> MediaPlayer1;  // the words' sounds
    // The progress file at start-up. Lessons and the catalogue live in their
    // tables (lessondata/DataFileEntries): counting a lesson or walking the
    // catalogue through these leaves them empty.
    lexmoor::XmlDocument XMLDocument1;  // progress file; lesson counts at start-up and in the quiz
    lexmoor::XmlDocument XMLDocument2;  // lesson counts and the catalogue for next part and home
    lexmoor::Timer* Timer1;             // auto-play, 8000 ms
    lexmoor::Timer* Timer2;             // quiz question, 2000 ms
    lexmoor::Timer* Timer3;             // refresh tick, 300 ms

    void FormCreate();

    // Word navigation and auto-play.
    void Image3Click();
    void Image4Click();
    void Timer1Timer();
    void Image1Click();
    void Image15Click();
    void Image16Click();

    // Listening quiz.
    void Timer2Timer();
    void Image2Click();
    void Image6Click();
    void Image7Click();
    void Image8Click();

    // Playback, refresh tick and parents' tips.
    void Image5Click();
    void Timer3Timer();
    void Image12Click();

    // A quiz taken up at start-up asks its first question two seconds after
    // the trainer appears, not while the home window is still in front.
    void holdFirstQuestionUntilShown();

protected:
    // Right, Left, Space, Escape and, in the quiz, 1 to 4 click the pictures
    // they stand for; Space and Enter press the picture Tab moved to instead.
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void nameControls();
    void judgeAnswer(int slot);
    bool loadSpeakerPicture(const char* file);

    bool speakerPictureFailing_ = false;
    bool firstQuestionHeld_ = false;
};

extern TForm2* Form2;

// Opening a lesson: at start-up, laid out for the saved mode and silent.
bool OpenLesson(const std::string& path);
// The home window's lesson list: word 0 in word mode, shown but not laid out
// (the refresh tick restores the word layout) and silent. False when the
// file is missing: the user is told, nothing is opened.
bool OpenChosenLesson(const std::string& path);
// Before the progress file is written: an empty lesson or mode (the progress
// file failed at start-up) becomes the default lesson in word mode, and stays.
void GiveProgressDefaults();

// Layouts.
void HideTrainerControls();
// The word layout's places and visibility, without loading its word.
void PlaceWordLayout();
void ShowWordLayout();
void ShowQuizLayout();

// Mode changes and the quiz.
void StartListeningQuiz();
void ReturnToWordMode();
int32_t DrawQuizQuestion();
void HideQuizMarks();
// Word mode entered without a layout: the marks go and the auto-play switch
// comes back, showing whether auto-play runs.
void ShowWordModeSwitches();

// Words of the current lesson.
std::string GetWordName(int32_t i);
std::string GetWordPicture(int32_t i);
std::string GetWordSound(int32_t i);
void ShowWord(int32_t i);
void PlayWordSound(int32_t i);

// The parents' tips, by mode.
extern const char* const kWordModeTip;
extern const char* const kQuizModeTip;
// The quiz's marks, as a screen reader says them.
extern const char* const kRightMark;
extern const char* const kWrongMark;

// For tests: the trainer state back at its start values.
void ResetTrainerStateForTesting();
