#include "forms/Recording.h"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <optional>

#include "forms/go.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/ChildrenFile.h"
#include "lessondata/DataPaths.h"
#include "lessonwalk/LessonWalk.h"
#include "toolkit/ProgramFolder.h"

namespace record = lexmoor::record;

namespace {

std::unique_ptr<record::LearningRecord> Record;
record::RunEnd RunEnd = record::RunEnd::Exit;
// A question is open from its asking until its right answer; clicks outside
// that are no answers.
bool QuestionOpen = false;

// The catalogue's title of the lesson shown, looked up when the lesson
// changes: the record names a lesson as the child met it.
struct TitledLesson {
    std::string lesson;
    std::string title;  // empty when the catalogue does not list it
};
std::optional<TitledLesson> ShownLesson;

const std::string& TitleOfShownLesson() {
    if (!ShownLesson || ShownLesson->lesson != LessonFile) {
        ShownLesson = TitledLesson{LessonFile, {}};
        try {
            ShownLesson->title = lexmoor::ReadLessonTitle(AppDir, LessonFile).value_or("");
        } catch (const std::exception&) {
            // A catalogue the home window could not read either: no title.
        }
    }
    return ShownLesson->title;
}

// The word as the trainer shows it; none when it cannot be read, which the
// trainer itself has reported.
std::optional<record::WordAt> WordOfLesson(int32_t position) {
    try {
        return record::WordAt{LessonFile, position, GetWordName(position), TitleOfShownLesson()};
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace

void StartLearningRecord() {
    Record.reset();
    RunEnd = record::RunEnd::Exit;
    QuestionOpen = false;
    ShownLesson.reset();
    if (std::getenv("LEXMOOR_NO_LEARNING_RECORD")) return;
    try {
        Record = std::make_unique<record::LearningRecord>(
            lexmoor::DataFileWritePath(lexmoor::ProgramFolder(), lexmoor::PlayingFiles().record));
    } catch (const std::exception& error) {
        std::cerr << "Lexmoor: the learning record is off: " << error.what() << std::endl;
    }
}

void StopLearningRecord() {
    if (Record) Record->runEnded(RunEnd);
    Record.reset();
}

void NoteRunEndedBySystem() { RunEnd = record::RunEnd::System; }

void RecordWordShown(record::Shown how) {
    if (!Record) return;
    QuestionOpen = false;
    if (const auto word = WordOfLesson(WordIndex)) Record->wordShown(*word, how);
}

void RecordQuestionAsked() {
    if (!Record) return;
    const auto word = WordOfLesson(QuizTarget);
    QuestionOpen = word.has_value();
    if (word) Record->questionAsked(*word);
}

void RecordAnswerClicked(int slot) {
    if (!Record || !QuestionOpen) return;
    const bool right = slot == QuizAnswer;
    if (right) QuestionOpen = false;
    if (const auto word = WordOfLesson(lexmoor::walk::QuizWord(WordIndex, slot)))
        Record->answerClicked(*word, right);
}

record::LearningRecord* LearningRecordForTesting() { return Record.get(); }
