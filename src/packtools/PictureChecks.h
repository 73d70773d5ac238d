#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <unordered_map>
#include <vector>

namespace packtools {

// Pictures checked as the program loads them (by the decoder their extension
// names), and for being whole, on worker threads while the caller goes on with what has to stay
// on its own thread: decoding is most of a large pack's check. Each file is
// checked once, however often it is added.
class PictureChecks {
public:
    PictureChecks();
    ~PictureChecks();
    PictureChecks(const PictureChecks&) = delete;
    PictureChecks& operator=(const PictureChecks&) = delete;

    // Queues the file at `path` (as the lookups give it: the program folder
    // and the stored path); the number to ask for its result with.
    std::size_t add(const std::string& path);
    // How many more files are checked since this or wait() last told.
    std::size_t takeChecked();
    // Waits until every file added is checked, telling `checked` how many
    // more are done each time some are.
    void wait(const std::function<void(std::size_t more)>& checked = {});
    // After wait(): the text of the program's error for the file, or nothing
    // when it loads.
    const std::optional<std::string>& failure(std::size_t number) const;
    // After wait(), for a file that loads: why it is shown cut off, or
    // nothing when it is whole (see WholePicture.h).
    const std::optional<std::string>& notWhole(std::size_t number) const;

private:
    void work();

    struct Check {
        std::string path;
        std::optional<std::string> failure;
        std::optional<std::string> notWhole;
    };
    std::deque<Check> checks_;  // a deque: workers hold on to its elements
    std::unordered_map<std::string, std::size_t> numbers_;
    std::size_t queued_ = 0;  // checks_[0, queued_) handed to the workers
    std::size_t done_ = 0;
    std::size_t reported_ = 0;
    bool stopping_ = false;
    std::mutex mutex_;
    std::condition_variable work_;
    std::condition_variable finished_;
    std::vector<std::thread> workers_;
};

}  // namespace packtools
