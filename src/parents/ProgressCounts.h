#pragma once

#include <atomic>
#include <cstddef>

#include "lessons/MakerProgress.h"

namespace parents {

// How far a job has come, counted on the engine's thread and read by the
// window's on its own clock: the window is never flooded with one event per
// file, and never waits for the engine to tell it.
struct ProgressCounts {
    std::atomic<std::size_t> picturesDone{0};
    std::atomic<std::size_t> pictures{0};
    std::atomic<std::size_t> soundsDone{0};
    std::atomic<std::size_t> sounds{0};
    // For a check: files checked, of files.
    std::atomic<std::size_t> filesDone{0};
    std::atomic<std::size_t> files{0};
};

// The maker's progress into counts.
class CountedProgress : public lessonmaker::MakerProgress {
public:
    CountedProgress(ProgressCounts& counts, const lessonmaker::CancelFlag& flag) : counts_(counts) {
        cancel = &flag;
    }
    void picturesDone(std::size_t done, std::size_t total) override {
        counts_.pictures = total;
        counts_.picturesDone = done;
    }
    void soundsDone(std::size_t done, std::size_t total) override {
        counts_.sounds = total;
        counts_.soundsDone = done;
    }

private:
    ProgressCounts& counts_;
};

}  // namespace parents
