/*
 * Lays finished pictures out in grids and saves each grid as one image, to be looked over by eye.
 * One kind of sheet shows a lesson's words under its title, the other any list of pictures with
 * file names and sizes. Both read the pictures back from disk, so these must have been written
 * first. A picture that cannot be read throws before its sheet is saved.
 */
#include "ContactSheet.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QMap>
#include <QTextStream>
#include <stdexcept>

#include "Canvas.h"
#include "Lettering.h"

namespace draw {

namespace {

constexpr int kColumns = 6;
// The cell leaves room around the thumbnail: 5 pixels on each side, and below it a strip for the
// caption, which starts 210 down.
constexpr QSize kCell(310, 240);
constexpr QSize kThumb(300, 200);

QImage ReadBack(const QString& path) {
    QImageReader reader(path);
    // The extension, not the content, picks the decoder, so a file saved in a format other than
    // its name says does not pass unnoticed.
    reader.setDecideFormatFromContent(false);
    reader.setFormat(QFileInfo(path).suffix().toLatin1());
    const QImage picture = reader.read();
    if (picture.isNull()) throw std::runtime_error("cannot read back " + path.toStdString());
    return picture;
}

// Returns the titles by lesson number. QMap keeps its keys sorted, so the sheets come out in
// number order whatever the order of the lines.
QMap<int, QString> ReadLessonTitles(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    QMap<int, QString> titles;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    while (!in.atEnd()) {
        const QString line = in.readLine();
        if (line.startsWith('#') || line.trimmed().isEmpty()) continue;
        // The text before the first tab is the number and all the rest is the title, further tabs
        // included. A number that appears twice keeps the later title.
        titles.insert(line.section('\t', 0, 0).toInt(), line.section('\t', 1));
    }
    return titles;
}

void WriteOneLessonSheet(const QString& title, const QList<WordEntry>& words, const QString& repo,
                         const QString& output) {
    constexpr int kSheetColumns = 4;
    constexpr QSize kPicture(240, 160);
    constexpr QSize kSheetCell(250, 200);
    constexpr int kTitleHeight = 56;
    // Rounds up, so a part-filled last row gets its space: 10 words give (10 + 3) / 4 = 3 rows and
    // a sheet 1000 wide and 56 + 3 * 200 = 656 high. No words give the title band alone.
    const int rows = (words.size() + kSheetColumns - 1) / kSheetColumns;
    QImage sheet = NewCanvas(
        QSize(kSheetColumns * kSheetCell.width(), kTitleHeight + rows * kSheetCell.height()),
        QColor(250, 250, 247));
    QPainter painter(&sheet);
    SmoothPainting(painter);
    painter.setPen(QColor(40, 40, 48));
    painter.setFont(ChineseFont(30));
    painter.drawText(QRect(0, 0, sheet.width(), kTitleHeight), Qt::AlignCenter, title);
    painter.setFont(LatinFont(22));
    for (int i = 0; i < words.size(); ++i) {
        const QString path = repo + "/data/1/pic/" + words[i].stem + "." + words[i].format;
        // Cells fill from left to right, then down: word 5 lands in column 1 of row 1, at (250,
        // 256).
        const QPoint cell((i % kSheetColumns) * kSheetCell.width(),
                          kTitleHeight + (i / kSheetColumns) * kSheetCell.height());
        // The picture is stretched to exactly 240x160, so one that is not 3:2 looks distorted
        // here.
        painter.drawImage(QRect(cell + QPoint(5, 4), kPicture), ReadBack(path));
        // The word's box runs from 164 to 196 below the cell's top, which keeps it inside the 200
        // of its own row.
        painter.drawText(
            QRect(cell + QPoint(5, kPicture.height() + 4), QSize(kPicture.width(), 32)),
            Qt::AlignCenter, words[i].word);
    }
    // Painting must be finished before the image is handed on to be saved.
    painter.end();
    SaveByExtension(sheet, output);
}

}  // namespace

QStringList WriteLessonSheets(const QList<WordEntry>& words, const QString& repo,
                              const QString& folder) {
    const QMap<int, QString> titles = ReadLessonTitles(repo + "/tools/lessons.tsv");
    QDir().mkpath(folder);
    QStringList written;
    for (auto title = titles.cbegin(); title != titles.cend(); ++title) {
        QList<WordEntry> lessonWords;
        // The words keep their order from the list. A word whose lesson number has no title
        // appears on no sheet, while a title without words still gets one.
        for (const WordEntry& entry : words) {
            if (entry.lesson == title.key()) lessonWords << entry;
        }
        // Pads the number to two digits, so lesson 3 is written to lesson-03.jpg and the files
        // sort by number.
        const QString output =
            folder + QString("/lesson-%1.jpg").arg(title.key(), 2, 10, QChar('0'));
        WriteOneLessonSheet(title.value(), lessonWords, repo, output);
        written << output;
    }
    return written;
}

void WriteContactSheet(const QStringList& pictures, const QString& repo, const QString& output) {
    // Rounds up as well: 13 pictures need (13 + 5) / 6 = 3 rows, a sheet of 1860x720.
    const int rows = (pictures.size() + kColumns - 1) / kColumns;
    QImage sheet =
        NewCanvas(QSize(kColumns * kCell.width(), rows * kCell.height()), QColor(200, 204, 210));
    QPainter painter(&sheet);
    SmoothPainting(painter);
    QFont caption("DejaVu Sans");
    caption.setPixelSize(12);
    painter.setFont(caption);
    for (int i = 0; i < pictures.size(); ++i) {
        QImageReader reader(pictures[i]);
        reader.setDecideFormatFromContent(false);
        reader.setFormat(QFileInfo(pictures[i]).suffix().toLatin1());
        const QImage picture = reader.read();
        if (picture.isNull()) {
            throw std::runtime_error("cannot read back " + pictures[i].toStdString());
        }
        const QPoint cell((i % kColumns) * kCell.width(), (i / kColumns) * kCell.height());
        // Small pictures are shown at their own size so their detail can be judged.
        QSize shown = picture.size();
        // Only pictures too large for the thumbnail shrink, keeping their shape: 600x300 becomes
        // 300x150, while 120x80 stays as it is.
        if (shown.width() > kThumb.width() || shown.height() > kThumb.height()) {
            shown.scale(kThumb, Qt::KeepAspectRatio);
        }
        const QRect target(cell + QPoint(5, 5), shown);
        painter.drawImage(target, picture);
        painter.setPen(Qt::black);
        // Shortens the caption to the path inside the repository. The size printed after it is the
        // file's own, not that of the thumbnail.
        const QString name = QString(pictures[i]).remove(repo + "/");
        painter.drawText(QRect(cell + QPoint(5, 210), QSize(300, 24)), Qt::AlignLeft,
                         QString("%1  %2x%3").arg(name).arg(picture.width()).arg(picture.height()));
    }
    painter.end();
    SaveByExtension(sheet, output);
}

}  // namespace draw
