#pragma once

#include <cstddef>
#include <string>

namespace lexmoor {

// An open file's descriptor, closed on every way out.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor();
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

// Reads the whole of a data file into `bytes`, replacing what it held (its
// capacity is kept, so a caller may reuse one buffer).
//
// The file is opened without blocking and looked at before a byte is read:
// anything that is not a regular file is refused. A named pipe would stall
// the program until someone writes to it, and a device such as /dev/zero
// never ends. Every failure raises an Error whose text names the file, as
// `what` spells it ("file 'data/1/1.xml'", "picture \"...\""): it cannot be
// opened or read, it is no regular file, or it holds more than maxSize bytes.
void ReadRegularFile(const std::string& path, std::size_t maxSize, const std::string& what,
                     std::string& bytes);
// The same for a file the caller has opened already (and closes): for one
// that must be read from the very descriptor it checked.
void ReadOpenFile(int fd, std::size_t maxSize, const std::string& what, std::string& bytes);

// Writes all `size` bytes to the open file `fd`, going on after a signal
// interrupts a write. False when a write fails, with errno telling why.
bool WriteWhole(int fd, const char* data, std::size_t size);

// Writes all `size` bytes to the open file `fd`, flushes them to the disk and
// closes it, the last whatever happened before. 0, or the errno of the first
// step that failed.
int WriteToDiskAndClose(int fd, const char* data, std::size_t size);

// Makes the names just made, moved or taken away in `folder` last through a
// power cut. A folder that cannot be opened is left as it is: what was
// written into it stands, only perhaps not yet on the disk.
void SyncFolder(const std::string& folder);

}  // namespace lexmoor
