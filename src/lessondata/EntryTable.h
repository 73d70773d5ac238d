#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace lexmoor {

// The value elements a table keeps of each entry, by name, in the order the
// table's field numbers give them.
struct EntryFields {
    std::vector<std::string> names;
};

// The entries of one data file as the reading rules see them, for a file the
// XML reader reads (see DataFileEntries): for each child of the root, in
// order, what reading each field would give: its text, the error reading it
// raises, or "read afresh" for a value too costly to keep. Values lie end to
// end in one block of text, so a table of many small entries costs little
// more than its text.
class EntryTable {
public:
    struct Slot {
        enum class Kind { Text, Error, Afresh } kind;
        std::string_view text;  // the value, or the error's text
    };

    explicit EntryTable(std::size_t fieldCount);

    // Room for what a file of this size usually holds, so that the table is
    // not copied while it grows.
    void reserveForFile(std::size_t fileSize);

    // Building: slots are added in order, field by field, entry by entry.
    void addText(std::string_view text);
    void addError(std::string_view text);
    void addAfresh();

    std::size_t fieldCount() const { return fieldCount_; }
    int32_t count() const;
    // Fails with "List index out of bounds (%d)" for a position outside the
    // table, as a reader asking the root for that child would.
    Slot slot(int32_t position, std::size_t field) const;
    // Bytes held, roughly.
    std::size_t size() const;

private:
    void add(std::string_view text, uint32_t kind);

    std::size_t fieldCount_;
    std::string text_;
    // Per slot: where its text ends in text_, and its kind in the top bits.
    std::vector<uint32_t> ends_;
};

// Fails with "List index out of bounds (%d)" unless 0 <= position < count,
// as a reader asking the root for that child would.
void CheckEntryPosition(int32_t position, int32_t count);

}  // namespace lexmoor
