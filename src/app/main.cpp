// Lexmoor: teaches young children English words, one picture, word and
// sound at a time.

#include "forms/main.h"

#include <malloc.h>

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/DailyReview.h"
#include "app/ScreenSize.h"
#include "app/SystemEnd.h"
#include "app/WindowSet.h"
#include "forms/ChildChooser.h"
#include "forms/Recording.h"
#include "lessondata/ChildrenFile.h"
#include "lessondata/DataFolders.h"
#include "lessondata/ReadAhead.h"
#include "toolkit/AfterFirstPaint.h"
#include "toolkit/EndRequests.h"
#include "toolkit/FittedView.h"
#include "toolkit/Fonts.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/ProgramFolder.h"
#include "toolkit/ProgramScreen.h"

namespace {

// Installed in a system folder the program cannot keep progress beside
// itself; each user then gets a folder of their own laid over it.
void ChooseDataFolders() {
    const std::string folder = lexmoor::ProgramFolder();
    if (lexmoor::CanWriteDataFiles(folder)) return;
    lexmoor::LayUserFolderOver(
        folder, lexmoor::UserDataFolder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME")));
}

// The windows open on one monitor. Qt takes its scale factor when the
// application object is made: the monitor, whose size the factor comes from,
// is read before.
void ChooseView(const lexmoor::ProgramOptions& options) {
    const std::optional<QRect> monitor = lexmoor::MonitorBeforeQt();
    if (monitor) lexmoor::ChooseProgramScreen(monitor->topLeft());
    if (!options.fittedView) return;
    if (monitor) {
        lexmoor::ChooseFittedView(monitor->size());
    } else {
        std::fputs(
            "lexmoor: the screen's size could not be read; the windows are centred at "
            "their own size\n",
            stderr);
        lexmoor::ChooseFittedViewUnscaled();
    }
}

// The children listed; none when the list cannot be read, which is said
// once: the run then plays as it did before children were listed.
std::vector<lexmoor::Child> ListedChildren() {
    try {
        return lexmoor::ReadChildrenFile(lexmoor::ProgramFolder());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "lexmoor: the list of children is not used: %s\n", error.what());
        return {};
    }
}

}  // namespace

int main(int argc, char** argv) {
    // On a large screen a picture is megabytes of pixels (8 MB at 3840 x
    // 2160), decoded and scaled through buffers as large: each goes back to
    // the system when freed, instead of raising the heap's high-water mark,
    // which would stay resident.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    std::string badOption;
    const auto options =
        lexmoor::ReadCommandLine(std::vector<std::string>(argv + 1, argv + argc), badOption);
    if (!options) {
        std::fprintf(stderr, "%s\n%s", badOption.c_str(), lexmoor::kUsage);
        return 2;
    }
    ChooseView(*options);
    ChooseDataFolders();
    const std::vector<lexmoor::Child> children = ListedChildren();
    const bool childChooses = children.size() >= 2;
    std::string child;  // the playing child's name, once known
    if (children.size() == 1) {
        lexmoor::PlayAs(children, 0);
        child = children.front().name;
    }
    // The catalogue and the saved lesson are read on another thread while Qt
    // starts and the windows are made; their creation handlers find them read.
    // The lesson saved is the child's: with a choice to make, it is read once
    // the child is known.
    std::optional<lexmoor::ReadAhead> readAhead;
    if (!childChooses) readAhead.emplace(lexmoor::ProgramFolder());
    // Qt's own options are not taken from the command line.
    int qtArgumentCount = 1;
    QApplication application(qtArgumentCount, argv);
    QApplication::setApplicationName("Lexmoor");
    // Only the home window ends the program; the others just hide.
    QApplication::setQuitOnLastWindowClosed(false);
    lexmoor::InstallFontSubstitutes();
    lexmoor::AudioSession audio;
    if (childChooses) {
        const std::optional<std::size_t> chosen = ChooseChild(children);
        // Closed: the program ends as the home window's exit ends it, with
        // nothing played to save.
        if (!chosen) return 0;
        lexmoor::PlayAs(children, *chosen);
        child = children[*chosen].name;
        readAhead.emplace(lexmoor::ProgramFolder());
    }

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
    lexmoor::AfterFirstPaint(Form1, [&audio, &child] {
        audio.startInBackground();
        lexmoor::RefreshReviewLessonWhenDue(child);
    });
    const int result = QApplication::exec();
    StopLearningRecord();
    lexmoor::DestroyWindowSet();
    return result;
}
