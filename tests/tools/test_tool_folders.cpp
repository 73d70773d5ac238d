// The tools use the folders the program uses: on an installed program that
// a user cannot write, the user's own folder laid over it, where the first
// lesson made starts from a copy of the shipped catalogue; and nothing is
// ever written into a folder that belongs to the installed package.

#include <grp.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "ToolRun.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFolders.h"
#include "lessondata/XmlDocument.h"
#include "packtools/PackFolder.h"
#include "toolkit/ProgramFolder.h"

namespace {

namespace fs = std::filesystem;
constexpr uid_t kNobody = 65534;

void Write(const fs::path& path, const std::string& text) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Every file below a folder with its bytes, to see that nothing changed.
std::vector<std::pair<std::string, std::string>> Files(const fs::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().string(), std::string(std::istreambuf_iterator<char>(in),
                                                              std::istreambuf_iterator<char>()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

// An installed program as a user meets it: the tools and the shipped data in
// a folder the user cannot write, and a home of the user's own. As root the
// tools run as nobody; as anyone else the data folders are made read-only.
class InstalledTools : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::path(work_.path().toStdString());
        fs::permissions(root_, fs::perms::all ^ fs::perms::group_write ^ fs::perms::others_write);
        fs::create_directories(program_);
        fs::copy(LEXMOOR_SOURCE_DATA, program_ / "data", fs::copy_options::recursive);
        fs::copy_file(LEXMOOR_CHECK, program_ / "lexmoor-check");
        fs::copy_file(LEXMOOR_LESSON, program_ / "lexmoor-lesson");
        // A shipped folder that no lesson lists still takes its number.
        Write(program_ / "data" / "2" / "readme.txt", "kept for a later lesson");
        fs::create_directories(home_);
        fs::create_directories(source_);
        QImage picture(300, 200, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        ASSERT_TRUE(picture.save(QString::fromStdString((source_ / "kite.png").string())));
        ASSERT_TRUE(picture.save(QString::fromStdString((source_ / "lamp.bmp").string())));
        for (const char* sound : {"kite.mp3", "lamp.mp3"})
            fs::copy_file(LEXMOOR_TEST_SOUNDS "/short.mp3", source_ / sound);
        if (geteuid() == 0) {
            for (const fs::path& mine : {home_, source_}) {
                lchown(mine.c_str(), kNobody, kNobody);
                for (const auto& entry : fs::recursive_directory_iterator(mine))
                    lchown(entry.path().c_str(), kNobody, kNobody);
            }
        } else {
            for (const char* folder : {"data/1", "data"})
                fs::permissions(program_ / folder, fs::perms::owner_write,
                                fs::perm_options::remove);
        }
    }
    void TearDown() override {
        for (const char* folder : {"data", "data/1"})
            fs::permissions(program_ / folder, fs::perms::owner_write, fs::perm_options::add);
    }

    ToolRun run(const char* tool, const QStringList& arguments) {
        QProcess process;
        QProcessEnvironment environment;
        environment.insert("HOME", QString::fromStdString(home_.string()));
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        environment.insert("SDL_AUDIODRIVER", "dummy");
        environment.insert("PATH", "/usr/bin:/bin");
        process.setProcessEnvironment(environment);
        if (geteuid() == 0) {
            process.setChildProcessModifier([] {
                if (setgroups(0, nullptr) != 0 || setgid(kNobody) != 0 || setuid(kNobody) != 0)
                    _exit(126);
            });
        }
        process.start(QString::fromStdString((program_ / tool).string()), arguments);
        ToolRun result;
        if (!process.waitForFinished(60'000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitCode();
        result.out = QString::fromUtf8(process.readAllStandardOutput());
        result.err = QString::fromUtf8(process.readAllStandardError());
        return result;
    }

    QTemporaryDir work_;
    fs::path root_;
    fs::path program_ = fs::path(work_.path().toStdString()) / "lib" / "lexmoor";
    fs::path home_ = fs::path(work_.path().toStdString()) / "home";
    fs::path source_ = fs::path(work_.path().toStdString()) / "home" / "pics";
    fs::path user_ = home_ / ".local" / "share" / "lexmoor";
};

TEST_F(InstalledTools, ALessonGoesToTheUsersFolderBesideTheShippedOnesAndTheToolsSeeBoth) {
    const std::vector<std::string> shipped = Titles(program_.string() + '/');
    ASSERT_FALSE(shipped.empty());
    const auto shippedFiles = Files(program_);
    // A folder of the user's that no lesson lists still takes its number too.
    Write(user_ / "data" / "3" / "notes.txt", "");
    if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(home_ / ".local"))
            lchown(entry.path().c_str(), kNobody, kNobody);
        lchown((home_ / ".local").c_str(), kNobody, kNobody);
    }
    const QString title = QString::fromUtf8("第九课 家里的东西");

    const ToolRun made = run("lexmoor-lesson", {"new", "--title", title, "--from",
                                                QString::fromStdString(source_.string())});
    ASSERT_EQ(made.exitCode, 0) << made.out.toStdString() << made.err.toStdString();
    EXPECT_TRUE(made.out.contains(QString::fromStdString(user_.string())))
        << made.out.toStdString();
    EXPECT_EQ(Files(program_), shippedFiles);

    // The user's catalogue is the shipped one with the new lesson last, in a
    // folder that neither side used.
    std::vector<std::string> expected = shipped;
    expected.push_back(title.toStdString());
    EXPECT_EQ(Titles(user_.string() + '/'), expected);
    EXPECT_TRUE(fs::is_regular_file(user_ / "data" / "4" / "lesson.xml"));

    const ToolRun list = run("lexmoor-lesson", {"list"});
    EXPECT_EQ(list.exitCode, 0) << list.out.toStdString();
    EXPECT_TRUE(list.out.contains(QString::fromUtf8(shipped.front().c_str())));
    EXPECT_TRUE(list.outLines().contains(
        QString("%1. %2  data\\4\\lesson.xml  2 words").arg(expected.size()).arg(title)))
        << list.out.toStdString();

    const ToolRun check = run("lexmoor-check", {});
    EXPECT_EQ(check.exitCode, 0) << check.out.toStdString() << check.err.toStdString();
    EXPECT_TRUE(check.outLines().contains("  " + title + "  data\\4\\lesson.xml  2 words, no quiz"))
        << check.out.toStdString();

    // A problem says which of the two folders its file is in.
    // Fitted into 600 x 400, the picture was saved as a JPEG.
    Write(user_ / "data" / "4" / "pic" / "lamp.jpg", "no longer a picture");
    const ToolRun broken = run("lexmoor-check", {"--json"});
    EXPECT_EQ(broken.exitCode, 1);
    const QJsonArray problems = QJsonDocument::fromJson(broken.out.toUtf8())["problems"].toArray();
    ASSERT_EQ(problems.size(), 1) << broken.out.toStdString();
    EXPECT_EQ(problems[0]["file"].toString(), "data\\4\\lesson.xml");
    EXPECT_EQ(problems[0]["folder"].toString().toStdString(), user_.string() + '/');
    const ToolRun text = run("lexmoor-check", {});
    EXPECT_TRUE(text.out.contains(QString::fromStdString("[in " + user_.string() + "/]")))
        << text.out.toStdString();
}

TEST_F(InstalledTools, AFolderGivenOnTheCommandLineIsUsedAsItIs) {
    // The user's folder alone has no catalogue: nothing is laid under it.
    fs::create_directories(user_ / "data" / "1");
    if (geteuid() == 0) {
        for (const auto& entry : fs::recursive_directory_iterator(home_))
            lchown(entry.path().c_str(), kNobody, kNobody);
    }
    const ToolRun list = run("lexmoor-lesson", {"list", QString::fromStdString(user_.string())});
    EXPECT_EQ(list.exitCode, 1);
    EXPECT_TRUE(list.out.startsWith("The catalogue cannot be read")) << list.out.toStdString();
}

// The package's files as dpkg lists them.
std::function<std::vector<std::string>()> Listing(std::vector<std::string> files) {
    return [files] { return files; };
}

struct FoldersReset {
    ~FoldersReset() {
        lexmoor::LayUserFolderOver({}, {});
        lexmoor::SetProgramFolderForTesting({});
    }
};

TEST(PackFolders, WritingIntoTheInstalledPackagesFolderIsRefusedEvenWhereItCouldBeWritten) {
    QTemporaryDir work;
    const fs::path real = fs::path(work.path().toStdString()) / "usr" / "lib" / "lexmoor";
    Write(real / "data" / "1" / "part.xml", "<kecheng/>");
    // dpkg lists the files by their real paths; the folder may be reached
    // through a link.
    const fs::path link = fs::path(work.path().toStdString()) / "lib";
    fs::create_directory_symlink(real.parent_path(), link);
    const std::string reached = (link / "lexmoor").string() + '/';
    const auto listed = Listing({"/.", real.string(), (real / "data" / "1" / "part.xml").string()});
    const auto other = Listing({"/usr/lib/lexmoor/data/1/part.xml"});
    FoldersReset reset;

    struct Case {
        const char* what;
        std::optional<std::string> given;
        std::function<std::vector<std::string>()> packageFiles;
        bool refused;
    };
    lexmoor::SetProgramFolderForTesting(reached);
    const std::vector<Case> cases = {
        {"given, the package's", reached, listed, true},
        {"own folder, the package's", std::nullopt, listed, true},
        {"own folder, another folder's package", std::nullopt, other, false},
        {"no package installed", std::nullopt, Listing({}), false},
    };
    for (const Case& c : cases) {
        packtools::FolderSettings settings{"/xdg", "/home/pat", c.packageFiles};
        const auto folders = packtools::OpenPackFolders(c.given, settings);
        ASSERT_TRUE(folders) << c.what;
        EXPECT_EQ(folders->programFolder, reached) << c.what;
        // This test's folder can be written: nothing is laid over it.
        EXPECT_EQ(folders->userFolder, "") << c.what;
        EXPECT_EQ(!folders->writeRefusal.empty(), c.refused) << c.what;
        if (c.refused) {
            EXPECT_NE(folders->writeRefusal.find("~/.local/share/lexmoor/"), std::string::npos)
                << folders->writeRefusal;
        }
    }
}

// Root passes every permission check: as root the choice is made in a child
// that has given root up for good, and reported back by its exit status.
template <typename Check>
bool AsOrdinaryUser(const Check& check) {
    if (getuid() != 0) return check();
    const pid_t child = fork();
    if (child == 0) {
        const bool dropped =
            setgroups(0, nullptr) == 0 && setgid(kNobody) == 0 && setuid(kNobody) == 0;
        _exit(!dropped ? 2 : check() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) ADD_FAILURE() << "the child did not run";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(PackFolders, AFolderTheUserCannotWriteGetsTheUsersFolderOrARefusalWithoutOne) {
    QTemporaryDir work;
    const std::string program = work.path().toStdString() + "/lexmoor/";
    Write(program + "data/1/part.xml", "<kecheng/>");
    fs::permissions(work.path().toStdString(), fs::perms::others_exec, fs::perm_options::add);
    fs::permissions(program + "data/1", fs::perms::owner_write, fs::perm_options::remove);
    FoldersReset reset;
    lexmoor::SetProgramFolderForTesting(program);
    EXPECT_TRUE(AsOrdinaryUser([&] {
        const auto folders =
            packtools::OpenPackFolders(std::nullopt, {nullptr, "/home/pat", Listing({})});
        return folders->userFolder == "/home/pat/.local/share/lexmoor/" &&
               folders->writeFolder() == folders->userFolder && folders->writeRefusal.empty() &&
               lexmoor::ReadFolders(program).size() == 2;
    }));
    EXPECT_TRUE(AsOrdinaryUser([&] {
        const auto folders =
            packtools::OpenPackFolders(std::nullopt, {nullptr, nullptr, Listing({})});
        return folders->userFolder.empty() &&
               folders->writeRefusal.find("HOME") != std::string::npos;
    }));
    fs::permissions(program + "data/1", fs::perms::owner_write, fs::perm_options::add);
}

}  // namespace
