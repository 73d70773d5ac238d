/*
 * Spreads picture checks over a pool of threads. add() appends an entry and wakes a worker, work()
 * takes entries in order and stores their results, and wait() and takeChecked() share one count of
 * what has been reported. A single mutex guards the list and the counters, but failure() and
 * notWhole() read without it, so they belong after wait(), with no add() since.
 */
#include "packtools/PictureChecks.h"

#include <algorithm>
#include <exception>

#include "base/NativePath.h"
#include "packtools/WholePicture.h"
#include "toolkit/PictureFile.h"

namespace packtools {

PictureChecks::PictureChecks() {
    // hardware_concurrency() may return 0 when the number is unknown; without a worker wait()
    // would never end.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { work(); });
}

PictureChecks::~PictureChecks() {
    {
        // Set under the lock, so that no worker can test the condition, miss the notification and
        // then sleep for good.
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    work_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

std::size_t PictureChecks::add(const std::string& path) {
    std::size_t number = 0;
    {
        const std::lock_guard lock(mutex_);
        // For a known path emplace changes nothing and yields the number given the first time.
        const auto [found, added] = numbers_.emplace(path, checks_.size());
        if (!added) return found->second;
        number = checks_.size();
        checks_.push_back({path, std::nullopt, std::nullopt});
    }
    work_.notify_one();
    return number;
}

void PictureChecks::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        work_.wait(lock, [this] { return stopping_ || queued_ < checks_.size(); });
        // stopping_ alone does not end a worker: it leaves once the queue is used up, so the
        // destructor waits for every added file.
        if (queued_ == checks_.size()) return;
        // Advancing queued_ under the lock gives each entry to one worker, which may then read its
        // path unlocked.
        Check& check = checks_[queued_++];
        lock.unlock();
        std::optional<std::string> failure;
        std::optional<std::string> notWhole;
        try {
            const std::string native = lexmoor::NativePath(check.path);
            lexmoor::PictureKindOf(native);  // an unknown extension fails before the file is read
            const QByteArray bytes = lexmoor::ReadPictureFileBytes(native);
            lexmoor::CheckPictureBytes(native, bytes);
            notWhole = WhyPictureIsNotWhole(bytes);
        } catch (const std::exception& e) {
            failure = e.what();
        }
        lock.lock();
        // Stored under the same lock as done_, so whoever sees the count also sees the results
        // behind it.
        check.failure = std::move(failure);
        check.notWhole = std::move(notWhole);
        ++done_;
        finished_.notify_all();
    }
}

std::size_t PictureChecks::takeChecked() {
    const std::lock_guard lock(mutex_);
    const std::size_t more = done_ - reported_;
    reported_ = done_;
    return more;
}

void PictureChecks::wait(const std::function<void(std::size_t more)>& checked) {
    std::unique_lock lock(mutex_);
    for (;;) {
        const std::size_t more = done_ - reported_;
        reported_ = done_;
        if (more > 0 && checked) {
            // Unlocked so that workers can go on storing results, and the callback can call add()
            // without deadlock.
            lock.unlock();
            checked(more);
            lock.lock();
        }
        if (done_ == checks_.size()) return;
        finished_.wait(lock, [this] { return done_ != reported_; });
    }
}

const std::optional<std::string>& PictureChecks::failure(std::size_t number) const {
    return checks_.at(number).failure;
}

const std::optional<std::string>& PictureChecks::notWhole(std::size_t number) const {
    return checks_.at(number).notWhole;
}

}  // namespace packtools
