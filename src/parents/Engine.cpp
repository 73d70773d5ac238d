/*
 * Passes jobs to one worker thread through its event queue and brings each answer back through the
 * engine's own. The engine's thread alone touches pending_ and flags_, so neither needs a lock.
 * The destructor cancels first, so that a running job ends early, and then waits for the thread.
 */
#include "parents/Engine.h"

#include <QPointer>
#include <algorithm>

#include "toolkit/MediaPlayer.h"

namespace parents {

Engine::Engine(QObject* parent) : QObject(parent), worker_(new QObject) {
    thread_.setObjectName("engine");
    worker_->moveToThread(&thread_);
    connect(&thread_, &QThread::finished, worker_, &QObject::deleteLater);
    // The maker checks sounds through the sound layer on this thread.
    connect(
        &thread_, &QThread::finished, this, [] { lexmoor::ForgetSoundLayerOnThisThread(); },
        Qt::DirectConnection);
    thread_.start();
}

Engine::~Engine() {
    cancel();
    thread_.quit();
    thread_.wait();
}

void Engine::cancel() {
    for (const std::weak_ptr<lessonmaker::CancelFlag>& flag : flags_) {
        if (const auto alive = flag.lock()) alive->cancel();
    }
}

void Engine::post(QObject* receiver, std::shared_ptr<lessonmaker::CancelFlag> cancel, Job job) {
    // Flags of ended jobs are dropped here, so the list does not grow with each job. Only weak
    // pointers are kept: a flag lives as long as its job.
    std::erase_if(flags_, [](const auto& flag) { return flag.expired(); });
    flags_.push_back(cancel);
    if (pending_++ == 0) emit busyChanged(true);
    const QPointer<QObject> answerTo(receiver);
    // The engine outlives its thread (its destructor waits for it), so the
    // answer can always be posted to it.
    Engine* const engine = this;
    QMetaObject::invokeMethod(
        worker_,
        [job = std::move(job), answerTo, engine] {
            job([answerTo, engine](std::function<void()> done) {
                QMetaObject::invokeMethod(
                    engine,
                    [answerTo, engine, done = std::move(done)] {
                        // A receiver that is gone loses its answer, but the job is still counted
                        // as finished; otherwise busy() would stay true.
                        if (answerTo) done();
                        engine->finished();
                    },
                    Qt::QueuedConnection);
            });
        },
        Qt::QueuedConnection);
}

void Engine::finished() {
    if (--pending_ == 0) emit busyChanged(false);
}

}  // namespace parents
