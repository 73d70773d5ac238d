/*
 * Builds throwaway program folders on disk, with a learning record written through RecordBuilder
 * at times counted back from now. One kind copies the sample data and adds play on request; the
 * other generates its lesson, pictures, sounds and record in its constructor. Each folder is
 * deleted with the object that owns it, so the object must outlive every use of its paths.
 */
#include "ReportPack.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

#include "RecordBuilder.h"

using lexmoor::testing::kDayMs;
using lexmoor::testing::kMinuteMs;
using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

ReportPack::ReportPack() {
    const QDir sample(LEXMOOR_SAMPLE_DATA);
    QDirIterator it(sample.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString to = dir_.filePath("data/" + sample.relativeFilePath(from));
        // QFile::copy() does not create missing folders, so the target's folder has to be there
        // first.
        QDir().mkpath(QFileInfo(to).path());
        QFile::copy(from, to);
    }
}

std::string ReportPack::recordPath() const {
    return dir_.filePath("data/1/learning.sqlite").toStdString();
}

void ReportPack::playEightWordsAndAQuiz(int daysAgo) const {
    const char* const words[] = {"cat", "dog", "pig", "cow", "horse", "sheep", "duck", "chicken"};
    const std::string lesson = "data\\1\\1.xml";
    // Early in a (UTC) day, so that the whole run is on one day, and over by
    // now: today's, unless today is not yet old enough, then yesterday's.
    const int64_t today = NowMs() - NowMs() % kDayMs + 30 * kMinuteMs;
    // The run is written as 6 minutes long, so a start 10 minutes back is over by now. Today's
    // start is 00:30 UTC: at 00:35 the run moves to yesterday 00:30, from 00:40 on it is today's.
    const int64_t start = daysAgo > 0 ? NowMs() - daysAgo * kDayMs - 10 * kMinuteMs
                          : today + 10 * kMinuteMs <= NowMs() ? today
                                                              : today - kDayMs;
    RecordBuilder record(recordPath());
    const int64_t run = record.run(start, start + 6 * kMinuteMs);
    for (int i = 0; i < 8; ++i) record.shown(run, start + i * 8000, lesson, i, words[i]);
    // The last word is shown at 56 s, so the quiz follows all of them; its four questions start at
    // 70, 75, 80 and 85 s.
    int64_t at = start + 70'000;
    for (const int position : {4, 0, 6, 2}) {
        const int64_t question = record.question(run, at, lesson, position, words[position]);
        const bool missed = position == 0 || position == 4;
        // The wrong answer is the next word in the list: "sheep" for "horse", "dog" for "cat". The
        // right one follows a second later, so every question ends answered.
        if (missed) record.answer(question, at + 1000, position + 1, words[position + 1], false);
        record.answer(question, at + 2000, position, words[position], true);
        at += 5000;
    }
}

MissedWordsPack::MissedWordsPack(int words, int pictureBytes) : words_(words) {
    write("data/1/part.xml",
          "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<kecheng><ke><title>Words</title>"
          "<xmling>data\\t\\words.xml</xmling></ke></kecheng>\n");
    QByteArray lesson = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<lesson>\n";
    QByteArray picture(pictureBytes, '\0');
    // The bytes vary with their index (0 at 0, 7919 >> 5 = 247 at 1), and every word gets the same
    // ones.
    for (int i = 0; i < picture.size(); ++i) picture[i] = char((i * 7919) >> 5);
    for (int i = 0; i < words; ++i) {
        const QByteArray word = "w" + QByteArray::number(i);
        write("data/t/" + word + ".jpg", picture);
        write("data/t/" + word + ".mp3", "ID3 a sound");
        lesson += "<word><name>" + word + "</name><pic>data\\t\\" + word +
                  ".jpg</pic><mp3>data\\t\\" + word + ".mp3</mp3></word>\n";
    }
    write("data/t/words.xml", lesson + "</lesson>\n");
    RecordBuilder record(dir_.filePath("data/1/learning.sqlite").toStdString());
    record.begin();
    const int64_t run = record.run(NowMs());
    for (int i = 0; i < words; ++i) {
        const std::string word = "w" + std::to_string(i);
        const int64_t question = record.question(run, NowMs(), "data\\t\\words.xml", i, word);
        // The modulo keeps the chosen position inside the lesson: with 3 words, w2 is answered
        // with position 0. No right answer follows.
        record.answer(question, NowMs(), (i + 1) % words, "other", false);
    }
    record.commit();
}

QString MissedWordsPack::picture(int word) const {
    return dir_.filePath("data/t/w" + QString::number(word) + ".jpg");
}

void MissedWordsPack::write(const QString& relative, const QByteArray& bytes) const {
    const QString path = dir_.filePath(relative);
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(bytes);
}
