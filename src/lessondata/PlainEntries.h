#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "lessondata/EntryTable.h"

namespace lexmoor {

// Reads the entries of a data file in one quick pass without building a
// document, for files in the plain shape that the program's tools and any
// ordinary editor write: an optional declaration (version 1.0; GB2312 or
// UTF-8), a root holding entry elements, entries holding value elements, and
// values holding plain text. Only white space may stand between them.
//
// Anything else (comments, processing instructions, CDATA, entity or
// character references, attributes, a document type, other encodings, a
// byte-order mark, text or elements where no plain file has them, anything
// not well-formed) gives no table: the caller then reads the file with the
// XML reader, which gives every value and every error the reading rules
// give. A table this gives holds exactly the texts that reader would give.

// From the bytes of a whole file.
std::optional<EntryTable> ScanPlainEntries(std::string_view bytes, const EntryFields& fields);

// From a regular file, read in pieces through one small buffer so that even
// a large file costs no memory beyond its table. No table either when the
// file cannot be read whole or is larger than maxSize.
std::optional<EntryTable> ReadPlainEntries(const std::string& nativePath, const EntryFields& fields,
                                           std::size_t maxSize);

}  // namespace lexmoor
