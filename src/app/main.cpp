// Lexmoor: teaches young children English words, one picture, word and
// sound at a time.

#include "forms/main.h"

#include <QApplication>

#include "app/SystemEnd.h"
#include "app/WindowSet.h"
#include "toolkit/EndRequests.h"
#include "toolkit/Fonts.h"
#include "toolkit/MediaPlayer.h"

int main(int, char** argv) {
    // The program takes no command line of its own, nor Qt's.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName("Lexmoor");
    // Only the home window ends the program; the others just hide.
    QApplication::setQuitOnLastWindowClosed(false);
    lexmoor::InstallFontSubstitutes();
    lexmoor::AudioSession audio;

    lexmoor::CreateWindowSet(lexmoor::CreateMediaPlayer());
    // From here on the user's progress is worth saving when the system ends
    // the program; a signal before this ends it as it always would.
    const lexmoor::EndRequests endRequests([] { lexmoor::RunCloseQueryForTheSystem(); },
                                           [] { lexmoor::EndRunForTheSystem(); });
    Form1->show();
    const int result = QApplication::exec();
    lexmoor::DestroyWindowSet();
    return result;
}
