/*
 * Lets a word be heard by running this same program as a child process. play() takes the word's
 * recording, or has the engine speak the word into a temporary mp3 first, and playFile() starts
 * the child on that file. PlaySoundFile() is the child's side: its exit status tells the window
 * whether the file could be played.
 */
#include "parents/SoundPreview.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <iostream>

#include "lessons/MakeLesson.h"
#include "lessons/Speech.h"
#include "toolkit/MediaPlayer.h"

namespace parents {

namespace {

// A word's sound is a second or two; anything longer is cut off.
constexpr qint64 kLongestSoundMs = 20'000;
constexpr unsigned long kLookEveryMs = 20;

}  // namespace

SoundPreview::SoundPreview(Engine& engine, QObject* parent)
    : QObject(parent), engine_(engine), environment_(QProcessEnvironment::systemEnvironment()) {}

SoundPreview::~SoundPreview() {
    if (player_) player_->kill();
}

void SoundPreview::play(const lessonmaker::SourceWord& word) {
    if (word.recording) {
        playFile(QString::fromStdString(*word.recording));
        return;
    }
    // The folder is made at the first spoken word and kept for the later ones; it is deleted along
    // with this object.
    if (!spoken_) spoken_ = std::make_unique<QTemporaryDir>();
    const QString folder = spoken_->path();
    const std::string name = word.name;
    engine_.run<QString>(
        this,
        [folder, name](const lessonmaker::CancelFlag& cancel) {
            const std::optional<lessonmaker::Speech> speech = lessonmaker::Speech::Find();
            if (!speech) {
                // A made-up folder holding just this unrecorded word lets SpeechProblem() word the
                // error.
                lessonmaker::SourceFolder unrecorded;
                unrecorded.words.push_back({name, {}, std::nullopt});
                throw lexmoor::Error(lessonmaker::SpeechProblem(unrecorded).value_or(""));
            }
            const QString mp3 = folder + "/spoken.mp3";
            // Every spoken word uses the same file name, so the previous word's sound is removed
            // first.
            QFile::remove(mp3);
            speech->speakOne(name, mp3, folder, &cancel);
            return mp3;
        },
        [this](Outcome<QString> outcome) {
            if (outcome.value) {
                playFile(*outcome.value);
            } else if (!outcome.cancelled) {
                emit failed(QString::fromStdString(outcome.error));
            }
        });
}

void SoundPreview::playFile(const QString& path) {
    if (player_) {
        player_->kill();
        player_->waitForFinished(1000);
        player_->deleteLater();
    }
    player_ = new QProcess(this);
    player_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    player_->setProcessEnvironment(environment_);
    connect(player_, &QProcess::finished, this, [this, process = player_](int code) {
        if (code != 0 && process == player_) emit failed("这个声音无法播放。");
    });
    // The path is an argument of its own and passes through no shell, so spaces in it need no
    // quoting.
    player_->start(QCoreApplication::applicationFilePath(), {kPlaySoundOption, path});
}

int PlaySoundFile(const std::string& path) {
    // Declared before the player, so that it is destroyed after it.
    lexmoor::AudioSession session;
    const std::unique_ptr<lexmoor::SoundPlayer> player = lexmoor::CreateMediaPlayer();
    try {
        player->setFileName(path);
        player->open();
    } catch (const std::exception& e) {
        std::cerr << e.what() << "\n";
        return 1;
    }
    player->play();
    QElapsedTimer playing;
    playing.start();
    // Looks every 20 ms, so the end is noticed about that late. Reaching the time limit also
    // returns 0.
    while (player->mode() == lexmoor::PlayerMode::Playing && playing.elapsed() < kLongestSoundMs)
        QThread::msleep(kLookEveryMs);
    return 0;
}

}  // namespace parents
