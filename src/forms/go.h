#pragma once

// The word trainer window: its state, layouts, navigation, listening quiz,
// playback, refresh tick and parents' tips.

#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "lessondata/XmlDocument.h"
#include "toolkit/Label.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/Picture.h"
#include "toolkit/Timer.h"

// Trainer state, shared with the home window.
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

    lexmoor::Label* Label1;
    lexmoor::Picture* Image2;
    lexmoor::Picture* Image3;
    lexmoor::Picture* Image1;
    lexmoor::Picture* Image4;
    lexmoor::Picture* Image5;
    lexmoor::Picture* Image6;
    lexmoor::Picture* Image7;
    lexmoor::Picture* Image8;
    lexmoor::Label* Label2;
    lexmoor::Label* Label3;
    lexmoor::Label* Label4;
    lexmoor::Picture* Image9;
    lexmoor::Picture* Image10;
    lexmoor::Picture* Image11;
    lexmoor::Label* Label5;
    lexmoor::Picture* Image12;
    lexmoor::Picture* Image13;
    lexmoor::Picture* Image14;
    lexmoor::Picture* Image15;
    lexmoor::Picture* Image16;
    std::unique_ptr<lexmoor::SoundPlayer> MediaPlayer1;
    lexmoor::XmlDocument XMLDocument1;
    lexmoor::XmlDocument XMLDocument2;
    lexmoor::Timer* Timer1;  // auto-play, 8000 ms
    lexmoor::Timer* Timer2;  // quiz question, 2000 ms
    lexmoor::Timer* Timer3;  // refresh tick, 300 ms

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

private:
    void createControls();
    void judgeAnswer(int32_t slot, lexmoor::Picture* picture);
    bool loadSpeakerPicture(const char* file);

    bool speakerPictureFailing_ = false;
};

extern TForm2* Form2;

// Layouts.
bool OpenLesson(const std::string& path);
void HideTrainerControls();
void ShowWordLayout();
void ShowQuizLayout();

// Mode changes and the quiz.
void StartListeningQuiz();
void ReturnToWordMode();
int32_t DrawQuizQuestion();
void HideQuizMarks();

// Words of the current lesson.
std::string GetWordName(int32_t i);
std::string GetWordPicture(int32_t i);
std::string GetWordSound(int32_t i);
void ShowWord(int32_t i);
void PlayWordSound(int32_t i);

// The parents' tips, by mode.
extern const char* const kWordModeTip;
extern const char* const kQuizModeTip;

// Seams for tests: the quiz's random source (returns 0 .. n-1) and a reset of
// the trainer state to its start values.
void SetQuizRandomForTesting(std::function<int(int)> random);
void ResetTrainerStateForTesting();
