#pragma once

#include <QObject>
#include <QProcessEnvironment>
#include <QString>
#include <memory>

#include "lessons/SourceFolder.h"
#include "parents/Engine.h"

class QProcess;
class QTemporaryDir;

namespace parents {

// A word's sound heard before the lesson is made: its recording, or the word
// spoken by the voice the lesson will have. The sound plays in a process of
// its own (this program run with kPlaySoundOption): the sound layer is one
// per process and belongs to the engine's thread here, which checks sounds
// with it while a lesson is made.
class SoundPreview : public QObject {
    Q_OBJECT

public:
    SoundPreview(Engine& engine, QObject* parent = nullptr);
    ~SoundPreview() override;

    // Stops what plays and plays the word's sound; a word without a
    // recording is spoken first (on the engine's thread).
    void play(const lessonmaker::SourceWord& word);

signals:
    // Why the sound cannot be heard.
    void failed(const QString& why);

private:
    void playFile(const QString& path);

    Engine& engine_;
    // The environment the window started with: checking sounds while a
    // lesson is made switches this process's sound layer to a silent one.
    QProcessEnvironment environment_;
    std::unique_ptr<QTemporaryDir> spoken_;
    QProcess* player_ = nullptr;
};

// The option that makes the program play one sound file and end.
inline constexpr const char* kPlaySoundOption = "--play-sound";

// Plays the mp3 at `path` through the program's sound layer to its end.
// Returns the exit status: 0 played, 1 it cannot be played (said on
// standard error). Needs a QCoreApplication.
int PlaySoundFile(const std::string& path);

}  // namespace parents
