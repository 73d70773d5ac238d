#include "lessondata/EntryTable.h"

#include "base/Error.h"

namespace lexmoor {

namespace {

constexpr uint32_t kKindShift = 30;
constexpr uint32_t kEndMask = (uint32_t{1} << kKindShift) - 1;
constexpr uint32_t kText = 0, kError = 1, kAfresh = 2;

// A lesson entry takes some 110 bytes of file for some 45 bytes of text;
// reserving for the file's size keeps the table from being copied as it
// grows, and the part of the reserve never written is never touched.
constexpr std::size_t kFileBytesPerSlot = 24;

}  // namespace

EntryTable::EntryTable(std::size_t fieldCount) : fieldCount_(fieldCount == 0 ? 1 : fieldCount) {}

void EntryTable::reserveForFile(std::size_t fileSize) {
    text_.reserve(fileSize / 2);
    ends_.reserve(fileSize / kFileBytesPerSlot);
}

void EntryTable::addText(std::string_view text) { add(text, kText); }

void EntryTable::addError(std::string_view text) { add(text, kError); }

void EntryTable::addAfresh() { add({}, kAfresh); }

void EntryTable::add(std::string_view text, uint32_t kind) {
    // A value that does not fit is read afresh when asked for, which always
    // gives what the file says.
    if (text_.size() + text.size() > kEndMask) {
        text = {};
        kind = kAfresh;
    }
    text_.append(text);
    ends_.push_back(static_cast<uint32_t>(text_.size()) | (kind << kKindShift));
}

int32_t EntryTable::count() const { return static_cast<int32_t>(ends_.size() / fieldCount_); }

EntryTable::Slot EntryTable::slot(int32_t position, std::size_t field) const {
    CheckEntryPosition(position, count());
    const std::size_t index = static_cast<std::size_t>(position) * fieldCount_ + field;
    const uint32_t begin = index == 0 ? 0 : ends_[index - 1] & kEndMask;
    const uint32_t end = ends_[index] & kEndMask;
    const std::string_view text(text_.data() + begin, end - begin);
    switch (ends_[index] >> kKindShift) {
        case kText:
            return {Slot::Kind::Text, text};
        case kError:
            return {Slot::Kind::Error, text};
        default:
            return {Slot::Kind::Afresh, text};
    }
}

std::size_t EntryTable::size() const {
    return text_.capacity() + ends_.capacity() * sizeof(uint32_t);
}

void CheckEntryPosition(int32_t position, int32_t count) {
    if (position < 0 || position >= count) {
        throw Error("List index out of bounds (" + std::to_string(position) + ")");
    }
}

}  // namespace lexmoor
