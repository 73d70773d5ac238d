#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/FileStamp.h"
#include "lessondata/EntryTable.h"

namespace lexmoor {

// Reads data files in the plain shape that the program's tools and any
// ordinary editor write, in one quick pass without building a document: an
// optional declaration (version 1.0; GB2312 or UTF-8), a root holding entry
// elements, entries holding value elements, and values holding plain text.
// Only white space may stand between them.
//
// Anything else (comments, processing instructions, CDATA, entity or
// character references, attributes, a document type, other encodings, a
// byte-order mark, text or elements where no plain file has them, anything
// not well-formed) is no plain file: the caller then reads it with the XML
// reader, which gives every value and every error the reading rules give.
// A value read here is exactly the text that reader would give.

// Where each entry of a plain file lies in it. The pass that makes the index
// checks the whole file, but keeps nothing of the values: a lookup reads its
// entry's bytes from the file again and decodes them. So an index costs four
// bytes an entry, and reading a large lesson touches little fresh memory.
//
// The file stays open as long as its index. Bytes read from it are used only
// while the open file is still the one indexed (see FileStamp); a file
// written to since gives no value, and the caller reads it afresh.
class PlainIndex {
public:
    // What a run of lookups has read of the file, kept between them: lookups
    // of entries in order read the file in large pieces, not entry by entry.
    class Cursor {
    private:
        friend class PlainIndex;
        // The bytes from file offset begin_ to end_, then room for the byte
        // the scanner stops at and the padding after it.
        std::vector<char> bytes_;
        uint32_t begin_ = 0;
        uint32_t end_ = 0;
        int32_t last_ = -1;
    };

    PlainIndex(const PlainIndex&) = delete;
    PlainIndex& operator=(const PlainIndex&) = delete;
    ~PlainIndex();

    int32_t count() const { return static_cast<int32_t>(starts_.size()) - 1; }
    // The open file as it was when it was indexed.
    const FileStamp& identity() const { return identity_; }

    // The text of field `field` (an index into the fields' names) of entry
    // `position`, 0 <= position < count(), read from the file now. Nothing
    // when the file has been written to since it was indexed, or cannot be
    // read.
    std::optional<std::string> value(int32_t position, std::size_t field, Cursor& cursor) const;

private:
    friend std::unique_ptr<const PlainIndex> IndexPlainEntries(const std::string&,
                                                               const EntryFields&, std::size_t);
    PlainIndex(int fd, const FileStamp& identity, const EntryFields& fields);
    bool read(uint32_t begin, uint32_t end, Cursor& cursor) const;

    int fd_;
    FileStamp identity_;
    EntryFields fields_;
    bool gb2312_ = false;
    // Where each entry starts, then where the root's end tag does.
    std::vector<uint32_t> starts_;
};

// The index of a regular plain file, read in pieces through one small buffer.
// Nothing when the file is no plain file, cannot be read whole or is larger
// than maxSize.
std::unique_ptr<const PlainIndex> IndexPlainEntries(const std::string& nativePath,
                                                    const EntryFields& fields, std::size_t maxSize);

// Whether the bytes of a whole file are a plain file, for tests.
bool IsPlainFile(std::string_view bytes, const EntryFields& fields);

}  // namespace lexmoor
