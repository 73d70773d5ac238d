#pragma once

#include <string>

namespace lexmoor {

// Reads the catalogue and the lesson the progress file names into their
// tables on another thread, while the program starts Qt and builds its
// windows, so that the home window's list and the trainer's first word find
// them read; a lookup that comes while one is still being read waits for it.
// A lesson of 100,000 words takes some 20 to 40 ms to read: about what
// starting Qt takes on the other core.
//
// Nothing anyone sees changes: a lookup still sees each file as it is at its
// own moment (a file changed meanwhile is read again), and whatever the
// reading ahead meets, an error included, is met again by the lookup that
// comes to it and reported then. The progress file is only peeked at, on the
// calling thread; the trainer reads it as ever.
class ReadAhead {
public:
    explicit ReadAhead(const std::string& appDir);
    // Waits for the reading to end.
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
};

}  // namespace lexmoor
