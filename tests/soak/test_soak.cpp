// Drives the trainer's handlers through the real window many times over a
// generated lesson pack whose catalogue runs round in a circle: NEXT,
// PREVIOUS, auto-play, the listening quiz and its answers, next part and
// the refresh tick, in a fixed pseudo-random mix. Fails on any error box and
// on resident memory that keeps growing after the warm-up; leaks are left to
// LeakSanitizer in the sanitizer build.
//
// usage: test_soak [STEPS]   (one step is one handler call; default 2000)

#include <QApplication>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "FormsFixture.h"
#include "LessonPack.h"
#include "lessonwalk/LessonWalk.h"
#include "forms/go.h"
#include "toolkit/Messages.h"

namespace {

constexpr long kDefaultSteps = 2000;
// Growth allowed between the end of the warm-up (a tenth of the run) and the
// end: caches filling up stay far below it, a leak per step does not.
constexpr long kAllowedGrowthKib = 2 * 1024;

long ResidentKib() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmRSS:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(4096, '\n');
    }
    return -1;
}

// A small fixed generator: the same run every time, on every machine.
class Steps {
public:
    std::uint32_t next() {
        state_ = state_ * 1664525u + 1013904223u;
        return state_ >> 8;
    }

private:
    std::uint32_t state_ = 20240611u;
};

struct Handler {
    int weight;
    std::function<void()> run;
};

#if defined(__SANITIZE_ADDRESS__)
// AddressSanitizer holds freed memory back on purpose, so resident memory
// grows anyway; its leak check does the job there.
constexpr bool kCheckGrowth = false;
#else
constexpr bool kCheckGrowth = true;
#endif

}  // namespace

int main(int argc, char** argv) {
    const long steps = argc > 1 ? std::strtol(argv[1], nullptr, 10) : kDefaultSteps;
    if (steps < 10) {
        std::fprintf(stderr, "usage: %s [STEPS >= 10]\n", argv[0]);
        return 2;
    }
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);

    TempProgramFolder folder;
    // Lessons long enough for both quizzes, one without a quiz, and a
    // catalogue that leads from the last lesson back to the first.
    WriteLessonPack(folder, {17, 20, 8, 25});
    WriteCatalogue(folder, {0, 1, 2, 3, 0});
    folder.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), 0, "danci"));
    RecordingSink boxes;
    auto windows = std::make_unique<TestWindows>();
    // The timers fire only when a step says so.
    Form2->Timer1->setEnabled(false);
    Form2->Timer2->setEnabled(false);
    Form2->Timer3->setEnabled(false);
    Form2->show();

    auto draws = std::make_shared<Steps>();
    lexmoor::walk::SetQuizRandomForTesting([draws](int n) { return static_cast<int>(draws->next() % n); });

    TForm2* trainer = Form2;
    RecordingPlayer* player = windows->player;
    const Handler handlers[] = {
        {30, [trainer] { trainer->Image3Click(); }},  // NEXT
        {8, [trainer] { trainer->Image4Click(); }},   // PREVIOUS
        {6, [trainer] { trainer->Timer1Timer(); }},   // auto-play
        {10, [trainer] { trainer->Timer2Timer(); }},  // quiz question
        {4, [trainer] { trainer->Image2Click(); }},   // quiz answers
        {4, [trainer] { trainer->Image6Click(); }},
        {4, [trainer] { trainer->Image7Click(); }},
        {4, [trainer] { trainer->Image8Click(); }},
        {6, [trainer] { trainer->Image15Click(); }},  // next part
        {12,
         [trainer, player] {  // refresh tick, either speaker
             trainer->Timer3Timer();
             player->currentMode = player->currentMode == lexmoor::PlayerMode::Playing
                                       ? lexmoor::PlayerMode::Stopped
                                       : lexmoor::PlayerMode::Playing;
         }},
    };
    int totalWeight = 0;
    for (const Handler& handler : handlers) totalWeight += handler.weight;

    // What the run went through, so that a mix that got stuck shows.
    std::set<std::string> lessonsSeen;
    long quizSteps = 0;

    Steps mix;
    const long warmUp = steps / 10;
    long residentAfterWarmUp = 0;
    for (long step = 0; step < steps; ++step) {
        int pick = static_cast<int>(mix.next() % totalWeight);
        const Handler* chosen = handlers;
        while (pick >= chosen->weight) pick -= (chosen++)->weight;
        lexmoor::RunGuarded(chosen->run);
        // Lets deleted objects go and paints happen, as the event loop would.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        if (step % 64 == 0) QCoreApplication::processEvents();
        windows->played.clear();
        lessonsSeen.insert(LessonFile);
        if (TrainerMode == "bijiao") ++quizSteps;
        if (!boxes.errors.empty()) {
            std::fprintf(stderr, "step %ld: error box: %s\n", step, boxes.errors.front().c_str());
            return 1;
        }
        if (step + 1 == warmUp) residentAfterWarmUp = ResidentKib();
    }
    QCoreApplication::processEvents();
    const long residentAtEnd = ResidentKib();
    std::printf(
        "%ld steps, %zu lessons, %ld steps in a quiz; VmRSS %ld KiB after the warm-up, "
        "%ld KiB at the end\n",
        steps, lessonsSeen.size(), quizSteps, residentAfterWarmUp, residentAtEnd);
    std::fflush(stdout);
    if (lessonsSeen.size() < 4 || quizSteps == 0) {
        std::fprintf(stderr, "the mix did not go through every lesson and a quiz\n");
        return 1;
    }
    if (kCheckGrowth && residentAtEnd - residentAfterWarmUp > kAllowedGrowthKib) {
        std::fprintf(stderr, "resident memory grew by %ld KiB\n",
                     residentAtEnd - residentAfterWarmUp);
        return 1;
    }
    windows.reset();
    return 0;
}
