/*
 * Carries out changes to the list of lessons: adding, replacing, removing and putting back. The
 * catalogue, the list of made lessons and the lesson folders cannot change in one stroke, so each
 * change is ordered for a run that ends midway: the made list records the intent first, and the
 * next run's FinishEarlierRuns settles what is left. A caller finds an entry by title, asks
 * folderOf whether its folder is the maker's own, gets a place from newPlace or replacing, and
 * hands it to commit. The catalogue is held as read at the start, and is read anew only after a
 * sweep or a putting back.
 */
#include "lessons/PackChange.h"

#include <sys/stat.h>

#include <QString>
#include <filesystem>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessons/MakerText.h"
#include "lessons/PackFiles.h"
#include "lessons/SignalCleanup.h"
#include "lessons/StagedLesson.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

std::string MakeDataFolder(const Folders& folders) {
    const std::string dataDir = folders.dataDir();
    // The user's folder is made at the first lesson, as at the first start.
    std::error_code made;
    std::filesystem::create_directories(dataDir, made);
    // A folder that already exists is no error; `made` is set only when it could not be made.
    if (made) {
        throw lexmoor::Error(
            Say(LessonMaker::tr("Cannot make the folder '%1': %2"), dataDir, made.message()));
    }
    return dataDir;
}

}  // namespace

bool SameTitle(const std::string& a, const std::string& b) {
    // Spaces around a title do not count but case does: " Cats " is the same title as "Cats", and
    // "cats" is not.
    return QString::fromStdString(a).trimmed() == QString::fromStdString(b).trimmed();
}

bool IsMadeFor(const MadeLessons::Lesson& made, const std::string& appDir,
               const CatalogueEntry& entry) {
    // Both the title and the file must agree. The files are compared by where they lead, so two
    // spellings of one path still match. A lesson still marked as changing is not counted as made.
    return !made.changing && entry.lessonFile && SameTitle(made.title, entry.title) &&
           WhereLessonLeads(appDir, *entry.lessonFile) == WhereLessonLeads(appDir, made.lessonFile);
}

const MadeLessons::Lesson* MadeFor(const MadeLessons& made, const std::string& appDir,
                                   const CatalogueEntry& entry) {
    // The result points into the list of `made`, so it must not be kept across a change to that
    // list.
    for (const MadeLessons::Lesson& lesson : made.lessons()) {
        if (IsMadeFor(lesson, appDir, entry)) return &lesson;
    }
    return nullptr;
}

// The catalogue and the made list have to be read under the lock, or another run could change them
// in between. Members are initialised in the order the class declares them, not in the order
// written here, so the lock must stay declared before both.
PackChange::PackChange(const Folders& folders, std::ostream& out, const CancelFlag* cancel)
    : folders_(folders),
      lock_(std::make_unique<DataFolderLock>(MakeDataFolder(folders), cancel)),
      catalogue_(std::make_unique<CatalogueUse>(folders.appDir, folders.writeDir)),
      made_(MadeLessons::Read(folders.writeDir)) {
    // Comes before TakeEarlierLessons, so that older lessons are judged against a folder and a
    // catalogue use that are already settled.
    const std::vector<std::string> swept = FinishEarlierRuns(folders_, *catalogue_, made_);
    for (const std::string& name : swept) {
        out << Say(LessonMaker::tr("Took away data\\%1, which an earlier run of lexmoor-lesson "
                                   "left unfinished."),
                   packtools::TerminalText(name))
            << "\n";
    }
    // What was taken away no longer counts.
    if (!swept.empty())
        catalogue_ = std::make_unique<CatalogueUse>(folders.appDir, folders.writeDir);
    for (const EarlierLesson& earlier : TakeEarlierLessons(folders_, *catalogue_, made_)) {
        const std::string named = earlier.title.empty()
                                      ? "data\\" + earlier.folder
                                      : Say(LessonMaker::tr("data\\%1 (the lesson \"%2\")"),
                                            earlier.folder, packtools::TerminalText(earlier.title));
        out << (earlier.whyNot.empty()
                    ? Say(LessonMaker::tr("Took %1, made by an earlier lexmoor-lesson, into its "
                                          "list of the lessons it made."),
                          named)
                    : Say(LessonMaker::tr("%1 looks like a lesson an earlier lexmoor-lesson "
                                          "made, but %2: it does not count as made by "
                                          "lexmoor-lesson, and its files stay."),
                          named, earlier.whyNot))
            << "\n";
    }
    place_ = std::make_unique<ProgressPlace>(folders.appDir);
}

// Takes no lock, sweeps nothing and writes nothing; the older lessons are taken in only in memory.
PackChange::PackChange(const Folders& folders)
    : folders_(folders),
      catalogue_(std::make_unique<CatalogueUse>(folders.appDir, folders.writeDir)),
      made_(MadeLessons::Read(folders.writeDir)),
      place_(std::make_unique<ProgressPlace>(folders.appDir)) {
    // A look answers as the run that writes will.
    TakeEarlierLessons(folders_, *catalogue_, made_);
}

std::unique_ptr<PackChange> PackChange::Look(const Folders& folders) {
    return std::unique_ptr<PackChange>(new PackChange(folders));
}

PackChange::~PackChange() = default;

std::optional<std::size_t> PackChange::entryTitled(const std::string& title) const {
    // When several entries share the title, the first one is returned.
    for (std::size_t i = 0; i < catalogue_->entries().size(); ++i) {
        if (SameTitle(catalogue_->entries()[i].title, title)) return i;
    }
    return std::nullopt;
}

// Gives either the folder that may be deleted with the entry or the reason why its files must
// stay. `goingToo` names entries leaving in the same change: if entries 2 and 5 both use data\7,
// then 5 blocks the removal of 2 alone, but not when both are going.
LessonFolder PackChange::folderOf(std::size_t entry, const std::set<std::size_t>& goingToo) const {
    const CatalogueEntry& lesson = catalogue_->entries().at(entry);
    const std::set<std::string>& used = catalogue_->foldersOf(entry);
    for (const MadeLessons::Lesson& madeLesson : made_.lessons()) {
        // The record must match the entry, and the entry must really use the recorded folder; a
        // matching title and file are not enough.
        if (!IsMadeFor(madeLesson, folders_.appDir, lesson) || !used.count(madeLesson.folder))
            continue;
        const std::string& folder = madeLesson.folder;
        for (std::size_t other = 0; other < catalogue_->entries().size(); ++other) {
            if (other == entry || goingToo.count(other) ||
                !catalogue_->foldersOf(other).count(folder))
                continue;
            return {std::nullopt,
                    Say(LessonMaker::tr("shares its folder data\\%1 with the lesson \"%2\""),
                        folder, packtools::TerminalText(catalogue_->entries()[other].title))};
        }
        struct stat info {};
        // The record may be out of date: the folder can be missing, be a link or a file by now, or
        // hold the program's files. Then it is not given out for deletion.
        if (lstat((folders_.dataDir() + "/" + folder).c_str(), &info) != 0 ||
            !S_ISDIR(info.st_mode) ||
            HoldsTheProgramsFiles(folders_.appDir, folders_.writeDir,
                                  catalogue_->realFolder(folder))) {
            return {
                std::nullopt,
                Say(LessonMaker::tr("has a folder data\\%1 that is no longer its own"), folder)};
        }
        return {folder, {}};
    }
    // Reached only when no record of a made lesson fits the entry.
    if (used.count("1") || used.empty())
        return {std::nullopt, Say(LessonMaker::tr("came with the program"))};
    return {std::nullopt,
            Say(LessonMaker::tr("was not made by lexmoor-lesson here (it came with a pack or was "
                                "made by hand; a lesson an earlier version made counts only while "
                                "its folder holds nothing but its own files)"))};
}

std::string PackChange::newFolder() const {
    std::set<std::string> used;
    for (std::size_t i = 0; i < catalogue_->entries().size(); ++i)
        used.insert(catalogue_->foldersOf(i).begin(), catalogue_->foldersOf(i).end());
    // A number is free only when no entry uses it and nothing has that name in either data folder.
    // Starting at 5, with 5 used by an entry and data/6 present, the result is "7". lstat also
    // counts a dangling link as present.
    for (int n = made_.nextFolderNumber(kFirstFolderNumber);; ++n) {
        const std::string name = std::to_string(n);
        struct stat info {};
        if (used.count(name) || lstat((folders_.dataDir() + "/" + name).c_str(), &info) == 0 ||
            lstat((folders_.appDir + "data/" + name).c_str(), &info) == 0)
            continue;
        return name;
    }
}

// Having no replaced entry is what sends commit down its path for a new lesson.
LessonPlace PackChange::newPlace() const {
    const std::string folder = newFolder();
    return {folder, "data\\" + folder + "\\" + kLessonFileName, std::nullopt};
}

// Keeps the lesson file as the catalogue spells it, so the entry needs no change. The entry must
// have a lesson file; one for which folderOf gives an own folder does.
LessonPlace PackChange::replacing(std::size_t entry, const std::string& folder) const {
    return {folder, *catalogue_->entries().at(entry).lessonFile, entry};
}

// Takes one of two paths. A replaced lesson swaps its files and leaves the catalogue alone. A new
// one goes in the order made list, files, catalogue, and then the mark is cleared.
void PackChange::commit(StagedLesson& staged, const std::string& title, const LessonPlace& place,
                        int32_t words, const std::string& madeFrom, std::ostream& out) {
    if (place.replacedEntry) {
        // The catalogue names the folder already.
        staged.replace(place.folder);
        KeepMadeFrom(place.folder, madeFrom);
        // word() counts from 0. With 5 words left, a child at 4 is on the last word and stays; at
        // 5 the message says word 6 and the child is moved.
        if (place_->isIn(place.lessonFile) && place_->word() >= words) {
            out << place_->moveToFirstLesson(
                       Say(LessonMaker::tr("The child was at word %1 of this lesson, which now "
                                           "has %2"),
                           place_->word() + 1, words))
                << "\n";
        }
        return;
    }
    // Listed as made, and as being made, before it is in place: a run ended
    // from here on leaves its folder to be finished by the next.
    const MadeLessons before = made_;
    {
        // Until the catalogue lists the lesson, a failure or an ending
        // signal leaves the list as it was, and the staged lesson takes
        // itself away: nothing is left written.
        std::optional<signalcleanup::Undo> undo;
        {
            // Writing the list and registering its undo belong in one step; an ending signal
            // between the two would leave a record that nothing takes back.
            const auto step = signalcleanup::Step();
            made_.add({place.folder, title, place.lessonFile, true, madeFrom});
            made_.write();
            undo.emplace([before] { before.putBack(); });
        }
        try {
            // The files are in place before the catalogue names them, so the list does not show a
            // lesson whose files are still to come.
            staged.place(place.folder);
            // Listing the lesson, keeping its files and dropping the undo go together: once it is
            // listed, neither its files nor its record may be taken back.
            const auto step = signalcleanup::Step();
            lexmoor::AppendCatalogueEntry(folders_.appDir, title, place.lessonFile);
            staged.keep();
            undo.reset();
        } catch (...) {
            // The undo is withdrawn before the list is put back by hand. The copy in memory is
            // restored too, so that a later write does not bring the failed lesson back.
            undo.reset();
            before.putBack();
            made_ = before;
            throw;
        }
    }
    // If the run ends before this is written, FinishEarlierRuns sees that the catalogue uses the
    // folder and only clears the mark.
    made_.setChanging(place.folder, false);
    made_.write();
}

// Works in three passes: decide and record what happens to each lesson, take all of them out of
// the catalogue, then delete the folders that are the maker's own.
void PackChange::remove(const std::set<std::size_t>& entries, std::ostream& out) {
    const std::vector<CatalogueEntry>& all = catalogue_->entries();
    std::vector<LessonFolder> folders;
    bool childsLesson = false;
    const MadeLessons before = made_;
    // Positions counted as each goes out in turn, from the first.
    int32_t goneBefore = 0;
    // The set gives positions in rising order. The count of those gone before relies on this, and
    // so does the later loop that pairs each entry with its LessonFolder.
    for (const std::size_t i : entries) {
        folders.push_back(folderOf(i, entries));
        childsLesson = childsLesson || (all[i].lessonFile && place_->isIn(*all[i].lessonFile));
        if (folders.back().own) {
            made_.setChanging(*folders.back().own, true);
        } else if (all[i].lessonFile) {
            // The position is what the entry has once those before it are gone: for entries 2 and
            // 5, 2 - 0 = 2 and 5 - 1 = 4. putBackLeftOut goes backwards, inserting at 4 and then
            // at 2, which brings both back to where they were. Lessons deleted with their files
            // count in `goneBefore` as well.
            made_.addLeftOut(
                {all[i].title, *all[i].lessonFile, static_cast<int32_t>(i) - goneBefore});
        }
        ++goneBefore;
    }
    // Kept first: a lesson listed as left out that the list still holds is
    // not put back twice.
    made_.write();
    try {
        // Out of the list first: a lesson listed must stay whole, and a
        // folder a run ended here leaves behind is finished by the next.
        const auto step = signalcleanup::Step();
        lexmoor::RemoveCatalogueEntries(folders_.appDir,
                                        std::vector<int32_t>(entries.begin(), entries.end()));
    } catch (...) {
        // The lessons are still listed, so the saved marks and left-out records must go again.
        before.putBack();
        throw;
    }
    auto folder = folders.begin();
    for (const std::size_t i : entries) {
        const CatalogueEntry& entry = all[i];
        const std::string title = packtools::TerminalText(entry.title);
        const std::string file = entry.lessonFile ? packtools::TerminalText(*entry.lessonFile)
                                                  : Say(LessonMaker::tr("no lesson file"));
        const LessonFolder& lessonFolder = *folder++;
        if (!lessonFolder.own) {
            out << Say(LessonMaker::tr("The lesson \"%1\" (%2) %3: it is taken out of the list, "
                                       "and its files stay."),
                       title, file, lessonFolder.whyNot)
                << "\n";
            continue;
        }
        const std::string path = folders_.dataDir() + "/" + *lessonFolder.own;
        const std::string hidden =
            folders_.dataDir() + "/" + kUnfinishedPrefix + "removed-" + *lessonFolder.own;
        // Renaming takes the folder away under its number in one step. From then on its hidden
        // name is enough for the next run to find it, so the record can go before the deletion is
        // finished. If the rename fails, the record stays marked as changing and the next run
        // tries again.
        const bool gone = rename(path.c_str(), hidden.c_str()) == 0;
        if (gone) {
            made_.remove(*lessonFolder.own);
            made_.write();
        }
        // RemoveFolder is called only after a successful rename; the message tells of full success
        // only when both worked.
        out << Say(gone && RemoveFolder(hidden)
                       ? LessonMaker::tr("Removed the lesson \"%1\" (%2) and its files.")
                       : LessonMaker::tr("Removed the lesson \"%1\" (%2); its files could not "
                                         "all be deleted, the next run takes them away."),
                   title, file)
            << "\n";
    }
    // Left until the lessons are out, so the child is sent to the first lesson of the list as it
    // now stands.
    if (childsLesson) {
        out << place_->moveToFirstLesson(Say(LessonMaker::tr("The child was on this lesson")))
            << "\n";
    }
}

void PackChange::KeepMadeFrom(const std::string& folder, const std::string& madeFrom) {
    const MadeLessons::Lesson* lesson = made_.inFolder(folder);
    // An empty source leaves the recorded one as it is, and an unchanged one causes no write.
    const bool newSource = !madeFrom.empty() && lesson && lesson->madeFrom != madeFrom;
    if (newSource) made_.setMadeFrom(folder, madeFrom);
    // The earlier lessons taken in are saved as with any other change, or
    // the run fails; where a lesson was made from is only worth a try.
    if (made_.earlierLessonsUnsaved()) {
        made_.write();
        return;
    }
    if (!newSource) return;
    try {
        made_.write();
    } catch (const std::exception&) {
        // The lesson is made; only where it was made from is not kept.
    }
}

// Gathers the lessons that may be missing, then inserts those that are not listed and whose files
// still exist. Returns the titles put back, in the order of insertion.
std::vector<std::string> PackChange::putBackLeftOut() {
    struct Candidate {
        std::string title;
        std::string lessonFile;
        int32_t position;
    };
    std::vector<Candidate> candidates;
    // The last taken out first, so that each goes back to the place it left.
    for (auto lesson = made_.leftOut().rbegin(); lesson != made_.leftOut().rend(); ++lesson)
        candidates.push_back({lesson->title, lesson->lessonFile, lesson->position});
    // With a separate write folder, the program's own catalogue is a second source, and it also
    // restores entries of which no record was kept. They come after the left-out lessons, so a
    // recorded title and position win over the shipped ones. With a single folder that file is the
    // list being changed and has nothing to add.
    if (folders_.writeDir != folders_.appDir) {
        try {
            const std::vector<lexmoor::CatalogueFileEntry> shipped =
                lexmoor::ReadCatalogueFileEntries(
                    folders_.appDir + lexmoor::NativePath(lexmoor::datafiles::kCatalogue));
            for (std::size_t i = 0; i < shipped.size(); ++i)
                candidates.push_back(
                    {shipped[i].title, shipped[i].lessonFile, static_cast<int32_t>(i)});
        } catch (const std::exception&) {
            // No catalogue of the program's own: only the lessons left out here.
        }
    }
    // Compared by where the files lead, not by spelling or title, so one lesson is not listed
    // twice.
    std::set<std::string> listed;
    for (const CatalogueEntry& entry : catalogue_->entries()) {
        if (entry.lessonFile) listed.insert(WhereLessonLeads(folders_.appDir, *entry.lessonFile));
    }
    auto size = static_cast<int32_t>(catalogue_->entries().size());
    std::vector<std::string> putBack;
    for (const Candidate& lesson : candidates) {
        const std::string leadsTo = WhereLessonLeads(folders_.appDir, lesson.lessonFile);
        if (leadsTo.empty() || listed.count(leadsTo) ||
            !lexmoor::DataFileExists(folders_.appDir, lesson.lessonFile))
            continue;
        const auto step = signalcleanup::Step();
        // The list may have become shorter since: position 6 in a list of 4 becomes 4, the end.
        // `size` grows with each insertion to keep that limit right.
        lexmoor::InsertCatalogueEntry(folders_.appDir, std::min(lesson.position, size),
                                      lesson.title, lesson.lessonFile);
        // Stops a later candidate that leads to the same file, such as the shipped entry of a
        // lesson just put back.
        listed.insert(leadsTo);
        ++size;
        putBack.push_back(lesson.title);
    }
    // Cleared last: a run ended before puts back the rest next time.
    if (!made_.leftOut().empty()) {
        made_.clearLeftOut();
        made_.write();
    }
    if (!putBack.empty())
        catalogue_ = std::make_unique<CatalogueUse>(folders_.appDir, folders_.writeDir);
    return putBack;
}

}  // namespace lessonmaker
