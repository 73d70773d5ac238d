#include "record/LearningRecord.h"

#include <condition_variable>
#include <deque>
#include <exception>
#include <iostream>
#include <mutex>
#include <optional>
#include <utility>

#include "record/RecordWriter.h"

namespace lexmoor::record {

namespace {

// Once the wait at the end is over, how long the writing statement has to
// stop after it was interrupted.
constexpr std::chrono::milliseconds kWaitAfterInterrupting{200};

}  // namespace

struct LearningRecord::Shared {
    Shared(std::string path, std::ostream& errors, int64_t startedAt)
        : path(std::move(path)), errors(errors), startedAt(startedAt) {}

    const std::string path;
    std::ostream& errors;  // only while !abandoned
    const int64_t startedAt;

    mutable std::mutex mutex;
    std::condition_variable changed;
    std::deque<Event> queue;         // guarded by mutex, as everything below
    bool writing = false;            // an event taken from the queue is being written
    bool stopping = false;           // the record ends: write what is queued, then close
    bool failed = false;             // nothing more is recorded
    bool abandoned = false;          // the record stopped waiting; say nothing more
    bool ended = false;              // the thread is done with the file
    RecordWriter* writer = nullptr;  // while the file is open, for interrupting it

    // Takes the next event off the queue; none once the record stops.
    std::optional<Event> next() {
        std::unique_lock lock(mutex);
        writing = false;
        changed.notify_all();
        changed.wait(lock, [this] { return stopping || abandoned || !queue.empty(); });
        if (abandoned || queue.empty()) return std::nullopt;
        Event event = std::move(queue.front());
        queue.pop_front();
        writing = true;
        return event;
    }
};

LearningRecord::LearningRecord(std::string path, int64_t startedAt)
    : LearningRecord(std::move(path), std::cerr, startedAt) {}

LearningRecord::LearningRecord(std::string path, std::ostream& errors, int64_t startedAt)
    : shared_(std::make_shared<Shared>(std::move(path), errors, startedAt)),
      thread_([shared = shared_] { RunThread(shared); }) {}

LearningRecord::~LearningRecord() {
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    shared.stopping = true;
    shared.changed.notify_all();
    const auto ended = [&shared] { return shared.ended; };
    if (!shared.changed.wait_for(lock, kLongestWaitAtTheEnd, ended)) {
        const std::size_t left = shared.queue.size() + (shared.writing ? 1 : 0);
        shared.errors << "Lexmoor: the learning record " << shared.path << " left its last " << left
                      << " events unwritten: writing them took too long" << std::endl;
        shared.abandoned = true;
        shared.queue.clear();
        if (shared.writer) shared.writer->interrupt();
        shared.changed.notify_all();
        shared.changed.wait_for(lock, kWaitAfterInterrupting, ended);
    }
    const bool joinable = shared.ended;
    lock.unlock();
    if (joinable) {
        thread_.join();
    } else {
        thread_.detach();
    }
}

void LearningRecord::wordShown(const WordAt& word, Shown how, int64_t at) {
    queue(WordShown{word, how, at});
}

void LearningRecord::questionAsked(const WordAt& word, int64_t at) {
    queue(QuestionAsked{word, at});
}

void LearningRecord::answerClicked(const WordAt& picture, bool right, int64_t at) {
    queue(AnswerClicked{picture, right, at});
}

void LearningRecord::runEnded(RunEnd how, int64_t at) { queue(RunEnded{how, at}); }

void LearningRecord::queue(Event event) {
    {
        const std::lock_guard lock(shared_->mutex);
        if (shared_->failed) return;
        shared_->queue.push_back(std::move(event));
    }
    shared_->changed.notify_all();
}

void LearningRecord::flush() {
    Shared& shared = *shared_;
    std::unique_lock lock(shared.mutex);
    shared.changed.wait(lock, [&shared] {
        return shared.failed || shared.ended || (shared.queue.empty() && !shared.writing);
    });
}

bool LearningRecord::recording() const {
    const std::lock_guard lock(shared_->mutex);
    return !shared_->failed;
}

void LearningRecord::RunThread(const std::shared_ptr<Shared>& shared) {
    try {
        RecordWriter writer(shared->path);
        writer.startRun(shared->startedAt);
        {
            const std::lock_guard lock(shared->mutex);
            shared->writer = &writer;
        }
        try {
            while (const std::optional<Event> event = shared->next()) writer.write(*event);
        } catch (...) {
            const std::lock_guard lock(shared->mutex);
            shared->writer = nullptr;
            throw;
        }
        const std::lock_guard lock(shared->mutex);
        shared->writer = nullptr;
    } catch (const std::exception& error) {
        // One line, and the run goes on unrecorded.
        const std::lock_guard lock(shared->mutex);
        if (!shared->abandoned)
            shared->errors << "Lexmoor: the learning record is off: " << error.what() << std::endl;
        shared->failed = true;
        shared->queue.clear();
    }
    const std::lock_guard lock(shared->mutex);
    shared->writing = false;
    shared->ended = true;
    shared->changed.notify_all();
}

}  // namespace lexmoor::record
