/*
 * Draws a run's progress as terminal bars, pictures first and then sounds, and turns a set cancel
 * flag into a Cancelled error.
 */
#include "lessons/MakerProgress.h"

#include <optional>

#include "lessons/MakerText.h"
#include "packtools/ProgressBar.h"

namespace lessonmaker {

namespace {

class BarsOnTheTerminal : public MakerProgress {
public:
    void picturesDone(std::size_t done, std::size_t total) override {
        advance(reading_, LessonMaker::tr("Reading"), done, total);
    }
    void soundsDone(std::size_t done, std::size_t total) override {
        // Drops the first bar even if the pictures never reached their total.
        reading_.reset();
        advance(writing_, LessonMaker::tr("Writing"), done, total);
    }

private:
    static void advance(std::optional<packtools::ProgressBar>& bar, const QString& label,
                        std::size_t done, std::size_t total) {
        // With a total of 3, a call with 0 only makes the bar, 1 to 3 each move it one step, and 3
        // also removes it.
        if (!bar) bar.emplace(label.toStdString(), total, 0);
        if (done > 0) bar->advance();
        if (done == total) bar.reset();
    }

    std::optional<packtools::ProgressBar> reading_;
    std::optional<packtools::ProgressBar> writing_;
};

}  // namespace

Cancelled::Cancelled() : lexmoor::Error(Say(LessonMaker::tr("Cancelled: nothing was written"))) {}

void CancelFlag::stopIfCancelled() const {
    if (cancelled()) throw Cancelled();
}

std::unique_ptr<MakerProgress> TerminalProgress() { return std::make_unique<BarsOnTheTerminal>(); }

}  // namespace lessonmaker
