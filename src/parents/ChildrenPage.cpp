/*
 * Shows the children with their animal pictures and lets a parent add, rename or remove one, or
 * switch the daily review. Reading and changing go through the engine as jobs that get copies of
 * what they need, and their outcomes come back to the window's thread. Each change ends in
 * refresh(), so the page shows what is stored and not what was asked for. Rows, children_ and the
 * buttons depend on each other: row i of the list is children_[i], and updateButtons() must run
 * whenever the selection, the name or the engine's state changes.
 */
#include "parents/ChildrenPage.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <iterator>

#include "lessondata/DataPaths.h"
#include "children/Children.h"
#include "parents/Thumbnails.h"
#include "parents/WindowLook.h"

namespace parents {

namespace {

QString Text(const std::string& text) { return QString::fromStdString(text); }

// The animals are the shipped library's pictures of those words.
QImage AnimalPicture(const std::string& appDir, const std::string& animal) {
    // The .jpg is tried before the .bmp. The try stands inside the loop, so a failure with the
    // first still lets the second be tried; when neither gives a picture the result is a null
    // image.
    for (const char* extension : {".jpg", ".bmp"}) {
        const std::string stored = "data\\1\\pic\\" + animal + extension;
        try {
            if (lexmoor::DataFileExists(appDir, stored))
                return Thumbnail(lexmoor::DataFilePath(appDir, stored));
        } catch (const std::exception&) {
            // An empty frame instead.
        }
    }
    return {};
}

// The place in kChildAnimals is also the place in animals_ and in the combo box, as both are
// filled in that order. An animal that is not among them gives -1, which show() must test before
// it indexes animals_.
int AnimalIndex(const std::string& animal) {
    for (std::size_t i = 0; i < std::size(lexmoor::kChildAnimals); ++i) {
        if (animal == lexmoor::kChildAnimals[i]) return static_cast<int>(i);
    }
    return -1;
}

}  // namespace

ChildrenPage::ChildrenPage(Engine& engine, const Pack& pack, QWidget* parent)
    : Page(parent), engine_(engine), pack_(pack) {
    auto* heading = new QLabel("孩子（两个或更多孩子时，程序开始时先让孩子点自己的动物）");
    heading->setWordWrap(true);
    list_ = new QListWidget;
    list_->setObjectName("children");
    list_->setAccessibleName("孩子");
    list_->setIconSize(kThumbnailSize);
    heading->setBuddy(list_);
    for (const char* animal : lexmoor::kChildAnimals)
        animals_.push_back(AnimalPicture(pack_.folders.appDir, animal));

    name_ = new QLineEdit;
    name_->setAccessibleName("名字");
    auto* nameLabel = new QLabel("名字");
    nameLabel->setBuddy(name_);
    animal_ = new QComboBox;
    animal_->setAccessibleName("动物");
    animal_->setIconSize(kThumbnailSize);
    for (std::size_t i = 0; i < animals_.size(); ++i)
        animal_->addItem(IconOf(animals_[i]), lexmoor::kChildAnimals[i]);
    auto* animalLabel = new QLabel("动物");
    animalLabel->setBuddy(animal_);
    add_ = Button("添加孩子");
    rename_ = Button("改名");
    remove_ = Button("删除孩子");
    dailyReview_ = new QCheckBox("每天自动复习");
    dailyReview_->setAccessibleName("每天自动复习");
    dailyReview_->setToolTip("程序开始时，如果有该复习的单词，就更新这个孩子的复习课");
    back_ = Button("返回");

    auto* adding = new QHBoxLayout;
    adding->addWidget(nameLabel);
    adding->addWidget(name_, 1);
    adding->addWidget(animalLabel);
    adding->addWidget(animal_);
    adding->addWidget(add_);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(rename_);
    buttons->addWidget(remove_);
    buttons->addSpacing(24);
    buttons->addWidget(dailyReview_);
    buttons->addStretch();
    buttons->addWidget(back_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(heading);
    layout->addWidget(list_, 1);
    layout->addLayout(adding);
    layout->addLayout(buttons);

    connect(add_, &QPushButton::clicked, this, &ChildrenPage::add);
    connect(name_, &QLineEdit::returnPressed, this, &ChildrenPage::add);
    connect(name_, &QLineEdit::textChanged, this, &ChildrenPage::updateButtons);
    connect(rename_, &QPushButton::clicked, this, &ChildrenPage::renameSelected);
    connect(remove_, &QPushButton::clicked, this, &ChildrenPage::removeSelected);
    // toggled also fires when show() sets the switch from the stored value. Only a change made
    // while showing_ is false is a parent's own and is to be stored.
    connect(dailyReview_, &QCheckBox::toggled, this, [this](bool on) {
        if (!showing_) setDailyReview(on);
    });
    connect(back_, &QPushButton::clicked, this, &ChildrenPage::left);
    connect(list_, &QListWidget::currentRowChanged, this, &ChildrenPage::updateButtons);
    connect(&engine_, &Engine::busyChanged, this, &ChildrenPage::updateButtons);
    setFocusProxy(name_);
    updateButtons();
}

void ChildrenPage::refresh() {
    const lessonmaker::Folders folders = pack_.folders;
    engine_.run<Read>(
        this,
        [folders](const lessonmaker::CancelFlag&) {
            return Read{childtools::ListChildren(folders),
                        lexmoor::ReadDailyReview(folders.appDir)};
        },
        [this](Outcome<Read> outcome) { show(std::move(outcome)); });
}

void ChildrenPage::show(Outcome<Read> outcome) {
    // A failed read leaves the list and children_ as they were, so the rows still match, and
    // refreshed is not emitted.
    if (!outcome.value) {
        emit said(Text(outcome.error));
        return;
    }
    // Replaced before the rows are rebuilt, because clear() and new rows can change the current
    // row and so call updateButtons(), which compares the row with children_.size().
    children_ = std::move(outcome.value->children);
    list_->clear();
    for (const lexmoor::Child& child : children_) {
        const int animal = AnimalIndex(child.animal);
        auto* item = new QListWidgetItem(
            IconOf(animal < 0 ? QImage() : animals_[static_cast<std::size_t>(animal)]),
            Text(child.name), list_);
        // The picture says nothing to a screen reader, so the animal's name is spoken after the
        // child's.
        item->setData(Qt::AccessibleTextRole, Text(child.name + "，" + child.animal));
    }
    // This row stands for no child. Its row 0 is not below a children_.size() of 0, so rename and
    // remove stay off when it is selected.
    if (children_.empty()) new QListWidgetItem("还没有孩子：只有一个孩子学习时不需要添加。", list_);
    // setChecked() emits toggled at once when the value differs. Without the mark, showing the
    // stored value would start a change, which would store it again and read the list once more.
    showing_ = true;
    dailyReview_->setChecked(outcome.value->dailyReview);
    showing_ = false;
    // The next animal no child has, for the next child.
    for (std::size_t i = 0; i < std::size(lexmoor::kChildAnimals); ++i) {
        // With the first and third animals taken, the loop stops at index 1. When every animal is
        // taken the combo box keeps its choice, so two children can then be offered the same one.
        bool taken = false;
        for (const lexmoor::Child& child : children_)
            taken |= child.animal == lexmoor::kChildAnimals[i];
        if (!taken) {
            animal_->setCurrentIndex(static_cast<int>(i));
            break;
        }
    }
    // The job still counts as busy here, since the engine lowers its count after this returns. The
    // buttons come on with the busyChanged that follows.
    updateButtons();
    emit refreshed();
}

void ChildrenPage::updateButtons() {
    const bool idle = !engine_.busy() && pack_.writable();
    const int row = list_->currentRow();
    const bool chosen = row >= 0 && static_cast<std::size_t>(row) < children_.size();
    add_->setEnabled(idle && !name_->text().trimmed().isEmpty());
    rename_->setEnabled(idle && chosen);
    remove_->setEnabled(idle && chosen);
    dailyReview_->setEnabled(idle);
}

// Reads the list again after a failure too, which puts the daily review switch back to the stored
// value. refresh() is posted before the engine counts this job as done, so with no other jobs the
// count goes 1, 2, 1, 0 and the buttons stay off until the new list is shown.
void ChildrenPage::change(std::function<QString()> work) {
    engine_.run<QString>(
        this, [work](const lessonmaker::CancelFlag&) { return work(); },
        [this](Outcome<QString> outcome) {
            emit said(outcome.value ? *outcome.value : Text(outcome.error));
            refresh();
        });
}

void ChildrenPage::add() {
    const std::string name = name_->text().trimmed().toStdString();
    // Enter in the name field comes here as well, whatever state the button is in, so the button's
    // own conditions (engine idle, pack writable) are checked again.
    if (name.empty() || !add_->isEnabled()) return;
    const std::string animal = animal_->currentText().toStdString();
    const lessonmaker::Folders folders = pack_.folders;
    // Taken before the job adds the child, as it chooses the message: the first child takes over
    // the progress made so far, a later one starts from the first lesson.
    const bool first = children_.empty();
    name_->clear();
    change([folders, name, animal, first] {
        childtools::AddChild(folders, name, animal);
        return first ? QString("已添加「%1」：之前的学习进度、昵称和学习记录都归他/她。")
                           .arg(Text(name))
                     : QString("已添加「%1」：从第一课开始，有自己的进度、昵称和学习记录。")
                           .arg(Text(name));
    });
}

void ChildrenPage::renameSelected() {
    const int row = list_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= children_.size()) return;
    // Copied before the dialog opens: events are still handled while it is up, and a refresh could
    // replace children_.
    const std::string from = children_[static_cast<std::size_t>(row)].name;
    bool given = false;
    const QString to =
        QInputDialog::getText(this, "改名", QString("「%1」的新名字").arg(Text(from)),
                              QLineEdit::Normal, Text(from), &given)
            .trimmed();
    if (!given || to.isEmpty()) return;
    const lessonmaker::Folders folders = pack_.folders;
    change([folders, from, to] {
        childtools::RenameChild(folders, from, to.toStdString());
        return QString("「%1」改名为「%2」。").arg(Text(from), to);
    });
}

void ChildrenPage::removeSelected() {
    const int row = list_->currentRow();
    if (row < 0 || static_cast<std::size_t>(row) >= children_.size()) return;
    const std::string name = children_[static_cast<std::size_t>(row)].name;
    std::vector<std::string> lost;
    // Asked directly on the window's thread, as the box needs the answer before it opens; the
    // button is on only while the engine is idle. Outside a job the engine catches nothing, so a
    // failure is caught and said here, and nothing is removed.
    try {
        lost = childtools::WhatRemovingLoses(pack_.folders, name);
    } catch (const std::exception& e) {
        emit said(Text(e.what()));
        return;
    }
    QString what = QString("删除「%1」会永远失去：\n").arg(Text(name));
    if (lost.empty()) what += "（还没有学习过，没有文件）\n";
    for (const std::string& file : lost) what += "• " + Text(file) + "\n";
    QMessageBox box(QMessageBox::Question, "删除孩子", what, QMessageBox::NoButton, this);
    box.setInformativeText("课程不会被删除。");
    QPushButton* confirm = box.addButton("删除", QMessageBox::DestructiveRole);
    QPushButton* keep = box.addButton("取消", QMessageBox::RejectRole);
    // Enter and Escape both keep the child, since the loss is for good. Only a press of the delete
    // button itself goes on.
    box.setDefaultButton(keep);
    box.setEscapeButton(keep);
    box.exec();
    if (box.clickedButton() != confirm) return;
    const lessonmaker::Folders folders = pack_.folders;
    change([folders, name] {
        childtools::RemoveChild(folders, name);
        return QString("已删除「%1」和他/她的学习记录、昵称和进度。").arg(Text(name));
    });
}

void ChildrenPage::setDailyReview(bool on) {
    const lessonmaker::Folders folders = pack_.folders;
    change([folders, on] {
        childtools::SetDailyReview(folders, on);
        return QString(on ? "每天自动复习已打开：程序开始时，如果有该复习的单词，会更新复习课。"
                          : "每天自动复习已关闭。");
    });
}

}  // namespace parents
