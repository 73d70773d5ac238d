/*
 * Checks a folder of lesson data by running the program's own readers over it and catching what
 * they throw, so that a problem can carry the error box's text beside an explanation and a kind of
 * fix. The catalogue, the lessons found and the progress file are loaded first, which gives the
 * number of files for the progress display. Then the lessons are walked word by word: sounds are
 * decoded on the spot, pictures are queued for worker threads and reported once all are done. As
 * problems therefore arrive out of order, each keeps the number at which it was met, and a last
 * step sorts them by file, line and that number.
 */
#include "check/PackCheck.h"

#include <QFileInfo>
#include <QString>
#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <optional>
#include <tuple>

#include "base/NativePath.h"
#include "check/CheckText.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/XmlDocument.h"
#include "lessonwalk/LessonWalk.h"
#include "packtools/LessonFacts.h"
#include "packtools/PictureChecks.h"
#include "packtools/SoundCheck.h"
#include "toolkit/Messages.h"
#include "toolkit/PictureFile.h"

namespace packcheck {

namespace {

using lexmoor::XmlDocument;
using lexmoor::XmlNode;
namespace files = lexmoor::datafiles;
namespace walk = lexmoor::walk;

// What the home window says when the file of a lesson chosen from its list is
// missing (a message, not an error box).
constexpr const char* kChosenLessonMissing = "找不到所选课程的文件: ";

// The pictures of the trainer's own controls, loaded from the data folder.
constexpr const char* kControlPictures[] = {files::kAutoPlayOff, files::kAutoPlayOn,
                                            files::kSpeakerIdle, files::kSpeakerPlaying};

// Puts the reader's text through ErrorBoxText, so that a report quotes what the user would see
// rather than the bare exception.
std::string BoxText(const std::exception& e) { return lexmoor::ErrorBoxText(e.what()); }

// The line libxml2 gave for a parse error, at the end of the reader's text.
int32_t ParseErrorLine(const std::string& text) {
    const std::string marker = "(line ";
    const std::size_t at = text.rfind(marker);
    if (at == std::string::npos) return 0;
    int32_t line = 0;
    for (std::size_t pos = at + marker.size(); pos < text.size(); ++pos) {
        if (text[pos] == ')') return line;
        // Anything but digits before the bracket gives 0. The limit is tested before the
        // multiplication, so the largest result is 1,000,000,009, which still fits an int32_t.
        if (text[pos] < '0' || text[pos] > '9' || line > 100'000'000) return 0;
        line = line * 10 + (text[pos] - '0');
    }
    return 0;
}

// "word 3 "cat"": words are counted from 1 for the parent reading this.
std::string WordLabel(int32_t index, const std::string& name) {
    if (name.empty()) return Say(PackCheck::tr("word %1"), index + 1);
    return Say(PackCheck::tr("word %1 \"%2\""), index + 1, name);
}

// True for an empty text as well, since all_of holds for an empty range.
bool IsBlank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
}

// DataFileExists, with a path it refuses taken as no file: the load that
// follows reports why.
bool ExistsQuietly(const std::string& appDir, const std::string& relative) {
    try {
        return lexmoor::DataFileExists(appDir, relative);
    } catch (const std::exception&) {
        return false;
    }
}

bool FileExists(const std::string& path) {
    // The path may be spelled with backslashes, which are ordinary letters of a name on this
    // system, so it is converted first. A folder of that name counts as no file.
    return QFileInfo(QString::fromStdString(lexmoor::NativePath(path))).isFile();
}

enum class Media { Picture, Sound };

// Why the picture or sound at `path` of a word fails, as far as the file
// system tells.
std::string MediaGloss(const std::string& appDir, const std::string& path, int32_t index,
                       const std::string& word, Media media) {
    const bool picture = media == Media::Picture;
    const std::string label = WordLabel(index, word);
    // The word's path is the data folder with the file's name added, so a path equal to the folder
    // alone means that no name was given. This must be tested before the file system is asked, or
    // it would be told as a missing file.
    if (path == appDir)
        return Say(picture ? PackCheck::tr("%1 has no <pic>") : PackCheck::tr("%1 has no <mp3>"),
                   label);
    if (!FileExists(path)) {
        return Say(picture ? PackCheck::tr("%1: the picture file is missing")
                           : PackCheck::tr("%1: the sound file is missing"),
                   label);
    }
    if (!picture) return Say(PackCheck::tr("%1: the sound does not decode"), label);
    try {
        // Called only for its exception: a throw means that the extension is not one the program
        // loads. If it passes, the file is there and its kind is known, which leaves the contents
        // as the cause.
        lexmoor::PictureKindOf(lexmoor::NativePath(path));
    } catch (const std::exception&) {
        return Say(PackCheck::tr("%1: the picture is no .bmp, .jpg or .jpeg, the kinds the program "
                                 "loads"),
                   label);
    }
    return Say(PackCheck::tr("%1: the picture does not decode as its extension says"), label);
}

// A lesson file loaded for checking, with the number of its entries.
struct LoadedLesson {
    // Kept until the report is complete, because reportPictures looks up line numbers in it long
    // after the lesson itself was walked.
    std::unique_ptr<XmlDocument> doc = std::make_unique<XmlDocument>();
    int32_t count = -1;  // -1: it could not be loaded
};

// Where the progress file puts the trainer at start-up.
struct SavedPlace {
    std::string lesson;
    // Counted from 0, unlike the numbers in the messages.
    int32_t word = 0;
    std::string mode;
    // The line of the first entry in the progress file; problems with the saved place are reported
    // there. 0 while it is not known.
    int32_t line = 0;
};

// Good for one run: run moves the report out at its end, and the lists filled on the way are not
// reset.
class Checker {
public:
    Checker(const std::string& appDir, const CheckProgress& progress)
        : appDir_(appDir), progress_(progress) {}

    PackReport run();

private:
    struct CatalogueEntry {
        int32_t line = 0;
        LessonSummary summary;
        // Stays false when the path is refused, too, so run loads only lessons whose file was
        // found.
        bool lessonExists = false;
    };

    std::vector<CatalogueEntry> readCatalogue();
    void readLessonOfEntry(int32_t index, CatalogueEntry& entry);
    std::optional<SavedPlace> readProgress();
    void loadLesson(const std::string& file);
    void checkLesson(const std::string& file);
    void checkWord(const std::string& file, const XmlNode& root, int32_t index);
    void checkMedia(const std::string& file, const XmlNode& root, int32_t index,
                    const std::string& word, Media media);
    void reportPictures();
    void checkSavedPlace(const SavedPlace& place);
    void checkNickname();
    void checkControlPictures();
    void fileDone();
    void sortProblems();

    // `met` orders the problems of one line as the program meets them; a
    // picture checked later keeps the place it was met at.
    void report(const std::string& file, int32_t line, std::string text, std::string gloss, Fix fix,
                std::optional<std::size_t> met = std::nullopt) {
        // The one place where metAt_ and the problem list grow, always together: sortProblems
        // relies on the same index meaning the same problem in both.
        metAt_.push_back(met ? *met : met_++);
        report_.problems.push_back({file, line, std::move(text), std::move(gloss), fix});
    }

    // References, not copies: the folder's path and the callbacks must outlive the Checker.
    const std::string& appDir_;
    const CheckProgress& progress_;
    packtools::SoundCheck sounds_;
    packtools::PictureChecks pictures_;
    // A picture handed to pictures_, and where it was met.
    struct PictureUse {
        std::size_t met;
        std::size_t number;
        std::string file;  // the lesson, or the picture itself for the controls' pictures
        int32_t index;     // the word, or -1 for the controls' pictures
        std::string word;
        std::string path;
    };
    std::vector<PictureUse> pictureUses_;
    PackReport report_;
    std::vector<std::size_t> metAt_;  // beside report_.problems
    // Shared by problems and queued pictures, so no number is given twice and the sorting key of
    // each problem is unique.
    std::size_t met_ = 0;
    // The lessons to check, in the order met, each once.
    std::vector<std::string> lessonOrder_;
    // Ordered by path, which is why the order of meeting is kept apart in lessonOrder_. A lesson
    // that failed to load has its place here too, with a count of -1.
    std::map<std::string, LoadedLesson> lessons_;
};

PackReport Checker::run() {
    std::vector<CatalogueEntry> entries = readCatalogue();
    for (const CatalogueEntry& entry : entries) {
        // All loading comes before the checks, because the total handed to progress_.started needs
        // the number of words in each lesson.
        if (entry.lessonExists) loadLesson(entry.summary.file);
    }
    const std::optional<SavedPlace> place = readProgress();
    // The saved lesson opens at start-up whether or not the catalogue lists it.
    if (place && ExistsQuietly(appDir_, place->lesson)) loadLesson(place->lesson);

    // The catalogue, progress and nickname files, the controls' pictures, the
    // lessons and each word's picture and sound.
    report_.files = 3 + std::size(kControlPictures) + lessonOrder_.size();
    // Two files for each entry, a picture and a sound. A lesson that could not be loaded has -1
    // entries and must add nothing, hence the max: lessons of 10, 0 and -1 entries add 20.
    for (const auto& [file, lesson] : lessons_) {
        report_.files += 2 * static_cast<std::size_t>(std::max(lesson.count, 0));
    }
    // The callbacks may be left unset, so each is tested before it is called.
    if (progress_.started) progress_.started(report_.files);

    for (const std::string& file : lessonOrder_) checkLesson(file);
    if (place) checkSavedPlace(*place);
    checkNickname();
    checkControlPictures();
    // Comes after every call that queues a picture, since it waits for the queue and then reports
    // from the full list.
    reportPictures();

    for (CatalogueEntry& entry : entries) {
        const auto lesson = lessons_.find(entry.summary.file);
        // An entry without a file keeps the word and quiz numbers its summary began with. Two
        // entries naming the same lesson both take theirs from the one loaded copy.
        if (entry.lessonExists && lesson != lessons_.end()) {
            entry.summary.words = lesson->second.count;
            entry.summary.quizzesAfter = packtools::QuizzesAfter(lesson->second.count);
        }
        report_.lessons.push_back(std::move(entry.summary));
    }
    sortProblems();
    // Leaves report_ moved from, so nothing may be reported after this.
    return std::move(report_);
}

// The files in the order a parent reads them: the catalogue, the lessons in
// the catalogue's order, the progress file, the nickname file, the controls'
// pictures; each file's problems by line.
void Checker::sortProblems() {
    std::map<std::string, std::size_t> rank;
    // emplace ignores a file already there, so the first place given to it stands. The size before
    // the insertion serves as the next rank: 0 for the catalogue, 1 for the first lesson.
    const auto add = [&rank](const std::string& file) { rank.emplace(file, rank.size()); };
    add(files::kCatalogue);
    for (const std::string& file : lessonOrder_) add(file);
    add(files::kProgress);
    add(files::kNickname);
    for (const char* file : kControlPictures) add(file);
    std::vector<std::size_t> order(report_.problems.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    const auto key = [&](std::size_t i) {
        const Problem& problem = report_.problems[i];
        // at throws for a file without a rank, so a new kind of file passed to report needs an add
        // above. The meeting number settles problems on the same line, so the result does not
        // depend on std::sort keeping equal items in order.
        return std::tuple(rank.at(problem.file), problem.line, metAt_[i]);
    };
    std::sort(order.begin(), order.end(),
              [&key](std::size_t a, std::size_t b) { return key(a) < key(b); });
    std::vector<Problem> sorted;
    // Only the problems are moved into order; metAt_ keeps the old one. The two no longer match
    // afterwards, so this step must come last and run once.
    for (const std::size_t i : order) sorted.push_back(std::move(report_.problems[i]));
    report_.problems = std::move(sorted);
}

// One more file checked here, and those the picture threads have checked
// meanwhile.
void Checker::fileDone() {
    // Called for lessons, sounds and refused paths, but not when a picture is queued: pictures are
    // counted when their check is finished, through takeChecked here or through the wait in
    // reportPictures.
    if (!progress_.fileDone) return;
    progress_.fileDone();
    for (std::size_t more = pictures_.takeChecked(); more > 0; --more) progress_.fileDone();
}

// ---- The catalogue ----------------------------------------------------------

std::vector<Checker::CatalogueEntry> Checker::readCatalogue() {
    std::vector<CatalogueEntry> entries;
    XmlDocument doc;
    int32_t count = 0;
    try {
        count = lexmoor::LoadEntryTree(doc, appDir_, files::kCatalogue);
    } catch (const std::exception& e) {
        report(files::kCatalogue, ParseErrorLine(e.what()), BoxText(e),
               Say(PackCheck::tr("the catalogue cannot be read: the home window lists no lessons")),
               Fix::Catalogue);
        return entries;
    }
    const XmlNode catalogue = doc.root();

    // The home window's list: it ends at the first entry that fails.
    std::vector<std::string> titles;
    // The whole list unless reading the titles fails below.
    int32_t listEnd = count;
    try {
        XmlDocument listDoc;
        lexmoor::ReadCatalogueTitles(
            listDoc, appDir_, [&titles](const std::string& title) { titles.push_back(title); });
    } catch (const std::exception& e) {
        // The titles collected before the failure tell where it happened: with two titles read,
        // the failing entry has index 2 and the message calls it number 3.
        listEnd = static_cast<int32_t>(titles.size());
        // Taken from the tree loaded first, which has the line number and tells whether the entry
        // is an element, and so which explanation fits.
        const XmlNode failing = catalogue.child(listEnd);
        report(files::kCatalogue, failing.line(), BoxText(e),
               Say(failing.isElement()
                       ? PackCheck::tr("the title of lesson %1 is not plain text: the home list "
                                       "ends before it")
                       : PackCheck::tr("entry %1 is not a lesson (a comment or text there takes "
                                       "a place): the home list ends before it"),
                   listEnd + 1),
               Fix::Catalogue);
    }

    for (int32_t i = 0; i < count; ++i) {
        const XmlNode node = catalogue.child(i);
        // Only an element can name a lesson; what else stands there is
        // reported once, where the home list ends.
        if (!node.isElement()) continue;
        CatalogueEntry entry;
        entry.line = node.line();
        // Entries after the end of the home list are still read and their lessons checked; they
        // only stay without a title. The index into titles holds because listEnd is either the
        // number of titles or, when all were read, the number of entries.
        entry.summary.listed = i < listEnd;
        if (entry.summary.listed) entry.summary.title = titles[static_cast<std::size_t>(i)];
        readLessonOfEntry(i, entry);
        entries.push_back(std::move(entry));
    }
    return entries;
}

void Checker::readLessonOfEntry(int32_t index, CatalogueEntry& entry) {
    // Both calls can refuse the path. If the second one does, the summary already has the file's
    // name, but lessonExists is still false and the lesson is not loaded.
    try {
        entry.summary.file = lexmoor::ReadCatalogueLessonFile(appDir_, index);
        entry.lessonExists = lexmoor::DataFileExists(appDir_, entry.summary.file);
    } catch (const std::exception& e) {
        report(files::kCatalogue, entry.line, BoxText(e),
               Say(PackCheck::tr("lesson %1 of the catalogue: the path of its file is refused"),
                   index + 1),
               Fix::Lesson);
        return;
    }
    if (!entry.lessonExists) {
        // Reported with the home window's message instead of an exception's text, as nothing is
        // thrown for a file that is merely missing.
        report(files::kCatalogue, entry.line, kChosenLessonMissing + entry.summary.file,
               Say(PackCheck::tr("lesson %1 of the catalogue: its file is missing"), index + 1),
               Fix::Lesson);
    }
}

// ---- Lessons ------------------------------------------------------------------

void Checker::loadLesson(const std::string& file) {
    // Several catalogue entries, or the catalogue and the progress file, may name the same lesson;
    // it is loaded and reported once.
    if (lessons_.count(file)) return;
    lessonOrder_.push_back(file);
    // Entered before the load, so that a lesson that fails keeps its -1 and is not tried again.
    LoadedLesson& lesson = lessons_[file];
    try {
        lesson.count = lexmoor::LoadEntryTree(*lesson.doc, appDir_, file);
    } catch (const std::exception& e) {
        report(file, ParseErrorLine(e.what()), BoxText(e),
               Say(PackCheck::tr("the lesson file cannot be read")), Fix::Lesson);
    }
}

void Checker::checkLesson(const std::string& file) {
    const LoadedLesson& lesson = lessons_.at(file);
    // Counted before the early returns, so a lesson that is broken or empty moves the progress on
    // as well.
    fileDone();
    if (lesson.count < 0) return;
    if (lesson.count == 0) {
        try {
            // Asks for a word that cannot be there, to get the error the trainer would show for an
            // empty lesson. Without a throw nothing is reported.
            lexmoor::ReadWordName(appDir_, file, 0);
        } catch (const std::exception& e) {
            report(file, 0, BoxText(e), Say(PackCheck::tr("the lesson has no words")), Fix::Lesson);
        }
        return;
    }
    const XmlNode root = lesson.doc->root();
    for (int32_t i = 0; i < lesson.count; ++i) checkWord(file, root, i);
}

void Checker::checkWord(const std::string& file, const XmlNode& root, int32_t index) {
    // Lines are only looked up for entries with a problem.
    const auto line = [&root, index] { return root.child(index).line(); };
    std::string name;
    try {
        name = lexmoor::ReadWordName(appDir_, file, index);
        // A blank name is no error to the reader, so it is looked for here and reported with an
        // empty box text.
        if (IsBlank(name)) {
            report(file, line(), {},
                   Say(PackCheck::tr("%1 has no name: the trainer shows no word (no error box)"),
                       WordLabel(index, {})),
                   Fix::Lesson);
        }
    } catch (const std::exception& e) {
        const XmlNode entry = root.child(index);
        // Comments and text count as entries. For one of them the picture and sound are not looked
        // at, which would only repeat the same fault.
        if (!entry.isElement()) {
            report(file, entry.line(), BoxText(e),
                   Say(PackCheck::tr("entry %1 is not a word: a comment or text under the root "
                                     "takes a word's place"),
                       index + 1),
                   Fix::Lesson);
            // Once for the picture and once for the sound: run counted two files for this entry,
            // and neither will be checked.
            fileDone();
            fileDone();
            return;
        }
        report(file, entry.line(), BoxText(e),
               Say(PackCheck::tr("%1: its name is not plain text"), WordLabel(index, {})),
               Fix::Lesson);
    }
    // Reached after a bad name too: the word's files are still checked, with name empty and the
    // label reduced to the number, such as "word 3".
    checkMedia(file, root, index, name, Media::Picture);
    checkMedia(file, root, index, name, Media::Sound);
}

void Checker::checkMedia(const std::string& file, const XmlNode& root, int32_t index,
                         const std::string& word, Media media) {
    const bool picture = media == Media::Picture;
    std::string path;
    try {
        path = picture ? lexmoor::ReadWordPicture(appDir_, file, index)
                       : lexmoor::ReadWordSound(appDir_, file, index);
    } catch (const std::exception& e) {
        // Made where letter case does not count, a pack can name one file
        // that this file system holds in several spellings.
        const bool letterCase = dynamic_cast<const lexmoor::LetterCaseError*>(&e) != nullptr;
        // A refused path never gets to the decoder or the picture queue, so its file is counted
        // here.
        fileDone();
        const QString gloss =
            picture ? (letterCase ? PackCheck::tr("%1: the picture's path matches several files "
                                                  "once letter case is ignored")
                                  : PackCheck::tr("%1: the picture's path is refused"))
                    : (letterCase ? PackCheck::tr("%1: the sound's path matches several files "
                                                  "once letter case is ignored")
                                  : PackCheck::tr("%1: the sound's path is refused"));
        report(file, root.child(index).line(), BoxText(e), Say(gloss, WordLabel(index, word)),
               Fix::WordFile);
        return;
    }
    if (picture) {
        // Decoded on the worker threads; reported once all are done.
        pictureUses_.push_back({met_++, pictures_.add(path), file, index, word, path});
        // No fileDone here: the picture is counted when its check is finished, and counting it now
        // would count it twice.
        return;
    }
    fileDone();
    // An empty result means that the sound decodes. The tree is asked for the line and the file
    // system for the cause only after a failure.
    if (const std::optional<std::string> failure = sounds_.failure(path)) {
        report(file, root.child(index).line(), lexmoor::ErrorBoxText(*failure),
               MediaGloss(appDir_, path, index, word, Media::Sound), Fix::WordFile);
    }
}

// ---- The progress file ------------------------------------------------------

std::optional<SavedPlace> Checker::readProgress() {
    const std::string cannotRead = Say(
        PackCheck::tr("the progress file cannot be read: the trainer starts with an error box"));
    XmlDocument doc;
    SavedPlace place;
    try {
        const lexmoor::ProgressReader saved(doc, appDir_);
        // Noted before the values are read, so that a bad mode, word or lesson can be reported on
        // this line.
        place.line = doc.root().child(0).line();
        // In the order the trainer takes them at start-up.
        place.mode = saved.mode();
        place.word = saved.wordIndex();
        place.lesson = saved.lessonFile();
    } catch (const std::exception& e) {
        // With place.line still 0 the file itself failed to load, and the line is taken from the
        // parser's text, if that has one.
        const int32_t line = place.line ? place.line : ParseErrorLine(e.what());
        report(files::kProgress, line, BoxText(e), cannotRead, Fix::Progress);
        return std::nullopt;
    }
    return place;
}

void Checker::checkSavedPlace(const SavedPlace& place) {
    fileDone();
    const auto found = lessons_.find(place.lesson);
    // -1 both for a lesson that was never loaded, its file being missing or its path refused, and
    // for one whose load failed.
    int32_t count = found != lessons_.end() ? found->second.count : -1;
    if (count < 0) {
        try {
            XmlDocument doc;
            // Tried again to get the error met at start-up. A broken lesson is thus reported twice
            // on purpose of the two fixes: under its own file, and here under the progress file
            // that names it.
            count = lexmoor::LoadAndCountEntries(doc, appDir_, place.lesson);
        } catch (const std::exception& e) {
            report(files::kProgress, place.line, BoxText(e),
                   Say(PackCheck::tr("the progress file names a lesson that cannot be opened")),
                   Fix::Progress);
            return;
        }
    }
    std::vector<int32_t> shown;
    std::string gloss;
    switch (walk::ModeOf(place.mode)) {
        case walk::Mode::Word:
            shown = {place.word};
            // For example, a saved index of 12 in a lesson of 10 reads as word 13 of a lesson of
            // 10 words.
            gloss = Say(PackCheck::tr("the progress file names word %1 of a lesson of %2 words"),
                        place.word + 1, count);
            break;
        case walk::Mode::Quiz:
            for (int slot = 1; slot <= walk::kQuizSlots; ++slot) {
                // A quiz shows several words, and any of them may lie outside the lesson, so each
                // slot's word is collected for the check below.
                shown.push_back(walk::QuizWord(place.word, slot));
            }
            // No + 1 here: the saved index 4 reads as a quiz after word 4, which is the word at
            // index 3.
            gloss = Say(PackCheck::tr("the progress file names a quiz after word %1, on words its "
                                      "lesson of %2 words does not have"),
                        place.word, count);
            break;
        case walk::Mode::Neither:
            // Returns at once, since in this mode there are no words to look up.
            report(files::kProgress, place.line, {},
                   Say(PackCheck::tr("the progress file's mode '%1' is neither '%2' (words) nor "
                                     "'%3' (quiz): the trainer shows only its exit picture (no "
                                     "error box)"),
                       place.mode, files::kWordMode, files::kQuizMode),
                   Fix::Progress);
            return;
    }
    // A word inside the lesson is checked with its lesson.
    for (const int32_t word : shown) {
        if (word >= 0 && word < count) continue;
        try {
            // Asked only for words outside the lesson, negative indexes included, to get the
            // reader's error. The first failure ends the check, as the explanation is the same for
            // all the words of a quiz.
            lexmoor::ReadWordName(appDir_, place.lesson, word);
        } catch (const std::exception& e) {
            report(files::kProgress, place.line, BoxText(e), gloss, Fix::Progress);
            return;
        }
    }
}

// ---- The nickname file and the controls' pictures ----------------------------

void Checker::checkNickname() {
    // Counted even when the file is missing, because run includes it in the total without looking.
    fileDone();
    // A missing one is made at the first start.
    if (!lexmoor::DataFileExists(appDir_, files::kNickname)) return;
    try {
        XmlDocument doc;
        lexmoor::ReadNicknameFile(doc, appDir_);
    } catch (const std::exception& e) {
        report(files::kNickname, ParseErrorLine(e.what()), BoxText(e),
               Say(PackCheck::tr("the nickname file cannot be read: the lobby opens with an error "
                                 "box")),
               Fix::Nickname);
    }
}

void Checker::checkControlPictures() {
    for (const char* file : kControlPictures) {
        const std::string path = appDir_ + file;
        // The index -1 marks a picture that belongs to no word; file then names the picture
        // itself, which is also the name sortProblems ranks it under.
        pictureUses_.push_back({met_++, pictures_.add(path), file, -1, {}, path});
    }
}

void Checker::reportPictures() {
    // Returns when the queued pictures are checked; until then the callback passes on how many
    // more are finished, one fileDone for each.
    pictures_.wait([this](std::size_t more) {
        if (!progress_.fileDone) return;
        for (std::size_t i = 0; i < more; ++i) progress_.fileDone();
    });
    for (const PictureUse& use : pictureUses_) {
        // Only a word's picture has a line. The lookup by use.file must not be made for a
        // control's picture, whose file is not among the lessons, and at would throw.
        const int32_t line =
            use.index < 0 ? 0 : lessons_.at(use.file).doc->root().child(use.index).line();
        // Loaded, but shown cut off: no box, so the problem has no box text.
        if (const std::optional<std::string>& notWhole = pictures_.notWhole(use.number)) {
            if (use.index < 0) {
                report(use.file, line, {},
                       Say(PackCheck::tr("a picture of the trainer's controls is cut off: %1"),
                           *notWhole),
                       Fix::ProgramFile, use.met);
            } else {
                report(use.file, line, {},
                       Say(PackCheck::tr("%1: the picture is cut off: %2"),
                           WordLabel(use.index, use.word), *notWhole),
                       Fix::WordFile, use.met);
            }
            // A cut-off picture did load, so there is no failure left to report for it.
            continue;
        }
        const std::optional<std::string>& failure = pictures_.failure(use.number);
        if (!failure) continue;
        const std::string text = lexmoor::ErrorBoxText(*failure);
        if (use.index < 0) {
            // Whether the file is there is asked only now, to tell a missing picture from a
            // damaged one. The path is the one the picture was queued with, folder included.
            report(use.file, 0, text,
                   Say(FileExists(use.path)
                           ? PackCheck::tr("a picture of the trainer's controls does not load")
                           : PackCheck::tr("a picture of the trainer's controls is missing")),
                   Fix::ProgramFile, use.met);
            continue;
        }
        // The explanation comes from looking at the file again, while the box text is the one from
        // the worker's attempt to load it.
        report(use.file, line, text,
               MediaGloss(appDir_, use.path, use.index, use.word, Media::Picture), Fix::WordFile,
               use.met);
    }
}

}  // namespace

// Gives one piece of advice for each kind of fix, whatever the single problem was, so many
// problems can share it.
std::string WhatToDo(Fix fix) {
    switch (fix) {
        case Fix::Catalogue:
            return Say(
                PackCheck::tr("The list of lessons (data\\1\\part.xml) is damaged: put back "
                              "a whole copy of it. In your own folder, deleting it starts "
                              "again from the lessons that came with the program."));
        case Fix::Lesson:
            return Say(
                PackCheck::tr("Make this lesson again from its pictures, or take it out of "
                              "the list."));
        case Fix::WordFile:
            return Say(
                PackCheck::tr("Put the file back whole, or make the lesson again from its "
                              "pictures."));
        case Fix::Progress:
            return Say(
                PackCheck::tr("Delete the progress file (data\\1\\start.xml): the next "
                              "start opens the first lesson."));
        case Fix::Nickname:
            return Say(
                PackCheck::tr("Delete the nickname file (data\\name.xml): the program makes "
                              "it again at its next start."));
        case Fix::ProgramFile:
            return Say(
                PackCheck::tr("One of the program's own pictures is missing or damaged: "
                              "install the program again."));
    }
    // Reached only by a value without a case above, which then gives an empty text.
    return {};
}

PackReport CheckPack(const std::string& appDir, const CheckProgress& progress) {
    // The Checker lives until the end of this statement, so the references it holds stay valid
    // throughout the run.
    return Checker(appDir, progress).run();
}

}  // namespace packcheck
