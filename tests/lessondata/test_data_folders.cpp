// A user's folder laid over the program folder: what is read from where,
// where writes go, and when the program folder counts as writable.
#include <grp.h>
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFolders.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/ProgressFile.h"

namespace lexmoor {
namespace {

// Word 0 is cat and word 1 is dog; the tests below look them up by these indexes.
constexpr const char* kLesson =
    "<lesson><word><name>cat</name><pic>data\\1\\cat.jpg</pic><mp3>data\\1\\cat.mp3</mp3></word>"
    "<word><name>dog</name><pic>data\\1\\dog.jpg</pic><mp3>data\\1\\dog.mp3</mp3></word></lesson>";

// The mask drops the file type and keeps the permission bits. If stat fails, info stays zeroed and
// the result is 0, which cannot pass for 0700.
mode_t ModeOf(const std::string& path) {
    struct stat info {};
    stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// Lays the user's folder over the shipped one before each test and takes it off afterwards, since
// the overlay is kept between calls and would otherwise reach into later tests. home must stay
// declared before user, whose initializer reads it.
class UserFolderOver : public ::testing::Test {
protected:
    testing::TempFolder shipped;
    testing::TempFolder home;
    // Below a folder that does not exist yet, as on a first start.
    std::string user = home.appDir() + "share/lexmoor/";

    void SetUp() override { LayUserFolderOver(shipped.appDir(), user); }
    void TearDown() override { LayUserFolderOver({}, {}); }
    void writeUser(const std::string& relative, const std::string& bytes) const {
        home.write("share/lexmoor/" + relative, bytes);
    }
};

TEST(DataFolders, UserFolderFollowsTheXdgRules) {
    struct Case {
        const char* xdgDataHome;
        const char* home;
        std::string folder;
    };
    // A null, empty or relative XDG value falls back to the home folder, and a trailing slash is
    // not doubled. Without an absolute home either, the answer is an empty string.
    for (const Case& c : std::initializer_list<Case>{
             {"/x/share", "/home/a", "/x/share/lexmoor/"},
             {"/x/share/", "/home/a", "/x/share/lexmoor/"},
             {nullptr, "/home/a", "/home/a/.local/share/lexmoor/"},
             {"", "/home/a/", "/home/a/.local/share/lexmoor/"},
             {"relative/share", "/home/a", "/home/a/.local/share/lexmoor/"},
             {nullptr, nullptr, ""},
             {nullptr, "", ""},
             {nullptr, "home/a", ""},
         }) {
        EXPECT_EQ(UserDataFolder(c.xdgDataHome, c.home), c.folder)
            << (c.xdgDataHome ? c.xdgDataHome : "(unset)") << " " << (c.home ? c.home : "(unset)");
    }
}

TEST_F(UserFolderOver, ReadsTheUsersFileFirstAndTheShippedOneOtherwise) {
    shipped.write("data/1/part.xml", "<kecheng><ke><xmling>data\\1\\1.xml</xmling></ke></kecheng>");
    shipped.write("data/1/1.xml", kLesson);
    shipped.write("data/1/cat.jpg", "shipped");
    shipped.write("data/1/dog.jpg", "shipped");
    writeUser("data/1/part.xml", "<kecheng><ke><xmling>data\\2\\own.xml</xmling></ke></kecheng>");
    writeUser("data/2/own.xml", kLesson);
    writeUser("data/1/dog.jpg", "the user's");

    // Both folders hold part.xml, so the user's wins; 1.xml exists only in the shipped one. The
    // answers come back with forward slashes.
    EXPECT_EQ(DataFilePath(shipped.appDir(), "data\\1\\part.xml"), user + "data/1/part.xml");
    EXPECT_EQ(DataFilePath(shipped.appDir(), "data\\1\\1.xml"), shipped.appDir() + "data/1/1.xml");
    // Entry 0 comes from the user's catalogue, and the lesson it names exists only in the user's
    // folder.
    EXPECT_EQ(ReadCatalogueLessonFile(shipped.appDir(), 0), "data\\2\\own.xml");
    EXPECT_TRUE(DataFileExists(shipped.appDir(), "data\\2\\own.xml"));
    EXPECT_FALSE(DataFileExists(shipped.appDir(), "data\\2\\none.xml"));
    // Lookups keep the stored spelling behind the folder the file is in.
    EXPECT_EQ(ReadWordName(shipped.appDir(), "data\\2\\own.xml", 1), "dog");
    // Each path is resolved on its own: the lesson is the user's, but cat.jpg exists only in the
    // shipped folder. The next check is the reverse, a shipped lesson with the user's picture.
    EXPECT_EQ(ReadWordPicture(shipped.appDir(), "data\\2\\own.xml", 0),
              shipped.appDir() + "data\\1\\cat.jpg");
    EXPECT_EQ(ReadWordPicture(shipped.appDir(), "data\\1\\1.xml", 1), user + "data\\1\\dog.jpg");
    // Neither folder has dog.mp3, and the lookup then answers with the shipped path instead of
    // failing.
    EXPECT_EQ(ReadWordSound(shipped.appDir(), "data\\1\\1.xml", 1),
              shipped.appDir() + "data\\1\\dog.mp3");

    // A folder of the user's where a file was wanted shadows it and is no file.
    home.makeFolder("share/lexmoor/data/1/1.xml");
    EXPECT_FALSE(DataFileExists(shipped.appDir(), "data\\1\\1.xml"));

    // The overlay belongs to the program folder it was laid over.
    testing::TempFolder other;
    // The other folder has no part.xml while the user's has one, so an overlay applied to it by
    // mistake would show here.
    EXPECT_EQ(DataFilePath(other.appDir(), "data\\1\\part.xml"),
              other.appDir() + "data/1/part.xml");
}

// The spelling a lesson stores wins in either folder; only when neither has
// it is another letter case taken, the user's before the shipped one.
TEST_F(UserFolderOver, ExactSpellingWinsInEitherFolderBeforeOtherLetterCases) {
    for (const char* file : {"data/1/pic/cat.jpg", "data/1/pic/Fish.jpg", "data/1/pic/DOG.JPG"})
        shipped.write(file, "shipped");
    for (const char* file : {"data/1/pic/CAT.jpg", "data/1/pic/FISH.jpg", "data/1/pic/Dog.jpg"})
        writeUser(file, "the user's");
    // cat.jpg is shipped in exactly that spelling and beats the user's CAT.jpg. fish.jpg is
    // spelled so in neither folder, so the user's FISH.jpg comes before the shipped Fish.jpg. The
    // last row shows that folder names are matched in another letter case too.
    const struct {
        const char* stored;
        std::string path;
    } rows[] = {
        {"data\\1\\pic\\cat.jpg", shipped.appDir() + "data/1/pic/cat.jpg"},
        {"data\\1\\pic\\CAT.jpg", user + "data/1/pic/CAT.jpg"},
        {"data\\1\\pic\\Fish.jpg", shipped.appDir() + "data/1/pic/Fish.jpg"},
        {"data\\1\\pic\\fish.jpg", user + "data/1/pic/FISH.jpg"},
        {"data\\1\\pic\\dog.jpg", user + "data/1/pic/Dog.jpg"},
        {"DATA\\1\\PIC\\DOG.JPG", user + "data/1/pic/Dog.jpg"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(DataFilePath(shipped.appDir(), row.stored), row.path) << row.stored;
    }
}

TEST_F(UserFolderOver, PathRulesHoldInBothFolders) {
    // This file really exists two levels above the user's folder, so the picture path
    // "..\..\outside.xml" must fail by rule and not because nothing is there.
    home.write("outside.xml", "<r/>");
    writeUser("data/1/1.xml",
              "<lesson><word><name>x</name><pic>..\\..\\outside.xml</pic><mp3>/etc/passwd</mp3>"
              "</word></lesson>");
    for (const char* path :
         {"..\\outside.xml", "data\\..\\..\\outside.xml", "/etc/passwd", "C:\\x"}) {
        EXPECT_THROW(DataFilePath(shipped.appDir(), path), Error) << path;
        EXPECT_THROW(DataFileWritePath(shipped.appDir(), path), Error) << path;
    }
    EXPECT_THROW(ReadWordPicture(shipped.appDir(), "data\\1\\1.xml", 0), Error);
    EXPECT_THROW(ReadWordSound(shipped.appDir(), "data\\1\\1.xml", 0), Error);
}

TEST_F(UserFolderOver, WritesGoToTheUsersFolderMadeOnFirstNeed) {
    // A shipped progress file already exists, so this also shows that writing does not replace it
    // in place.
    shipped.write("data/1/start.xml", "shipped progress");
    std::string lesson, mode;
    WriteProgressFile(shipped.appDir(), lesson, 4, mode);
    WriteNicknameFile(shipped.appDir(), "Ann");

    EXPECT_NE(home.read("share/lexmoor/data/1/start.xml").find("<wordnum>4</wordnum>"),
              std::string::npos);
    EXPECT_NE(home.read("share/lexmoor/data/name.xml").find("<name>Ann</name>"), std::string::npos);
    EXPECT_EQ(shipped.read("data/1/start.xml"), "shipped progress");
    // The listings show that nothing was added beside the shipped files, neither a nickname file
    // nor a leftover.
    EXPECT_EQ(shipped.listing("data"), "1");
    EXPECT_EQ(shipped.listing("data/1"), "start.xml");
    // The folders the program makes are private to the user.
    for (const char* made :
         {"share", "share/lexmoor", "share/lexmoor/data", "share/lexmoor/data/1"}) {
        EXPECT_EQ(ModeOf(home.appDir() + made), 0700u) << made;
    }
    // What it wrote is what it reads next.
    EXPECT_EQ(DataFilePath(shipped.appDir(), "data\\1\\start.xml"), user + "data/1/start.xml");
}

TEST_F(UserFolderOver, AFileInTheWayOfTheUsersFolderIsReported) {
    // The user's folder needs "share" as a parent folder, and a regular file of that name keeps it
    // from being created.
    home.write("share", "a file, not a folder");
    std::string lesson, mode;
    try {
        WriteProgressFile(shipped.appDir(), lesson, 0, mode);
        // Reached only when the write raised nothing.
        FAIL() << "wrote through a file";
    } catch (const Error& error) {
        EXPECT_NE(std::string(error.what()).find(home.appDir() + "share"), std::string::npos)
            << error.what();
    }
    // The failed write must not fall back to the program folder.
    EXPECT_FALSE(shipped.exists("data"));
}

// The answer of check for an ordinary user. Root passes every permission
// check, so as root it is asked in a child that has given root up.
bool AsOrdinaryUser(const std::function<bool()>& check) {
    if (getuid() != 0) return check();
    const passwd* nobody = getpwnam("nobody");
    // Looked up before the fork, so a missing account is reported as an exception in the test
    // process.
    if (nobody == nullptr) throw std::runtime_error("no user 'nobody' to test with");
    const pid_t child = fork();
    if (child == 0) {
        // Groups and group id go first: once setuid has given root up, the process may no longer
        // change them.
        const bool dropped = setgroups(0, nullptr) == 0 && setgid(nobody->pw_gid) == 0 &&
                             setuid(nobody->pw_uid) == 0;
        // The exit code carries the answer: 1 for true, 0 for false, 2 when root could not be
        // given up. _exit skips the destructors and exit handlers inherited from the parent, so
        // the child does not delete the test's folders.
        _exit(!dropped ? 2 : check() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    // A child that was killed or exited with 2 gives no answer, and must not be taken for false.
    if (!WIFEXITED(status) || WEXITSTATUS(status) > 1) {
        throw std::runtime_error("the unprivileged check did not run");
    }
    return WEXITSTATUS(status) == 1;
}

TEST(DataFolders, ProgramFolderIsWritableOnlyWhereBothWrittenFilesCanBeReplaced) {
    struct Case {
        mode_t data;
        mode_t lessons;
        bool writable;
    };
    // Replacing a file takes write permission on its folder: data holds the nickname file and
    // data/1 the progress file. One read-only folder of the two is therefore enough for false.
    for (const Case& c : std::initializer_list<Case>{
             {0777, 0777, true},
             {0555, 0555, false},
             {0777, 0555, false},
             {0555, 0777, false},
         }) {
        testing::TempFolder folder;
        folder.write("data/1/start.xml", "");
        // mkdtemp makes the folder with mode 0700, which would keep the unprivileged child from
        // reaching data at all.
        chmod(folder.appDir().c_str(), 0755);
        chmod((folder.appDir() + "data/1").c_str(), c.lessons);
        chmod((folder.appDir() + "data").c_str(), c.data);
        EXPECT_EQ(AsOrdinaryUser([&] { return CanWriteDataFiles(folder.appDir()); }), c.writable)
            << std::oct << c.data << " " << c.lessons;
    }
    testing::TempFolder empty;
    chmod(empty.appDir().c_str(), 0777);
    // The folder itself is open to everyone but has no data folder in it, and that alone makes the
    // answer false.
    EXPECT_FALSE(AsOrdinaryUser([&] { return CanWriteDataFiles(empty.appDir()); }));
}

}  // namespace
}  // namespace lexmoor
