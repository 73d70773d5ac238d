#pragma once

#include <chrono>
#include <cstddef>
#include <string>

namespace packtools {

// A one-line progress bar on standard error, drawn only when that is a
// terminal and the work is large enough to wait for; otherwise it stays
// silent, so pipes and logs never see it. The line is cleared at the end.
class ProgressBar {
public:
    ProgressBar(std::string label, std::size_t total, std::size_t shownFrom);
    ~ProgressBar();
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    void advance(std::size_t steps = 1);
    // Clears the line before the caller prints something of its own.
    void finish();

private:
    void draw();

    std::string label_;
    std::size_t total_;
    std::size_t done_ = 0;
    bool shown_;
    std::chrono::steady_clock::time_point lastDrawn_{};
};

}  // namespace packtools
