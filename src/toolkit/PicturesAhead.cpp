/*
 * Decodes pictures on one background thread so that a later load of the same path at the same
 * placement can take the finished result. Each request becomes a job held both by jobs_ and by the
 * pool's closure; the job's mutex guards the hand-over of its state and result. take() removes the
 * path's jobs and returns a picture only if its placement matches and the files read are
 * unchanged, otherwise nothing, and its caller must load the picture itself. jobs_ has no lock and
 * the worker never touches it, so the class's methods belong on one thread.
 */
#include "toolkit/PicturesAhead.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QPointer>
#include <QRunnable>
#include <QThreadPool>
#include <condition_variable>
#include <exception>
#include <mutex>

#include "toolkit/PictureFile.h"

namespace lexmoor {

namespace {

// One thread for all controls: a picture ahead is never urgent, and the
// machine's other core keeps drawing the window.
QThreadPool& AheadThread() {
    // The application object owns the pool; QPointer turns null when the pool is destroyed with
    // it, so no dangling pointer is kept.
    static QPointer<QThreadPool> pool;
    if (!pool) {
        pool = new QThreadPool(QCoreApplication::instance());
        pool->setMaxThreadCount(1);
    }
    return *pool;
}

// A missing stamp or a recent one proves nothing and counts as changed.
bool StillAsRead(const std::string& path, const std::optional<FileStamp>& stamp) {
    return stamp && !stamp->isRecent() && FileStamp::Of(path) == stamp;
}

}  // namespace

// Waiting goes to Running and then Done, or to Dropped; a job that has begun can no longer be
// dropped.
struct PicturesAhead::Job {
    enum class State { Waiting, Running, Done, Dropped };

    Job(std::string path, const PicturePlacement& placement, bool builtIn, bool next)
        : path(std::move(path)), placement(placement), builtIn(builtIn), next(next) {}

    void run() {
        {
            const std::lock_guard<std::mutex> lock(mutex);
            if (state == State::Dropped) return;
            state = State::Running;
        }
        std::optional<PreparedPicture> prepared;
        try {
            PreparedPicture picture;
            if (builtIn) {
                picture.loaded = LoadBuiltInForPlacement(path, placement);
            } else {
                // Stamped before the read, so that a change made during it shows as a different
                // stamp in take().
                picture.stamp = FileStamp::Of(path);
                const QByteArray bytes = ReadPictureFileBytes(path);
                picture.digest = QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
                picture.loaded = LoadForPlacement(path, bytes, placement);
            }
            prepared = std::move(picture);
        } catch (const std::exception&) {
            // The control meets the failure when it loads the file itself.
        }
        // The lock is not held while decoding, so drop() never waits for a picture. Done is set
        // after a failure too, with an empty result, or claim() would wait forever.
        const std::lock_guard<std::mutex> lock(mutex);
        result = std::move(prepared);
        state = State::Done;
        done.notify_all();
    }

    // Drops the job if it has not begun; otherwise waits for its picture.
    std::optional<PreparedPicture> claim() {
        std::unique_lock<std::mutex> lock(mutex);
        if (state == State::Waiting || state == State::Dropped) {
            state = State::Dropped;
            return std::nullopt;
        }
        done.wait(lock, [this] { return state == State::Done; });
        return std::move(result);
    }

    void drop() {
        const std::lock_guard<std::mutex> lock(mutex);
        if (state == State::Waiting) state = State::Dropped;
    }

    const std::string path;
    const PicturePlacement placement;
    const bool builtIn;
    // One of the files asked for by prepare(), not the picture waiting.
    const bool next;
    std::mutex mutex;
    std::condition_variable done;
    State state = State::Waiting;
    std::optional<PreparedPicture> result;
};

PicturesAhead::PicturesAhead() = default;

PicturesAhead::~PicturesAhead() {
    for (const auto& job : jobs_) job->drop();
}

void PicturesAhead::prepare(const std::vector<std::string>& paths,
                            const PicturePlacement& placement) {
    std::vector<std::shared_ptr<Job>> asked;
    for (const auto& job : jobs_) {
        if (job->next) asked.push_back(job);
    }
    // Order counts, and so do pictures already taken: after "a" of "a", "b" is taken, asking for
    // both again finds one job against two paths and starts both anew.
    const auto alreadyAsked = [&] {
        if (asked.size() != paths.size()) return false;
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (asked[i]->path != paths[i] || !(asked[i]->placement == placement)) return false;
        }
        return true;
    };
    if (alreadyAsked()) return;
    for (const auto& job : asked) job->drop();
    std::erase_if(jobs_, [](const std::shared_ptr<Job>& job) { return job->next; });
    for (const std::string& path : paths)
        start(std::make_shared<Job>(path, placement, false, true));
}

void PicturesAhead::prepareWaiting(const std::string& path, const PicturePlacement& placement,
                                   bool builtIn) {
    start(std::make_shared<Job>(path, placement, builtIn, false));
}

void PicturesAhead::start(std::shared_ptr<Job> job) {
    jobs_.push_back(job);
    // The closure shares ownership, so a running job outlives its removal from jobs_ and even this
    // object.
    AheadThread().start([job] { job->run(); });
}

std::optional<PreparedPicture> PicturesAhead::take(const std::string& path,
                                                   const PicturePlacement& placement) {
    // Whatever was prepared for the file is used now or never.
    std::shared_ptr<Job> job;
    for (auto each = jobs_.begin(); each != jobs_.end();) {
        if ((*each)->path != path) {
            ++each;
            continue;
        }
        // With several matches the last one started is kept. The drop that follows turns a job not
        // yet begun into no result, so the caller never waits behind the queue, only for a decode
        // already running.
        if ((*each)->placement == placement) job = *each;
        (*each)->drop();
        each = jobs_.erase(each);
    }
    if (!job) return std::nullopt;
    std::optional<PreparedPicture> prepared = job->claim();
    // A built-in picture cannot change.
    if (prepared && job->builtIn) return prepared;
    if (!prepared || !StillAsRead(path, prepared->stamp)) return std::nullopt;
    const LoadedPicture& loaded = prepared->loaded;
    // Pixels from a variant depend on a second file, which must be unchanged as well.
    if (!loaded.variantPath.empty() && !StillAsRead(loaded.variantPath, loaded.variantStamp)) {
        return std::nullopt;
    }
    return prepared;
}

}  // namespace lexmoor
