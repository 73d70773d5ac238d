#pragma once

#include <QWidget>
#include <memory>
#include <string>

class QListWidget;
class QPushButton;

namespace lexmoor {
class Edit;
class Label;
class XmlDocument;
}  // namespace lexmoor

// The lobby: the player's nickname and the way into the create-room dialog.
// It opens no connection; the online part of the lobby is not built yet.
class TForm3 : public QWidget {
public:
    // Builds the window and its controls at their design places. The window
    // stays hidden until the home window shows it.
    explicit TForm3(QWidget* parent = nullptr);
    ~TForm3() override;

    // Reads the nickname file into Nickname and Edit1, or creates the file
    // with an empty name when it is missing.
    void FormCreate();
    // Stores Edit1's text, cut, as Nickname and in the nickname file.
    void Button2Click();
    // Shows the create-room dialog modally, creating it on first use.
    void Button1Click();

    lexmoor::Label* Label1;  // notice that the server cannot be reached, never shown
    lexmoor::Label* Label2;  // "你的呢称"
    lexmoor::Edit* Edit1;    // the nickname as typed
    QPushButton* Button2;    // confirm the nickname
    QPushButton* Button1;    // create a room
    QListWidget* ListBox1;   // rooms, always empty
    std::unique_ptr<lexmoor::XmlDocument> XMLDocument3;  // the nickname file
};

extern TForm3* Form3;

// The player's nickname, UTF-8. Its GB2312 form is at most
// kNicknameMaxBytes long: 20 Latin letters or 10 Chinese characters.
extern std::string Nickname;
inline constexpr std::size_t kNicknameMaxBytes = 20;

void ResetLobbyStateForTesting();
