/*
 * Makes, removes and lists lessons of the pack. Making a lesson runs in two halves: the first
 * reads the source folder and the catalogue, plans names and checks pictures and recordings,
 * gathering problems in one shared list; the second writes, and starts only when that list is
 * empty. Runs that write hold a lock on the data folder and read the catalogue again under it. The
 * order of disk changes keeps the catalogue from naming an unfinished lesson: a new lesson's
 * folder is in place before its entry is added, and a removed lesson's entry goes before its
 * folder.
 */
#include "lexmoor-lesson/MakeLesson.h"

#include <limits.h>
#include <sys/stat.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lexmoor-lesson/LessonPicture.h"
#include "lexmoor-lesson/MakerFolders.h"
#include "lexmoor-lesson/SignalCleanup.h"
#include "lexmoor-lesson/SourceFolder.h"
#include "lexmoor-lesson/Speech.h"
#include "lexmoor-lesson/StagedLesson.h"
#include "packtools/LessonFacts.h"
#include "packtools/ProgressBar.h"
#include "packtools/SoundCheck.h"
#include "packtools/Terminal.h"
#include "toolkit/PictureVariants.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;
using packtools::OneLine;

// The shipped pack lives in data\1; made lessons get folders after it.
constexpr int kFirstFolderNumber = 2;
// File names stay short whatever the word: the longest name a file system
// takes (255 bytes) must leave room for the extension and the save's
// temporary suffix.
constexpr std::size_t kMaxStemLength = 64;
constexpr const char* kLessonFileName = "lesson.xml";

// PlanLesson fills in the names, PrepareWords the picture and its extension, and WriteLesson only
// reads the result.
struct PlannedWord {
    SourceWord source;
    LessonPicture picture;
    std::string stem;
    std::string pictureFile;  // relative, as the lesson stores it
    std::string soundFile;
};

// Everything WriteLesson needs to know about names and places. With replacedEntry set, folderName
// and lessonFile are those the catalogue already holds; without it, they name a free folder.
struct Plan {
    std::string folderName;  // <n> of data\<n>
    std::string lessonFile;
    int32_t catalogueEntries = 0;
    std::optional<int32_t> replacedEntry;
    std::vector<PlannedWord> words;
};

// Entries are kept in catalogue order, so an index into the vector is also the index the catalogue
// functions take.
struct CatalogueEntry {
    std::string title;
    std::optional<std::string> lessonFile;  // nothing when it names none
};

// Nothing is put between the two parts, so writeDir must end with a separator.
std::string DataDir(const Folders& folders) { return folders.writeDir + "data"; }

// Reads the titles in one pass and the lesson files in a second. A catalogue whose titles cannot
// be read to the end is refused, because a folder named by an unread entry could otherwise pass
// for a free one.
std::vector<CatalogueEntry> ReadEntries(const std::string& appDir) {
    std::vector<CatalogueEntry> entries;
    try {
        lexmoor::XmlDocument doc;
        lexmoor::ReadCatalogueTitles(doc, appDir, [&entries](const std::string& title) {
            entries.push_back({title, std::nullopt});
        });
    } catch (const std::exception& e) {
        throw Error(
            std::string("The catalogue cannot be read, so no lesson can be changed in it: ") +
            e.what());
    }
    for (std::size_t i = 0; i < entries.size(); ++i) {
        // Caught for each entry, so one without a lesson file keeps its place and the indexes
        // after it stay right.
        try {
            entries[i].lessonFile =
                lexmoor::ReadCatalogueLessonFile(appDir, static_cast<int32_t>(i));
        } catch (const std::exception&) {
            // An entry that names no lesson takes no folder.
        }
    }
    return entries;
}

// "5" for a lesson stored as data\5\lesson.xml, the form the maker writes.
std::optional<std::string> LessonFolderOf(const std::optional<std::string>& lessonFile) {
    if (!lessonFile) return std::nullopt;
    const QStringList parts = QString::fromStdString(*lessonFile).split('\\');
    // The callers join this name to the data folder, and RemoveLesson renames and deletes the
    // result. An empty name, "." or ".." would point at the data folder itself or its parent. The
    // last part may be any file name.
    if (parts.size() != 3 || parts[0].compare("data", Qt::CaseInsensitive) != 0 ||
        parts[1].isEmpty() || parts[1] == "." || parts[1] == "..")
        return std::nullopt;
    return parts[1].toStdString();
}

// The names are put in lower case, so "data\Extra\lesson.xml" yields "extra". Anything looked up
// in the set must be in lower case too.
std::set<std::string> ListedFolders(const std::vector<CatalogueEntry>& entries) {
    std::set<std::string> listed;
    for (const CatalogueEntry& entry : entries) {
        if (const std::optional<std::string> folder = LessonFolderOf(entry.lessonFile))
            listed.insert(QString::fromStdString(*folder).toLower().toStdString());
    }
    return listed;
}

bool MadeByMakerIn(const Folders& folders, const CatalogueEntry& entry) {
    const std::optional<std::string> folder = LessonFolderOf(entry.lessonFile);
    return folder && MadeByMaker(DataDir(folders) + "/" + *folder);
}

// The title as the home window will list it.
std::string CheckedTitle(const std::string& title) {
    // Trimmed before the check, so a line break at the end is dropped, while one inside the title
    // is refused.
    const QString text = QString::fromStdString(title).trimmed();
    if (text.isEmpty()) throw Error("The lesson needs a title");
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            throw Error("The title holds a control character");
    }
    return text.toStdString();
}

// Spaces around the titles do not count, but upper and lower case do: "Animals " matches "Animals"
// and not "animals".
bool SameTitle(const std::string& a, const std::string& b) {
    return QString::fromStdString(a).trimmed() == QString::fromStdString(b).trimmed();
}

// A file name for the word that every file system takes: lower-case ASCII
// letters and digits, other runs of characters as one '-'.
std::string FileStem(const std::string& word, std::set<std::string>& taken) {
    // Works on bytes, so a letter outside ASCII becomes a '-' like punctuation. "Ice  Cream!"
    // gives "ice-cream", and "café" gives "caf", because its two last bytes make one '-' that is
    // then cut from the end.
    std::string stem;
    for (const char c : word) {
        if (stem.size() >= kMaxStemLength) break;
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            stem += c;
        } else if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
        } else if (!stem.empty() && stem.back() != '-') {
            stem += '-';
        }
    }
    while (!stem.empty() && stem.back() == '-') stem.pop_back();
    // A word with no ASCII letter or digit at all still needs a name.
    if (stem.empty()) stem = "word";
    std::string unique = stem;
    // insert reports whether the name was new, so this both tests and claims it. Three words that
    // all come to "word" get "word", "word-2" and "word-3". The number is added after the length
    // limit was applied.
    for (int n = 2; !taken.insert(unique).second; ++n) unique = stem + "-" + std::to_string(n);
    return unique;
}

// The first data\<n> that is neither on disk nor named by a lesson of the
// catalogue, so that nothing made here meets anything already there.
std::string FreeFolder(const Folders& folders, const std::vector<CatalogueEntry>& entries) {
    const std::set<std::string> listed = ListedFolders(entries);
    for (int n = kFirstFolderNumber;; ++n) {
        const std::string name = std::to_string(n);
        const std::string folder = "data\\" + name;
        struct stat info {};
        // A number is passed over when any of three places knows it: the catalogue, even if the
        // folder is gone, the data path under appDir, or the folder written to. lstat does not
        // follow links, so a link that leads nowhere also counts as taken.
        if (listed.count(name) ||
            QFileInfo::exists(
                QString::fromStdString(lexmoor::DataFilePath(folders.appDir, folder))) ||
            lstat((DataDir(folders) + "/" + name).c_str(), &info) == 0)
            continue;
        return name;
    }
}

// The title already in the catalogue: refused unless it is to be replaced,
// and only a lesson the maker made can be.
std::optional<int32_t> ExistingEntry(const NewLesson& lesson, const std::string& title,
                                     const std::vector<CatalogueEntry>& entries,
                                     std::vector<std::string>& problems) {
    // The first entry with the title decides. Its index is returned even when a problem was added,
    // so that planning goes on and the remaining problems are found in the same run.
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (!SameTitle(entries[i].title, title)) continue;
        const std::string where = "(entry " + std::to_string(i + 1) + " of the catalogue)";
        if (!lesson.replace) {
            problems.push_back("There is a lesson titled \"" + OneLine(title) + "\" already " +
                               where +
                               ": choose another title, or give --replace to make it "
                               "again from the folder");
        } else if (!MadeByMakerIn(lesson.folders, entries[i])) {
            problems.push_back("The lesson \"" + OneLine(title) + "\" " + where +
                               " came with the program and is not replaced: take it out of the "
                               "list with lexmoor-lesson remove first, or choose another title");
        }
        return static_cast<int32_t>(i);
    }
    return std::nullopt;
}

// Decides the names and writes nothing to disk. For a new lesson, the free folder stays free only
// while the caller holds the data folder.
Plan PlanLesson(const NewLesson& lesson, const SourceFolder& source,
                const std::vector<CatalogueEntry>& entries, std::optional<int32_t> existing,
                std::vector<std::string>& problems) {
    Plan plan;
    plan.catalogueEntries = static_cast<int32_t>(entries.size());
    // With --replace given, this stays empty for an entry whose path has another form, but
    // ExistingEntry has then added a problem and the plan is never carried out.
    const std::optional<std::string> replacedFolder =
        existing && lesson.replace ? LessonFolderOf(entries[*existing].lessonFile) : std::nullopt;
    if (replacedFolder) {
        plan.replacedEntry = existing;
        plan.folderName = *replacedFolder;
        // The path is taken over exactly as stored, because WriteLesson leaves the catalogue alone
        // when it replaces a lesson.
        plan.lessonFile = *entries[*existing].lessonFile;
    } else {
        plan.folderName = FreeFolder(lesson.folders, entries);
        plan.lessonFile = "data\\" + plan.folderName + "\\" + kLessonFileName;
    }
    const std::string folder = "data\\" + plan.folderName;
    // One set for the whole lesson, so two words never share a stem, and a picture and its sound
    // have the same one.
    std::set<std::string> stems;
    for (const SourceWord& word : source.words) {
        PlannedWord planned{word, {}, FileStem(word.name, stems), {}, {}};
        planned.soundFile = folder + "\\mp3\\" + planned.stem + ".mp3";
        planned.pictureFile =
            folder + "\\pic\\" + planned.stem;  // the extension follows the picture
        plan.words.push_back(std::move(planned));
    }
    // The longest path written, under the final or the hidden folder name
    // (with the save's temporary suffix), must be one the system takes.
    const std::size_t deepest = DataDir(lesson.folders).size() + 1 + 32 + 5 + kMaxStemLength + 32;
    if (deepest >= PATH_MAX) {
        problems.push_back("The folder " + OneLine(lesson.folders.writeDir) +
                           " lies too deep for the lesson's file names");
    }
    return plan;
}

std::string FileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string Size(const QSize& size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

// Used for the plan and for the failure report, so the user learns what was ignored in either
// case.
void PrintLeftOut(const SourceFolder& source, std::ostream& out) {
    if (source.leftOut.empty()) return;
    out << "Left out:\n";
    for (const std::string& line : source.leftOut) out << "  " << line << "\n";
}

void PrintPlan(const Plan& plan, const std::string& title, const SourceFolder& source,
               const std::optional<Speech>& speech, std::ostream& out) {
    const auto words = static_cast<int32_t>(plan.words.size());
    out << "New lesson \"" << OneLine(title) << "\": " << plan.lessonFile << ", "
        << packtools::Count(plan.words.size(), "word", "words") << ", "
        << packtools::QuizText(packtools::QuizzesAfter(words)) << "\n";
    if (plan.replacedEntry) {
        // Indexes count from zero and the entries shown from one, so index 4 is printed as entry
        // 5. A new lesson goes behind the last entry, hence the count plus one below.
        out << "  replaces the lesson of that title made before: entry " << *plan.replacedEntry + 1
            << " of " << lexmoor::datafiles::kCatalogue << "\n";
    } else {
        out << "  listed last in the home window: entry " << plan.catalogueEntries + 1 << " of "
            << lexmoor::datafiles::kCatalogue << "\n";
    }
    int number = 0;
    for (const PlannedWord& word : plan.words) {
        out << "  " << ++number << ". " << OneLine(word.source.name) << "\n"
            << "     picture " << OneLine(FileName(word.source.picture)) << " ("
            << Size(word.picture.sourceSize)
            << (word.picture.converted ? ", fitted into 600 x 400 as a JPEG" : ", taken as it is")
            << ") -> " << OneLine(word.pictureFile) << "\n     sound ";
        if (word.source.recording) {
            out << OneLine(FileName(*word.source.recording)) << " (recorded)";
        } else {
            // Needs a voice to be present. This holds because a word without a recording and
            // without a voice adds a problem, and MakeLesson stops on problems before it prints
            // the plan.
            out << "spoken by " << speech->voiceName();
        }
        out << " -> " << OneLine(word.soundFile) << "\n";
    }
    PrintLeftOut(source, out);
}

// Returns nothing in two cases: no word needs a voice, or none was found. Only the second adds a
// problem, so the caller tells them apart by the list. With a recording for each word the voice is
// not even looked for.
std::optional<Speech> SpeechWhereNeeded(const SourceFolder& source,
                                        std::vector<std::string>& problems) {
    std::size_t unrecorded = 0;
    for (const SourceWord& word : source.words) unrecorded += word.recording ? 0 : 1;
    if (unrecorded == 0) return std::nullopt;
    std::optional<Speech> speech = Speech::Find();
    if (!speech) {
        problems.push_back(packtools::Count(unrecorded, "word has", "words have") +
                           " no recorded mp3, and speaking them needs " + Speech::kPackages +
                           ", which are not installed. Install the Debian packages flite and "
                           "lame (apt-get install flite lame), or put an mp3 named after each "
                           "word beside its picture");
    }
    return speech;
}

// Returns nothing when the sound plays. Used for recordings before anything is written, and for
// spoken words once their files exist.
std::optional<std::string> SoundFailure(packtools::SoundCheck& check, const std::string& path,
                                        const std::string& word) {
    if (const std::optional<std::string> failure = check.failure(path)) {
        return "The sound " + OneLine(path) + " of \"" + OneLine(word) +
               "\" does not play: " + OneLine(*failure);
    }
    return std::nullopt;
}

QByteArray ReadWhole(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error("Cannot read " + path + ": " + file.errorString().toStdString());
    }
    return file.readAll();
}

// Each picture read and each recording played, as the program will; what
// fails is added to `problems`, so that all of them are told at once.
void PrepareWords(Plan& plan, packtools::SoundCheck& soundCheck,
                  std::vector<std::string>& problems) {
    packtools::ProgressBar bar("Reading", plan.words.size(), 0);
    for (PlannedWord& word : plan.words) {
        // Caught for each word, so a bad picture stops neither the check of this word's recording
        // nor the words after it.
        try {
            word.picture = PrepareLessonPicture(word.source.picture);
            // Reached only when the picture could be read; until then pictureFile has no
            // extension.
            word.pictureFile += "." + word.picture.extension;
        } catch (const std::exception& e) {
            problems.push_back(OneLine(e.what()));
        }
        if (word.source.recording) {
            if (std::optional<std::string> failure =
                    SoundFailure(soundCheck, *word.source.recording, word.source.name))
                problems.push_back(*failure);
        }
        bar.advance();
    }
}

[[noreturn]] void FailWithProblems(const std::vector<std::string>& problems,
                                   const SourceFolder& source) {
    std::ostringstream report;
    report << "The lesson cannot be made: "
           << packtools::Count(problems.size(), "problem", "problems") << "\n";
    for (const std::string& problem : problems) report << "  " << problem << "\n";
    PrintLeftOut(source, report);
    std::string text = report.str();
    // Each line of the report ends in a line break, so the last character is always one and is
    // dropped.
    text.pop_back();
    throw Error(text);
}

// The files are made in a hidden folder, which becomes the lesson folder in
// one step once it is whole; the catalogue is changed last, so the lesson is
// listed only once it is whole.
void WriteLesson(const NewLesson& lesson, const std::string& title, const Plan& plan,
                 const std::optional<Speech>& speech, packtools::SoundCheck& soundCheck) {
    std::size_t unrecorded = 0;
    // A recorded word takes two steps, picture and copy. An unrecorded one takes three: picture,
    // queueing below, and the speaking itself. The last step is for the lesson and catalogue. With
    // 10 words of which 3 are unrecorded, that makes 3 + 20 + 1 = 24.
    for (const PlannedWord& word : plan.words) unrecorded += word.source.recording ? 0 : 1;
    // Each picture, each sound spoken or copied, and the lesson and catalogue.
    packtools::ProgressBar bar("Writing", unrecorded + 2 * plan.words.size() + 1, 0);

    StagedLesson staged(DataDir(lesson.folders));
    std::vector<lexmoor::LessonWord> entries;
    std::vector<std::string> unspoken;
    std::vector<QString> spokenFiles;
    for (const PlannedWord& word : plan.words) {
        // Paths given to the staged folder are relative to it and use '/', unlike the stored paths
        // with '\' in the plan.
        const std::string picture = "pic/" + word.stem + "." + word.picture.extension;
        staged.write(picture, word.picture.bytes);
        for (const PictureVariant& variant : word.picture.variants)
            staged.write(lexmoor::PictureVariantPath(picture, variant.scale), variant.bytes);
        bar.advance();
        const std::string sound = "mp3/" + word.stem + ".mp3";
        if (word.source.recording) {
            staged.write(sound, ReadWhole(*word.source.recording));
        } else {
            // Filled together with spokenFiles, so the same index means the same word in both.
            unspoken.push_back(word.source.name);
            spokenFiles.push_back(QString::fromStdString(staged.path(sound)));
        }
        bar.advance();
        // These paths already carry the final folder name, though the files still lie under the
        // hidden one. They lead to the files only once the folder has been moved to its place.
        entries.push_back({word.source.name, word.pictureFile, word.soundFile});
    }
    // All the words without a recording spoken together: the voice starts
    // once for the lesson.
    if (!unspoken.empty()) {
        speech->speakAll(
            unspoken, spokenFiles, QString::fromStdString(staged.workPath()), [&](std::size_t k) {
                // Each spoken file is checked as it is reported. A failure throws out of the
                // callback, so the lesson is given up before its folder is put in place and before
                // the catalogue changes.
                if (const std::optional<std::string> failure =
                        SoundFailure(soundCheck, spokenFiles[k].toStdString(), unspoken[k]))
                    throw Error(*failure);
                bar.advance();
            });
    }
    // A replaced lesson keeps the file name its entry holds, which need not be lesson.xml.
    const std::string lessonName = FileName(lexmoor::NativePath(plan.lessonFile));
    lexmoor::WriteLessonFile(lesson.folders.writeDir, "data\\" + staged.name() + "\\" + lessonName,
                             entries);
    if (plan.replacedEntry) {
        // The catalogue names the folder already.
        staged.replace(plan.folderName);
    } else {
        // The folder must be in place before the entry is added, or the catalogue would name files
        // that are not there. keep() comes last: if adding the entry throws, it is not reached.
        staged.place(plan.folderName);
        const auto step = signalcleanup::Step();
        lexmoor::AppendCatalogueEntry(lesson.folders.appDir, title, plan.lessonFile);
        staged.keep();
    }
    bar.advance();
}

// Holds the data folder for a run that writes, after taking away what
// earlier runs left unfinished.
std::unique_ptr<DataFolderLock> HoldDataFolder(const Folders& folders,
                                               const std::vector<CatalogueEntry>& entries,
                                               std::ostream& out) {
    const std::string dataDir = DataDir(folders);
    // The user's folder is made at the first lesson, as at the first start.
    std::error_code made;
    // Making a folder that already exists is no error here; `made` is set only on a real failure.
    std::filesystem::create_directories(dataDir, made);
    if (made) throw Error("Cannot make the folder '" + dataDir + "': " + made.message());
    // The lock comes before the sweep, since without it the half-made folder of another run at
    // work could pass for a leftover. The caller must keep the returned pointer until its own
    // writes are done.
    auto lock = std::make_unique<DataFolderLock>(dataDir);
    const std::vector<std::string> swept = SweepLeftovers(dataDir, ListedFolders(entries));
    for (const std::string& name : swept) {
        out << "Took away data\\" << OneLine(name)
            << ", which an earlier run of lexmoor-lesson left unfinished.\n";
    }
    return lock;
}

}  // namespace

void MakeLesson(const NewLesson& lesson, std::ostream& out) {
    const std::string title = CheckedTitle(lesson.title);
    const SourceFolder source = ReadSourceFolder(lesson.sourceDir);
    // A copy, so the problems found below are added to those of the source folder and told
    // together.
    std::vector<std::string> problems = source.problems;
    const std::optional<Speech> speech = SpeechWhereNeeded(source, problems);
    // A run that writes holds the data folder from before it reads the
    // catalogue, so that the folder it picks stays free.
    std::unique_ptr<DataFolderLock> lock;
    if (!lesson.dryRun) {
        // This first reading serves only the sweep. The catalogue is read again below, so that the
        // plan rests on its state under the lock. A dry run takes no lock and sweeps nothing.
        lock = HoldDataFolder(lesson.folders, ReadEntries(lesson.folders.appDir), out);
    }
    const std::vector<CatalogueEntry> entries = ReadEntries(lesson.folders.appDir);
    const std::optional<int32_t> existing = ExistingEntry(lesson, title, entries, problems);
    Plan plan = PlanLesson(lesson, source, entries, existing, problems);
    packtools::SoundCheck soundCheck;
    PrepareWords(plan, soundCheck, problems);
    // The gate between checking and writing: past this line each picture is prepared, each
    // recording plays, and there is a voice if one is needed.
    if (!problems.empty()) FailWithProblems(problems, source);

    PrintPlan(plan, title, source, speech, out);
    if (lesson.dryRun) {
        out << "Dry run: nothing was written.\n";
        return;
    }
    // Shows the plan before the slow part, the speaking and writing, begins.
    out.flush();
    WriteLesson(lesson, title, plan, speech, soundCheck);
    out << (plan.replacedEntry ? "Made the lesson again, in the place of the one made before."
                               : "Made the lesson.")
        << " Check the pack with lexmoor-check.\n";
}

void RemoveLesson(const Folders& folders, const std::string& title, std::ostream& out) {
    const auto lock = HoldDataFolder(folders, ReadEntries(folders.appDir), out);
    const std::vector<CatalogueEntry> entries = ReadEntries(folders.appDir);
    // Takes each entry with the title, not just the first, so lessons listed twice under one title
    // go together.
    std::vector<int32_t> matching;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (SameTitle(entries[i].title, title)) matching.push_back(static_cast<int32_t>(i));
    }
    if (matching.empty()) {
        throw Error("No lesson is titled \"" + OneLine(title) +
                    "\"; lexmoor-lesson list shows the titles");
    }
    // Settled before the catalogue changes, with made[k] belonging to matching[k]. The entries in
    // memory are a snapshot, so their indexes still hold after the catalogue has lost its own.
    std::vector<bool> made;
    for (const int32_t i : matching) made.push_back(MadeByMakerIn(folders, entries[i]));
    {
        // Out of the list first: a lesson listed must stay whole, and a
        // folder left behind by a run ended here is swept by the next.
        const auto step = signalcleanup::Step();
        lexmoor::RemoveCatalogueEntries(folders.appDir, matching);
    }
    for (std::size_t k = 0; k < matching.size(); ++k) {
        const CatalogueEntry& entry = entries[matching[k]];
        const std::string stored = OneLine(entry.lessonFile.value_or("no lesson file"));
        if (!made[k]) {
            out << "The lesson \"" << OneLine(entry.title) << "\" (" << stored
                << ") came with the program: it is taken out of the list, and its files stay.\n";
            continue;
        }
        // made[k] is true only when LessonFolderOf found a name, so there is a value to take here.
        const std::string folder = DataDir(folders) + "/" + *LessonFolderOf(entry.lessonFile);
        const std::string hidden = DataDir(folders) + "/" + kUnfinishedPrefix + "removed-" +
                                   *LessonFolderOf(entry.lessonFile);
        // Renamed first, so that a deletion that stops halfway leaves a folder marked as
        // unfinished, not a damaged lesson under its old name. Folder "5" ends in "removed-5"
        // behind the prefix. If the rename fails, nothing is deleted.
        const bool gone = rename(folder.c_str(), hidden.c_str()) == 0 && RemoveFolder(hidden);
        out << "Removed the lesson \"" << OneLine(entry.title) << "\" (" << stored << ")"
            << (gone ? " and its files.\n"
                     : "; its files could not all be deleted, the next run takes them away.\n");
    }
}

// Returns true only when the catalogue was read to its end and each listed lesson opened. An empty
// catalogue that can be read prints nothing and also returns true.
bool ListLessons(const std::string& appDir, std::ostream& out) {
    std::vector<std::string> titles;
    std::optional<std::string> listEnds;
    try {
        lexmoor::XmlDocument doc;
        lexmoor::ReadCatalogueTitles(
            doc, appDir, [&titles](const std::string& title) { titles.push_back(title); });
    } catch (const std::exception& e) {
        // Titles read before the failure are kept and still listed; the reason follows after them.
        listEnds = e.what();
    }
    bool whole = !listEnds;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // The line is written piece by piece, so when the lesson fails to open, the number and
        // title, and the file if it was found, already stand before the message.
        out << i + 1 << ". " << OneLine(titles[i]) << "  ";
        try {
            const std::string file =
                lexmoor::ReadCatalogueLessonFile(appDir, static_cast<int32_t>(i));
            out << OneLine(file) << "  ";
            lexmoor::XmlDocument doc;
            const int32_t words = lexmoor::LoadAndCountEntries(doc, appDir, file);
            out << packtools::Count(static_cast<std::size_t>(words), "word", "words") << "\n";
        } catch (const std::exception& e) {
            out << "cannot be opened: " << OneLine(e.what()) << "\n";
            whole = false;
        }
    }
    if (listEnds) {
        out << (titles.empty() ? "The catalogue cannot be read: " : "The list ends here: ")
            << OneLine(*listEnds) << "\n";
    }
    return whole;
}

}  // namespace lessonmaker
