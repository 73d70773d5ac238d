/*
 * Reads one folder of pictures into the ordered word list of a lesson. A single pass over the
 * files sorts them into pictures, sounds, the word list and the rest. The order then comes from
 * words.txt or, without one, from the file names, and last each chosen word is joined with its
 * picture and recording. Pictures, sounds and list lines meet through the folded key of Key(),
 * while the spelling shown is kept apart from it. Files that play no part end up in leftOut with a
 * reason; an Error ends the whole reading.
 */
#include "lexmoor-lesson/SourceFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QStringList>
#include <map>

#include "base/Error.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;

constexpr const char* kWordList = "words.txt";

// Words are matched as a file system that ignores letter case would.
QString Key(const QString& name) { return name.trimmed().toCaseFolded(); }

// Judged by the suffix alone, without opening the file, so a damaged picture still counts here.
// The set of formats is built once, at the first call.
bool IsPicture(const QFileInfo& file) {
    static const QSet<QByteArray> formats = [] {
        QSet<QByteArray> set;
        for (const QByteArray& format : QImageReader::supportedImageFormats()) {
            set.insert(format.toLower());
        }
        return set;
    }();
    return formats.contains(file.suffix().toLower().toUtf8());
}

bool IsSound(const QFileInfo& file) {
    return file.suffix().compare("mp3", Qt::CaseInsensitive) == 0;
}

std::string Std(const QString& text) { return text.toStdString(); }

std::string Name(const QFileInfo& file) { return Std(file.fileName()); }

// A word shown on screen and written into the lesson: no line breaks or
// other control characters.
QString CheckedWord(const QString& word, const QString& from) {
    // White space at the ends is gone by now, so this meets characters inside the word: a tab
    // between "ice" and "cream" is refused.
    for (const QChar c : word) {
        if (c.category() == QChar::Other_Control) {
            throw Error("The word of " + Std(from) + " holds a control character");
        }
    }
    // Reached by a file such as " .jpg", whose base name is empty once trimmed.
    if (word.isEmpty()) throw Error(Std(from) + " gives no word");
    return word;
}

// Both members hold the same keys: the map finds a picture by its word but sorts by key, so the
// list keeps the order of the files.
struct Pictures {
    std::map<QString, QFileInfo> byKey;
    QStringList order;  // keys in file-name order
};

QStringList ReadWordList(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error("Cannot read " + Std(path) + ": " + Std(file.errorString()));
    }
    QStringList words;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        // Also takes off the '\r' that a Windows line ending leaves after the split; CheckedWord
        // would refuse it as a control character.
        line = line.trimmed();
        // A byte order mark still in front would hide a '#' or become part of the word. The second
        // trim takes spaces that stood behind it.
        if (line.startsWith(QChar(0xFEFF))) line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        words << line;
    }
    return words;
}

}  // namespace

SourceFolder ReadSourceFolder(const std::string& dirPath) {
    const QDir dir(QString::fromStdString(dirPath));
    if (!dir.exists()) throw Error(dirPath + " is not a folder");

    SourceFolder source;
    Pictures pictures;
    std::map<QString, QFileInfo> sounds;
    std::optional<QString> wordList;
    // Names are compared character by character, so "10.jpg" comes before "2.jpg".
    for (const QFileInfo& file : dir.entryInfoList(QDir::Files, QDir::Name | QDir::IgnoreCase)) {
        if (file.fileName().compare(kWordList, Qt::CaseInsensitive) == 0) {
            wordList = file.filePath();
        } else if (IsPicture(file)) {
            // Only the last suffix is cut off: "Ice Cream.PNG" gives the key "ice cream", and
            // "a.b.jpg" gives "a.b".
            const QString key = Key(file.completeBaseName());
            // emplace leaves an earlier entry alone, so with "apple.jpg" and "Apple.png" `place`
            // is the file met first and the message can name both.
            const auto [place, added] = pictures.byKey.emplace(key, file);
            if (!added) {
                throw Error("Two pictures for the word \"" + Std(file.completeBaseName()) + "\": " +
                            Name(place->second) + " and " + Name(file) + "; keep one of them");
            }
            pictures.order << key;
        } else if (IsSound(file)) {
            sounds.emplace(Key(file.completeBaseName()), file);
        } else {
            source.leftOut.push_back(Name(file) + ": neither a picture nor an mp3");
        }
    }
    if (pictures.order.isEmpty()) {
        throw Error("There are no pictures in " + dirPath +
                    ": name each after its word, such as apple.jpg");
    }

    // The words in order, each with the name it is shown with.
    std::vector<std::pair<QString, QString>> chosen;  // key, word
    if (wordList) {
        QSet<QString> used;
        // The lesson shows the spelling of the list, not that of the file: the line "Apple" finds
        // apple.jpg and is shown as "Apple".
        for (const QString& word : ReadWordList(*wordList)) {
            const QString key = Key(word);
            if (!pictures.byKey.count(key)) {
                throw Error("words.txt names \"" + Std(word) + "\", but there is no picture " +
                            Std(word) + ".* in " + dirPath);
            }
            chosen.emplace_back(key, CheckedWord(word, "the line \"" + word + "\" of words.txt"));
            used.insert(key);
        }
        for (const QString& key : pictures.order) {
            if (!used.contains(key)) {
                source.leftOut.push_back(Name(pictures.byKey.at(key)) + ": not in words.txt");
            }
        }
        // A list of nothing but blank lines and # lines ends here.
        if (chosen.empty()) throw Error("words.txt names no words");
    } else {
        for (const QString& key : pictures.order) {
            const QFileInfo& picture = pictures.byKey.at(key);
            chosen.emplace_back(
                key, CheckedWord(picture.completeBaseName().trimmed(), picture.fileName()));
        }
    }

    // Holds the words that made it into the lesson, so the recording of a picture that words.txt
    // passes over is reported as well.
    QSet<QString> withPicture;
    for (const auto& [key, word] : chosen) {
        SourceWord sourceWord{Std(word), Std(pictures.byKey.at(key).filePath()), std::nullopt};
        const auto sound = sounds.find(key);
        if (sound != sounds.end()) sourceWord.recording = Std(sound->second.filePath());
        source.words.push_back(std::move(sourceWord));
        withPicture.insert(key);
    }
    for (const auto& [key, sound] : sounds) {
        if (!withPicture.contains(key)) {
            source.leftOut.push_back(Name(sound) + ": no word of the lesson has its name");
        }
    }
    return source;
}

}  // namespace lessonmaker
