// lexmoor-lesson on packs that try to make it delete what is not its own:
// markers brought by a pack, folders shared or reached by other spellings,
// and folders that are links. Each ends with the pack's files (and those
// outside it) as they were, but for what the command was asked to do. The
// same on packs whose lesson an earlier lexmoor-lesson made, before it kept
// its list of made lessons: taken in when its folder is its own alone.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "FormsFixture.h"
#include "ToolRun.h"

namespace {

namespace fs = std::filesystem;

// Titles of lessons the program folder brings with it. The remove and replace cases aim at them
// and expect them to be told apart from "Mine", even with a forged marker in data/1.
const QString kShippedFirst = QString::fromUtf8("第一课 动物");
const QString kShippedSecond = QString::fromUtf8("第二课 水果");

// Every file, folder and link below a folder, links not followed: a file by
// its bytes, a link by where it leads.
std::map<std::string, std::string> Tree(const QString& folder) {
    // Keyed by the path relative to the root, such as "data/2/pic", so that trees taken of the
    // same folder before and after a command can be compared entry by entry.
    std::map<std::string, std::string> tree;
    const fs::path root = folder.toStdString();
    // By default this iterator does not enter linked folders, so a link counts as one entry and
    // what lies behind it is never mixed into this tree.
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator();
         ++it) {
        const std::string relative = it->path().lexically_relative(root).string();
        // symlink_status describes the link itself. Plain status would follow it, and a link would
        // then pass for the folder or file it leads to.
        const fs::file_status status = it->symlink_status();
        if (fs::is_symlink(status)) {
            tree[relative] = "link to " + fs::read_symlink(it->path()).string();
        } else if (fs::is_directory(status)) {
            tree[relative] = "folder";
        } else if (!fs::is_regular_file(status)) {
            // Named without being opened: one case puts a named pipe in place of the list, and
            // opening a pipe for reading waits until something writes to it.
            tree[relative] = "special file";
        } else {
            QFile file(QString::fromStdString(it->path().string()));
            file.open(QIODevice::ReadOnly);
            tree[relative] = file.readAll().toStdString();
        }
    }
    return tree;
}

// The paths whose entries differ between two trees.
std::vector<std::string> Differences(const std::map<std::string, std::string>& a,
                                     const std::map<std::string, std::string>& b) {
    std::vector<std::string> differ;
    // The wording depends on the order of the arguments: the first tree is the state found, the
    // second the state expected. An entry only in the first "is new", one only in the second "is
    // gone".
    for (const auto& [path, what] : a) {
        const auto other = b.find(path);
        if (other == b.end()) {
            differ.push_back(path + " is new");
        } else if (other->second != what) {
            differ.push_back(path + " changed");
        }
    }
    // Changed entries were reported in the first pass, so this one looks only for paths the first
    // tree lacks.
    for (const auto& [path, what] : b) {
        if (!a.count(path)) differ.push_back(path + " is gone");
    }
    return differ;
}

// A copy of the sample pack with one lesson made by the maker, "Mine", in
// data/2, and a folder outside it with files of its own.
class HostilePack {
public:
    // The pictures and sounds must be in place before the lesson is made from them. Each word has
    // a picture and a sound under the same base name. Failures are reported with EXPECT, as ASSERT
    // returns from the function and does not compile in a constructor.
    HostilePack() {
        QImage picture(60, 40, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        for (const char* word : {"kite", "lamp"}) {
            picture.save(source_.filePath(QString(word) + ".png"));
            QFile::copy(LEXMOOR_TEST_SOUNDS "/short.mp3", source_.filePath(QString(word) + ".mp3"));
        }
        const ToolRun made = make("Mine");
        EXPECT_EQ(made.exitCode, 0) << made.err.toStdString();
        outsideFile("secret.txt", "the family's own file");
        outsideFile("pic/photo.jpg", "a photo");
    }
    // The extra options go before the folder, which stays the last argument: make("Mine",
    // {"--replace"}) runs new --title Mine --from SOURCE --replace FOLDER.
    ToolRun make(const QString& title, const QStringList& more = {}) const {
        return RunLesson(QStringList{"new", "--title", title, "--from", source_.path()} + more +
                         QStringList{folder_.path()});
    }
    // As a lexmoor-lesson from before the list of made lessons left "Mine":
    // its marker in its folder, and no list.
    void madeEarlier() const {
        // Called before a case tampers with the pack, so that the case finds "Mine" in its older
        // form. The method is const, like the other helpers, because it changes files on disk and
        // not the object.
        folder_.remove("made-lessons.json");
        folder_.write("data/2/.made-by-lexmoor-lesson",
                      "Made by lexmoor-lesson. \"lexmoor-lesson remove TITLE\" takes the lesson "
                      "out.\n");
    }
    const TempProgramFolder& folder() const { return folder_; }
    QString outside(const QString& relative = {}) const {
        // Without an argument this is the outside folder itself, which the test takes a tree of;
        // with one it is a path in it, used as the target of a link.
        return relative.isEmpty() ? outside_.path() : outside_.filePath(relative);
    }
    // Adds an entry at the end of the catalogue, as a pack or a hand would.
    void addEntry(const QString& title, const QString& lessonFile) const {
        // Title and path go in as Latin-1 and without XML escaping, so they must be plain text
        // free of markup. The entry lands just before the closing tag and so comes last; without
        // that tag the catalogue would stay as it was.
        QByteArray catalogue = folder_.read("data/1/part.xml");
        catalogue.replace("</kecheng>", "<ke><title>" + title.toLatin1() + "</title><xmling>" +
                                            lessonFile.toLatin1() + "</xmling></ke>\r\n</kecheng>");
        folder_.write("data/1/part.xml", catalogue);
    }
    // Replaces a stored path in the catalogue.
    void respell(const QByteArray& from, const QByteArray& to) const {
        // Every occurrence is replaced, and the bytes must match the stored spelling, backslashes
        // included. If nothing matches, the catalogue is written back unchanged.
        folder_.write("data/1/part.xml", folder_.read("data/1/part.xml").replace(from, to));
    }
    // A relative target is resolved from the folder the link lies in, not from the working
    // directory: "../1/mp3" at data/2/mp3 leads to data/1/mp3, and "1" at data/2 leads to data/1.
    void link(const QString& relative, const QString& target) const {
        const QString path = folder_.path(relative);
        // symlink fails where something already exists, so a made folder at this path is cleared
        // first. Where there is nothing yet, as with data/2/pic/photo.jpg, this does nothing.
        QDir(path).removeRecursively();
        ASSERT_EQ(
            symlink(QFile::encodeName(target).constData(), QFile::encodeName(path).constData()), 0);
    }

private:
    void outsideFile(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(outside_.filePath(relative)).path());
        QFile file(outside_.filePath(relative));
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    TempProgramFolder folder_;
    QTemporaryDir source_;
    QTemporaryDir outside_;
};

// One attempt: tamper prepares the pack, command runs the tool on it, and the remaining fields say
// what may differ afterwards. Tampering comes before the trees are taken, so its own changes count
// as the starting state.
struct HostileCase {
    const char* what;
    std::function<void(const HostilePack&)> tamper;
    std::function<ToolRun(const HostilePack&)> command;
    // Zero also where the files stay behind, since the entry was still taken out of the list. In
    // the cases below, 1 goes with a command that must change nothing.
    int exitCode;
    // Looked for in the output and the error text joined together, so a case does not fix which of
    // the two carries the message.
    QString said;
    // What the command was asked to do: the folder it may delete, and
    // whether the catalogue (and with it the child's place and the list of
    // made lessons) may change.
    QString gone;
    // When true, the three files are left out of the comparison, and the catalogue must have
    // exactly one title fewer. When false, they must stay the same byte for byte.
    bool listChanges;
    // Who made "Mine": this lexmoor-lesson, an earlier one, or each in turn.
    enum class Maker { This, Earlier, Either };
    // Cases that leave this out run once, with the list of made lessons in place.
    Maker maker = Maker::This;
};
using Maker = HostileCase::Maker;

ToolRun Remove(const HostilePack& pack, const QString& title) {
    return RunLesson({"remove", title, pack.folder().path()});
}

TEST(HostilePacks, AToolDeletesOnlyWhatItMadeForThatOneLesson) {
    const std::vector<HostileCase> cases = {
        {"a marker forged into the shipped folder, remove",
         [](const HostilePack& pack) { pack.folder().write("data/1/.made-by-lexmoor-lesson", ""); },
         [](const HostilePack& pack) { return Remove(pack, kShippedFirst); },
         0,
         "came with the program: it is taken out of the list, and its files stay",
         {},
         true,
         Maker::Either},
        {"a marker forged into the shipped folder, replace",
         [](const HostilePack& pack) { pack.folder().write("data/1/.made-by-lexmoor-lesson", ""); },
         [](const HostilePack& pack) { return pack.make(kShippedSecond, {"--replace"}); },
         1,
         "came with the program and is not replaced",
         {},
         false,
         Maker::Either},
        {"a pack's lesson with a marker in a folder of its own",
         [](const HostilePack& pack) {
             pack.folder().write("data/3/.made-by-lexmoor-lesson", "");
             // A copy of a real lesson file, so the forged lesson differs from a made one only in
             // who put it there. Its entry may go, but data/3 must stay.
             pack.folder().write("data/3/lesson.xml", pack.folder().read("data/2/lesson.xml"));
             pack.addEntry("Forged", "data\\3\\lesson.xml");
         },
         [](const HostilePack& pack) { return Remove(pack, "Forged"); },
         0,
         "was not made by lexmoor-lesson here",
         {},
         true,
         Maker::Either},
        {"a pack's entry in a made lesson's folder, removed",
         [](const HostilePack& pack) {
             pack.folder().write("data/2/.made-by-lexmoor-lesson", "");
             // The entry names the very file of "Mine". Removing "Intruder" must take out this
             // entry alone and leave data/2 whole for the lesson it belongs to.
             pack.addEntry("Intruder", "data\\2\\lesson.xml");
         },
         [](const HostilePack& pack) { return Remove(pack, "Intruder"); },
         0,
         "was not made by lexmoor-lesson here",
         {},
         true,
         Maker::Either},
        {"a made folder shared by two entries",
         [](const HostilePack& pack) {
             // A second lesson file in the same folder: the two entries differ in their full
             // paths, so the sharing shows only when their folders are compared.
             pack.folder().write("data/2/other.xml", pack.folder().read("data/2/lesson.xml"));
             pack.addEntry("Twin", "data\\2\\other.xml");
         },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         0,
         "shares its folder data\\2 with the lesson \"Twin\"",
         {},
         true},
        {"an entry climbing into a made folder with ..",
         [](const HostilePack& pack) { pack.addEntry("Climber", "data\\1\\..\\2\\lesson.xml"); },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         0,
         "shares its folder data\\2 with the lesson \"Climber\"",
         {},
         true},
        {"a made folder shared, replace",
         [](const HostilePack& pack) { pack.addEntry("Twin", "DATA\\2\\LESSON.XML"); },
         [](const HostilePack& pack) { return pack.make("Mine", {"--replace"}); },
         1,
         "shares its folder data\\2 with the lesson \"Twin\"",
         {},
         false},
        {"the made lesson listed as .\\data\\2\\lesson.xml, another title removed",
         [](const HostilePack& pack) {
             // The odd spelling belongs to a lesson the command does not name. The command fails
             // on the unknown title and must not tidy up the catalogue or the list on the way.
             pack.respell("data\\2\\lesson.xml", ".\\data\\2\\lesson.xml");
         },
         [](const HostilePack& pack) { return Remove(pack, "No such lesson"); },
         1,
         "No lesson is titled \"No such lesson\"",
         {},
         false},
        {"the made lesson listed as data\\2\\.\\lesson.xml, another title removed",
         [](const HostilePack& pack) {
             pack.respell("data\\2\\lesson.xml", "data\\2\\.\\lesson.xml");
         },
         [](const HostilePack& pack) { return Remove(pack, "No such lesson"); },
         1,
         "No lesson is titled \"No such lesson\"",
         {},
         false},
        {"the made lesson listed another way, removed",
         [](const HostilePack& pack) {
             // Three differences at once: a leading ".\", a capital D and a "." in the middle. All
             // of it still means data/2, which is deleted, while the message repeats the path as
             // the catalogue spells it.
             pack.respell("data\\2\\lesson.xml", ".\\Data\\2\\.\\lesson.xml");
         },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); }, 0,
         "Removed the lesson \"Mine\" (.\\Data\\2\\.\\lesson.xml) and its files", "data/2", true},
        {"a made lesson's pic folder a link outside, mp3 a link to the shipped one",
         [](const HostilePack& pack) {
             // Deleting data/2 must take away the links and not what they lead to. The outside
             // tree would show a lost photo.jpg, and the pack's tree a lost file in data/1/mp3.
             pack.link("data/2/pic", pack.outside("pic"));
             pack.link("data/2/mp3", "../1/mp3");
         },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); }, 0,
         "Removed the lesson \"Mine\" (data\\2\\lesson.xml) and its files", "data/2", true},
        {"a made lesson's folder itself a link to the shipped one",
         [](const HostilePack& pack) { pack.link("data/2", "1"); },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         0,
         "its files stay",
         {},
         true},
        {"a lesson an earlier maker made, removed", [](const HostilePack&) {},
         [](const HostilePack& pack) { return Remove(pack, "Mine"); }, 0,
         "Removed the lesson \"Mine\" (data\\2\\lesson.xml) and its files", "data/2", true,
         Maker::Earlier},
        {"a lesson an earlier maker made, with a file more in its folder",
         [](const HostilePack& pack) { pack.folder().write("data/2/pic/notes.txt", "mine"); },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         0,
         "holds pic/notes.txt, which is none of its lesson's",
         {},
         true,
         Maker::Earlier},
        {"a lesson an earlier maker made, its folder listed by two entries",
         [](const HostilePack& pack) { pack.addEntry("Twin", "data\\2\\lesson.xml"); },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         0,
         "2 lessons of the list use it",
         {},
         true,
         Maker::Earlier},
        {"a lesson an earlier maker made, a link to a file outside in its folder",
         [](const HostilePack& pack) {
             // The folder pic is real here and only one entry in it is a link. Without a list to
             // vouch for the folder, that is enough for all of it to stay, the link included.
             pack.link("data/2/pic/photo.jpg", pack.outside("pic/photo.jpg"));
         },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         0,
         "it holds a link",
         {},
         true,
         Maker::Earlier},
        {"the list of made lessons is a named pipe",
         [](const HostilePack& pack) {
             const QByteArray list = QFile::encodeName(pack.folder().path("made-lessons.json"));
             // mkfifo fails if the name is taken, so the real list has to go first.
             unlink(list.constData());
             mkfifo(list.constData(), 0644);
         },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         1,
         "is no regular file",
         {},
         false},
        {"the list of made lessons is JSON, but no object",
         [](const HostilePack& pack) { pack.folder().write("made-lessons.json", "[1, 2]"); },
         [](const HostilePack& pack) { return Remove(pack, "Mine"); },
         1,
         "is damaged (it is JSON, but no object of lessons)",
         {},
         false},
    };
    for (const HostileCase& c : cases) {
        for (const bool earlier : {false, true}) {
            // Skips the pairing a case is not meant for: This runs only with earlier false,
            // Earlier only with earlier true, and Either passes both times.
            if (earlier ? c.maker == Maker::This : c.maker == Maker::Earlier) continue;
            SCOPED_TRACE(std::string(c.what) +
                         (earlier ? " (\"Mine\" from an earlier maker)" : ""));
            // A fresh pack for each run, so nothing a former case changed or deleted carries over.
            const HostilePack pack;
            if (earlier) pack.madeEarlier();
            c.tamper(pack);
            // Taken after the tampering and before the command, so that any difference found later
            // is the command's doing.
            const auto before = Tree(pack.folder().path());
            const auto outsideBefore = Tree(pack.outside());
            const std::vector<std::string> titles = Titles(pack.folder().folder());

            const ToolRun run = c.command(pack);
            EXPECT_EQ(run.exitCode, c.exitCode) << run.out.toStdString() << run.err.toStdString();
            EXPECT_TRUE((run.out + run.err).contains(c.said))
                << run.out.toStdString() << run.err.toStdString();

            // Holds for every case, whatever the command may delete within the pack.
            EXPECT_EQ(Differences(Tree(pack.outside()), outsideBefore), std::vector<std::string>{});
            auto after = Tree(pack.folder().path());
            auto expected = before;
            for (const char* listed :
                 {"data/1/part.xml", "data/1/start.xml", "made-lessons.json"}) {
                if (!c.listChanges) continue;
                // Erased from both trees, as a file missing from one side only would itself be
                // reported. This also hides a deletion, which is why the catalogue and start.xml
                // are checked for existence further down.
                expected.erase(listed);
                after.erase(listed);
            }
            if (!c.gone.isEmpty()) {
                const std::string gone = c.gone.toStdString();
                std::erase_if(expected, [&gone](const auto& file) {
                    // Matches the folder itself and whatever lies below it. The added slash keeps
                    // a neighbour out: with "data/2", the path "data/2/pic" matches and "data/20"
                    // does not. Only the expected tree is trimmed, so anything the command leaves
                    // behind shows up as new.
                    return file.first == gone || file.first.rfind(gone + "/", 0) == 0;
                });
            }
            // Compared with an empty list instead of testing the trees for equality, so that a
            // failure prints the paths concerned and not the bytes of whole files.
            EXPECT_EQ(Differences(after, expected), std::vector<std::string>{});
            EXPECT_TRUE(fs::exists(pack.folder().path("data/1/part.xml").toStdString()));
            EXPECT_TRUE(fs::exists(pack.folder().path("data/1/start.xml").toStdString()));
            if (c.listChanges) {
                // Exactly one entry fewer: a command that drops both lessons sharing a folder, or
                // none, fails here.
                EXPECT_EQ(Titles(pack.folder().folder()).size(), titles.size() - 1);
            }
        }
    }
}

}  // namespace
