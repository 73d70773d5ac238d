/*
 * Turns a folder of pictures, mp3s and perhaps a words.txt into the words of a lesson.
 * ReadSourceFolder lists the folder, sorts its pictures by what their names say, picks words and
 * pictures with or without words.txt, then gives each word its recording and tells which files
 * were not used. The steps pass around pointers into the one listing made at the start, so that
 * listing must stay alive and unchanged until the end. What goes wrong on the way is gathered in
 * the SourceFolder as text: problems stop the lesson, leftOut only informs. WordProblems checks a
 * list of words by itself, without reading the folder.
 */
#include "lessons/SourceFolder.h"

#include <dirent.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSet>
#include <QString>
#include <algorithm>
#include <map>
#include <memory>

#include "base/Error.h"
#include "lessons/MakerText.h"
#include "lessons/WordNames.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;
using packtools::TerminalText;

constexpr const char* kWordList = "words.txt";

// Pictures, recordings and lines of words.txt find each other by this key, so both sides of a
// lookup must go through it; a bare name would miss its match.
QString Key(const QString& name) { return WordKey(name); }

// One wording for both places that find a doubled word: the reading of the folder and
// WordProblems.
std::string TwoPictures(const std::string& word, const std::string& first,
                        const std::string& second) {
    return Say(LessonMaker::tr("Two pictures for the word \"%1\": %2 and %3; keep one of them"),
               TerminalText(word), TerminalText(first), TerminalText(second));
}

std::string FileNameOf(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

bool IsPictureSuffix(const QString& suffix) {
    // Built on the first call and kept, since the formats Qt can read depend on the plugins
    // present and asking for them for every file would be wasted work.
    static const QSet<QString> formats = [] {
        QSet<QString> set;
        for (const QByteArray& format : QImageReader::supportedImageFormats()) {
            set.insert(QString::fromLatin1(format).toLower());
        }
        // Drawn pictures are rendered by the maker itself, plugin or not.
        set << "svg"
            << "svgz";
        return set;
    }();
    return formats.contains(suffix.toLower());
}

struct File {
    std::string name;  // valid UTF-8
    std::string path;
    // Only the last dot splits a name: "ice.cream.png" has the base "ice.cream" and the suffix
    // "png".
    QString base() const { return QFileInfo(QString::fromStdString(name)).completeBaseName(); }
    QString suffix() const { return QFileInfo(QString::fromStdString(name)).suffix(); }
};

struct Listing {
    std::vector<File> files;  // regular files with UTF-8 names, in name order
    std::vector<std::string> leftOut;
};

// Names are read as bytes: a name that is no UTF-8 (a zip from a Chinese
// Windows leaves GBK) must be seen, not turned into question marks.
Listing ListFolder(const std::string& dirPath) {
    // The pointer closes the folder on every way out, also when an error is thrown halfway; it
    // does not call closedir when opendir gave null.
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(dirPath.c_str()), closedir);
    if (!dir) throw Error(Say(LessonMaker::tr("%1 is not a folder"), dirPath));
    Listing listing;
    while (const dirent* entry = readdir(dir.get())) {
        const std::string name = entry->d_name;
        if (name == "." || name == "..") continue;
        struct stat info {};
        // With no flags fstatat follows links, so a link to a picture counts as the picture.
        // Folders, and entries that cannot be looked at (such as a link to nothing), are passed
        // over without a word.
        if (fstatat(dirfd(dir.get()), name.c_str(), &info, 0) != 0 || S_ISDIR(info.st_mode))
            continue;
        // Must come before anything makes a QString of the name: that would replace the bad bytes,
        // and the file could no longer be found under the changed name.
        if (!IsUtf8(name)) {
            listing.leftOut.push_back(
                Say(LessonMaker::tr("%1: the name is no UTF-8 text (a zip made on a Chinese "
                                    "Windows leaves names so); rename the file"),
                    ShownName(name)));
        } else if (!S_ISREG(info.st_mode)) {
            listing.leftOut.push_back(
                Say(LessonMaker::tr("%1: not a regular file"), TerminalText(name)));
        } else {
            listing.files.push_back({name, dirPath + "/" + name});
        }
    }
    // readdir gives names in no useful order. Later steps lean on this one: of two pictures or
    // recordings with the same key, the first in the list is the one kept.
    std::sort(listing.files.begin(), listing.files.end(), [](const File& a, const File& b) {
        return QString::fromStdString(a.name).compare(QString::fromStdString(b.name),
                                                      Qt::CaseInsensitive) < 0;
    });
    std::sort(listing.leftOut.begin(), listing.leftOut.end());
    return listing;
}

// A line without "=" has no file, which is not the same as an empty one: "apple =" has an empty
// file name, matches no picture and ends as a problem.
struct WordListLine {
    QString word;
    std::optional<QString> file;  // "word = file"
};

std::vector<WordListLine> ReadWordList(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(Say(LessonMaker::tr("Cannot read %1: %2"), path, file.errorString()));
    }
    std::vector<WordListLine> lines;
    for (QString line : QString::fromUtf8(file.readAll()).split('\n')) {
        line = line.trimmed();
        // The byte order mark goes before the tests for an empty line and for "#", or a comment
        // line behind it would be read as a word. The second trim takes spaces that stood after
        // the mark.
        if (line.startsWith(QChar(0xFEFF))) line = line.mid(1).trimmed();
        if (line.isEmpty() || line.startsWith('#')) continue;
        // The first "=" splits the line, so a file name may hold one itself: "apple = a=b.png"
        // gives the word "apple" and the file "a=b.png".
        const qsizetype equals = line.indexOf('=');
        if (equals < 0) {
            lines.push_back({line, std::nullopt});
        } else {
            lines.push_back({line.left(equals).trimmed(), line.mid(equals + 1).trimmed()});
        }
    }
    return lines;
}

// The folder's pictures sorted by what their names say.
class Pictures {
public:
    // Works in three rounds, because whether a name is a copy depends on which words have a
    // picture already: plain words first, then names that are both a word and a copy, then copies.
    // With apple.png, "apple (1).png", "pear (1).png" and "pear (2).png", apple.png is taken for
    // apple, "apple (1).png" is a second copy, "pear (1).png" stands for pear, and "pear (2).png"
    // is a second copy of that.
    Pictures(const std::vector<File>& files, SourceFolder& source) : source_(source) {
        std::vector<const File*> copies;
        std::vector<const File*> wordsOrCopies;  // "apple copy": a word too
        for (const File& file : files) {
            if (!IsPictureSuffix(file.suffix())) continue;
            all_.push_back(&file);
            const std::string base = file.base().trimmed().toStdString();
            const bool word = IsEnglishWord(base);
            if (CopiedWord(base)) {
                (word ? wordsOrCopies : copies).push_back(&file);
            } else if (word) {
                addOriginal(file, QString::fromStdString(base));
            } else {
                unnamed_.push_back(&file);
            }
        }
        // A name such as "apple copy" is a copy beside apple.png, and its
        // own word otherwise.
        for (const File* file : wordsOrCopies) {
            const QString base = file->base().trimmed();
            if (byKey_.count(Key(QString::fromStdString(*CopiedWord(base.toStdString()))))) {
                copies.push_back(file);
            } else {
                addOriginal(*file, base);
            }
        }
        // A copy stands for its word only when the word has no picture of
        // its own; the first copy in name order is taken.
        std::sort(copies.begin(), copies.end(), [](const File* a, const File* b) {
            // The round before may have added copies at the end, out of name order, so the list is
            // sorted again before the first one of each word is taken.
            return QString::fromStdString(a->name).compare(QString::fromStdString(b->name),
                                                           Qt::CaseInsensitive) < 0;
        });
        for (const File* copy : copies) {
            const QString word =
                QString::fromStdString(*CopiedWord(copy->base().trimmed().toStdString()));
            const auto original = byKey_.find(Key(word));
            if (original != byKey_.end()) {
                secondCopies_.emplace(copy, original->second);
            } else {
                byKey_.emplace(Key(word), Named{copy, word});
                order_.push_back(Key(word));
            }
        }
    }

    bool any() const { return !all_.empty(); }
    // Keys of the named pictures in file-name order.
    std::vector<QString> orderedKeys() const {
        // order_ holds the originals before the copies that stand for a word; sorting by file name
        // puts such a copy where its name belongs.
        std::vector<QString> keys = order_;
        std::sort(keys.begin(), keys.end(), [this](const QString& a, const QString& b) {
            return QString::fromStdString(byKey_.at(a).file->name)
                       .compare(QString::fromStdString(byKey_.at(b).file->name),
                                Qt::CaseInsensitive) < 0;
        });
        return keys;
    }
    const File* named(const QString& key) const {
        const auto found = byKey_.find(key);
        return found == byKey_.end() ? nullptr : found->second.file;
    }
    // The key must be one that orderedKeys gave; an unknown one makes at() throw, where named()
    // gives null.
    QString wordOf(const QString& key) const { return byKey_.at(key).word; }
    const File* byFileName(const QString& name) const {
        // Looks through all the pictures, also those with no word in their name and the second
        // copies, since words.txt may give a word to just such a file.
        for (const File* file : all_) {
            if (QString::fromStdString(file->name).compare(name, Qt::CaseInsensitive) == 0)
                return file;
        }
        return nullptr;
    }

    // Every picture not in `used`, with why it is left out.
    void reportUnused(const QSet<const File*>& used, bool wordList) const {
        // The tests go from the most exact reason to the most general. A second copy is told as
        // such even when words.txt chooses the words, because adding it to the list is not what it
        // lacks.
        for (const File* file : all_) {
            if (used.contains(file)) continue;
            const auto copy = secondCopies_.find(file);
            const std::string name = TerminalText(file->name);
            if (copy != secondCopies_.end()) {
                source_.leftOut.push_back(
                    Say(LessonMaker::tr("%1: a second picture of the word \"%2\"; %3 is used"),
                        name, TerminalText(copy->second.word.toStdString()),
                        TerminalText(copy->second.file->name)));
            } else if (std::find(unnamed_.begin(), unnamed_.end(), file) != unnamed_.end()) {
                source_.leftOut.push_back(
                    Say(LessonMaker::tr("%1: no English word in the name; rename it (such as "
                                        "apple%2), or name the word in words.txt (apple = %1)"),
                        name, Suffix(*file)));
            } else if (wordList) {
                // When words.txt does not choose, a picture that gets this far is the second
                // original of its word, and addOriginal has already put it among the problems.
                source_.leftOut.push_back(Say(LessonMaker::tr("%1: not in words.txt"), name));
            }
        }
    }

private:
    // The word keeps its spelling for the lesson; the key it is stored under serves only for
    // lookups.
    struct Named {
        const File* file;
        QString word;
    };

    static std::string Suffix(const File& file) { return "." + file.suffix().toStdString(); }

    void addOriginal(const File& file, const QString& word) {
        // emplace leaves an entry that is there already, so with apple.jpg and apple.png the first
        // keeps the word and the second becomes a problem that names both.
        const auto [place, added] = byKey_.emplace(Key(word), Named{&file, word});
        if (added) {
            order_.push_back(Key(word));
            return;
        }
        source_.problems.push_back(
            TwoPictures(word.toStdString(), place->second.file->name, file.name));
    }

    // Problems and left-out files are written straight into the caller's SourceFolder, which must
    // outlive this object; that is also why the const reportUnused can add to it.
    SourceFolder& source_;
    std::vector<const File*> all_;
    std::vector<const File*> unnamed_;
    std::map<const File*, Named> secondCopies_;  // copy, the word's picture used
    std::map<QString, Named> byKey_;
    std::vector<QString> order_;
};

using Chosen = std::vector<std::pair<QString, const File*>>;  // word, picture

// The picture words.txt names on a line, or nothing (a problem is added).
const File* ListedPicture(const WordListLine& line, const std::string& dirPath,
                          const Pictures& pictures, SourceFolder& source) {
    // The word is checked before the picture is looked for, so a line adds one problem at most.
    // Callers skip the line on null.
    if (const std::optional<std::string> problem = WordNameProblem(line.word.toStdString())) {
        source.problems.push_back(Say(LessonMaker::tr("words.txt: %1"), *problem));
        return nullptr;
    }
    const File* picture =
        line.file ? pictures.byFileName(*line.file) : pictures.named(Key(line.word));
    if (!picture) {
        const QString wanted = line.file ? *line.file : line.word + ".*";
        source.problems.push_back(Say(
            LessonMaker::tr("words.txt names \"%1\", but there is no picture %2 in %3"),
            TerminalText(line.word.toStdString()), TerminalText(wanted.toStdString()), dirPath));
    }
    return picture;
}

// Every picture named after a word, with those words.txt names taking the
// words it gives, in the order of the names they would have so renamed.
Chosen RenameByWordList(const std::vector<WordListLine>& lines, const std::string& dirPath,
                        const Pictures& pictures, SourceFolder& source) {
    // Keyed by picture, so a file named on two lines takes the word of the later one.
    std::map<const File*, QString> renamed;
    for (const WordListLine& line : lines) {
        if (const File* picture = ListedPicture(line, dirPath, pictures, source))
            renamed[picture] = line.word;
    }
    Chosen chosen;
    for (const auto& [picture, word] : renamed) chosen.emplace_back(word, picture);
    for (const QString& key : pictures.orderedKeys()) {
        // A renamed picture loses the word of its own file name: "pear = apple.png" gives pear,
        // and not apple as well.
        if (!renamed.count(pictures.named(key)))
            chosen.emplace_back(pictures.wordOf(key), pictures.named(key));
    }
    // The name to sort by: with "apple = IMG_1.jpg" the picture stands as "apple.jpg", among the
    // names with a, not with i.
    const auto shownName = [&renamed](const std::pair<QString, const File*>& word) {
        return renamed.count(word.second) ? word.first + "." + word.second->suffix()
                                          : QString::fromStdString(word.second->name);
    };
    std::sort(chosen.begin(), chosen.end(), [&](const auto& a, const auto& b) {
        return shownName(a).compare(shownName(b), Qt::CaseInsensitive) < 0;
    });
    // A new word can meet that of another picture, such as "pear = IMG_1.jpg" beside pear.png,
    // which could not be seen when the pictures were sorted. Both stay chosen, and the problem
    // tells of them.
    std::map<QString, const File*> byWord;
    for (const auto& [word, picture] : chosen) {
        const auto [other, added] = byWord.emplace(Key(word), picture);
        if (!added) {
            source.problems.push_back(
                Say(LessonMaker::tr("Two pictures for the word \"%1\": %2 and %3 (by words.txt); "
                                    "keep one"),
                    TerminalText(word.toStdString()), TerminalText(other->second->name),
                    TerminalText(picture->name)));
        }
    }
    return chosen;
}

// The words in order, each with its picture, by words.txt.
Chosen ChooseByWordList(const std::vector<WordListLine>& lines, const std::string& dirPath,
                        const Pictures& pictures, SourceFolder& source) {
    Chosen chosen;
    for (const WordListLine& line : lines) {
        if (const File* picture = ListedPicture(line, dirPath, pictures, source))
            chosen.emplace_back(line.word, picture);
    }
    // Reached with nothing but blank lines and comments in words.txt. When lines failed, their own
    // problems already say why no word is left.
    if (chosen.empty() && source.problems.empty())
        source.problems.push_back(Say(LessonMaker::tr("words.txt names no words")));
    return chosen;
}

}  // namespace

SourceFolder ReadSourceFolder(const std::string& dirPath) {
    Listing listing = ListFolder(dirPath);
    SourceFolder source;
    // Only the messages are moved out; the files stay in the listing, where the pointers below
    // lead.
    source.leftOut = std::move(listing.leftOut);

    std::map<QString, const File*> sounds;
    std::optional<std::string> wordList;
    for (const File& file : listing.files) {
        // Tested first, or words.txt would be reported as neither a picture nor an mp3. Letter
        // case is ignored, so "Words.TXT" counts too.
        if (QString::fromStdString(file.name).compare(kWordList, Qt::CaseInsensitive) == 0) {
            wordList = file.path;
        } else if (file.suffix().compare("mp3", Qt::CaseInsensitive) == 0) {
            sounds.emplace(Key(file.base()), &file);
        } else if (!IsPictureSuffix(file.suffix())) {
            source.leftOut.push_back(
                Say(LessonMaker::tr("%1: neither a picture nor an mp3"), TerminalText(file.name)));
        }
    }
    const Pictures pictures(listing.files, source);

    Chosen chosen;
    if (wordList) {
        const std::vector<WordListLine> lines = ReadWordList(*wordList);
        // all_of is true for no lines at all, so the test for an empty list keeps a words.txt
        // without words from counting as renames. One bare word among the lines is enough to make
        // the list choose: "apple" and "pear = IMG_1.jpg" give these two words and no others.
        const bool renamesOnly =
            !lines.empty() && std::all_of(lines.begin(), lines.end(),
                                          [](const WordListLine& line) { return line.file; });
        source.wordList = renamesOnly ? WordListUse::Renames : WordListUse::Chooses;
        chosen = renamesOnly ? RenameByWordList(lines, dirPath, pictures, source)
                             : ChooseByWordList(lines, dirPath, pictures, source);
    } else {
        for (const QString& key : pictures.orderedKeys())
            chosen.emplace_back(pictures.wordOf(key), pictures.named(key));
    }
    // With a words.txt, the functions above have already given the reason for an empty choice.
    if (chosen.empty() && !wordList) {
        source.problems.push_back(
            Say(pictures.any() ? LessonMaker::tr("No picture in %1 is named after an English "
                                                 "word: name each after its word, such as "
                                                 "apple.jpg")
                               : LessonMaker::tr("There are no pictures in %1: name each after "
                                                 "its word, such as apple.jpg"),
                dirPath));
    }

    QSet<const File*> used;
    QSet<const File*> usedSounds;
    for (const auto& [word, picture] : chosen) {
        SourceWord sourceWord{word.toStdString(), picture->path, std::nullopt};
        // The recording is named after the word, or after its picture.
        for (const QString& key : {Key(word), Key(picture->base())}) {
            // The word's own name is tried first: for "apple = IMG_1.jpg", apple.mp3 is taken
            // before IMG_1.mp3. The loop stops at the first hit, so the other one is reported
            // below unless another word uses it.
            const auto sound = sounds.find(key);
            if (sound == sounds.end()) continue;
            sourceWord.recording = sound->second->path;
            usedSounds.insert(sound->second);
            break;
        }
        source.words.push_back(std::move(sourceWord));
        used.insert(picture);
    }
    // Has to wait until every chosen picture is in the set, or pictures of the lesson would be
    // told as left out.
    pictures.reportUnused(used, source.wordList == WordListUse::Chooses);
    for (const auto& [key, sound] : sounds) {
        if (!usedSounds.contains(sound)) {
            source.leftOut.push_back(Say(LessonMaker::tr("%1: no word of the lesson has its name"),
                                         TerminalText(sound->name)));
        }
    }
    return source;
}

std::vector<std::string> WordProblems(const std::vector<SourceWord>& words) {
    // One entry for each word at the same position, so the caller can show it beside the word; an
    // empty text means no problem.
    std::vector<std::string> problems(words.size());
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (const std::optional<std::string> problem = WordNameProblem(words[i].name)) {
            problems[i] = *problem;
            continue;
        }
        // Starts from the first word and not after i, so that both words of a pair get the problem
        // and not only the earlier one.
        for (std::size_t j = 0; j < words.size(); ++j) {
            if (j == i || !SameWord(words[i].name, words[j].name)) continue;
            // Puts the two pictures in list order whichever of the words is looked at: for words 0
            // and 3, both messages name the picture of 0 first.
            const auto [first, second] = std::minmax(i, j);
            problems[i] = TwoPictures(words[i].name, FileNameOf(words[first].picture),
                                      FileNameOf(words[second].picture));
            break;
        }
    }
    return problems;
}

}  // namespace lessonmaker
