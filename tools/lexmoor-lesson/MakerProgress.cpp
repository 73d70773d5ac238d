/*
 * Shows a run's progress as two terminal bars, one after the other, and turns a cancel request
 * into a Cancelled exception wherever the work calls stopIfCancelled.
 */
#include "lexmoor-lesson/MakerProgress.h"

#include <optional>

#include "packtools/ProgressBar.h"

namespace lessonmaker {

namespace {

class BarsOnTheTerminal : public MakerProgress {
public:
    void picturesDone(std::size_t done, std::size_t total) override {
        advance(reading_, "Reading", done, total);
    }
    void soundsDone(std::size_t done, std::size_t total) override {
        // Ends the reading bar, finished or not, before the writing bar appears.
        reading_.reset();
        advance(writing_, "Writing", done, total);
    }

private:
    static void advance(std::optional<packtools::ProgressBar>& bar, const char* label,
                        std::size_t done, std::size_t total) {
        if (!bar) bar.emplace(label, total, 0);
        // Moves one step whatever `done` says, so each item needs its own report: with a total of
        // 3, reports 0, 1, 2, 3 make the bar, advance it three times and end it.
        if (done > 0) bar->advance();
        if (done == total) bar.reset();
    }

    std::optional<packtools::ProgressBar> reading_;
    std::optional<packtools::ProgressBar> writing_;
};

}  // namespace

Cancelled::Cancelled() : lexmoor::Error("Cancelled: nothing was written") {}

void CancelFlag::stopIfCancelled() const {
    if (cancelled()) throw Cancelled();
}

std::unique_ptr<MakerProgress> TerminalProgress() { return std::make_unique<BarsOnTheTerminal>(); }

}  // namespace lessonmaker
