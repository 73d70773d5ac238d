/*
 * Makes or refreshes one lesson out of words missed lately, with its own copies of their pictures
 * and sounds. MakeReviewLesson reads the learning record, FindWords checks the candidates against
 * their lesson files, and FindPlace finds the existing review lesson or a free folder, all before
 * WriteReview writes anything. Each run copies into a fresh numbered folder, then writes the
 * lesson file that points there, and removes earlier copies last, so the old lesson file has its
 * pictures until it is replaced.
 */
#include "lexmoor-lesson/ReviewLesson.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>
#include <limits>
#include <optional>
#include <set>
#include <vector>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lexmoor-lesson/NewFiles.h"
#include "lexmoor-report/LearningRecord.h"
#include "lexmoor-report/PackLookups.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;
using packtools::OneLine;

// Made lessons get folders after the shipped pack's data\1.
constexpr int kFirstFolderNumber = 2;
// MadeLessonFolder spells this name out again in its pattern; the two must agree, or a refresh
// would not recognise its own lesson.
constexpr const char* kLessonFileName = "lesson.xml";

// A word to review as its lesson holds it now.
struct ReviewWord {
    std::string name;
    std::string picture;  // native paths of the files to copy
    std::string sound;
};

// Where the review lesson lives: data\<n>\lesson.xml, its copies in a
// numbered folder beside it, one for each time it is made.
struct ReviewPlace {
    // When empty, WriteReview also adds a catalogue entry, and takes the lesson file away again if
    // it fails.
    std::optional<int32_t> entry;  // its catalogue entry, when it has one
    std::string folder;            // data\<n>
    std::string lessonFile;
};

// Up to `count` words, in the record's order, that their lessons still hold.
// A missed word left out is named; the words that only fill the lesson up
// are many, and those gone from their lessons are passed over in silence.
std::vector<ReviewWord> FindWords(const std::string& appDir,
                                  const std::vector<recordreport::WordFacts>& candidates,
                                  std::size_t count, std::ostream& out) {
    std::vector<ReviewWord> words;
    std::set<std::string> names;
    for (const recordreport::WordFacts& word : candidates) {
        // Counts the words found, not the candidates tried, so a word that is gone makes room for
        // the next: with a count of 2 and candidates A, B, C, where B is gone, the result is A and
        // C.
        if (words.size() == count) break;
        const std::string& lesson = word.lesson.path;
        const auto position = static_cast<int32_t>(word.position);
        const bool missed = word.missedLately > 0;
        try {
            // The record knows a word by its position, and a lesson changed since may hold another
            // word there, so the name must match too.
            if (lexmoor::ReadWordName(appDir, lesson, position) != word.word) {
                if (missed) {
                    out << "  left out " << OneLine(word.word) << ": " << OneLine(lesson)
                        << " no longer holds it at that place\n";
                }
                continue;
            }
            // Comes after the name check, so a word gone from one lesson can still be taken from
            // another that holds it.
            if (!names.insert(word.word).second) continue;  // seen in two lessons
            words.push_back(
                {word.word, lexmoor::NativePath(lexmoor::ReadWordPicture(appDir, lesson, position)),
                 lexmoor::NativePath(lexmoor::ReadWordSound(appDir, lesson, position))});
        } catch (const std::exception& e) {
            // A lesson that cannot be read costs only its own words; the search goes on.
            if (missed)
                out << "  left out " << OneLine(word.word) << ": " << OneLine(e.what()) << "\n";
        }
    }
    return words;
}

// Counting the entries also proves that the catalogue can be read, so a broken one stops the run
// before any file is made.
int32_t CatalogueEntries(const std::string& appDir) {
    try {
        lexmoor::XmlDocument catalogue;
        return lexmoor::LoadAndCountEntries(catalogue, appDir, lexmoor::datafiles::kCatalogue);
    } catch (const std::exception& e) {
        throw Error(std::string("The catalogue cannot be read, so no lesson can be added to it: ") +
                    e.what());
    }
}

// The folder of a lesson file this tool made: data\<n>\lesson.xml, n >= 2.
std::optional<std::string> MadeLessonFolder(const std::string& lessonFile) {
    static const QRegularExpression made(R"(^(data\\([0-9]+))\\lesson\.xml$)");
    const QRegularExpressionMatch match = made.match(QString::fromStdString(lessonFile));
    // data\12\lesson.xml gives data\12, while data\1\lesson.xml is refused. A number too large for
    // an int converts to 0 and is refused as well.
    if (!match.hasMatch() || match.captured(2).toInt() < kFirstFolderNumber) return std::nullopt;
    return match.captured(1).toStdString();
}

// Prefers the entry that already has the review title; without one, takes the lowest free folder
// number. Fails when the title belongs to a lesson whose file is not where this tool puts its own.
ReviewPlace FindPlace(const std::string& appDir) {
    const int32_t entries = CatalogueEntries(appDir);
    std::vector<std::string> titles;
    try {
        lexmoor::XmlDocument doc;
        // Titles arrive in catalogue order, so titles[i] belongs to entry i. Reading may stop
        // early, which is why the index is checked against the size below.
        lexmoor::ReadCatalogueTitles(doc, appDir,
                                     [&titles](const std::string& t) { titles.push_back(t); });
    } catch (const std::exception&) {
        // An entry past a broken one is not the review lesson.
    }
    std::set<std::string> named;
    for (int32_t i = 0; i < entries; ++i) {
        std::string lesson;
        try {
            lesson = lexmoor::ReadCatalogueLessonFile(appDir, i);
        } catch (const std::exception&) {
            continue;
        }
        // Lower case on both sides, so an entry spelled Data\3\Lesson.xml still counts as using
        // data\3.
        named.insert(QString::fromStdString(lesson).toLower().toStdString());
        if (static_cast<std::size_t>(i) >= titles.size() || titles[i] != kReviewTitle) continue;
        const std::optional<std::string> folder = MadeLessonFolder(lesson);
        if (!folder) {
            throw Error("The catalogue's lesson \"" + std::string(kReviewTitle) + "\" (" + lesson +
                        ") was not made by review, which refreshes only its own lessons. Give "
                        "that lesson another title first");
        }
        return {i, *folder, lesson};
    }
    // A number is free when its folder does not exist and no readable entry points into it. If
    // data\2 exists and an entry names a file in data\3, the result is data\4.
    for (int n = kFirstFolderNumber;; ++n) {
        const std::string folder = "data\\" + std::to_string(n);
        const std::string lesson = folder + "\\" + kLessonFileName;
        if (QFileInfo::exists(QString::fromStdString(lexmoor::DataFilePath(appDir, folder))))
            continue;
        // The closing backslash keeps data\2 from matching data\20\lesson.xml.
        const std::string prefix = QString::fromStdString(folder + "\\").toLower().toStdString();
        bool taken = false;
        for (const std::string& path : named) taken = taken || path.rfind(prefix, 0) == 0;
        if (!taken) return {std::nullopt, folder, lesson};
    }
}

// The numbered folders of earlier copies in the lesson's folder.
std::vector<std::string> CopyFolders(const std::string& appDir, const std::string& folder) {
    // Names that are not all digits are left out, so WriteReview never removes them as old copies.
    // A lesson folder not made yet gives an empty list.
    std::vector<std::string> rounds;
    const QDir dir(QString::fromStdString(lexmoor::DataFilePath(appDir, folder)));
    static const QRegularExpression number("^[0-9]+$");
    for (const QString& name : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        if (number.match(name).hasMatch()) rounds.push_back(name.toStdString());
    }
    return rounds;
}

// Takes the lowest gap: with 1 and 3 taken it returns 2. A lesson refreshed again and again thus
// moves between 1 and 2 when each earlier copy is fully removed.
std::string FreeCopyFolder(const std::vector<std::string>& taken) {
    for (int n = 1;; ++n) {
        const std::string name = std::to_string(n);
        if (std::find(taken.begin(), taken.end(), name) == taken.end()) return name;
    }
}

// A file name every file system takes.
std::string FileStem(const std::string& word, std::size_t number) {
    // The number keeps names apart when the letters do not: "Ice cream" as the first word gives
    // 1-icecream, and a second word without any ASCII letter or digit gives just 2-.
    std::string stem = std::to_string(number + 1) + "-";
    for (const char c : word) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9');
        if (plain) stem += c;
        if (c >= 'A' && c <= 'Z') stem += static_cast<char>(c - 'A' + 'a');
    }
    return stem;
}

QByteArray ReadWhole(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Cannot read " + path + ": " + file.errorString().toStdString());
    return file.readAll();
}

// Takes away an earlier copy folder: its pictures and sounds, then the
// folders, which stay if anything else was put in them.
void RemoveCopies(const std::string& appDir, const std::string& folder) {
    const QString path = QString::fromStdString(lexmoor::DataFilePath(appDir, folder));
    for (const char* kind : {"pic", "mp3"}) {
        QDir media(path + "/" + kind);
        for (const QString& file : media.entryList(QDir::Files)) media.remove(file);
        // rmdir refuses a folder that is not empty, which is what keeps other files in place.
        QDir().rmdir(media.path());
    }
    QDir().rmdir(path);
}

void WriteReview(const std::string& appDir, const ReviewPlace& place,
                 const std::vector<ReviewWord>& words) {
    // Until keep() is called, leaving this function by an exception deletes everything registered
    // here.
    NewFiles files(appDir);
    const QString folderPath = QString::fromStdString(lexmoor::DataFilePath(appDir, place.folder));
    // On a refresh the folder exists and is not registered, so a failure does not try to remove
    // it.
    if (!QFileInfo::exists(folderPath)) files.makeFolder(place.folder);
    // Listed before the new folder is made; otherwise the removal at the end would take the new
    // copies too.
    const std::vector<std::string> earlier = CopyFolders(appDir, place.folder);
    const std::string copies = place.folder + "\\" + FreeCopyFolder(earlier);
    files.makeFolder(copies);
    files.makeFolder(copies + "\\pic");
    files.makeFolder(copies + "\\mp3");
    std::vector<lexmoor::LessonWord> entries;
    for (std::size_t i = 0; i < words.size(); ++i) {
        const std::string stem = FileStem(words[i].name, i);
        const std::string extension =
            QFileInfo(QString::fromStdString(words[i].picture)).suffix().toLower().toStdString();
        const std::string picture = copies + "\\pic\\" + stem + "." + extension;
        const std::string sound = copies + "\\mp3\\" + stem + ".mp3";
        files.write(picture, ReadWhole(words[i].picture));
        files.write(sound, ReadWhole(words[i].sound));
        entries.push_back({words[i].name, picture, sound});
    }
    // Registered before it is written, so it also goes if the write or the catalogue entry fails.
    // On a refresh it is left out, because undoing would delete the lesson file the catalogue
    // already names.
    if (!place.entry) files.expect(place.lessonFile);
    lexmoor::WriteLessonFile(appDir, place.lessonFile, entries);
    // Comes after the lesson file, so the catalogue never lists a lesson that is not written yet.
    if (!place.entry) lexmoor::AppendCatalogueEntry(appDir, kReviewTitle, place.lessonFile);
    files.keep();
    // The new lesson file no longer names these folders, and after keep() trouble here cannot undo
    // the new lesson.
    for (const std::string& old : earlier) RemoveCopies(appDir, place.folder + "\\" + old);
}

}  // namespace

// Returns the number of words in the lesson, which may be fewer than asked for. Each return of 0
// comes before FindPlace and WriteReview, so an existing review lesson then stays as it was.
std::size_t MakeReviewLesson(const ReviewRequest& request, std::ostream& out) {
    // Every word: some may have left their lessons since.
    const recordreport::RecordFacts facts = recordreport::ReadRecord(
        request.recordPath, request.now, std::numeric_limits<std::size_t>::max(),
        recordreport::PackLookups(request.appDir).listedTitles());
    if (facts.empty) {
        out << "No learning record yet (" << OneLine(request.recordPath)
            << "): there is nothing to review. Nothing was written.\n";
        return 0;
    }
    if (facts.toReview.empty()) {
        out << "No word was missed at the first answer in the last " << recordreport::kRecentDays
            << " days: there is nothing to review. Nothing was written.\n";
        return 0;
    }
    const std::vector<ReviewWord> words =
        FindWords(request.appDir, recordreport::ReviewOrder(facts), request.words, out);
    if (words.empty()) {
        out << "None of the missed words is in its lesson any more. Nothing was written.\n";
        return 0;
    }
    const ReviewPlace place = FindPlace(request.appDir);
    WriteReview(request.appDir, place, words);
    out << (place.entry ? "Refreshed" : "Made") << " the lesson \"" << kReviewTitle
        << "\": " << place.lessonFile << ", " << words.size()
        << (words.size() == 1 ? " word" : " words") << ":";
    for (const ReviewWord& word : words) out << " " << OneLine(word.name);
    out << "\nCheck the pack with lexmoor-check.\n";
    return words.size();
}

}  // namespace lessonmaker
