// Draws every picture of the program anew.
// Usage: draw-pictures <repository folder> [--contact-sheet <file.png>]
//                      [--lesson-sheets <folder>]
// Needs the artwork of tools/artwork (tools/artwork/install) and the fonts
// fonts-noto-color-emoji, fonts-wqy-microhei and fonts-comic-neue.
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

// Returns 2 for a wrong command line, 1 when drawing fails and 0 otherwise.
int main(int argc, char** argv) {
    // Drawing needs fonts but no screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    QString contactSheet;
    QString lessonSheets;
    // args[0] is the program and args[1] the repository, so options with their values leave an
    // even count: 2 for none, 4 for one, 6 for both. An odd count means a value is missing.
    bool usable = args.size() >= 2 && args.size() % 2 == 0;
    // Starts past the repository and takes option and value together; an option given twice keeps
    // its last value.
    for (int i = 2; usable && i + 1 < args.size(); i += 2) {
        if (args[i] == "--contact-sheet") {
            contactSheet = args[i + 1];
        } else if (args[i] == "--lesson-sheets") {
            lessonSheets = args[i + 1];
        } else {
            usable = false;
        }
    }
    if (!usable) {
        std::fprintf(stderr,
                     "usage: draw-pictures <repository folder> [--contact-sheet <file.png>]\n"
                     "                     [--lesson-sheets <folder>]\n");
        return 2;
    }
    const QString repo = QDir(args[1]).absolutePath();
    try {
        QStringList written;
        const draw::ArtworkSet artwork(draw::DefaultArtworkPath(repo));
        // The word list is read before the first picture is drawn, so a malformed line stops the
        // run with no picture written.
        const QList<draw::WordEntry> words = draw::ReadWordList(repo + "/tools/words.tsv");
        written << draw::DrawWordPictures(repo, words, artwork);
        written << draw::DrawSwitchAndSpeakerPictures(repo);
        written << draw::DrawHomePictures(repo);
        written << draw::DrawTrainerPictures(repo);
        // The contact sheet takes the list of files written, so it must come after the four
        // drawing steps.
        if (!contactSheet.isEmpty()) draw::WriteContactSheet(written, repo, contactSheet);
        if (!lessonSheets.isEmpty()) draw::WriteLessonSheets(words, repo, lessonSheets);
        std::printf("Wrote %lld pictures under %s\n", static_cast<long long>(written.size()),
                    qPrintable(repo));
    } catch (const std::exception& error) {
        // Pictures finished before the failure stay on disk.
        std::fprintf(stderr, "draw-pictures: %s\n", error.what());
        return 1;
    }
    return 0;
}
