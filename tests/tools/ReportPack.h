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
    // with the first answers to 0 ("cat") and 4 ("horse") wrong. Early today
    // (UTC), or `daysAgo` whole days and a few minutes before now.
    void playEightWordsAndAQuiz(int daysAgo = 0) const;

private:
    QTemporaryDir dir_;
};

// A program folder of one lesson, data\t\words.xml, whose words w0, w1, ...
// were each missed at the first answer of a quiz today: each review lesson
// made from it holds them all. Each picture is `pictureBytes` long (a
// review copies them, it does not decode them).
class MissedWordsPack {
public:
    MissedWordsPack(int words, int pictureBytes);
    QString folder() const { return dir_.path(); }
    QString picture(int word) const;
    int words() const { return words_; }

private:
    void write(const QString& relative, const QByteArray& bytes) const;

    QTemporaryDir dir_;
    int words_;
};
