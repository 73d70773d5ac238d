/*
 * Forwards a test's chosen values to one RecordWriter, whose latest run and question ids are the
 * state that later calls are checked against. run() has to come before shown() and question(), and
 * question() before answer(); a call with an id that is not the latest throws std::logic_error and
 * writes nothing. Titles are kept here and joined to each word as it is written, so title()
 * affects only later events.
 */
#include "RecordBuilder.h"

#include <stdexcept>

namespace lexmoor::testing {

RecordBuilder::RecordBuilder(const std::string& path) : writer_(path) {}

void RecordBuilder::expectRun(int64_t run) const {
    if (run != writer_.runId()) throw std::logic_error("an event for a run before the latest");
}

record::WordAt RecordBuilder::wordAt(const std::string& lesson, int64_t position,
                                     const std::string& word) const {
    const auto title = titles_.find(lesson);
    // The position is narrowed to 32 bits, so it must fit an int32_t.
    return {lesson, static_cast<int32_t>(position), word,
            title == titles_.end() ? std::string() : title->second};
}

void RecordBuilder::title(const std::string& lesson, const std::string& title) {
    titles_[lesson] = title;
}

int64_t RecordBuilder::run(int64_t startedAt, std::optional<int64_t> endedAt) {
    const int64_t run = writer_.startRun(startedAt);
    if (endedAt) writer_.write(record::RunEnded{record::RunEnd::Exit, *endedAt});
    return run;
}

void RecordBuilder::shown(int64_t run, int64_t at, const std::string& lesson, int64_t position,
                          const std::string& word, record::Shown how) {
    expectRun(run);
    writer_.write(record::WordShown{wordAt(lesson, position, word), how, at});
}

int64_t RecordBuilder::question(int64_t run, int64_t at, const std::string& lesson,
                                int64_t position, const std::string& word) {
    expectRun(run);
    writer_.write(record::QuestionAsked{wordAt(lesson, position, word), at});
    return *writer_.questionId();
}

void RecordBuilder::answer(int64_t question, int64_t at, int64_t position, const std::string& word,
                           bool right) {
    // An empty questionId() differs from every id, so an answer before the first question throws
    // too.
    if (question != writer_.questionId())
        throw std::logic_error("an answer to a question before the latest");
    writer_.write(record::AnswerClicked{wordAt({}, position, word), right, at});
}

int64_t NowMs() { return record::NowMs(); }

}  // namespace lexmoor::testing
