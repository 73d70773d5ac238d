// Draws every picture of the program anew.
// Usage: draw-pictures <repository folder> [--contact-sheet <file.png>]
// Needs the fonts fonts-noto-color-emoji, fonts-wqy-microhei and fonts-comic-neue.
#include <QCoreApplication>
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <exception>

#include "ContactSheet.h"
#include "HomePictures.h"
#include "SwitchAndSpeakerPictures.h"
#include "TrainerPictures.h"
#include "WordList.h"
#include "WordPictures.h"

int main(int argc, char** argv) {
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 2 && !(args.size() == 4 && args[2] == "--contact-sheet")) {
        std::fprintf(stderr,
                     "usage: draw-pictures <repository folder> [--contact-sheet <file.png>]\n");
        return 2;
    }
    const QString repo = QDir(args[1]).absolutePath();
    try {
        QStringList written;
        written << draw::DrawWordPictures(repo, draw::ReadWordList(repo + "/tools/words.tsv"));
        written << draw::DrawSwitchAndSpeakerPictures(repo);
        written << draw::DrawHomePictures(repo);
        written << draw::DrawTrainerPictures(repo);
        if (args.size() == 4) draw::WriteContactSheet(written, repo, args[3]);
        std::printf("Wrote %lld pictures under %s\n", static_cast<long long>(written.size()),
                    qPrintable(repo));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "draw-pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
