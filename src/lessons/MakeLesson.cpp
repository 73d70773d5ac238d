/*
 * Makes a lesson out of a folder of pictures and recordings, takes lessons out of the catalogue by
 * title and puts left-out ones back. Making runs in two halves. In the first, the checks of words,
 * voice, place, pictures and recordings add what is wrong to one shared list, and a list that is
 * not empty ends the run. The second writes into a staged folder and hands it to PackChange to
 * commit, using the voice, the place and the prepared pictures without checking them again. A dry
 * run stops between the halves.
 */
#include "lessons/MakeLesson.h"

#include <limits.h>
#include <stdio.h>

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <optional>
#include <set>
#include <sstream>
#include <vector>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/LessonPicture.h"
#include "lessons/MakerText.h"
#include "lessons/PackChange.h"
#include "lessons/PackFiles.h"
#include "lessons/SignalCleanup.h"
#include "lessons/SourceFolder.h"
#include "lessons/Speech.h"
#include "lessons/StagedLesson.h"
#include "lessons/WordNames.h"
#include "packtools/LessonFacts.h"
#include "packtools/SoundCheck.h"
#include "packtools/Terminal.h"
#include "toolkit/PictureVariants.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;
using packtools::TerminalText;

// Filled in two steps: PlanLesson sets the source, the stem and the paths, with pictureFile still
// lacking its extension; PrepareWords adds the picture and that extension.
struct PlannedWord {
    SourceWord source;
    LessonPicture picture;
    std::string stem;
    std::string pictureFile;  // relative, as the lesson stores it
    std::string soundFile;
};

// catalogueEntries is the number of entries before this lesson goes in: with 12 there, a new
// lesson is told as entry 13.
struct Plan {
    LessonPlace place;
    int32_t catalogueEntries = 0;
    std::vector<PlannedWord> words;
};

// The title as the home window will list it.
std::string CheckedTitle(const std::string& title) {
    // White space at either end is trimmed before the check, so a tab in front of the title just
    // goes, while a tab or line break inside it is refused.
    const QString text = QString::fromStdString(title).trimmed();
    if (text.isEmpty()) throw Error(Say(LessonMaker::tr("The lesson needs a title")));
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            throw Error(Say(LessonMaker::tr("The title holds a control character")));
    }
    return text.toStdString();
}

// The title already in the catalogue: refused unless it is to be replaced,
// and only a lesson whose folder is the maker's can be.
std::optional<std::string> ExistingTitleProblem(const NewLesson& lesson, const std::string& title,
                                                std::size_t entry, const LessonFolder& folder) {
    // Positions in the catalogue count from 0 here and are told from 1. When no problem is
    // returned, folder.own is sure to be set, and PlaceOf relies on that to dereference it.
    if (!lesson.replace) {
        return Say(LessonMaker::tr("There is a lesson titled \"%1\" already (entry %2 of the "
                                   "catalogue): choose another title, or give --replace to make "
                                   "it again from the folder"),
                   TerminalText(title), entry + 1);
    }
    if (!folder.own) {
        return Say(LessonMaker::tr("The lesson \"%1\" (entry %2 of the catalogue) %3 and is not "
                                   "replaced: take it out of the list with lexmoor-lesson remove "
                                   "first, or choose another title"),
                   TerminalText(title), entry + 1, folder.whyNot);
    }
    return std::nullopt;
}

// Where the lesson goes. A dry run holds no lock and changes nothing: it
// reads the catalogue and the list of made lessons as they are.
LessonPlace PlaceOf(const NewLesson& lesson, const std::string& title, PackChange* change,
                    std::vector<std::string>& problems, int32_t& catalogueEntries) {
    // `looking` only keeps the dry run's PackChange alive for as long as `pack` refers to it; with
    // a `change` given it stays null.
    std::unique_ptr<PackChange> looking;
    const PackChange& pack = change ? *change : *(looking = PackChange::Look(lesson.folders));
    catalogueEntries = static_cast<int32_t>(pack.catalogue().entries().size());
    if (const std::optional<std::size_t> existing = pack.entryTitled(title)) {
        const LessonFolder folder = pack.folderOf(*existing);
        if (std::optional<std::string> problem =
                ExistingTitleProblem(lesson, title, *existing, folder)) {
            // A refused title does not end the planning: the lesson gets a new place for the time
            // being, so that the remaining checks can add their problems, and the filled list
            // stops the run before any file is written there.
            problems.push_back(*problem);
        } else {
            return pack.replacing(*existing, *folder.own);
        }
    }
    return pack.newPlace();
}

Plan PlanLesson(const NewLesson& lesson, const std::string& title, const SourceFolder& source,
                PackChange* change, std::vector<std::string>& problems) {
    Plan plan;
    plan.place = PlaceOf(lesson, title, change, problems, plan.catalogueEntries);
    const std::string folder = "data\\" + plan.place.folder;
    std::set<std::string> stems;
    for (const SourceWord& word : source.words) {
        PlannedWord planned{word, {}, FileStem(word.name, stems), {}, {}};
        // For the folder 7 and the stem cat this gives data\7\mp3\cat.mp3, and below it
        // data\7\pic\cat, which stays without an extension until PrepareWords has read the
        // picture.
        planned.soundFile = folder + "\\mp3\\" + planned.stem + ".mp3";
        planned.pictureFile =
            folder + "\\pic\\" + planned.stem;  // the extension follows the picture
        plan.words.push_back(std::move(planned));
    }
    // The longest path written, under the final or the hidden folder name
    // (with the save's temporary suffix), must be one the system takes.
    const std::size_t deepest = lesson.folders.dataDir().size() + 1 + 32 + 5 + kMaxStemLength + 32;
    // PATH_MAX counts the closing null character too, so a path of exactly that length is already
    // too long. With a limit of 4096 and a data folder of 4000 bytes, the 70 fixed bytes leave 25
    // for the stem.
    if (deepest >= PATH_MAX) {
        problems.push_back(
            Say(LessonMaker::tr("The folder %1 lies too deep for the lesson's file names"),
                TerminalText(lesson.folders.writeDir)));
    }
    return plan;
}

// The folder a lesson was made from, as the list of made lessons keeps it
// for making the lesson again.
std::string AbsoluteFolder(const std::string& dir) {
    // A relative path is resolved against the current directory, so that a later run started
    // elsewhere still means the same folder.
    return QFileInfo(QString::fromStdString(dir)).absoluteFilePath().toStdString();
}

std::string FileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string Size(const QSize& size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

void PrintLeftOut(const SourceFolder& source, std::ostream& out) {
    if (source.leftOut.empty()) return;
    out << Say(LessonMaker::tr("Left out:")) << "\n";
    for (const std::string& line : source.leftOut) out << "  " << line << "\n";
}

// Needs the words as PrepareWords leaves them: the picture's size and the file extension are known
// only then.
void PrintPlan(const Plan& plan, const std::string& title, const SourceFolder& source,
               const std::optional<Speech>& speech, std::ostream& out) {
    const auto words = static_cast<int32_t>(plan.words.size());
    out << Say(LessonMaker::tr("New lesson \"%1\": %2, %3, %4"), TerminalText(title),
               plan.place.lessonFile, packtools::WordCount(plan.words.size()),
               packtools::QuizText(packtools::QuizzesAfter(words)))
        << "\n  ";
    if (plan.place.replacedEntry) {
        out << Say(LessonMaker::tr("replaces the lesson of that title made before: entry %1 of %2"),
                   *plan.place.replacedEntry + 1, lexmoor::datafiles::kCatalogue);
    } else {
        out << Say(LessonMaker::tr("listed last in the home window: entry %1 of %2"),
                   plan.catalogueEntries + 1, lexmoor::datafiles::kCatalogue);
    }
    out << "\n";
    if (source.wordList == WordListUse::Renames) {
        out << "  "
            << Say(LessonMaker::tr("words.txt names the words of some pictures (\"word = file\" "
                                   "lines only); the other pictures keep the words of their "
                                   "names"))
            << "\n";
    } else if (source.wordList == WordListUse::Chooses) {
        out << "  " << Say(LessonMaker::tr("words.txt chooses the words and their order")) << "\n";
    }
    int number = 0;
    for (const PlannedWord& word : plan.words) {
        const std::string picture =
            Say(word.picture.converted
                    ? LessonMaker::tr("picture %1 (%2, fitted into 600 x 400 as a JPEG) -> %3")
                    : LessonMaker::tr("picture %1 (%2, taken as it is) -> %3"),
                TerminalText(FileName(word.source.picture)), Size(word.picture.sourceSize),
                TerminalText(word.pictureFile));
        // `speech` is dereferenced only for a word without a recording, and then it is set:
        // SpeechWhereNeeded either found a voice or added a problem, and a problem ends the run
        // before the plan is printed.
        const std::string sound =
            word.source.recording
                ? Say(LessonMaker::tr("sound %1 (recorded) -> %2"),
                      TerminalText(FileName(*word.source.recording)), TerminalText(word.soundFile))
                : Say(LessonMaker::tr("sound spoken by %1 -> %2"), speech->voiceName(),
                      TerminalText(word.soundFile));
        out << "  " << ++number << ". " << TerminalText(word.source.name) << "\n     " << picture
            << "\n     " << sound << "\n";
    }
    PrintLeftOut(source, out);
}

// SpeechWhereNeeded and SpeechProblem both decide by this count whether a voice is needed: 10
// words with 7 recordings give 3, and at 0 neither calls Speech::Find.
std::size_t Unrecorded(const SourceFolder& source) {
    std::size_t unrecorded = 0;
    for (const SourceWord& word : source.words) unrecorded += word.recording ? 0 : 1;
    return unrecorded;
}

std::string NoSpeech(std::size_t unrecorded) {
    return packtools::Count(
        unrecorded,
        LessonMaker::tr("1 word has no recorded mp3, and speaking them needs flite (or "
                        "espeak-ng) and lame, which are not installed. Install the Debian "
                        "packages flite and lame (apt-get install flite lame), or put an mp3 "
                        "named after each word beside its picture"),
        LessonMaker::tr("%1 words have no recorded mp3, and speaking them needs flite (or "
                        "espeak-ng) and lame, which are not installed. Install the Debian "
                        "packages flite and lame (apt-get install flite lame), or put an mp3 "
                        "named after each word beside its picture"));
}

// Nothing returned has two meanings, told apart by `problems`: with all words recorded no voice is
// needed and the list is unchanged; with no voice found a problem was added. Once MakeLesson is
// past its check for problems, only the first is left.
std::optional<Speech> SpeechWhereNeeded(const SourceFolder& source,
                                        std::vector<std::string>& problems) {
    const std::size_t unrecorded = Unrecorded(source);
    if (unrecorded == 0) return std::nullopt;
    std::optional<Speech> speech = Speech::Find();
    if (!speech) problems.push_back(NoSpeech(unrecorded));
    return speech;
}

// Hands back the message instead of throwing, because its callers differ: PrepareWords gathers it
// for a recording, WriteLesson throws it for a sound just spoken.
std::optional<std::string> SoundFailure(packtools::SoundCheck& check, const std::string& path,
                                        const std::string& word) {
    if (const std::optional<std::string> failure = check.failure(path)) {
        return Say(LessonMaker::tr("The sound %1 of \"%2\" does not play: %3"), TerminalText(path),
                   TerminalText(word), TerminalText(*failure));
    }
    return std::nullopt;
}

QByteArray ReadWhole(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(Say(LessonMaker::tr("Cannot read %1: %2"), path, file.errorString()));
    }
    return file.readAll();
}

// Each picture read and each recording played, as the program will; what
// fails is added to `problems`, so that all of them are told at once.
void PrepareWords(Plan& plan, packtools::SoundCheck& soundCheck, std::vector<std::string>& problems,
                  MakerProgress& progress) {
    std::size_t done = 0;
    progress.picturesDone(done, plan.words.size());
    for (PlannedWord& word : plan.words) {
        // Stands outside the try, so that nothing thrown to stop the run is listed as a picture's
        // problem.
        progress.stopIfCancelled();
        try {
            // The extension is appended to the planned path, so this may run just once per plan.
            // When the picture cannot be prepared, the catch still lets this word's recording and
            // the words after it be checked.
            word.picture = PrepareLessonPicture(word.source.picture);
            word.pictureFile += "." + word.picture.extension;
        } catch (const std::exception& e) {
            problems.push_back(TerminalText(e.what()));
        }
        if (word.source.recording) {
            if (std::optional<std::string> failure =
                    SoundFailure(soundCheck, *word.source.recording, word.source.name))
                problems.push_back(*failure);
        }
        progress.picturesDone(++done, plan.words.size());
    }
}

[[noreturn]] void FailWithProblems(const std::vector<std::string>& problems,
                                   const SourceFolder& source) {
    std::ostringstream report;
    report << packtools::Count(problems.size(),
                               LessonMaker::tr("The lesson cannot be made: 1 problem"),
                               LessonMaker::tr("The lesson cannot be made: %1 problems"))
           << "\n";
    for (const std::string& problem : problems) report << "  " << problem << "\n";
    PrintLeftOut(source, report);
    std::string text = report.str();
    // The heading already ends in a newline, so the text is never empty here, and only the last
    // newline is dropped.
    text.pop_back();
    throw Error(text);
}

// The files are made in a hidden folder, which becomes the lesson folder in
// one step once it is whole; the catalogue is changed last, so the lesson is
// listed only once it is whole.
void WriteLesson(PackChange& change, const NewLesson& lesson, const std::string& title,
                 const Plan& plan, const std::optional<Speech>& speech,
                 packtools::SoundCheck& soundCheck, std::ostream& out, MakerProgress& progress) {
    const std::size_t words = plan.words.size();
    std::size_t soundsDone = 0;
    progress.soundsDone(soundsDone, words);

    StagedLesson staged(change.folders().dataDir());
    std::vector<lexmoor::LessonWord> entries;
    std::vector<std::string> unspoken;
    std::vector<QString> spokenFiles;
    for (const PlannedWord& word : plan.words) {
        progress.stopIfCancelled();
        // Paths given to `staged` are relative to the hidden folder and use slashes, while the
        // plan names the same file as it will lie in the final folder. Both are built from one
        // stem and extension and must stay in step, or the lesson would name files that are not
        // there.
        const std::string picture = "pic/" + word.stem + "." + word.picture.extension;
        staged.write(picture, word.picture.bytes);
        for (const PictureVariant& variant : word.picture.variants)
            staged.write(lexmoor::PictureVariantPath(picture, variant.scale), variant.bytes);
        const std::string sound = "mp3/" + word.stem + ".mp3";
        if (word.source.recording) {
            staged.write(sound, ReadWhole(*word.source.recording));
            progress.soundsDone(++soundsDone, words);
        } else {
            // unspoken and spokenFiles grow together: entry k of one is the word, entry k of the
            // other the file it is spoken into, and the callback below finds both by the same k.
            unspoken.push_back(word.source.name);
            spokenFiles.push_back(QString::fromStdString(staged.path(sound)));
        }
        // Added for spoken words too, although their sound does not exist yet, so that the entries
        // keep the order of the words.
        entries.push_back({word.source.name, word.pictureFile, word.soundFile});
    }
    // All the words without a recording spoken together: the voice starts
    // once for the lesson.
    if (!unspoken.empty()) {
        // Each spoken sound is checked in the callback, since PrepareWords could check only
        // recordings; one that fails throws, and commit is not reached. With 6 of 10 words
        // recorded, the loop above counts to 6 and the callback goes on from 7.
        speech->speakAll(
            unspoken, spokenFiles, QString::fromStdString(staged.workPath()),
            [&](std::size_t k) {
                if (const std::optional<std::string> failure =
                        SoundFailure(soundCheck, spokenFiles[k].toStdString(), unspoken[k]))
                    throw Error(*failure);
                progress.soundsDone(++soundsDone, words);
            },
            progress.cancel);
    }
    staged.writeLessonFile(change.folders().writeDir, entries);
    // The last moment to stop: from here on the lesson is put in its place.
    progress.stopIfCancelled();
    change.commit(staged, title, plan.place, static_cast<int32_t>(entries.size()),
                  AbsoluteFolder(lesson.sourceDir), out);
}

}  // namespace

// The checked title is dropped here: the other overload can be called on its own, and so trims and
// checks the title again.
void MakeLesson(const NewLesson& lesson, std::ostream& out) {
    // A title's problem is told before the folder's.
    CheckedTitle(lesson.title);
    const std::unique_ptr<MakerProgress> progress = TerminalProgress();
    MakeLesson(lesson, ReadSourceFolder(lesson.sourceDir), out, *progress);
}

void MakeLesson(const NewLesson& lesson, const SourceFolder& source, std::ostream& out,
                MakerProgress& progress) {
    const std::string title = CheckedTitle(lesson.title);
    std::vector<std::string> problems = source.problems;
    for (const SourceWord& word : source.words) {
        if (const std::optional<std::string> problem = WordNameProblem(word.name))
            problems.push_back(*problem);
    }
    const std::optional<Speech> speech = SpeechWhereNeeded(source, problems);
    // A run that writes holds the data folder from before it reads the
    // catalogue, so that the folder it picks stays free.
    std::unique_ptr<PackChange> change;
    // Stays null in a dry run, which makes PlaceOf look without holding anything; WriteLesson can
    // dereference it because a dry run has returned by then.
    if (!lesson.dryRun) change = std::make_unique<PackChange>(lesson.folders, out, progress.cancel);
    Plan plan = PlanLesson(lesson, title, source, change.get(), problems);
    packtools::SoundCheck soundCheck;
    PrepareWords(plan, soundCheck, problems, progress);
    if (!problems.empty()) FailWithProblems(problems, source);

    if (lesson.tellPlan) PrintPlan(plan, title, source, speech, out);
    if (lesson.dryRun) {
        out << Say(LessonMaker::tr("Dry run: nothing was written.")) << "\n";
        return;
    }
    out.flush();
    WriteLesson(*change, lesson, title, plan, speech, soundCheck, out, progress);
    if (!lesson.tellPlan) return;
    out << Say(plan.place.replacedEntry
                   ? LessonMaker::tr("Made the lesson again, in the place of the one made before. "
                                     "Check the pack with lexmoor-check.")
                   : LessonMaker::tr("Made the lesson. Check the pack with lexmoor-check."))
        << "\n";
}

// Tells beforehand what SpeechWhereNeeded would add, in the same words, without opening the
// catalogue or reading a picture.
std::optional<std::string> SpeechProblem(const SourceFolder& source) {
    const std::size_t unrecorded = Unrecorded(source);
    if (unrecorded == 0 || Speech::Find()) return std::nullopt;
    return NoSpeech(unrecorded);
}

void RemoveLesson(const Folders& folders, const std::string& title, std::ostream& out) {
    // Opened before the search, so that the positions found still fit when they are removed.
    PackChange change(folders, out);
    const CatalogueUse& catalogue = change.catalogue();
    std::set<std::size_t> matching;
    // The search goes on after a match, so all entries with the title are taken out. Positions are
    // gathered first and removed in one call: with matches at 2 and 5, taking out 2 at once would
    // move the other to 4.
    for (std::size_t i = 0; i < catalogue.entries().size(); ++i) {
        if (SameTitle(catalogue.entries()[i].title, title)) matching.insert(i);
    }
    if (matching.empty()) {
        throw Error(Say(LessonMaker::tr("No lesson is titled \"%1\"; lexmoor-lesson list shows the "
                                        "titles"),
                        TerminalText(title)));
    }
    change.remove(matching, out);
}

void PutBackLessons(const Folders& folders, std::ostream& out) {
    PackChange change(folders, out);
    // Holds the titles put back by this call; when there are none, the message below is all that
    // is printed.
    const std::vector<std::string> putBack = change.putBackLeftOut();
    if (putBack.empty()) {
        out << Say(LessonMaker::tr("No lesson is missing from the list that was only taken out of "
                                   "it: nothing was put back."))
            << "\n";
    }
    for (const std::string& title : putBack) {
        out << Say(LessonMaker::tr("Put the lesson \"%1\" back in the list."), TerminalText(title))
            << "\n";
    }
}

}  // namespace lessonmaker
