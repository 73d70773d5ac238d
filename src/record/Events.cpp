/*
 * Turns the enums into their stored texts and back, and reads the clock for event times. Both
 * reverse lookups compare against the forward functions, so each text is spelled in one place.
 */
#include "record/Events.h"

#include <chrono>

namespace lexmoor::record {

namespace {

// A value left out here would still get its text from ShownText, but ShownFromText would give
// nullopt for that text.
constexpr Shown kEveryShown[] = {Shown::Next,   Shown::Previous, Shown::AutoPlay, Shown::NextPart,
                                 Shown::Resume, Shown::Chosen,   Shown::QuizEnd};

}  // namespace

const char* ShownText(Shown how) {
    switch (how) {
        case Shown::Next:
            return "next";
        case Shown::Previous:
            return "previous";
        case Shown::AutoPlay:
            return "autoplay";
        case Shown::NextPart:
            return "next-part";
        case Shown::Resume:
            return "resume";
        case Shown::Chosen:
            return "chosen";
        case Shown::QuizEnd:
            return "quiz-end";
    }
    return "";
}

std::optional<Shown> ShownFromText(std::string_view text) {
    for (const Shown how : kEveryShown) {
        if (text == ShownText(how)) return how;
    }
    return std::nullopt;
}

const char* RunEndText(RunEnd how) { return how == RunEnd::System ? "system" : "exit"; }

std::optional<RunEnd> RunEndFromText(std::string_view text) {
    for (const RunEnd how : {RunEnd::Exit, RunEnd::System}) {
        if (text == RunEndText(how)) return how;
    }
    return std::nullopt;
}

int64_t NowMs() {
    using namespace std::chrono;
    // This is the wall clock: times compare across runs, but may step back when the system clock
    // is set.
    return duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace lexmoor::record
