/*
 * Builds the create-room dialog with a fixed size and place: a name field, an editable lesson box
 * and a button. Choosing a lesson runs ComboBox1Select through RunGuarded, and that handler is
 * empty.
 */
#include "forms/Unit4.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

#include "toolkit/FormLook.h"
#include "toolkit/Label.h"
#include "toolkit/Messages.h"

// The constructor does not set this pointer; the code that creates the dialog has to.
TForm4* Form4 = nullptr;

namespace {

lexmoor::Label* MakeLabel(QWidget* parent, const char* name, const char* caption, int left, int top,
                          int width, int height) {
    auto* label = new lexmoor::Label(parent, name, left, top, width, height, true);
    label->setFontSpec("MS Sans Serif", 11, false, Qt::black);
    label->setCaption(caption);
    return label;
}

}  // namespace

TForm4::TForm4(QWidget* parent)
    : lexmoor::Dialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                  Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint) {
    setWindowTitle(QStringLiteral("创建房间"));
    lexmoor::ApplyFormLook(this);
    setFixedSize(254, 136);
    // An explicit place keeps the dialog from being centred over the lobby.
    move(390, 319);

    Label1 = MakeLabel(this, "Label1", "房间名", 19, 30, 50, 15);
    Label2 = MakeLabel(this, "Label2", "选择课程", 17, 62, 52, 17);

    // The widgets get the dialog as parent, so Qt deletes them with it.
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setGeometry(83, 27, 142, 21);

    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->setGeometry(83, 61, 145, 21);
    ComboBox1->setEditable(true);
    // An editable box can show this prompt without having it among its entries.
    ComboBox1->setEditText(QStringLiteral("选择课程"));
    ComboBox1->setStyleSheet(QStringLiteral("QComboBox QAbstractItemView::item { height: 13px; }"));

    // Creating a room is not built yet: the button has no handler, and it
    // must not close the dialog either.
    Button1 = new QPushButton(QStringLiteral("创建房间"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    Button1->setGeometry(83, 92, 78, 31);
    // A push button in a QDialog is auto-default, so Enter in Edit1 could press it.
    Button1->setAutoDefault(false);

    connect(ComboBox1, &QComboBox::activated, this,
            [this] { lexmoor::RunGuarded([this] { ComboBox1Select(); }); });
}

TForm4::~TForm4() {
    // Another dialog may have taken the pointer over, so it is cleared only when it names this
    // one.
    if (Form4 == this) Form4 = nullptr;
}

void TForm4::FormCreate() {}

void TForm4::ComboBox1Select() {}
