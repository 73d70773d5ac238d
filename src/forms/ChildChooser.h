#pragma once

// Who plays: with two children or more listed, the program asks first. Each
// child is its animal's picture, large, with its name under it, so that a
// child who cannot read yet finds itself; keys 1 to 9 choose too. Closing
// the window, or its exit picture, ends the program as the home window's
// exit does.

#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "lessondata/ChildrenFile.h"

namespace lexmoor {
class Label;
class Picture;
}  // namespace lexmoor

class TChildChooser : public QWidget {
public:
    explicit TChildChooser(const std::vector<lexmoor::Child>& children);

    std::vector<lexmoor::Picture*> Pictures;  // one per child, in the list's order
    std::vector<lexmoor::Label*> Names;
    lexmoor::Picture* ExitPicture;

    // Called once, with the index of the child chosen, or with none when the
    // window was closed.
    std::function<void(std::optional<std::size_t>)> onChosen;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void choose(std::optional<std::size_t> child);
    bool chosen_ = false;
};

// Shows the chooser full screen and waits for the choice; none when the
// window was closed.
std::optional<std::size_t> ChooseChild(const std::vector<lexmoor::Child>& children);
