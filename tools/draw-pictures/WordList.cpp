/*
 * Reads the word list line by line into entries that keep the order of the file. One malformed
 * line ends the whole read with an exception, so a caller gets a full list or none.
 */
#include "WordList.h"

#include <QFile>
#include <QTextStream>
#include <stdexcept>

namespace draw {

QList<WordEntry> ReadWordList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw std::runtime_error("cannot read " + path.toStdString());
    }
    QList<WordEntry> words;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    int lineNumber = 0;
    while (!in.atEnd()) {
        const QString line = in.readLine();
        // Counted before blank and comment lines are skipped, so the number in an error matches
        // the line in an editor.
        ++lineNumber;
        if (line.trimmed().isEmpty() || line.startsWith('#')) continue;
        const QStringList fields = line.split('\t');
        bool isNumber = false;
        const int lesson = fields.value(0).toInt(&isNumber);
        // Five fields mean exactly four tabs; a trailing tab makes a sixth field and is refused.
        if (fields.size() != 5 || !isNumber) {
            throw std::runtime_error(path.toStdString() + ":" + std::to_string(lineNumber) +
                                     ": expected lesson, word, stem, artwork, format");
        }
        words.append({lesson, fields[1], fields[2], fields[3], fields[4]});
    }
    return words;
}

}  // namespace draw
