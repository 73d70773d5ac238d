#pragma once

// The learning record: what the child saw and answered, run by run, kept in
// an SQLite file for the parents' tools to read. The child never waits for
// it: each call only queues the event with its time, and a thread of the
// record's own writes it, one transaction per event. A record that cannot be
// opened or written says so in one line on standard error and records
// nothing more; the caller never hears of it.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <iosfwd>
#include <mutex>
#include <string>
#include <thread>
#include <variant>

namespace lexmoor::record {

// How a word came to be shown; stored as the text in the comment.
enum class Shown {
    Next,      // "next": the NEXT picture
    Previous,  // "previous"
    AutoPlay,  // "autoplay": auto-play's tick
    NextPart,  // "next-part": the first word of the next lesson
    Resume,    // "resume": the saved word at start-up
    Chosen,    // "chosen": the first word of a lesson chosen at home
    QuizEnd,   // "quiz-end": back to the words after a quiz
};
const char* ShownText(Shown how);

enum class RunEnd {
    Exit,    // "exit": the home window was closed, by its exit picture or otherwise
    System,  // "system": the system asked the program to end
};
const char* RunEndText(RunEnd how);

// A word of a lesson: the lesson file as stored (data\1\1.xml), the word's
// 0-based position in it and its text as shown.
struct WordAt {
    std::string lesson;
    int32_t position = 0;
    std::string word;
};

// Milliseconds since 1970-01-01 UTC.
int64_t NowMs();

class LearningRecord {
public:
    // Starts a run in the record at path, creating the file when missing.
    // Returns at once; the file is opened on the record's thread. Problems go
    // to `errors` (one line, naming the file), which must outlive the record.
    explicit LearningRecord(std::string path, int64_t startedAt = NowMs());
    LearningRecord(std::string path, std::ostream& errors, int64_t startedAt = NowMs());
    // Writes what is queued, then closes the file.
    ~LearningRecord();
    LearningRecord(const LearningRecord&) = delete;
    LearningRecord& operator=(const LearningRecord&) = delete;

    void wordShown(const WordAt& word, Shown how, int64_t at = NowMs());
    // A quiz question; the answers that follow belong to it.
    void questionAsked(const WordAt& word, int64_t at = NowMs());
    // A picture clicked for the last question asked: the word it shows and
    // whether it was the word asked. The first answer to a question also
    // marks the question right or wrong at the first try.
    void answerClicked(const WordAt& picture, bool right, int64_t at = NowMs());
    void runEnded(RunEnd how, int64_t at = NowMs());

    // Waits until everything queued so far is written (or recording failed).
    void flush();
    // False once the record failed: the events are dropped from then on.
    bool recording() const;

private:
    struct WordEvent {
        WordAt word;
        Shown how;
        int64_t at;
    };
    struct QuestionEvent {
        WordAt word;
        int64_t at;
    };
    struct AnswerEvent {
        WordAt picture;
        bool right;
        int64_t at;
    };
    struct EndEvent {
        RunEnd how;
        int64_t at;
    };
    using Event = std::variant<WordEvent, QuestionEvent, AnswerEvent, EndEvent>;
    class Writer;

    void queue(Event event);
    void writeAll(Writer& writer);
    void runThread();

    const std::string path_;
    std::ostream& errors_;
    const int64_t startedAt_;

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Event> queue_;  // guarded by mutex_
    bool writing_ = false;     // an event taken from the queue is being written
    bool stopping_ = false;    // the destructor waits for the queue to empty
    bool failed_ = false;      // nothing more is recorded
    std::thread thread_;       // last: starts once the members above exist
};

}  // namespace lexmoor::record
