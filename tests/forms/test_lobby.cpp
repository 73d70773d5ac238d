/*
 * Drives the lobby window Form3 with simulated typing and clicks, and checks what reaches the
 * window, the global Nickname, the nickname file and the caught error and message boxes. Each case
 * gets its own temporary program folder, a fresh RecordingSink and reset lobby state. The nickname
 * cases prepare or break the file, run startLobby, and may then confirm a typed name and read the
 * file back. The remaining cases cover the window's look, the start of the whole program, and the
 * modal dialog Form4, which blocks the click that opens it and so has to be answered from a timer.
 */
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <string>
#include <vector>

#include "AsUnprivilegedUser.h"
#include "FormsFixture.h"
#include "forms/Unit4.h"
#include "forms/game.h"
#include "forms/main.h"
#include "lessondata/XmlDocument.h"
#include "toolkit/Edit.h"
#include "toolkit/Messages.h"

namespace {

// A nickname file in UTF-8, so the test does not depend on the writer.
QByteArray NicknameXml(const QByteArray& entries) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n<sss>" + entries + "</sss>\r\n";
}

// The name goes in as it stands, so a caller has to escape XML characters itself, as the ampersand
// row below does.
QByteArray NicknameXmlWithName(const QByteArray& name) {
    return NicknameXml("<userdd><name>" + name + "</name></userdd>");
}

// Latin text goes in as key presses; Chinese arrives the way an input method
// delivers it, as one committed string.
void TypeInto(QLineEdit* edit, const QString& text) {
    // A single character outside ASCII sends the whole text down the input method path, so "abc一二"
    // arrives as one commit. Empty text counts as Latin and types nothing.
    bool latin = true;
    for (QChar c : text) latin = latin && c.unicode() < 0x80;
    if (latin) {
        QTest::keyClicks(edit, text);
        return;
    }
    QInputMethodEvent commit;
    commit.setCommitString(text);
    QApplication::sendEvent(edit, &commit);
}

enum class Breakage { FolderMissing, FolderInFilesPlace };

}  // namespace

// Lets the enum travel through QTest::addColumn and QFETCH. The macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Breakage)

class TestLobby : public QObject {
    Q_OBJECT

private:
    QString dataDir() const { return folder_->path(QStringLiteral("data")); }
    QString nicknamePath() const { return dataDir() + QStringLiteral("/name.xml"); }

    void writeNicknameFile(const QByteArray& bytes) {
        QFile file(nicknamePath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }

    // Reads the name back from disk, not from Nickname, so a test can tell what was written from
    // what is only in memory. It takes the root's first child whatever that is called.
    std::string storedName() const {
        lexmoor::XmlDocument doc;
        doc.loadFromFile(nicknamePath().toStdString());
        return doc.root().child(0).childNamed("name").text();
    }

    // What the window set does at start-up.
    void startLobby() {
        // Form3 is set before the guarded call because FormCreate runs through it. An error thrown
        // there ends up as a box in the sink, and the window stays for the test to go on with.
        Form3 = new TForm3;
        lexmoor::RunGuarded([] { Form3->FormCreate(); });
    }

    void showLobby() {
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
    }

    lexmoor::Edit* edit1() const { return Form3->Edit1; }
    QPushButton* button(const char* name) const {
        return Form3->findChild<QPushButton*>(QLatin1String(name));
    }

    // Clears the field first, since the start has filled it with the stored name. The comparison
    // after typing shows that the field takes the full text; any cutting happens only once Button2
    // is clicked.
    void confirm(const QString& typed) {
        showLobby();
        edit1()->field()->clear();
        TypeInto(edit1()->field(), typed);
        QCOMPARE(edit1()->Text(), typed);
        QTest::mouseClick(button("Button2"), Qt::LeftButton);
    }

    void breakNicknameFile(Breakage how) {
        if (how == Breakage::FolderMissing) {
            QVERIFY(QDir(dataDir()).removeRecursively());
        } else {
            // The result is ignored because there may be no file yet. A folder of the same name
            // then keeps the file from being opened for writing.
            QFile::remove(nicknamePath());
            QVERIFY(QDir().mkpath(nicknamePath()));
        }
    }

    QTemporaryDir emptyPack_;
    std::unique_ptr<TempProgramFolder> folder_;
    std::unique_ptr<RecordingSink> boxes_;

private slots:
    // The lobby needs only its data folder; copying a whole lesson pack
    // for every case would only slow the tests down.
    void init() {
        folder_ = std::make_unique<TempProgramFolder>(emptyPack_.path());
        QVERIFY(QDir().mkpath(dataDir()));
        QVERIFY(!QFile::exists(nicknamePath()));
        boxes_ = std::make_unique<RecordingSink>();
        // Nickname is global and outlives the window, so without this a name from one case could
        // show up in the next.
        ResetLobbyStateForTesting();
    }

    void cleanup() {
        // Deleting the lobby must clear both globals, so Form4 has to go along with Form3. Qt Test
        // calls cleanup after failed cases as well, which keeps a window from leaking into the
        // next one. The sink and the folder go last because the windows may still use them.
        delete Form3;
        QVERIFY(Form3 == nullptr);
        QVERIFY(Form4 == nullptr);
        boxes_.reset();
        folder_.reset();
    }

    void firstStartCreatesFileWithEmptyName() {
        startLobby();

        QVERIFY(boxes_->errors.empty());
        QVERIFY(QFile::exists(nicknamePath()));
        lexmoor::XmlDocument doc;
        doc.loadFromFile(nicknamePath().toStdString());
        QCOMPARE(doc.root().name(), std::string("sss"));
        QCOMPARE(doc.root().childCount(), 1);
        QCOMPARE(doc.root().child(0).name(), std::string("userdd"));
        QCOMPARE(storedName(), std::string());
        QCOMPARE(Nickname, std::string());
        QVERIFY(edit1()->Text().isEmpty());
    }

    // The limit is 20 bytes, counting a Latin letter as one and a Chinese character as two,
    // although the file holds UTF-8. Two characters and 16 letters make exactly 20 and stay whole;
    // 11 characters make 22 and lose the last. A letter and ten characters make 21: the tenth
    // would be split, so it is dropped whole and 19 bytes remain.
    void storedNameIsReadCut_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short name") << NicknameXmlWithName("Tom") << "Tom";
        QTest::newRow("exactly 20 bytes")
            << NicknameXmlWithName("小明abcdefghijklmnop") << "小明abcdefghijklmnop";
        QTest::newRow("25 Latin letters")
            << NicknameXmlWithName("abcdefghijklmnopqrstuvwxy") << "abcdefghijklmnopqrst";
        QTest::newRow("11 Chinese characters")
            << NicknameXmlWithName("一二三四五六七八九十百") << "一二三四五六七八九十";
        QTest::newRow("cut inside a character")
            << NicknameXmlWithName("a一二三四五六七八九十") << "a一二三四五六七八九";
        QTest::newRow("entity in the name")
            << NicknameXmlWithName("Tom &amp; Jerry") << "Tom & Jerry";
        QTest::newRow("entry without name") << NicknameXml("<userdd/>") << "";
        QTest::newRow("first child of any name") << NicknameXml("<x><name>Ann</name></x>") << "Ann";
    }

    void storedNameIsReadCut() {
        QFETCH(QByteArray, file);
        QFETCH(QString, expected);
        writeNicknameFile(file);

        startLobby();

        QVERIFY(boxes_->errors.empty());
        QCOMPARE(QString::fromStdString(Nickname), expected);
        QCOMPARE(edit1()->Text(), expected);
        // Reading leaves the file as it was.
        QFile stored(nicknamePath());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), file);
    }

    // Rows without an expected text only require that exactly one error box appears. The last row
    // is well-formed XML, so its error comes from asking for the root's first child, not from
    // parsing.
    void unreadableFileShowsErrorAndStartGoesOn_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("errorText");
        QTest::newRow("not XML") << QByteArray("this is no XML") << "";
        QTest::newRow("unclosed element") << QByteArray("<sss><userdd><name>Tom</name>") << "";
        QTest::newRow("root without child") << NicknameXml("") << "List index out of bounds (0)";
    }

    // The confirm at the end succeeds over each of these files, so saving a name must not depend
    // on the old content being readable.
    void unreadableFileShowsErrorAndStartGoesOn() {
        QFETCH(QByteArray, file);
        QFETCH(QString, errorText);
        writeNicknameFile(file);

        startLobby();

        QVERIFY(Form3 != nullptr);
        QCOMPARE(boxes_->errors.size(), std::size_t(1));
        if (!errorText.isEmpty()) QCOMPARE(QString::fromStdString(boxes_->errors[0]), errorText);
        QCOMPARE(Nickname, std::string());
        QVERIFY(edit1()->Text().isEmpty());
        // The lobby stays usable after the failed start.
        confirm(QStringLiteral("Tom"));
        QCOMPARE(boxes_->messages, std::vector<std::string>{"修改呢称成功!"});
        QCOMPARE(storedName(), std::string("Tom"));
    }

    // The same 20-byte limit applies to typed names: three letters and nine characters make 21, so
    // the ninth character goes and 19 bytes remain. The XML characters must come back unchanged,
    // which needs escaping on write. An empty name is stored and confirmed like any other.
    void confirmStoresCutName_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("short name") << "Lily"
                                    << "Lily";
        QTest::newRow("25 Latin letters") << "abcdefghijklmnopqrstuvwxy"
                                          << "abcdefghijklmnopqrst";
        QTest::newRow("12 Chinese characters") << "一二三四五六七八九十百千"
                                               << "一二三四五六七八九十";
        QTest::newRow("cut inside a character") << "abc一二三四五六七八九"
                                                << "abc一二三四五六七八";
        QTest::newRow("XML characters") << "<a&b>\"'"
                                        << "<a&b>\"'";
        QTest::newRow("empty field") << ""
                                     << "";
    }

    void confirmStoresCutName() {
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        writeNicknameFile(NicknameXmlWithName("Old"));
        startLobby();
        QCOMPARE(Nickname, std::string("Old"));

        confirm(typed);

        QVERIFY(boxes_->errors.empty());
        QCOMPARE(boxes_->messages, std::vector<std::string>{"修改呢称成功!"});
        QCOMPARE(QString::fromStdString(Nickname), expected);
        QCOMPARE(QString::fromStdString(storedName()), expected);
        // Only the stored name is cut; the field keeps what was typed until the next start fills
        // it again.
        QCOMPARE(edit1()->Text(), typed);
        // A second start reads back what was confirmed.
        delete Form3;
        // With Nickname reset, the name shown after the second start can only come from the file.
        ResetLobbyStateForTesting();
        startLobby();
        QCOMPARE(edit1()->Text(), expected);
    }

    void unwritableFile_data() {
        QTest::addColumn<Breakage>("how");
        QTest::newRow("data folder missing") << Breakage::FolderMissing;
        QTest::newRow("folder in the file's place") << Breakage::FolderInFilesPlace;
    }

    void unwritableFile() {
        QFETCH(Breakage, how);

        // At start-up: the error is shown and the lobby is created all the same.
        breakNicknameFile(how);
        startLobby();
        QVERIFY(Form3 != nullptr);
        QCOMPARE(boxes_->errors.size(), std::size_t(1));
        QCOMPARE(Nickname, std::string());

        // On confirm: no success message, but Nickname already changed.
        confirm(QStringLiteral("Tom"));
        // The sink keeps counting: one box came from the start, the second from the confirm.
        QCOMPARE(boxes_->errors.size(), std::size_t(2));
        QVERIFY(boxes_->messages.empty());
        QCOMPARE(Nickname, std::string("Tom"));
        QCOMPARE(edit1()->Text(), QStringLiteral("Tom"));
    }

    void replacedFileFailsOnConfirmOnly() {
        writeNicknameFile(NicknameXmlWithName("Old"));
        startLobby();
        // Broken only after a start that read the file without trouble, so the one error below
        // belongs to the confirm.
        breakNicknameFile(Breakage::FolderInFilesPlace);

        confirm(QStringLiteral("New"));

        QCOMPARE(boxes_->errors.size(), std::size_t(1));
        QVERIFY(boxes_->messages.empty());
        QCOMPARE(Nickname, std::string("New"));
    }

    // A nickname file marked read-only is left as it is, as a direct write
    // would leave it: the error box, and no confirmation.
    void readOnlyFileIsNotReplaced() {
        writeNicknameFile(NicknameXmlWithName("Old"));
        QVERIFY(QFile::setPermissions(nicknamePath(), QFileDevice::ReadOwner |
                                                          QFileDevice::ReadGroup |
                                                          QFileDevice::ReadOther));
        startLobby();
        // Root ignores permission bits, so the write would succeed when the tests run as root. The
        // file is prepared before this point, and the case is skipped where the user cannot be
        // changed.
        lexmoor::testing::AsUnprivilegedUser user(folder_->path().toStdString());
        if (!user.bound()) QSKIP("cannot become an unprivileged user");

        confirm(QStringLiteral("New"));

        QCOMPARE(boxes_->errors.size(), std::size_t(1));
        QVERIFY2(QString::fromStdString(boxes_->errors[0]).contains("name.xml"),
                 boxes_->errors[0].c_str());
        QVERIFY(boxes_->messages.empty());
        QCOMPARE(storedName(), std::string("Old"));
        // Hidden files are listed too, so a temporary file left behind by the failed save would
        // show up here.
        QCOMPARE(QDir(dataDir()).entryList(QDir::Files | QDir::Hidden), QStringList{"name.xml"});
    }

    void roomListIsWhiteWithRowsThirteenPixelsHigh() {
        startLobby();
        showLobby();
        // The list owns the item through its parent argument, so it goes when the lobby is
        // deleted.
        auto* room = new QListWidgetItem(QStringLiteral("room"), Form3->ListBox1);
        QCOMPARE(Form3->ListBox1->visualItemRect(room).height(), 13);
        QCOMPARE(Form3->ListBox1->palette().color(QPalette::Base), QColor(Qt::white));
    }

    void lobbyStartsHiddenAndClosingHidesIt() {
        startLobby();
        QVERIFY(Form3->isHidden());
        QVERIFY(Form3->windowState() & Qt::WindowMaximized);
        QCOMPARE(Form3->windowTitle(), QStringLiteral("Lexmoor"));

        showLobby();
        QPointer<TForm3> lobby = Form3;
        QVERIFY(Form3->close());
        // Delivers any pending deleteLater, so a window that deleted itself on closing would turn
        // the QPointer null here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(lobby);
        QVERIFY(Form3->isHidden());
    }

    void startUpReadsNicknameAndHomeButtonLeadsToLobby() {
        // The whole program starts here, so it gets a whole lesson pack.
        folder_.reset();
        // The old folder is reset first because a plain assignment would build the new one while
        // the old one still existed.
        folder_ = std::make_unique<TempProgramFolder>();
        writeNicknameFile(NicknameXmlWithName("Lily"));
        TestWindows windows;
        QCOMPARE(Nickname, std::string("Lily"));
        QVERIFY(Form3->isHidden());
        QVERIFY(Form1->Button1->isHidden());

        Form1->show();
        // Button1 is hidden, so it is pressed in code; a user's mouse could not reach it.
        Form1->Button1->click();

        QVERIFY(Form3->isVisible());
        QVERIFY(Form1->isHidden());
        QCOMPARE(edit1()->Text(), QStringLiteral("Lily"));
    }

    void createRoomShowsTheSameDialogEachTime() {
        startLobby();
        showLobby();
        QVERIFY(Form4 == nullptr);

        // The defaults all mean failure, so a click that opens no dialog is caught by the checks
        // on dialog and visible.
        struct Seen {
            TForm4* dialog = nullptr;
            bool visible = false;
            bool modal = false;
            bool visibleAfterItsButton = false;
        };
        auto clickCreateRoom = [this] {
            Seen seen;
            // Polls until the dialog runs modally, so a click that shows no
            // modal dialog fails the test instead of hanging it.
            QTimer probe;
            probe.setInterval(10);
            // Runs inside the dialog's own event loop while the mouseClick below is still blocked,
            // which is why capturing the locals by reference works. It stops itself at the first
            // modal dialog so that its steps run once.
            connect(&probe, &QTimer::timeout, [&seen, &probe] {
                auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
                if (!modal) return;
                probe.stop();
                seen.dialog = dynamic_cast<TForm4*>(modal);
                seen.modal = seen.dialog == Form4;
                seen.visible = modal->isVisible();
                if (auto* own = modal->findChild<QPushButton*>(QStringLiteral("Button1")))
                    QTest::mouseClick(own, Qt::LeftButton);
                seen.visibleAfterItsButton = modal->isVisible();
                // Ends the modal loop; without it the click that opened the dialog would never
                // return.
                modal->reject();
            });
            probe.start();
            QTest::mouseClick(button("Button1"), Qt::LeftButton);
            probe.stop();
            return seen;
        };

        const Seen first = clickCreateRoom();
        QVERIFY(first.dialog != nullptr);
        QVERIFY(first.visible);
        QVERIFY(first.modal);
        QVERIFY(first.visibleAfterItsButton);
        QCOMPARE(first.dialog->windowTitle(), QStringLiteral("创建房间"));
        QVERIFY(Form4->isHidden());

        const Seen second = clickCreateRoom();
        QCOMPARE(second.dialog, first.dialog);
        QVERIFY(second.visible);
        QVERIFY(second.modal);
        QVERIFY(second.visibleAfterItsButton);
        QCOMPARE(Form4, first.dialog);

        QVERIFY(boxes_->errors.empty());
        QVERIFY(boxes_->messages.empty());
    }

    // The dialog has no cancel button: Escape leaves it open, its close box
    // closes it.
    void escapeLeavesTheCreateRoomDialogOpenItsCloseBoxClosesIt() {
        startLobby();
        showLobby();
        // Both flags start at the opposite of what is expected, so a dialog that never appears
        // fails both checks.
        bool openAfterEscape = false;
        bool openAfterCloseBox = true;
        QTimer probe;
        probe.setInterval(10);
        connect(&probe, &QTimer::timeout, [&] {
            auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget());
            if (!modal) return;
            probe.stop();
            QTest::keyClick(modal, Qt::Key_Escape);
            openAfterEscape = modal->isVisible();
            modal->close();  // what the close box asks
            openAfterCloseBox = modal->isVisible();
            modal->reject();  // never hang the test
        });
        probe.start();
        QTest::mouseClick(button("Button1"), Qt::LeftButton);
        probe.stop();
        QVERIFY(openAfterEscape);
        QVERIFY(!openAfterCloseBox);
        QVERIFY(Form4->isHidden());
    }
};

// The moc include that follows is needed because the Q_OBJECT class is defined in a source file,
// not in a header.
QTEST_MAIN(TestLobby)
#include "test_lobby.moc"
