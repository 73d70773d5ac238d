// The progress and nickname files: exact bytes written, read back, safe replace.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>

#include "AsUnprivilegedUser.h"
#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/NicknameFile.h"
#include "lessondata/ProgressFile.h"
#include "lessondata/Text.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

// Runs the functions that write the progress, nickname, lesson and catalogue files against a
// temporary folder and compares the bytes on disk. Expected files start with this declaration, end
// their lines with CR LF and hold GB2312 text, while the C++ strings going in and coming out are
// UTF-8. Further tests make a save fail, through permissions, a folder in the way or text that
// cannot be stored, and then check that the old file is intact and the folder listing shows
// nothing left behind. The FailedSave fixture builds on Writers for that and starts from a file
// with known old bytes.
constexpr const char* kDeclaration = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n";

// Holds copies of the three saved values, because the reader and its document are local to
// ReadProgress and end with it.
struct Progress {
    std::string mode;
    int32_t word = 0;
    std::string lesson;
};

// Reads the progress file the way the trainer does at start.
Progress ReadProgress(const std::string& appDir) {
    XmlDocument doc;
    const ProgressReader saved(doc, appDir);
    Progress progress;
    progress.mode = saved.mode();
    progress.word = saved.wordIndex();
    progress.lesson = saved.lessonFile();
    return progress;
}

class Writers : public ::testing::Test {
protected:
    // Must be declared before appDir, whose initialiser calls it; members are initialised in order
    // of declaration.
    testing::TempFolder folder;
    std::string appDir = folder.appDir();

    // Makes the folder the progress file goes into; the writers do not create a missing one, as
    // MissingFolderFailsAndCreatesNothing shows.
    void SetUp() override { folder.makeFolder("data/1"); }
    std::string progressPath() const { return appDir + "data/1/start.xml"; }
};

TEST_F(Writers, ProgressFileExactBytes) {
    WriteProgressFile(appDir, "data\\1\\1.xml", 0, "danci");
    EXPECT_EQ(folder.read("data/1/start.xml"),
              std::string(kDeclaration) +
                  "<tarnvel>\r\n<list>\r\n<xmling>data\\1\\1.xml</xmling>\r\n"
                  "<wordnum>0</wordnum>\r\n<moshi>danci</moshi>\r\n</list>\r\n</tarnvel>\r\n");
}

TEST_F(Writers, ValuesAreEscapedEncodedAndReadBackUnchanged) {
    // 猫 is GB2312 C3 A8; 😀 has no GB2312 code and goes out as a reference.
    std::string lesson = "data\\1\\<&>\xE7\x8C\xAB\xF0\x9F\x98\x80.xml";
    std::string mode = "bijiao";
    WriteProgressFile(appDir, lesson, -3, mode);
    // The three XML special characters become entities, the cat character shrinks from three UTF-8
    // bytes to two GB2312 bytes, and the emoji, U+1F600, becomes a hexadecimal character
    // reference. Reading back has to undo all three.
    EXPECT_EQ(folder.read("data/1/start.xml"),
              std::string(kDeclaration) +
                  "<tarnvel>\r\n<list>\r\n<xmling>data\\1\\&lt;&amp;&gt;\xC3\xA8&#x1F600;.xml"
                  "</xmling>\r\n<wordnum>-3</wordnum>\r\n<moshi>bijiao</moshi>\r\n</list>\r\n"
                  "</tarnvel>\r\n");
    const Progress progress = ReadProgress(appDir);
    EXPECT_EQ(progress.lesson, lesson);
    EXPECT_EQ(progress.word, -3);
    EXPECT_EQ(progress.mode, "bijiao");
}

TEST_F(Writers, NicknameFile) {
    folder.makeFolder("data");
    // The second round writes an empty name over the first one, so it also shows that nothing of a
    // longer old file remains.
    for (const std::string& nickname :
         {std::string("\xE5\xB0\x8F\xE6\x98\x8E&<b>"), std::string()}) {
        WriteNicknameFile(appDir, nickname);
        XmlDocument doc;
        doc.loadFromFile(appDir + "data/name.xml");
        EXPECT_EQ(doc.root().child(0).childNamed("name").text(), nickname);
    }
    WriteNicknameFile(appDir, "\xE5\xB0\x8F");
    EXPECT_EQ(folder.read("data/name.xml"), std::string(kDeclaration) +
                                                "<sss>\r\n<userdd>\r\n<name>\xD0\xA1</name>\r\n"
                                                "</userdd>\r\n</sss>\r\n");
}

TEST_F(Writers, ProgressFileReadWithOtherNamesOrWithoutValues) {
    // The outer two elements have unfamiliar names and the values come in another order: the
    // reader finds the list by position and only the values by name. An empty second list does not
    // disturb it.
    folder.write("data/1/start.xml",
                 "<a><b><wordnum>12</wordnum><moshi>bijiao</moshi><xmling>data\\1\\3.xml</xmling>"
                 "</b><list/></a>");
    const Progress progress = ReadProgress(appDir);
    EXPECT_EQ(progress.lesson, "data\\1\\3.xml");
    EXPECT_EQ(progress.word, 12);
    EXPECT_EQ(progress.mode, "bijiao");

    folder.write("data/1/start.xml", "<tarnvel>\n<list>\n</list>\n</tarnvel>");
    XmlDocument doc;
    // Building the reader on a file without values must not throw. A missing mode reads as empty
    // text, and the missing number fails only when wordIndex is asked for it.
    const ProgressReader saved(doc, appDir);
    EXPECT_EQ(saved.mode(), "");
    try {
        saved.wordIndex();
        ADD_FAILURE() << "an empty wordnum converted";
    } catch (const Error& error) {
        EXPECT_STREQ(error.what(), "'' is not a valid integer value");
    }
}

class FailedSave : public Writers {
protected:
    // Has no declaration and no line breaks, so it differs from anything WriteProgressFile puts
    // out, and any rewrite shows up in the comparison.
    const std::string oldBytes = "<tarnvel><list><wordnum>5</wordnum></list></tarnvel>";

    // Replaces Writers::SetUp without calling it; here the file is written at once instead of only
    // making its folder.
    void SetUp() override { folder.write("data/1/start.xml", oldBytes); }

    // The listing is the full content of data/1 expected after the failure, so a temporary file
    // left there fails the test as surely as a changed start.xml does.
    void expectFailureKeepsOldFile(const std::string& listing) {
        std::string lesson = "data\\1\\2.xml", mode = "danci";
        EXPECT_THROW(WriteProgressFile(appDir, lesson, 7, mode), Error);
        EXPECT_EQ(folder.read("data/1/start.xml"), oldBytes);
        EXPECT_EQ(folder.listing("data/1"), listing);
    }
};

TEST_F(FailedSave, WhenTheFolderIsReadOnly) {
    // Without write permission on the folder no temporary file can be created in it. Root is not
    // held back by such permission bits, hence the change of user before the save is tried.
    chmod((appDir + "data/1").c_str(), 0555);
    testing::AsUnprivilegedUser user(appDir);
    if (!user.bound()) GTEST_SKIP() << "cannot become an unprivileged user";
    expectFailureKeepsOldFile("start.xml");
}

// A read-only file in a writable folder: the rename could replace it, but a
// direct write could not, and the save fails as that write would. Root, who
// may write into any file, is refused all the same: the file says read-only.
TEST_F(FailedSave, WhenTheFileIsReadOnly) {
    chmod((appDir + "data/1/start.xml").c_str(), 0444);
    folder.makeFolder("data");
    folder.write("data/name.xml", "<sss><userdd><name>old</name></userdd></sss>");
    chmod((appDir + "data/name.xml").c_str(), 0444);
    // Runs twice, first as whoever started the test and then as an unprivileged user. Since a
    // refused save changes nothing, the second run finds the same files as the first.
    const auto expectBothRefused = [this] {
        expectFailureKeepsOldFile("start.xml");
        try {
            WriteNicknameFile(appDir, "new");
            ADD_FAILURE() << "a read-only nickname file was replaced";
        } catch (const Error& error) {
            // This is the system's text for EACCES, so the error has to carry the cause of the
            // refusal and not just say that saving failed.
            EXPECT_NE(std::string(error.what()).find("Permission denied"), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(folder.read("data/name.xml"), "<sss><userdd><name>old</name></userdd></sss>");
        // The 1 is the folder data/1; no temporary nickname file may stand beside name.xml.
        EXPECT_EQ(folder.listing("data"), "1 name.xml");
    };
    {
        SCOPED_TRACE(geteuid() == 0 ? "as root" : "as the user running the test");
        expectBothRefused();
    }
    testing::AsUnprivilegedUser user(appDir);
    // The checks above have already run at this point, so a skip gives up only the unprivileged
    // half.
    if (!user.bound()) GTEST_SKIP() << "cannot become an unprivileged user";
    SCOPED_TRACE("as an unprivileged user");
    expectBothRefused();
}

// Whatever an earlier run left at a temporary file's name (a folder, a link
// looping on itself, a stump of a file) cannot stop a save; the stumps of
// our own naming go once they are a minute old, and nothing else is touched.
TEST_F(Writers, LeftoversOfEarlierSavesNeitherBlockNorStay) {
    folder.makeFolder("data/1/start.xml.saving");
    // The link names itself as its target, so following it ends in an error. For the same reason
    // its age is set further down with AT_SYMLINK_NOFOLLOW, which changes the link and not its
    // target.
    symlink("start.xml.saving-loop00", (appDir + "data/1/start.xml.saving-loop00").c_str());
    folder.write("data/1/start.xml.saving-Old123", "<tarnv");
    folder.write("data/1/start.xml.saving-New123", "<tarnv");
    folder.write("data/1/name.xml.saving-Old456", "<ss");
    // 120 seconds is past the one-minute limit. Old123 is therefore due for removal, while New123
    // keeps the time of its creation and could belong to a save still under way.
    const timespec twoMinutesAgo[2] = {{time(nullptr) - 120, 0}, {time(nullptr) - 120, 0}};
    for (const char* old : {"data/1/start.xml.saving-Old123", "data/1/name.xml.saving-Old456"}) {
        utimensat(AT_FDCWD, (appDir + old).c_str(), twoMinutesAgo, 0);
    }
    // An old link loop is no file of ours either.
    utimensat(AT_FDCWD, (appDir + "data/1/start.xml.saving-loop00").c_str(), twoMinutesAgo,
              AT_SYMLINK_NOFOLLOW);

    std::string lesson, mode;
    WriteProgressFile(appDir, lesson, 4, mode);
    EXPECT_EQ(ReadProgress(appDir).word, 4);
    // Only start.xml.saving-Old123 is gone. The nickname stump is just as old but stays, because a
    // progress save clears up only after start.xml. The folder, the link and the fresh stump stay
    // too.
    EXPECT_EQ(folder.listing("data/1"),
              "name.xml.saving-Old456 start.xml start.xml.saving start.xml.saving-New123 "
              "start.xml.saving-loop00");
}

// The replacement has the mode a direct write would leave: the old file's,
// or for a new file what the umask lets through.
TEST_F(Writers, ReplacementKeepsTheModeADirectWriteWouldGive) {
    // A new file is normally asked for with 0666, and 0666 with the bits of 027 taken away is
    // 0640, the mode expected below.
    const mode_t umaskBefore = umask(027);
    std::string lesson, mode;
    WriteProgressFile(appDir, lesson, 1, mode);
    struct stat info {};
    ASSERT_EQ(stat(progressPath().c_str(), &info), 0);
    // st_mode also holds the file type; the mask keeps the permission and special bits only.
    EXPECT_EQ(info.st_mode & 07777, 0640u);

    // Umask 027 could never let 0604 through for a new file, as it would give 0600. Finding 0604
    // after the save proves that the mode came from the old file.
    chmod(progressPath().c_str(), 0604);
    WriteProgressFile(appDir, lesson, 2, mode);
    ASSERT_EQ(stat(progressPath().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0604u);
    // The umask belongs to the whole process, so it is put back for the tests that follow.
    umask(umaskBefore);
}

TEST_F(FailedSave, WhenTheNewFileCannotTakeTheOldOnesPlace) {
    // A folder in the file's place: the temporary file is written, the rename fails.
    std::filesystem::remove(appDir + "data/1/start.xml");
    // A file cannot be renamed over a folder, and the inner folder also keeps this one from being
    // empty, so it cannot simply be removed as an empty folder.
    folder.makeFolder("data/1/start.xml/inside");
    std::string lesson, mode;
    EXPECT_THROW(WriteProgressFile(appDir, lesson, 7, mode), Error);
    // The temporary file was complete when the rename failed, so the writer has to delete it
    // itself.
    EXPECT_EQ(folder.listing("data/1"), "start.xml");
}

TEST_F(FailedSave, WhenTheValueIsNoText) {
    // The byte FF never occurs in UTF-8. The second value, with byte 01, is valid UTF-8 but a
    // character that XML 1.0 does not allow, so the two are refused for different reasons.
    std::string lesson = "data\\1\\\xFF.xml", mode = "danci";
    EXPECT_THROW(WriteProgressFile(appDir, lesson, 7, mode), Error);
    lesson = "data\\1\\\x01.xml";
    EXPECT_THROW(WriteProgressFile(appDir, lesson, 7, mode), Error);
    EXPECT_EQ(folder.read("data/1/start.xml"), oldBytes);
}

TEST_F(Writers, MissingFolderFailsAndCreatesNothing) {
    std::string lesson, mode;
    EXPECT_THROW(WriteProgressFile(appDir + "absent/", lesson, 0, mode), Error);
    EXPECT_THROW(WriteNicknameFile(appDir + "absent/", "x"), Error);
    // Neither call may create the folder absent on its way to failing; data comes from SetUp.
    EXPECT_EQ(folder.listing(""), "data");
}

// ---- A lesson the lesson maker adds ---------------------------------------

TEST_F(Writers, LessonFileExactBytesAndReadBack) {
    // 猫 is GB2312 C3 A8.
    const std::vector<LessonWord> words = {
        {"ice cream", "data\\2\\pic\\ice-cream.jpg", "data\\2\\mp3\\ice-cream.mp3"},
        {"\xE7\x8C\xAB & <b>", "data\\2\\pic\\cat.bmp", "data\\2\\mp3\\cat.mp3"}};
    folder.makeFolder("data/2");
    WriteLessonFile(appDir, "data\\2\\lesson.xml", words);
    EXPECT_EQ(
        folder.read("data/2/lesson.xml"),
        std::string(kDeclaration) +
            "<lesson>\r\n<word>\r\n<name>ice cream</name>\r\n"
            "<pic>data\\2\\pic\\ice-cream.jpg</pic>\r\n<mp3>data\\2\\mp3\\ice-cream.mp3</mp3>\r\n"
            "</word>\r\n<word>\r\n<name>\xC3\xA8 &amp; &lt;b&gt;</name>\r\n"
            "<pic>data\\2\\pic\\cat.bmp</pic>\r\n<mp3>data\\2\\mp3\\cat.mp3</mp3>\r\n"
            "</word>\r\n</lesson>\r\n");
    XmlDocument doc;
    // Two word elements give a count of 2. The assertion stops the test here if the count is
    // wrong, since the lines below reach for entries 0 and 1.
    ASSERT_EQ(LoadEntryTree(doc, appDir, "data\\2\\lesson.xml"), 2);
    EXPECT_EQ(ReadWordName(appDir, "data\\2\\lesson.xml", 1), words[1].name);
    EXPECT_EQ(ReadWordPicture(appDir, "data\\2\\lesson.xml", 0), appDir + words[0].picture);
    // Each entry's line, for the pack checker's report.
    EXPECT_EQ(doc.root().child(0).line(), 3);
    // Lines count from 1: the declaration is 1, the root 2, and the first word opens on 3. Its
    // name, pic, mp3 and closing tag fill 4 to 7, which puts the second word on 8.
    EXPECT_EQ(doc.root().child(1).line(), 8);
}

TEST_F(Writers, CatalogueEntryAppendedKeepingTheRest) {
    // Uses bare line feeds, indentation and a comment. After the append the whole file is in the
    // writer's own layout, one element a line with CR LF, but the title bytes and the comment
    // survive.
    folder.write("data/1/part.xml",
                 "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<kecheng>\n"
                 "  <ke><title>\xB5\xDA\xD2\xBB</title><xmling>data\\1\\1.xml</xmling></ke>\n"
                 "  <!-- kept -->\n</kecheng>\n");
    AppendCatalogueEntry(appDir, "\xE7\x8C\xAB & dogs", "data\\2\\lesson.xml");
    EXPECT_EQ(folder.read("data/1/part.xml"),
              std::string(kDeclaration) +
                  "<kecheng>\r\n<ke>\r\n<title>\xB5\xDA\xD2\xBB</title>\r\n"
                  "<xmling>data\\1\\1.xml</xmling>\r\n</ke>\r\n<!-- kept -->\r\n<ke>\r\n"
                  "<title>\xC3\xA8 &amp; dogs</title>\r\n<xmling>data\\2\\lesson.xml</xmling>\r\n"
                  "</ke>\r\n</kecheng>\r\n");
    std::vector<std::string> titles;
    XmlDocument doc;
    EXPECT_THROW(
        ReadCatalogueTitles(doc, appDir, [&](const std::string& t) { titles.push_back(t); }),
        Error);  // the comment ends the list, as it did before
    // Entries are counted by position and the comment takes one: the old entry is 0, the comment
    // 1, the new entry 2.
    EXPECT_EQ(ReadCatalogueLessonFile(appDir, 2), "data\\2\\lesson.xml");
}

TEST_F(Writers, CatalogueEntryThatCannotBeStoredChangesNothing) {
    const std::string catalogue = "<kecheng><lesson><title>a</title></lesson></kecheng>";
    folder.write("data/1/part.xml", catalogue);
    // Three different reasons to refuse: a control character XML does not allow, a byte that is
    // not UTF-8, and a lesson path that leads upwards out of its folder. Each must be found before
    // part.xml is touched, as the unchanged bytes and the listing show.
    EXPECT_THROW(AppendCatalogueEntry(appDir, "bell\x07", "data\\2\\lesson.xml"), Error);
    EXPECT_THROW(AppendCatalogueEntry(appDir, "\xFF", "data\\2\\lesson.xml"), Error);
    EXPECT_THROW(AppendCatalogueEntry(appDir, "t", "..\\lesson.xml"), Error);
    EXPECT_EQ(folder.read("data/1/part.xml"), catalogue);
    EXPECT_EQ(folder.listing("data/1"), "part.xml");
}

}  // namespace
}  // namespace lexmoor
