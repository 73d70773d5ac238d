#pragma once

// What the window tests share: a program folder of their own holding a copy of
// a lesson pack, boxes recorded instead of shown, and a sound player that
// records what it is asked to play.

#include <QRect>
#include <QString>
#include <QTemporaryDir>
#include <string>
#include <vector>

#include "toolkit/MediaPlayer.h"
#include "toolkit/Messages.h"

class RecordingSink : public lexmoor::MessageSink {
public:
    RecordingSink();
    ~RecordingSink() override;
    void errorBox(const std::string& boxText) override { errors.push_back(boxText); }
    void messageBox(const std::string& text) override { messages.push_back(text); }
    void clear() {
        errors.clear();
        messages.clear();
    }
    std::vector<std::string> errors;
    std::vector<std::string> messages;
};

// Records every sound it is asked to play. Opening a file that does not exist
// fails as the real player would.
class RecordingPlayer : public lexmoor::SoundPlayer {
public:
    explicit RecordingPlayer(std::vector<std::string>* played) : played_(played) {}
    void setFileName(const std::string& path) override { fileName_ = path; }
    const std::string& fileName() const override { return fileName_; }
    void open() override;
    void play() override;
    lexmoor::PlayerMode mode() const override { return currentMode; }

    lexmoor::PlayerMode currentMode = lexmoor::PlayerMode::NotReady;

private:
    std::vector<std::string>* played_;
    std::string fileName_;
};

// A screen of Qt's offscreen platform: where it lies among the others (in
// its scaled pixels) and its device pixel ratio.
struct OffscreenScreen {
    QString name;
    QRect area;
    int ratio = 1;
};

// Has Qt's offscreen platform show these screens, described in a file in
// `folder` (which must outlive the application); call it before the
// application is made.
void UseOffscreenScreens(const QTemporaryDir& folder, const std::vector<OffscreenScreen>& screens);

// A program folder with a copy of a lesson pack (the sample pack unless told
// otherwise), set as the program's folder for as long as it lives.
class TempProgramFolder {
public:
    explicit TempProgramFolder(const QString& sourceData = LEXMOOR_SAMPLE_DATA);
    ~TempProgramFolder();
    QString path(const QString& relative = {}) const;
    std::string folder() const { return path().toStdString() + '/'; }
    void write(const QString& relative, const QByteArray& bytes) const;
    QByteArray read(const QString& relative) const;
    void remove(const QString& relative) const;

private:
    QTemporaryDir dir_;
};

// The program's windows, created in the program's order with a recording
// player, and destroyed again. The trainer state starts afresh.
class TestWindows {
public:
    // Which sound player the trainer gets. The real one needs a
    // lexmoor::AudioSession alive; with it `player` is null and nothing is
    // recorded in `played`.
    enum class Sound { Recording, Real };
    explicit TestWindows(Sound sound = Sound::Recording);
    ~TestWindows();
    RecordingPlayer* player;
    // File names (from the program folder on) of the sounds played, in order.
    std::vector<std::string> played;
};

// Progress file bytes as the program writes them, for setting up a start.
QByteArray ProgressFileBytes(const QByteArray& lesson, int wordIndex, const QByteArray& mode);

// Keys as the X server delivers them, each event stamped with the server's
// time in milliseconds (`xTime` goes on from one call to the next).
class QWidget;
namespace keys {
extern unsigned long long xTime;
// One press or release; `markedAsRepeat` is Qt's mark for a repeat it saw.
void Send(QWidget* window, bool press, int key, unsigned long long time,
          bool markedAsRepeat = false);
}  // namespace keys
// A key pressed and let go, as a child taps it, a while after the last tap.
void TapKey(QWidget* window, int key);
// The same, its press marked by Qt as a repeat of a key held down.
void TapKeyMarkedAsRepeat(QWidget* window, int key);
