/*
 * Counts finished steps and redraws one terminal line from the count. The constructor decides
 * whether anything is shown; finish() switches drawing off for good, so the destructor's call
 * after it does nothing.
 */
#include "packtools/ProgressBar.h"

#include <algorithm>
#include <cstdio>

#include "packtools/Terminal.h"

namespace packtools {

namespace {
constexpr int kWidth = 30;
// Redrawing more often only costs time: the eye cannot follow it.
constexpr auto kRedrawEvery = std::chrono::milliseconds(100);
}  // namespace

ProgressBar::ProgressBar(std::string label, std::size_t total, std::size_t shownFrom)
    : label_(std::move(label)), total_(total), shown_(total >= shownFrom && StderrIsTerminal()) {
    if (shown_) draw();
}

ProgressBar::~ProgressBar() { finish(); }

void ProgressBar::advance(std::size_t steps) {
    // Capped because a count above total_ would give draw() a negative number of dots.
    done_ = std::min(total_, done_ + steps);
    if (!shown_) return;
    const auto now = std::chrono::steady_clock::now();
    if (now - lastDrawn_ >= kRedrawEvery || done_ == total_) draw();
}

void ProgressBar::finish() {
    if (!shown_) return;
    std::fputs("\r\x1b[K", stderr);
    std::fflush(stderr);
    shown_ = false;
}

void ProgressBar::draw() {
    lastDrawn_ = std::chrono::steady_clock::now();
    // Multiplying first keeps the fraction: 5 of 12 gives 150 / 12 = 12 marks, while 5 / 12 would
    // give 0. A total of 0 shows a full bar.
    const int filled = total_ == 0 ? kWidth : static_cast<int>(done_ * kWidth / total_);
    const std::string bar = std::string(filled, '#') + std::string(kWidth - filled, '.');
    std::fprintf(stderr, "\r%s [%s] %zu/%zu", label_.c_str(), bar.c_str(), done_, total_);
    std::fflush(stderr);
}

}  // namespace packtools
