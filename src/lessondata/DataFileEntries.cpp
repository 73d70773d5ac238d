#include "lessondata/DataFileEntries.h"

#include <malloc.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <atomic>
#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>

#include "base/Error.h"
#include "lessondata/FileIo.h"
#include "lessondata/PlainEntries.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

// What a file is, as far as its table cares: any change to its bytes through
// the file system changes one of these.
struct Identity {
    dev_t device;
    ino_t inode;
    off_t size;
    timespec modified;

    bool operator==(const Identity& other) const {
        return device == other.device && inode == other.inode && size == other.size &&
               modified.tv_sec == other.modified.tv_sec &&
               modified.tv_nsec == other.modified.tv_nsec;
    }
};

// The identity of a regular file that a lookup could open; nothing for any
// other path, which is then read afresh and fails or succeeds as it would.
std::optional<Identity> Identify(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (access(path.c_str(), R_OK) != 0) return std::nullopt;
    return Identity{info.st_dev, info.st_ino, info.st_size, info.st_mtim};
}

// File systems stamp a change with a clock that ticks in steps (a few
// milliseconds on most, two seconds on FAT). A file whose stamp is older
// than the moment its read began by more than a step cannot change again
// without its stamp changing; a younger one could, within the same tick.
constexpr time_t kStampTickSeconds = 2;

timespec Now() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return now;
}

bool SettledBefore(const timespec& modified, const timespec& readStart) {
    const time_t limit = readStart.tv_sec - kStampTickSeconds;
    return modified.tv_sec < limit ||
           (modified.tv_sec == limit && modified.tv_nsec < readStart.tv_nsec);
}

// Files and tables from this size on are worth handing memory back for.
constexpr std::size_t kLargeBytes = 1024 * 1024;

// Entity references may make the texts of a small file huge. A table keeps
// at most this much beyond what the file itself holds; values past it are
// left to be read afresh, as they always were.
constexpr std::size_t kBudgetNodes = 1024 * 1024;
constexpr std::size_t kBudgetBytes = 16 * 1024 * 1024;

// A table, or the error loading the file raised.
struct Outcome {
    std::shared_ptr<const EntryTable> table;
    std::string loadError;
};

// Every root child's fields from a loaded document, walking the children once.
std::shared_ptr<const EntryTable> TableOfDocument(const XmlDocument& doc, const EntryFields& fields,
                                                  std::size_t fileSize) {
    auto table = std::make_shared<EntryTable>(fields.names.size());
    table->reserveForFile(fileSize);
    TextBudget budget{kBudgetNodes + fileSize, kBudgetBytes + 2 * fileSize};
    for (XmlNode entry = doc.root().firstChild(); !entry.isNull(); entry = entry.nextSibling()) {
        for (const std::string& name : fields.names) {
            try {
                table->addText(entry.childNamed(name).text(budget));
            } catch (const Error& error) {
                table->addError(error.what());
            } catch (const TextBudget::Spent&) {
                table->addAfresh();
            }
        }
    }
    return table;
}

std::atomic<std::size_t> tableReads{0};

// Reads the file into a table: in one quick pass when it is plain, else
// through the XML reader. Raises when the file cannot be read; a file that
// does not parse gives its error as the outcome.
Outcome ReadTable(const std::string& path, const EntryFields& fields) {
    ++tableReads;
    if (std::optional<EntryTable> plain = ReadPlainEntries(path, fields, kMaxDataFileSize)) {
        return {std::make_shared<const EntryTable>(std::move(*plain)), {}};
    }
    Outcome outcome;
    std::size_t fileSize = 0;
    {
        const FileBuffer file(path, kMaxDataFileSize);
        fileSize = file.bytes().size();
        XmlDocument doc;
        try {
            doc.loadFromFileBytes(file.bytes(), path);
            outcome.table = TableOfDocument(doc, fields, fileSize);
        } catch (const Error& error) {
            outcome.loadError = error.what();
        }
    }
    // The document's nodes are many small blocks that malloc would keep.
    if (fileSize >= kLargeBytes) malloc_trim(0);
    return outcome;
}

// The last table read for each kind of file (lessons, the catalogue), and
// the file being read for it now, if any (see ReadAhead).
struct Kept {
    std::string path;
    Identity identity{};
    Outcome outcome;
    std::string reading;
};

std::mutex keptMutex;
std::condition_variable readingEnded;
std::map<const EntryFields*, Kept> kept;

// Hands a large table's memory back once nobody uses it any more.
void LetGo(Outcome dropped) {
    if (dropped.table && dropped.table.use_count() == 1 && dropped.table->size() >= kLargeBytes) {
        dropped.table.reset();
        malloc_trim(0);
    }
}

std::shared_ptr<const EntryTable> TableOf(const std::string& path, const EntryFields& fields) {
    std::unique_lock<std::mutex> lock(keptMutex);
    Kept& slot = kept[&fields];
    // The file may be being read on another thread: its table will do, if the
    // file is still the same when that ends.
    readingEnded.wait(lock, [&] { return slot.reading != path; });
    lock.unlock();
    const std::optional<Identity> before = Identify(path);
    lock.lock();
    if (before && slot.path == path && slot.identity == *before) {
        if (!slot.outcome.table) throw Error(slot.outcome.loadError);
        return slot.outcome.table;
    }
    slot.reading = path;
    lock.unlock();

    const timespec started = Now();
    Outcome outcome;
    std::optional<Identity> after;
    try {
        outcome = ReadTable(path, fields);
        after = Identify(path);
    } catch (...) {
        lock.lock();
        slot.reading.clear();
        lock.unlock();
        readingEnded.notify_all();
        throw;
    }
    const bool keep =
        before && after && *before == *after && SettledBefore(after->modified, started);
    lock.lock();
    Outcome dropped = std::move(slot.outcome);
    slot.path = keep ? path : std::string();
    slot.identity = keep ? *after : Identity{};
    slot.outcome = keep ? outcome : Outcome{};
    slot.reading.clear();
    lock.unlock();
    readingEnded.notify_all();
    LetGo(std::move(dropped));
    if (!outcome.table) throw Error(outcome.loadError);
    return outcome.table;
}

}  // namespace

DataFileEntries::DataFileEntries(const std::string& nativePath, const EntryFields& fields)
    : path_(nativePath), fields_(fields), table_(TableOf(nativePath, fields)) {}

int32_t DataFileEntries::count() const { return table_->count(); }

std::string DataFileEntries::value(int32_t position, std::size_t field) const {
    const EntryTable::Slot slot = table_->slot(position, field);
    switch (slot.kind) {
        case EntryTable::Slot::Kind::Text:
            return std::string(slot.text);
        case EntryTable::Slot::Kind::Error:
            throw Error(std::string(slot.text));
        case EntryTable::Slot::Kind::Afresh:
            break;
    }
    return ReadEntryValueAfresh(path_, position, fields_.names[field]);
}

std::string ReadEntryValueAfresh(const std::string& nativePath, int32_t position,
                                 const std::string& name) {
    XmlDocument doc;
    doc.loadFromFile(nativePath);
    return doc.root().child(position).childNamed(name).text();
}

std::size_t EntryTableReadsForTesting() { return tableReads; }

}  // namespace lexmoor
