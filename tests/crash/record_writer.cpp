// Records events as fast as it can until it is killed: after each event is
// written it writes one byte to standard output, so the test that kills it
// knows which events were written.

#include <unistd.h>

#include <string>

#include "record/LearningRecord.h"

int main(int argc, char** argv) {
    if (argc != 2) return 2;
    lexmoor::record::LearningRecord record(argv[1]);
    const lexmoor::record::WordAt word{"data\\1\\1.xml", 3, "apple"};
    for (int event = 0;; ++event) {
        if (event % 3 == 0) {
            record.wordShown(word, lexmoor::record::Shown::Next);
        } else if (event % 3 == 1) {
            record.questionAsked(word);
        } else {
            record.answerClicked(word, event % 2 == 0);
        }
        record.flush();
        if (!record.recording()) return 1;
        if (write(STDOUT_FILENO, "e", 1) != 1) return 1;
    }
}
