/*
 * Asks which child is playing and hands back that child's index in the list, or none for leaving.
 * The constructor lays the children out in a grid sized by their number and ties each picture's
 * click to its index. Keys are passed on as clicks on those pictures, and clicks, the exit picture
 * and closing the window meet in choose(), which lets the first choice through and hides the
 * window. ChooseChild wraps this in an event loop of its own, so its caller simply waits for the
 * answer.
 */
#include "forms/ChildChooser.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QKeyEvent>
#include <algorithm>
#include <string>

#include "forms/Pictures.h"
#include "lessondata/DataPaths.h"
#include "toolkit/FormLook.h"
#include "toolkit/FullScreen.h"
#include "toolkit/KeySteps.h"
#include "toolkit/Label.h"
#include "toolkit/Picture.h"
#include "toolkit/ProgramFolder.h"

namespace {

// The design's frame, as the other windows are drawn for it.
constexpr int kDesignWidth = 1024;
// The children's grid fills the band from kTop to kBottom, below the question, which ends at 90,
// and above the exit picture, which starts at 660.
constexpr int kTop = 110;
constexpr int kBottom = 620;
constexpr int kNameHeight = 48;
constexpr int kGap = 24;
// Matches the keys 1 to 9 in keyPressEvent; a tenth child is shown without a number and is chosen
// by a click.
constexpr int kMostKeys = 9;
const QColor kGreen(0, 128, 0);

// The animals are the shipped library's own pictures of those words, 600 x
// 400, with their sharper variants for large screens.
std::string AnimalPicture(const std::string& animal) {
    const std::string folder = lexmoor::ProgramFolder();
    // The first file that exists wins, .jpg before .bmp. With neither, the empty result makes the
    // constructor leave the picture unloaded.
    for (const char* extension : {".jpg", ".bmp"}) {
        const std::string stored = "data\\1\\pic\\" + animal + extension;
        if (lexmoor::DataFileExists(folder, stored)) return lexmoor::DataFilePath(folder, stored);
    }
    return {};
}

struct Grid {
    int columns;
    int rows;
};

// As large as the children fit: two side by side, then rows of three, then
// of four.
Grid GridFor(std::size_t children) {
    // Needs at least one child, since the columns are a divisor here and in the constructor. The
    // rows are rounded up: 5 children give 3 columns and (5 + 2) / 3 = 2 rows, 7 give 4 columns
    // and (7 + 3) / 4 = 2 rows.
    const int count = static_cast<int>(children);
    const int columns = count <= 2 ? count : count <= 6 ? 3 : 4;
    return {columns, (count + columns - 1) / columns};
}

}  // namespace

TChildChooser::TChildChooser(const std::vector<lexmoor::Child>& children) {
    LoadBuiltInPictures();
    setObjectName("ChildChooser");
    setWindowTitle(QString::fromUtf8("幼儿Lexmoor"));
    resize(909, 609);
    lexmoor::ApplyFormLook(this);

    auto* question = new lexmoor::Label(this, "Question", 0, 30, kDesignWidth, 60, true);
    question->setFontSpec("黑体", 40, true, kGreen);
    question->setAlignment(Qt::AlignCenter);
    question->setCaption("谁来学习？");

    const Grid grid = GridFor(children.size());
    // The picture takes the smaller of what the cell's width and height allow. For 5 children the
    // cells are 333 x 255, the width allows 309 and the height (255 - 48 - 24) * 3 / 2 = 274, so
    // the pictures are 274 x 182.
    const int cellWidth = (kDesignWidth - kGap) / grid.columns;
    const int cellHeight = (kBottom - kTop) / grid.rows;
    // Pictures keep the library's 3 : 2.
    const int pictureWidth = std::min(cellWidth - kGap, (cellHeight - kNameHeight - kGap) * 3 / 2);
    const int pictureHeight = pictureWidth * 2 / 3;
    for (std::size_t i = 0; i < children.size(); ++i) {
        const int column = static_cast<int>(i) % grid.columns;
        const int row = static_cast<int>(i) / grid.columns;
        const int left = kGap / 2 + column * cellWidth + (cellWidth - pictureWidth) / 2;
        const int top = kTop + row * cellHeight;
        const std::string name = "Child" + std::to_string(i + 1);
        auto* picture =
            new lexmoor::Picture(this, name.c_str(), left, top, pictureWidth, pictureHeight, true);
        picture->setStretch(true);
        const std::string file = AnimalPicture(children[i].animal);
        if (!file.empty()) {
            try {
                picture->loadFromFile(file);
            } catch (const std::exception&) {
                // The name still tells the children apart.
            }
        }
        // The index is captured by value because the handler runs long after the loop has ended.
        picture->onClick = [this, i] { choose(i); };
        // The label reaches half a gap past the picture on both sides. The picture is at least one
        // gap narrower than its cell, so neighbouring names do not overlap.
        auto* label =
            new lexmoor::Label(this, (name + "Name").c_str(), left - kGap / 2,
                               top + pictureHeight + 4, pictureWidth + kGap, kNameHeight, true);
        label->setFontSpec("黑体", 32, true, Qt::black);
        label->setAlignment(Qt::AlignCenter);
        label->setCaption(i < kMostKeys ? std::to_string(i + 1) + "  " + children[i].name
                                        : children[i].name);
        Pictures.push_back(picture);
        Names.push_back(label);
    }
    ExitPicture = lexmoor::Picture::Embedded(this, "ExitPicture", 452, 660, 120, 60,
                                             ":/main/exit.jpg", false);
    ExitPicture->onClick = [this] { choose(std::nullopt); };
    lexmoor::StepOncePerPress(this);
    lexmoor::ApplyFullScreen(this);
}

void TChildChooser::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    if (key >= Qt::Key_1 && key <= Qt::Key_9) {
        const auto index = static_cast<std::size_t>(key - Qt::Key_1);
        // A digit beyond the last child is swallowed: with three children, key 4 does nothing.
        if (index < Pictures.size()) Pictures[index]->clickFromKeyboard();
        return;
    }
    if (key == Qt::Key_Escape) {
        ExitPicture->clickFromKeyboard();
        return;
    }
    QWidget::keyPressEvent(event);
}

void TChildChooser::closeEvent(QCloseEvent* event) {
    event->accept();
    choose(std::nullopt);
}

void TChildChooser::choose(std::optional<std::size_t> child) {
    if (chosen_) return;
    // Set before hide() and the callback, so that a close event or second click arriving meanwhile
    // finds the choice made.
    chosen_ = true;
    hide();
    if (onChosen) onChosen(child);
}

std::optional<std::size_t> ChooseChild(const std::vector<lexmoor::Child>& children) {
    TChildChooser chooser(children);
    QEventLoop loop;
    std::optional<std::size_t> chosen;
    // Set before the window is shown, so no choice can come without a receiver. The references it
    // captures stay valid because exec() returns before loop and chosen go out of scope.
    chooser.onChosen = [&](std::optional<std::size_t> child) {
        chosen = child;
        loop.quit();
    };
    chooser.show();
    chooser.raise();
    chooser.activateWindow();
    loop.exec();
    return chosen;
}
