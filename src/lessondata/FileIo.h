#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading and replacing whole data files. Private to the lesson data layer.
namespace lexmoor {

// Data files are a few kilobytes; anything this big is no data file of ours.
inline constexpr std::size_t kMaxDataFileSize = 16 * 1024 * 1024;

// The bytes of a whole file, refused with an Error past maxSize. Each thread
// keeps one buffer for the next read: freeing a large block after every
// lookup makes malloc hand the heap back to the system and fault it in again,
// which costs more than the parse. A buffer grown by an unusually big file is
// let go. One FileBuffer per thread at a time.
class FileBuffer {
public:
    FileBuffer(const std::string& path, std::size_t maxSize);
    ~FileBuffer();
    FileBuffer(const FileBuffer&) = delete;
    FileBuffer& operator=(const FileBuffer&) = delete;

    std::string_view bytes() const { return bytes_; }

private:
    std::string& bytes_;
};

// Writes bytes to a temporary file beside path and renames it over path, so
// that the file is either the old one or the new one whole, also after a
// crash. On failure raises an Error and leaves no temporary file behind.
void ReplaceFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace lexmoor
