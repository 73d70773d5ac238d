#pragma once

#include <QObject>
#include <QThread>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "lessons/MakerProgress.h"

namespace parents {

// What a job on the engine's thread came to: its value, or the error it
// failed with (the engine's own words), or that it was cancelled.
template <typename Value>
struct Outcome {
    std::optional<Value> value;
    std::string error;
    bool cancelled = false;
};

// The one thread the window's work runs on: reading the pack, making,
// removing and checking lessons, reading the record. The window's thread
// only shows what comes back, so it never waits. Jobs run one at a time in
// the order given, so the data layer is used by one thread at a time, as by
// a command-line tool.
class Engine : public QObject {
    Q_OBJECT

public:
    explicit Engine(QObject* parent = nullptr);
    // Cancels the job under way and waits for it to stop.
    ~Engine() override;

    // Runs `work` on the engine's thread after the jobs given before, then
    // `done` with its outcome on `receiver`'s thread (not at all once the
    // receiver is gone). `work` is given the job's cancel flag.
    template <typename Value>
    void run(QObject* receiver, std::function<Value(const lessonmaker::CancelFlag&)> work,
             std::function<void(Outcome<Value>)> done) {
        auto cancel = std::make_shared<lessonmaker::CancelFlag>();
        post(receiver, cancel,
             [work, done, cancel](const std::function<void(std::function<void()>)>& back) {
                 auto outcome = std::make_shared<Outcome<Value>>();
                 try {
                     outcome->value.emplace(work(*cancel));
                 } catch (const lessonmaker::Cancelled&) {
                     outcome->cancelled = true;
                 } catch (const std::exception& e) {
                     outcome->error = e.what();
                 }
                 back([done, outcome] { done(std::move(*outcome)); });
             });
    }

    // True from a job's start to the end of its `done`.
    bool busy() const { return pending_ > 0; }
    // The job under way, and those waiting, stop at their next step.
    void cancel();

signals:
    void busyChanged(bool busy);

private:
    using Job = std::function<void(const std::function<void(std::function<void()>)>& back)>;
    void post(QObject* receiver, std::shared_ptr<lessonmaker::CancelFlag> cancel, Job job);
    void finished();

    QThread thread_;
    QObject* worker_;  // lives on thread_
    int pending_ = 0;
    std::vector<std::weak_ptr<lessonmaker::CancelFlag>> flags_;
};

}  // namespace parents
