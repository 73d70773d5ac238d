/*
 * Keeps a JSON record of the lesson folders this tool created: loads it, changes it in memory and
 * saves it whole. Read builds the object from the file and also keeps the raw bytes; the methods
 * that add, mark or remove entries touch only the object until write() replaces the file. The kept
 * bytes are what putBack restores. The highest folder number is stored apart from the entries, and
 * so outlives their removal.
 */
#include "lessons/MadeLessons.h"

#include <sys/stat.h>
#include <unistd.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <algorithm>
#include <cerrno>
#include <cstring>

#include "base/Error.h"
#include "base/RegularFile.h"
#include "lessondata/FileIo.h"
#include "lessons/MakerText.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;

// Far more than a family's lessons ever take.
constexpr std::size_t kMaxListSize = 4 * 1024 * 1024;

constexpr const char* kNote =
    "The lessons lexmoor-lesson made here. It deletes a lesson's folder only when the lesson "
    "is listed here; a folder number once used is never used again. leftOut: the lessons "
    "it took out of the list without deleting their files, to be put back.";

// Set once the lessons an earlier lexmoor-lesson made were taken in: a
// folder that turns up later, whatever it holds, is never taken for one.
constexpr const char* kEarlierTakenKey = "earlierLessonsTaken";

// The number a folder name stands for, or 0 when it is empty, longer than nine characters or holds
// anything but digits: "12" gives 12, "12a" and "-3" give 0. Nine digits reach 999999999 at most,
// which fits a 32-bit int, so std::stoi cannot overflow and throw.
int FolderNumber(const std::string& folder) {
    return folder.empty() || folder.size() > 9 ||
                   !std::all_of(folder.begin(), folder.end(),
                                [](char c) { return c >= '0' && c <= '9'; })
               ? 0
               : std::stoi(folder);
}

}  // namespace

MadeLessons MadeLessons::Read(const std::string& folder) {
    MadeLessons made(folder + kFileName);
    std::string bytes;
    try {
        // lstat looks at the name itself and follows no link, so a symbolic link is refused even
        // when it leads to a regular file.
        struct stat info {};
        if (lstat(made.path_.c_str(), &info) == 0 && !S_ISREG(info.st_mode))
            throw Error(Say(LessonMaker::tr("'%1' is no regular file"), made.path_));
        lexmoor::ReadRegularFile(made.path_, kMaxListSize, "'" + made.path_ + "'", bytes);
    } catch (const std::exception& e) {
        // Only a name that does not exist counts as an empty list. Any other failure is passed on,
        // because an empty list here would hide the numbers already used, and the next write()
        // would replace the entries.
        struct stat info {};
        if (lstat(made.path_.c_str(), &info) != 0 && errno == ENOENT) return made;
        throw Error(
            Say(LessonMaker::tr("The list of the lessons lexmoor-lesson made cannot be read: %1"),
                e.what()));
    }
    made.onDisk_ = bytes;
    QJsonParseError error{};
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray::fromStdString(bytes), &error);
    if (!document.isObject()) {
        throw Error(Say(LessonMaker::tr("The list of the lessons lexmoor-lesson made, '%1', is "
                                        "damaged (%2). Move it away to go on: the lessons made so "
                                        "far then count as lessons lexmoor-lesson did not make, "
                                        "whose files it leaves alone."),
                        made.path_, error.errorString()));
    }
    // A missing key reads as 0, false or an empty array, so a file without some of these keys
    // still loads.
    made.highestFolder_ = document["highestFolder"].toInt();
    made.earlierTaken_ = document[kEarlierTakenKey].toBool();
    for (const QJsonValue& value : document["lessons"].toArray()) {
        const QJsonObject lesson = value.toObject();
        const Lesson read{lesson["folder"].toString().toStdString(),
                          lesson["title"].toString().toStdString(),
                          lesson["lessonFile"].toString().toStdString(),
                          lesson["changing"].toBool(), lesson["madeFrom"].toString().toStdString()};
        // A number is all a made folder's name ever is, and data\1 holds the
        // catalogue, the progress and the record.
        if (FolderNumber(read.folder) >= kFirstFolderNumber) made.lessons_.push_back(read);
    }
    for (const QJsonValue& value : document["leftOut"].toArray()) {
        const QJsonObject lesson = value.toObject();
        made.leftOut_.push_back({lesson["title"].toString().toStdString(),
                                 lesson["lessonFile"].toString().toStdString(),
                                 std::max(0, lesson["position"].toInt())});
    }
    return made;
}

void MadeLessons::write() {
    QJsonArray lessons;
    for (const Lesson& lesson : lessons_) {
        lessons.append(QJsonObject{{"folder", QString::fromStdString(lesson.folder)},
                                   {"title", QString::fromStdString(lesson.title)},
                                   {"lessonFile", QString::fromStdString(lesson.lessonFile)},
                                   {"changing", lesson.changing},
                                   {"madeFrom", QString::fromStdString(lesson.madeFrom)}});
    }
    QJsonArray leftOut;
    for (const LeftOut& lesson : leftOut_) {
        leftOut.append(QJsonObject{{"title", QString::fromStdString(lesson.title)},
                                   {"lessonFile", QString::fromStdString(lesson.lessonFile)},
                                   {"position", lesson.position}});
    }
    const QJsonObject document{{"note", kNote},
                               {"highestFolder", highestFolder_},
                               {kEarlierTakenKey, earlierTaken_},
                               {"lessons", lessons},
                               {"leftOut", leftOut}};
    const std::string bytes = QJsonDocument(document).toJson().toStdString();
    // When this throws, the members below are unchanged: putBack still has the earlier bytes, and
    // taken-in lessons still count as unsaved.
    lexmoor::ReplaceFileAtomically(path_, bytes);
    onDisk_ = bytes;
    earlierUnsaved_ = false;
}

void MadeLessons::putBack() const {
    if (onDisk_) {
        lexmoor::ReplaceFileAtomically(path_, *onDisk_);
    } else {
        unlink(path_.c_str());
    }
}

// The pointer leads into lessons_, so it holds only until the next add or remove; null when the
// folder is not listed.
const MadeLessons::Lesson* MadeLessons::inFolder(const std::string& folder) const {
    const auto found =
        std::find_if(lessons_.begin(), lessons_.end(),
                     [&folder](const Lesson& lesson) { return lesson.folder == folder; });
    return found == lessons_.end() ? nullptr : &*found;
}

// With 5 as the stored highest and folders 3 and 7 listed, the result is 8; with nothing stored or
// listed and `first` 2, it is 2. Asking does not reserve the number: it counts as used only once
// add() has taken a lesson with it.
int MadeLessons::nextFolderNumber(int first) const {
    int highest = highestFolder_;
    for (const Lesson& lesson : lessons_) highest = std::max(highest, FolderNumber(lesson.folder));
    return std::max(first, highest + 1);
}

// Removing first keeps one entry per folder, and a replaced lesson moves to the end. `lesson` must
// not refer to an element of lessons_, which remove would destroy before it is copied.
void MadeLessons::add(const Lesson& lesson) {
    remove(lesson.folder);
    lessons_.push_back(lesson);
    highestFolder_ = std::max(highestFolder_, FolderNumber(lesson.folder));
}

void MadeLessons::setChanging(const std::string& folder, bool changing) {
    for (Lesson& lesson : lessons_) {
        if (lesson.folder == folder) lesson.changing = changing;
    }
}

// An empty vector sets both flags as well, so a search that found nothing is also remembered with
// the next write().
void MadeLessons::takeEarlierLessons(const std::vector<Lesson>& lessons) {
    for (const Lesson& lesson : lessons) add(lesson);
    earlierTaken_ = true;
    earlierUnsaved_ = true;
}

void MadeLessons::setMadeFrom(const std::string& folder, const std::string& madeFrom) {
    for (Lesson& lesson : lessons_) {
        if (lesson.folder == folder) lesson.madeFrom = madeFrom;
    }
}

void MadeLessons::addLeftOut(const LeftOut& lesson) { leftOut_.push_back(lesson); }

void MadeLessons::remove(const std::string& folder) {
    std::erase_if(lessons_, [&folder](const Lesson& lesson) { return lesson.folder == folder; });
}

}  // namespace lessonmaker
