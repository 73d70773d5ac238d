// Lexmoor: teaches young children English words, one picture, word and
// sound at a time.

#include "forms/main.h"

#include <QApplication>
#include <cstdlib>

#include "app/SystemEnd.h"
#include "app/WindowSet.h"
#include "forms/Recording.h"
#include "lessondata/DataFolders.h"
#include "lessondata/ReadAhead.h"
#include "toolkit/AfterFirstPaint.h"
#include "toolkit/EndRequests.h"
#include "toolkit/Fonts.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/ProgramFolder.h"

namespace {

// Installed in a system folder the program cannot keep progress beside
// itself; each user then gets a folder of their own laid over it.
void ChooseDataFolders() {
    const std::string folder = lexmoor::ProgramFolder();
    if (lexmoor::CanWriteDataFiles(folder)) return;
    lexmoor::LayUserFolderOver(
        folder, lexmoor::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

}  // namespace

int main(int, char** argv) {
    ChooseDataFolders();
    // The catalogue and the saved lesson are read on another thread while Qt
    // starts and the windows are made; their creation handlers find them read.
    const lexmoor::ReadAhead readAhead(lexmoor::ProgramFolder());
    // The program takes no command line of its own, nor Qt's.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName("Lexmoor");
    // Only the home window ends the program; the others just hide.
    QApplication::setQuitOnLastWindowClosed(false);
    lexmoor::InstallFontSubstitutes();
    lexmoor::AudioSession audio;

    // Before the trainer is made: the word it resumes at is the run's first.
    StartLearningRecord();
    lexmoor::CreateWindowSet(lexmoor::CreateMediaPlayer());
    // From here on the user's progress is worth saving when the system ends
    // the program; a signal before this ends it as it always would.
    const lexmoor::EndRequests endRequests([] { lexmoor::RunCloseQueryForTheSystem(); },
                                           [] { lexmoor::EndRunForTheSystem(); });
    Form1->show();
    // Once the home window is on screen, the sound layer loads and finds its
    // device on another thread, so that the first sound costs what the later
    // ones do.
    lexmoor::AfterFirstPaint(Form1, [&audio] { audio.startInBackground(); });
    const int result = QApplication::exec();
    StopLearningRecord();
    lexmoor::DestroyWindowSet();
    return result;
}
