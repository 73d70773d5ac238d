#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "lessondata/EntryTable.h"
#include "lessondata/PlainEntries.h"

namespace lexmoor {

// The entries of a lesson or catalogue file, as every lookup sees them.
//
// A file is read once, into a PlainIndex when it is plain and into an
// EntryTable otherwise, and what was read is kept while the file's identity
// (device, inode, size, modification and change time to the nanosecond)
// stays the same; the first lookup after any change reads the file again,
// also one whose modification time was set back after it.
// So a lookup by position costs the same at any lesson size, and still
// gives every value and every error, at the same moment, that reading the
// file afresh at each lookup would give: a file edited or deleted between
// two lookups is seen by the second.
//
// A file modified within the last two seconds before it was read, or changed
// in the same tick of the kernel's clock as the read began, is read again at
// the next lookup all the same: a change made in the same tick of the file
// system's clock as the read could leave its identity as it was.
class DataFileEntries {
public:
    // The file at nativePath as a lookup would read it now. Raises what
    // loading it raises: the file is missing, unreadable or not well-formed.
    DataFileEntries(const std::string& nativePath, const EntryFields& fields);

    // The number of the root's children.
    int32_t count() const;
    // The text of field `field` (an index into fields.names) of the root's
    // child at `position`, or the error reading it raises: "List index out of
    // bounds (%d)", a child that is no element, a value that is no text.
    std::string value(int32_t position, std::size_t field) const;

private:
    std::string path_;
    const EntryFields& fields_;
    // One of the two.
    std::shared_ptr<const PlainIndex> index_;
    std::shared_ptr<const EntryTable> table_;
    // What this object's lookups have read of an indexed file.
    mutable PlainIndex::Cursor cursor_;
};

// The value element `name` of the root's child at `position`, read the
// slow way: the file is loaded and parsed for this one value. A table leaves
// to it the few values that would cost too much to keep, an index the values
// of a file written to since it was indexed.
std::string ReadEntryValueAfresh(const std::string& nativePath, int32_t position,
                                 const std::string& name);

// How many times a data file has been read into an index or a table, for
// tests and benchmarks.
std::size_t EntryTableReadsForTesting();

}  // namespace lexmoor
