// The memory of each word, as the record's events give it: only the first
// answer to each quiz question is a review, words are one across lessons and
// letter case, and older records give their memories as the current one.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "RecordFiles.h"
#include "record/Memories.h"
#include "record/RecordWriter.h"
#include "record/Schema.h"
#include "record/SqliteDatabase.h"

namespace {

namespace fs = std::filesystem;
using lexmoor::record::AnswerClicked;
using lexmoor::record::Answered;
using lexmoor::record::Grade;
using lexmoor::record::kMsPerDay;
using lexmoor::record::Opening;
using lexmoor::record::QuestionAsked;
using lexmoor::record::ReadMemories;
using lexmoor::record::RecordWriter;
using lexmoor::record::RememberedWord;
using lexmoor::record::Shown;
using lexmoor::record::SqliteDatabase;
using lexmoor::record::WordAt;
using lexmoor::record::WordMemory;
using lexmoor::record::WordShown;

constexpr int64_t kDay0 = 1772438400000;  // 2026-03-02 08:00 UTC

const WordAt kCat{"data\\1\\1.xml", 0, "cat", "第一课 动物"};
const WordAt kDog{"data\\1\\1.xml", 1, "dog", "第一课 动物"};
// Differs from kCat in lesson, position, title and letter case, yet must share its memory.
const WordAt kBigCat{"data\\5\\lesson.xml", 3, "Cat", "我的课"};

std::vector<RememberedWord> MemoriesIn(const fs::path& file) {
    SqliteDatabase db(file, Opening::ForReading);
    // One transaction around the whole reading, so that all its queries see the same state of the
    // file even if a writer commits meanwhile.
    db.execute("BEGIN");
    std::vector<RememberedWord> words = ReadMemories(db);
    db.execute("COMMIT");
    return words;
}

// The expected memory comes from Answered too, so these tests check which answers are counted,
// with what grade and time, and not the numbers the formula gives.
void ExpectSame(const WordMemory& found, const WordMemory& expected) {
    EXPECT_DOUBLE_EQ(found.stability, expected.stability);
    EXPECT_DOUBLE_EQ(found.difficulty, expected.difficulty);
    EXPECT_EQ(found.lastAnswer, expected.lastAnswer);
    EXPECT_EQ(found.due, expected.due);
    EXPECT_EQ(found.reviews, expected.reviews);
}

TEST(Memories, TheFirstAnswerToEachQuestionIsTheOneReview) {
    TempFolder folder;
    const fs::path file = folder.path("learning.sqlite");
    {
        RecordWriter writer(file);
        writer.startRun(kDay0);
        writer.write(WordShown{kCat, Shown::Next, kDay0 + 1});  // word mode: no review
        writer.write(QuestionAsked{kCat, kDay0 + 2});
        // A wrong click names another word, but the review belongs to the word asked: "cat" gets
        // Grade::Again and "dog" gets nothing.
        writer.write(AnswerClicked{kDog, false, kDay0 + 3});
        writer.write(AnswerClicked{kCat, true, kDay0 + 4});  // a later click: no review
        writer.write(QuestionAsked{kDog, kDay0 + 5});        // never answered: no review
        writer.startRun(kDay0 + 3 * kMsPerDay);
        writer.write(QuestionAsked{kBigCat, kDay0 + 3 * kMsPerDay + 1});
        writer.write(AnswerClicked{kBigCat, true, kDay0 + 3 * kMsPerDay + 2});
    }
    const std::vector<RememberedWord> words = MemoriesIn(file);
    // One memory from three words written: "Cat" is folded into "cat", and "dog" was only clicked
    // by mistake and asked without an answer.
    ASSERT_EQ(words.size(), 1u);
    EXPECT_EQ(words[0].word, "cat");
    // Reviews are chained from an empty memory, each at the time of the answer, not of the
    // question: kDay0 + 3, where the question was asked at kDay0 + 2.
    const WordMemory wrong = Answered({}, Grade::Again, kDay0 + 3);
    ExpectSame(words[0].memory, Answered(wrong, Grade::Good, kDay0 + 3 * kMsPerDay + 2));
}

// Version 1 kept no lesson titles, version 2 does; both hold the questions
// and answers the memory is made of.
TEST(Memories, OlderRecordsGiveTheSameMemories) {
    for (const int version : {1, 2}) {
        SCOPED_TRACE(version);
        TempFolder folder;
        const fs::path file = folder.path("learning.sqlite");
        {
            // The scope closes the database, left at the version under test, before RunSql opens
            // the file on its own.
            SqliteDatabase db(file, Opening::ForWriting);
            lexmoor::record::MigrateTo(db, version);
        }
        const std::string day1 = std::to_string(kDay0 + kMsPerDay);
        // The statements name only columns that both versions have, and count on a new file
        // numbering its run and questions from 1. Question 2 has two answers with the same time,
        // day1, so time alone cannot tell which came first; the wrong one is inserted first, in
        // keeping with its first_right of 0.
        RunSql(file, "INSERT INTO runs (started_at) VALUES (" + std::to_string(kDay0) +
                         ");"
                         "INSERT INTO quiz_questions (run_id, asked_at, lesson, position, word, "
                         "first_right) VALUES (1, " +
                         std::to_string(kDay0) + ", 'data\\1\\1.xml', 1, 'dog', 1), (1, " + day1 +
                         ", 'data\\1\\1.xml', 1, 'Dog', 0);"
                         "INSERT INTO quiz_answers (question_id, at, position, word, right) VALUES "
                         "(1, " +
                         std::to_string(kDay0 + 5) + ", 1, 'dog', 1), (2, " + day1 +
                         ", 0, 'cat', 0), (2, " + day1 + ", 1, 'dog', 1);");
        // Nothing has opened the file as a program's run would, so it is read while still at its
        // old version.
        const std::vector<RememberedWord> words = MemoriesIn(file);
        ASSERT_EQ(words.size(), 1u);
        EXPECT_EQ(words[0].word, "dog");
        // Question 1 gives Good at kDay0 + 5, question 2 Again a day after kDay0; "dog" and "Dog"
        // make one chain.
        ExpectSame(words[0].memory,
                   Answered(Answered({}, Grade::Good, kDay0 + 5), Grade::Again, kDay0 + kMsPerDay));
    }
}

}  // namespace
