#pragma once

#include <atomic>
#include <cstddef>
#include <memory>

#include "base/Error.h"

namespace lessonmaker {

// A run stopped from outside (the parents' window's 取消, its closing)
// before it was whole: like any failure, it leaves nothing it made.
class Cancelled : public lexmoor::Error {
public:
    Cancelled();
};

// A flag one thread sets and a run on another looks at between its steps.
class CancelFlag {
public:
    void cancel() { cancelled_.store(true); }
    bool cancelled() const { return cancelled_.load(); }
    // Fails with Cancelled once the flag is set.
    void stopIfCancelled() const;

private:
    std::atomic<bool> cancelled_{false};
};

// How far the making of a lesson has come, told as it goes: first each
// picture read and fitted, then each word's sound (copied, or spoken and
// encoded). A run also stops at its next step once `cancel` is set.
class MakerProgress {
public:
    virtual ~MakerProgress() = default;
    virtual void picturesDone(std::size_t done, std::size_t total) = 0;
    virtual void soundsDone(std::size_t done, std::size_t total) = 0;

    const CancelFlag* cancel = nullptr;
    void stopIfCancelled() const {
        if (cancel) cancel->stopIfCancelled();
    }
};

// The command line's: one bar for the pictures read and one for the sounds
// made, on a terminal only (packtools::ProgressBar).
std::unique_ptr<MakerProgress> TerminalProgress();

}  // namespace lessonmaker
