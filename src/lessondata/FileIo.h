#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Reading and replacing whole data files. The lesson data layer's own; the
// lesson maker replaces its list of made lessons the same way.
namespace lexmoor {

// Data files are a few kilobytes; anything this big is no data file of ours.
inline constexpr std::size_t kMaxDataFileSize = 16 * 1024 * 1024;

// The bytes of a whole regular file, refused with an Error past maxSize and,
// before a byte is read, when it is no regular file (a named pipe, a device,
// a socket, a folder). Each thread keeps one buffer for the next read: freeing
// a large block after every lookup makes malloc hand the heap back to the
// system and fault it in again, which costs more than the parse. A buffer
// grown by an unusually big file is let go. One FileBuffer per thread at a
// time.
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

// Writes bytes to a fresh temporary file beside path and renames it over
// path, so that the file is either the old one or the new one whole, also
// after a crash. Fails as a direct write would where the file may not be
// written (read-only), and keeps the old file's mode. On failure raises an
// Error and leaves no temporary file behind; after a success, temporary files
// that earlier runs left behind are removed once they are a minute old.
void ReplaceFileAtomically(const std::string& path, const std::string& bytes);

}  // namespace lexmoor
