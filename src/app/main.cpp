// Lexmoor: teaches young children English words, one picture, word and
// sound at a time.

#include "forms/main.h"

#include <QApplication>

#include "app/WindowSet.h"
#include "lessondata/ReadAhead.h"
#include "toolkit/AfterFirstPaint.h"
#include "toolkit/Fonts.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/ProgramFolder.h"

int main(int, char** argv) {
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

    lexmoor::CreateWindowSet(lexmoor::CreateMediaPlayer());
    Form1->show();
    // Once the home window is on screen, the sound layer loads and finds its
    // device on another thread, so that the first sound costs what the later
    // ones do.
    lexmoor::AfterFirstPaint(Form1, [&audio] { audio.startInBackground(); });
    const int result = QApplication::exec();
    lexmoor::DestroyWindowSet();
    return result;
}
