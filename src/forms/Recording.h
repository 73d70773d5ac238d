#pragma once

// The trainer's events for the learning record (record/LearningRecord): one
// call at each place a word is shown, a question asked or an answer clicked,
// reading the trainer's state for the lesson, word and time. Without an open
// record, and when the record has failed, each call does nothing; none of
// them ever fails or waits.

#include <cstdint>

#include "record/LearningRecord.h"

// Starts this run's record in learning.sqlite, beside the progress file (in
// the user's folder when one is laid over the program folder). Does nothing
// when LEXMOOR_NO_LEARNING_RECORD is set, which the benchmarks use to measure
// the program without it.
void StartLearningRecord();
// Notes the run's end, writes what is queued and closes the record.
void StopLearningRecord();
// The system, not the home window, ends this run.
void NoteRunEndedBySystem();

// The current word (WordIndex) is on screen.
void RecordWordShown(lexmoor::record::Shown how);
// The quiz asks for word QuizTarget.
void RecordQuestionAsked();
// The child clicked the picture of quiz slot 1 to 4 while the question was open.
void RecordAnswerClicked(int slot);

// For tests: the open record, or null.
lexmoor::record::LearningRecord* LearningRecordForTesting();
