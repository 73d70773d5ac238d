#pragma once

#include <QObject>
#include <functional>

class QSocketNotifier;

namespace lexmoor {

// Ends the event loop, as the main window does when it is closed; nothing
// when no event loop runs. Not QCoreApplication::quit(): in Qt 6 that sends
// the Quit event by which the session manager asks the program to end.
void EndEventLoop(int exitCode = 0);

// The system's requests to end the program, each turned into one call on the
// event loop:
// - SIGTERM (shut-down, log-off, kill), SIGINT (Ctrl+C) and SIGHUP (the
//   terminal closed), through a pipe the signal handler writes to and the
//   event loop reads;
// - the session manager's quit request (on X11 Qt delivers it to the
//   application as a Quit event) and its commit-data request.
// A signal that comes while an end is under way ends the program at once,
// as the signal would by itself. One watcher at a time; it installs its
// signal handlers when made and gives the signals back to their default
// when destroyed.
class EndRequests : public QObject {
public:
    // commitData: the session manager asks the program to save its data;
    // this happens at log-off and at a checkpoint of the session, and the
    // program goes on. endRun: the program is asked to end; it must save
    // and end the event loop.
    EndRequests(std::function<void()> commitData, std::function<void()> endRun);
    ~EndRequests() override;
    EndRequests(const EndRequests&) = delete;
    EndRequests& operator=(const EndRequests&) = delete;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void signalArrived();
    void end();

    std::function<void()> commitData_;
    std::function<void()> endRun_;
    QSocketNotifier* notifier_ = nullptr;
    bool ended_ = false;
};

}  // namespace lexmoor
