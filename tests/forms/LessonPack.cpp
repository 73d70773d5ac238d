/*
 * Generates lessons whose names, files and catalogue entries all derive from the lesson and word
 * numbers, counted from 0, so tests can work out the expected path or name without reading the
 * pack.
 */
#include "LessonPack.h"

#include <QColor>
#include <QImage>

#include "FormsFixture.h"

QByteArray LessonPath(int lesson) {
    return "data\\t\\lesson" + QByteArray::number(lesson) + ".xml";
}

QByteArray WordName(int lesson, int word) {
    return "L" + QByteArray::number(lesson) + "W" + QByteArray::number(word);
}

std::string WordSound(int lesson, int word) {
    return "data\\t\\" + WordName(lesson, word).toLower().toStdString() + ".mp3";
}

// The order given is the order listed: {2, 0} puts lesson 2 first and leaves lesson 1 out.
void WriteCatalogue(const TempProgramFolder& folder, const std::vector<int>& lessons) {
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<kecheng>\n";
    for (int lesson : lessons)
        xml += "<ke><title>Lesson " + QByteArray::number(lesson) + "</title><xmling>" +
               LessonPath(lesson) + "</xmling></ke>\n";
    folder.write("data/1/part.xml", xml + "</kecheng>\n");
}

void WriteLessonPack(const TempProgramFolder& folder, const std::vector<int>& sizes) {
    std::vector<int> lessons;
    for (int lesson = 0; lesson < static_cast<int>(sizes.size()); ++lesson) {
        QByteArray xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<lesson>\n";
        for (int word = 0; word < sizes[lesson]; ++word) {
            const QByteArray stem = WordName(lesson, word).toLower();
            // Alternate the two picture kinds the program reads.
            const QByteArray picture = stem + (word % 2 ? ".bmp" : ".jpg");
            // Writing the sound first also makes data/t, which image.save below needs. The three
            // bytes satisfy RecordingPlayer::open, which checks only that the file exists.
            folder.write("data/t/" + stem + ".mp3", "ID3");
            QImage image(40, 30, QImage::Format_RGB32);
            // The remainder keeps the hue within 0 to 359: lesson 1, word 2 gives 80.
            image.fill(QColor::fromHsv((lesson * 40 + word * 20) % 360, 200, 220));
            image.save(folder.path("data/t/" + picture), word % 2 ? "BMP" : "JPG");
            xml += "<word><name>" + WordName(lesson, word) + "</name><pic>data\\t\\" + picture +
                   "</pic><mp3>data\\t\\" + stem + ".mp3</mp3></word>\n";
        }
        folder.write("data/t/lesson" + QString::number(lesson) + ".xml", xml + "</lesson>\n");
        lessons.push_back(lesson);
    }
    WriteCatalogue(folder, lessons);
}
