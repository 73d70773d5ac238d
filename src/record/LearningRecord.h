#pragma once

// The learning record: what the child saw and answered, run by run, kept in
// an SQLite file for the parents' tools to read. The child never waits for
// it: each call only queues the event with its time, and a thread of the
// record's own writes it, one transaction per event (RecordWriter). A record
// that cannot be opened or written, or a file that is no record of ours,
// says so in one line on standard error and records nothing more; the caller
// never hears of it.

#include <chrono>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <thread>

#include "record/Events.h"

namespace lexmoor::record {

// How long the end of the program waits for the record to write what is
// queued. The child's progress is in its own file; the last few events of a
// record that is slow to write are worth less than a program that ends when
// it is told to.
inline constexpr std::chrono::milliseconds kLongestWaitAtTheEnd{1000};

class LearningRecord {
public:
    // Starts a run in the record at path, creating the file when missing.
    // Returns at once; the file is opened on the record's thread. Problems go
    // to `errors` (one line, naming the file), which must outlive the record.
    explicit LearningRecord(std::string path, int64_t startedAt = NowMs());
    LearningRecord(std::string path, std::ostream& errors, int64_t startedAt = NowMs());
    // Writes what is queued, then closes the file; waits no longer than
    // kLongestWaitAtTheEnd, then drops what is left with one line to
    // `errors` and leaves the thread to end by itself.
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
    // What the record and its thread share; the thread holds it too, so that
    // it may outlive a record that stopped waiting for it.
    struct Shared;
    static void RunThread(const std::shared_ptr<Shared>& shared);

    void queue(Event event);

    std::shared_ptr<Shared> shared_;
    std::thread thread_;  // last: starts once shared_ exists
};

}  // namespace lexmoor::record
