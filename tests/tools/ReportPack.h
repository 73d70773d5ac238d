#pragma once

// A program folder for the report's tests: a copy of the sample pack, with
// its learning record where the program keeps it.

#include <QString>
#include <QTemporaryDir>
#include <string>

class ReportPack {
public:
    ReportPack();
    QString folder() const { return dir_.path(); }
    std::string recordPath() const;

    // Eight words of the first lesson, then the quiz on words 0, 2, 4 and 6,
    // with the first answers to 0 ("cat") and 4 ("horse") wrong.
    void playEightWordsAndAQuiz() const;

private:
    QTemporaryDir dir_;
};
