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
#include "base/FileStamp.h"
#include "lessondata/FileIo.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {

namespace {

// The identity of a regular file that a lookup could open; nothing for any
// other path, which is then read afresh and fails or succeeds as it would.
std::optional<FileStamp> Identify(const std::string& path) {
    struct stat info {};
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
    if (access(path.c_str(), R_OK) != 0) return std::nullopt;
    return FileStamp::Of(info);
}

// File systems stamp a change with a clock that ticks in steps (a few
// milliseconds on most, two seconds on FAT). A file whose stamp is older
// than the moment its read began by more than a step cannot change again
// without its stamp changing; a younger one could, within the same tick.
constexpr time_t kStampTickSeconds = 2;

// When a read began, by the clock that stamps changes and by the coarse
// clock of the kernel's ticks.
struct ReadStart {
    timespec now{};
    timespec tick{};
};

ReadStart Now() {
    ReadStart start;
    clock_gettime(CLOCK_REALTIME, &start.now);
    clock_gettime(CLOCK_REALTIME_COARSE, &start.tick);
    return start;
}

bool Earlier(const timespec& a, const timespec& b) {
    return a.tv_sec < b.tv_sec || (a.tv_sec == b.tv_sec && a.tv_nsec < b.tv_nsec);
}

// The modification time may have been set back by anyone; the change time
// is the kernel's own, stamped from its tick or finer, so a change time from
// before the tick the read began in is followed by no change that keeps it.
bool SettledBefore(const FileStamp& identity, const ReadStart& start) {
    const timespec limit{start.now.tv_sec - kStampTickSeconds, start.now.tv_nsec};
    return Earlier(identity.modified, limit) && Earlier(identity.changed, start.tick);
}

// Files and tables from this size on are worth handing memory back for.
constexpr std::size_t kLargeBytes = 1024 * 1024;

// Entity references may make the texts of a small file huge. A table keeps
// at most this much beyond what the file itself holds; values past it are
// left to be read afresh, as they always were.
constexpr std::size_t kBudgetNodes = 1024 * 1024;
constexpr std::size_t kBudgetBytes = 16 * 1024 * 1024;

// The index of a plain file, the table of any other, or the error loading
// the file raised.
struct Outcome {
    std::shared_ptr<const PlainIndex> index;
    std::shared_ptr<const EntryTable> table;
    std::string loadError;

    bool loaded() const { return index || table; }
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

// Reads the file: into an index in one quick pass when it is plain, else
// into a table through the XML reader. Raises when the file cannot be read; a
// file that does not parse gives its error as the outcome.
Outcome ReadTable(const std::string& path, const EntryFields& fields) {
    ++tableReads;
    if (std::shared_ptr<const PlainIndex> index =
            IndexPlainEntries(path, fields, kMaxDataFileSize)) {
        return {std::move(index), nullptr, {}};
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

// The last file read for each kind of file (lessons, the catalogue), and
// the file being read for it now, if any (see ReadAhead).
struct Kept {
    std::string path;
    FileStamp identity{};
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

// An index, too, is kept only while the file it holds open is the one the
// path names.
bool IsOfFile(const Outcome& outcome, const FileStamp& identity) {
    return !outcome.index || outcome.index->identity() == identity;
}

Outcome EntriesOf(const std::string& path, const EntryFields& fields) {
    std::unique_lock<std::mutex> lock(keptMutex);
    Kept& slot = kept[&fields];
    // The file may be being read on another thread: what it gives will do, if
    // the file is still the same when that ends.
    readingEnded.wait(lock, [&] { return slot.reading != path; });
    lock.unlock();
    const std::optional<FileStamp> before = Identify(path);
    lock.lock();
    if (before && slot.path == path && slot.identity == *before) {
        if (!slot.outcome.loaded()) throw Error(slot.outcome.loadError);
        return slot.outcome;
    }
    slot.reading = path;
    lock.unlock();

    const ReadStart started = Now();
    Outcome outcome;
    std::optional<FileStamp> after;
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
    const bool keep = before && after && *before == *after && IsOfFile(outcome, *after) &&
                      SettledBefore(*after, started);
    lock.lock();
    Outcome dropped = std::move(slot.outcome);
    slot.path = keep ? path : std::string();
    slot.identity = keep ? *after : FileStamp{};
    slot.outcome = keep ? outcome : Outcome{};
    slot.reading.clear();
    lock.unlock();
    readingEnded.notify_all();
    LetGo(std::move(dropped));
    if (!outcome.loaded()) throw Error(outcome.loadError);
    return outcome;
}

}  // namespace

DataFileEntries::DataFileEntries(const std::string& nativePath, const EntryFields& fields)
    : path_(nativePath), fields_(fields) {
    Outcome entries = EntriesOf(nativePath, fields);
    index_ = std::move(entries.index);
    table_ = std::move(entries.table);
}

int32_t DataFileEntries::count() const { return index_ ? index_->count() : table_->count(); }

std::string DataFileEntries::value(int32_t position, std::size_t field) const {
    if (index_) {
        CheckEntryPosition(position, index_->count());
        if (std::optional<std::string> text = index_->value(position, field, cursor_)) {
            return std::move(*text);
        }
        // Written to since it was indexed: the file as it is now.
        return ReadEntryValueAfresh(path_, position, fields_.names[field]);
    }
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
