/*
 * Gives window tests a private program folder and windows whose boxes and sounds end up in lists.
 * TempProgramFolder copies a lesson pack and points the program at it; TestWindows then resets the
 * trainer and lobby state and builds the window set around a player that appends to its list.
 * Tests make the folder first and drop the windows before it, as fitted_view.cpp does. The key
 * helpers share one running clock, so key times keep rising across calls.
 */
#include "FormsFixture.h"

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>

#include "app/WindowSet.h"
#include "base/Error.h"
#include "forms/game.h"
#include "forms/go.h"
#include "lessonwalk/LessonWalk.h"
#include "toolkit/ProgramFolder.h"

void UseOffscreenScreens(const QTemporaryDir& folder, const std::vector<OffscreenScreen>& screens) {
    QStringList described;
    for (const OffscreenScreen& screen : screens) {
        described << QString(R"({"name": "%1", "x": %2, "y": %3, "width": %4, "height": %5,
            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": %6})")
                         .arg(screen.name)
                         .arg(screen.area.x())
                         .arg(screen.area.y())
                         .arg(screen.area.width())
                         .arg(screen.area.height())
                         .arg(screen.ratio);
    }
    const QString config = folder.filePath("screens.json");
    QFile file(config);
    if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the screens' description");
    file.write(QString(R"({"windowFrameMargins": false, "screens": [%1]})")
                   .arg(described.join(", "))
                   .toUtf8());
    // Closing flushes the text, so the file is complete before the application, made later, reads
    // it through the variable set below.
    file.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + config.toUtf8());
}

// One sink is set at a time: the destructor sets null and does not bring back an earlier sink, so
// two of these should not overlap.
RecordingSink::RecordingSink() { lexmoor::SetMessageSink(this); }
RecordingSink::~RecordingSink() { lexmoor::SetMessageSink(nullptr); }

// The mode stays NotReady after a successful open too; only play changes it. Backslashes are
// turned round just for the existence check, and fileName_ keeps its spelling.
void RecordingPlayer::open() {
    currentMode = lexmoor::PlayerMode::NotReady;
    QString native = QString::fromStdString(fileName_);
    native.replace('\\', '/');
    if (!QFileInfo(native).isFile()) throw lexmoor::Error("Cannot open sound " + fileName_);
}

void RecordingPlayer::play() {
    currentMode = lexmoor::PlayerMode::Playing;
    const std::string& folder = AppDir;
    // With AppDir "/tmp/x/", "/tmp/x/data\t\l0w1.mp3" is recorded as "data\t\l0w1.mp3", the form
    // WordSound returns. A name outside the folder is recorded whole.
    played_->push_back(fileName_.rfind(folder, 0) == 0 ? fileName_.substr(folder.size())
                                                       : fileName_);
}

TempProgramFolder::TempProgramFolder(const QString& sourceData) {
    const QDir source(sourceData);
    QDirIterator files(sourceData, QDir::Files, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString file = files.next();
        const QString target = path("data/" + source.relativeFilePath(file));
        // QFile::copy makes no directories, so the target's are made first.
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(file, target);
    }
    lexmoor::SetProgramFolderForTesting(folder());
}

// This runs before dir_ is destroyed, so the program stops pointing at the folder before it is
// deleted.
TempProgramFolder::~TempProgramFolder() { lexmoor::SetProgramFolderForTesting({}); }

QString TempProgramFolder::path(const QString& relative) const {
    return relative.isEmpty() ? dir_.path() : dir_.filePath(relative);
}

void TempProgramFolder::write(const QString& relative, const QByteArray& bytes) const {
    QDir().mkpath(QFileInfo(path(relative)).path());
    QFile file(path(relative));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) qFatal("cannot write test file");
    file.write(bytes);
}

// A missing file and an empty one both give an empty array.
QByteArray TempProgramFolder::read(const QString& relative) const {
    QFile file(path(relative));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void TempProgramFolder::remove(const QString& relative) const { QFile::remove(path(relative)); }

TestWindows::TestWindows(Sound sound) {
    ResetTrainerStateForTesting();
    ResetLobbyStateForTesting();
    if (sound == Sound::Real) {
        player = nullptr;
        lexmoor::CreateWindowSet(lexmoor::CreateMediaPlayer());
        return;
    }
    auto recording = std::make_unique<RecordingPlayer>(&played);
    // The window set takes ownership below, so this pointer is good only until DestroyWindowSet.
    player = recording.get();
    lexmoor::CreateWindowSet(std::move(recording));
}

TestWindows::~TestWindows() {
    // The windows go while `played` still exists, because the recording player holds a pointer to
    // it.
    lexmoor::DestroyWindowSet();
    lexmoor::walk::SetQuizRandomForTesting({});
}

// The arguments go in unescaped, so they must already be valid XML text in the declared encoding.
QByteArray ProgressFileBytes(const QByteArray& lesson, int wordIndex, const QByteArray& mode) {
    return "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<tarnvel>\r\n<list>\r\n<xmling>" +
           lesson + "</xmling>\r\n<wordnum>" + QByteArray::number(wordIndex) +
           "</wordnum>\r\n<moshi>" + mode + "</moshi>\r\n</list>\r\n</tarnvel>\r\n";
}

namespace keys {

unsigned long long xTime = 1000;

void Send(QWidget* window, bool press, int key, unsigned long long time, bool markedAsRepeat) {
    QKeyEvent event(press ? QEvent::KeyPress : QEvent::KeyRelease, key, Qt::NoModifier, QString(),
                    markedAsRepeat);
    event.setTimestamp(time);
    // sendEvent delivers at once, so the window's handlers have run when Send returns.
    QApplication::sendEvent(window, &event);
}

}  // namespace keys

void TapKey(QWidget* window, int key) {
    // From 1000 the first tap presses at 1500 and releases at 1590; the next presses at 2000.
    keys::xTime += 500;
    keys::Send(window, true, key, keys::xTime);
    keys::Send(window, false, key, keys::xTime + 90);
}

void TapKeyMarkedAsRepeat(QWidget* window, int key) {
    keys::xTime += 500;
    keys::Send(window, true, key, keys::xTime, true);
    keys::Send(window, false, key, keys::xTime + 40);
}
