#pragma once

#include <functional>
#include <mutex>
#include <string>

namespace lessonmaker {

// What a run has made and not yet finished, taken away when the run is ended
// by SIGINT, SIGTERM or SIGHUP (Ctrl-C, a closed terminal, a shutdown), so
// that no half-made lesson stays behind. A SIGKILL leaves it to the next run,
// which recognises the maker's own leftovers by their names.
namespace signalcleanup {

// Once, early in main, before any thread starts. Signals that were ignored
// when the run started (nohup) stay ignored.
void Install();

// A file or folder to take away (with everything in it) should the run end
// now; Forget when it is finished or taken away already.
void Add(const std::string& path);
void Forget(const std::string& path);

// A change to put back should the run end while it is held, as a file
// written ahead of the step that makes it true (the list of made lessons).
class Undo {
public:
    explicit Undo(std::function<void()> putBack);
    ~Undo();
    Undo(const Undo&) = delete;
    Undo& operator=(const Undo&) = delete;

private:
    std::size_t id_;
};

// Held around a step that changes what Add names (a rename, the catalogue's
// save): an ending signal waits until the step is whole, then takes away
// what is named after it.
std::unique_lock<std::recursive_mutex> Step();

}  // namespace signalcleanup

}  // namespace lessonmaker
