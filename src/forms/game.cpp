/*
 * Builds the lobby window and keeps the player's nickname in step between the edit field, the
 * global Nickname and the nickname file. The constructor only creates controls and connects the
 * two buttons; FormCreate must run afterwards to fill in the name, because it uses Edit1 and
 * XMLDocument3. From then on Button2 carries a typed name to the global and the file, while
 * Button1 leads to the modal dialog held in Form4.
 */
#include "forms/game.h"

#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QStyledItemDelegate>

#include "forms/Unit4.h"
#include "lessondata/ChildrenFile.h"
#include "lessondata/DataPaths.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/Text.h"
#include "lessondata/XmlDocument.h"
#include "toolkit/Edit.h"
#include "toolkit/FormLook.h"
#include "toolkit/Label.h"
#include "toolkit/Messages.h"
#include "toolkit/ProgramFolder.h"

TForm3* Form3 = nullptr;
std::string Nickname;

namespace {

const QColor kGreen(0, 128, 0);

// Names from the file and from the field both pass through here, so Nickname keeps its limit even
// if the file holds a longer name. The limit counts GB2312 bytes, not UTF-8 ones: 12 Chinese
// characters take 24 bytes, so 10 remain.
std::string CutNickname(const std::string& text) {
    return lexmoor::CutToGb2312Bytes(text, kNicknameMaxBytes);
}

QPushButton* MakeButton(QWidget* parent, const char* name, const char* caption, int left, int top,
                        int width, int height) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, top, width, height);
    return button;
}

// List rows of one fixed height. (A style sheet would do the same, but makes
// Qt build a style for the list when the window is created.)
class RowsOfHeight : public QStyledItemDelegate {
public:
    RowsOfHeight(int height, QObject* parent) : QStyledItemDelegate(parent), height_(height) {}
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        // Only the height is fixed; the width still follows the row's content.
        return {QStyledItemDelegate::sizeHint(option, index).width(), height_};
    }

private:
    int height_;
};

}  // namespace

TForm3::TForm3(QWidget* parent) : QWidget(parent, Qt::Window) {
    setWindowTitle(QStringLiteral("Lexmoor"));
    lexmoor::ApplyFormLook(this);
    resize(710, 462);
    // Button1 lies below the design size: only the maximised window shows it.
    setWindowState(Qt::WindowMaximized);

    Label1 = new lexmoor::Label(this, "Label1", 115, 1, 611, 55, false);
    Label1->setFontSpec("黑体", 16, false, Qt::black);
    Label1->setCaption(
        "暂时连接不上服务器，服务器也许正在维护，请稍后再试。\n"
        "如果长时间无法连接，请与制作者联系。\n"
        "网站：www.lexmoor.example.com    制作：Lexmoor");

    Label2 = new lexmoor::Label(this, "Label2", 107, 86, 82, 16, true);
    Label2->setFontSpec("MS Sans Serif", 11, true, kGreen);
    Label2->setCaption("你的呢称");

    Edit1 = new lexmoor::Edit(this, "Edit1", 185, 82, 158, 21);

    Button2 = MakeButton(this, "Button2", "确定", 365, 81, 72, 25);
    Button1 = MakeButton(this, "Button1", "建立房间", 272, 471, 75, 25);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->setGeometry(105, 116, 806, 323);
    QPalette white = ListBox1->palette();
    white.setColor(QPalette::Base, Qt::white);
    ListBox1->setPalette(white);
    // A Qt view does not take ownership of its delegate, so the list is also made its parent and
    // deletes it.
    ListBox1->setItemDelegate(new RowsOfHeight(13, ListBox1));

    XMLDocument3 = std::make_unique<lexmoor::XmlDocument>();

    connect(Button2, &QPushButton::clicked, this,
            [this] { lexmoor::RunGuarded([this] { Button2Click(); }); });
    connect(Button1, &QPushButton::clicked, this,
            [this] { lexmoor::RunGuarded([this] { Button1Click(); }); });
}

TForm3::~TForm3() {
    // Another instance may be the current one, so the global is cleared only when it points here.
    if (Form3 == this) Form3 = nullptr;
}

void TForm3::FormCreate() {
    const std::string folder = lexmoor::ProgramFolder();
    if (lexmoor::DataFileExists(folder, lexmoor::PlayingFiles().nickname)) {
        Nickname = CutNickname(lexmoor::ReadNicknameFile(*XMLDocument3, folder));
        // Shows the name after cutting, so field and global agree at start-up.
        Edit1->setText(QString::fromStdString(Nickname));
    } else {
        // First start: the field is still empty, so the file gets an empty name.
        Nickname = CutNickname(Edit1->Text().toStdString());
        lexmoor::WriteNicknameFile(folder, Nickname);
    }
}

void TForm3::Button2Click() {
    // Edit1 keeps everything typed; only the stored name is cut.
    Nickname = CutNickname(Edit1->Text().toStdString());
    // Nickname has already changed here; if writing throws, the success message is skipped but the
    // new name stays in memory.
    lexmoor::WriteNicknameFile(lexmoor::ProgramFolder(), Nickname);
    lexmoor::ShowMessage("修改呢称成功!");
}

void TForm3::Button1Click() {
    if (!Form4) {
        Form4 = new TForm4(this);
        // Runs only for a newly built dialog. Form4 is set beforehand, so later clicks reopen the
        // same dialog without repeating this step.
        lexmoor::RunGuarded([] { Form4->FormCreate(); });
    }
    Form4->exec();
}

// Leaves the nickname file and any open window's Edit1 as they are.
void ResetLobbyStateForTesting() { Nickname.clear(); }
