// The four lookups over lesson and catalogue files, and the tables that keep
// those files between lookups.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <functional>
#include <vector>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFileEntries.h"
#include "lessondata/DataFiles.h"
#include "lessondata/LessonFile.h"
#include "lessondata/ReadAhead.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

using testing::ErrorOf;

class Lookups : public ::testing::Test {
protected:
    testing::TempFolder folder;
    std::string appDir = folder.appDir();
    std::string lesson = "data\\1\\1.xml";

    void writeLesson(const std::string& xml) { folder.write("data/1/1.xml", xml); }
};

TEST_F(Lookups, WordValuesByPosition) {
    writeLesson(
        "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<lesson>\r\n"
        " <w><name>cat</name><pic>data\\1\\cat.jpg</pic><mp3>data\\1\\cat.mp3</mp3></w>\r\n"
        " <w><mp3>data\\1\\&lt;&amp;&gt;.mp3</mp3><name>\xC3\xA8</name></w>\r\n</lesson>\r\n");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "cat");
    EXPECT_EQ(ReadWordPicture(appDir, lesson, 0), appDir + "data\\1\\cat.jpg");
    EXPECT_EQ(ReadWordSound(appDir, lesson, 0), appDir + "data\\1\\cat.mp3");
    EXPECT_EQ(ReadWordName(appDir, lesson, 1), "\xE7\x8C\xAB");
    EXPECT_EQ(ReadWordSound(appDir, lesson, 1), appDir + "data\\1\\<&>.mp3");
    // A missing pic gives the program folder itself, and the file stays as it was.
    const std::string before = folder.read("data/1/1.xml");
    EXPECT_EQ(ReadWordPicture(appDir, lesson, 1), appDir);
    EXPECT_EQ(folder.read("data/1/1.xml"), before);
}

TEST_F(Lookups, EveryLookupSeesTheFileAsItIsNow) {
    writeLesson("<l><w><name>cat</name></w></l>");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "cat");
    writeLesson("<l><w><name>dog</name></w></l>");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "dog");
}

// The file's modification time, and setting it: a file left alone for a while
// keeps its table, and a test can make a file look as old as it likes.
timespec Modified(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(stat(path.c_str(), &info), 0) << path;
    return info.st_mtim;
}

void SetModified(const std::string& path, timespec when) {
    const timespec times[2] = {{0, UTIME_OMIT}, when};
    ASSERT_EQ(utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

timespec HoursAgo(int hours, long nanoseconds = 0) {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return {now.tv_sec - hours * 3600, nanoseconds};
}

// Returns once the kernel's clock has ticked past the file's last change: a
// file changed in the tick a reading begins in is read again at the next
// lookup, as a change in that same tick could leave its identity as it was.
void LeaveAlone(const std::string& path) {
    struct stat info {};
    ASSERT_EQ(stat(path.c_str(), &info), 0) << path;
    for (;;) {
        timespec tick{};
        clock_gettime(CLOCK_REALTIME_COARSE, &tick);
        if (tick.tv_sec > info.st_ctim.tv_sec ||
            (tick.tv_sec == info.st_ctim.tv_sec && tick.tv_nsec > info.st_ctim.tv_nsec))
            return;
        const timespec pause{0, 1000000};
        nanosleep(&pause, nullptr);
    }
}

// The error loading the file afresh raises, or "no error".
std::string LoadError(const std::string& path) {
    return ErrorOf([&] { XmlDocument().loadFromFile(path); });
}

TEST_F(Lookups, AFileLeftAloneIsReadOnceForAnyNumberOfLookups) {
    const std::string path = folder.write("data/1/1.xml", "<l><w><name>cat</name></w></l>");
    SetModified(path, HoursAgo(1));
    LeaveAlone(path);
    const std::size_t readsBefore = EntryTableReadsForTesting();
    XmlDocument doc;
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(LoadAndCountEntries(doc, appDir, lesson), 1);
        EXPECT_EQ(ReadWordName(appDir, lesson, 0), "cat");
        EXPECT_EQ(ReadWordPicture(appDir, lesson, 0), appDir);
        EXPECT_EQ(ErrorOf([&] { ReadWordSound(appDir, lesson, 1); }),
                  "List index out of bounds (1)");
    }
    EXPECT_EQ(EntryTableReadsForTesting() - readsBefore, 1u);
}

TEST_F(Lookups, AnyChangeToAFileLeftAloneIsSeenByTheNextLookup) {
    struct Change {
        const char* what;
        std::function<void(const std::string& path, timespec modified)> make;
        std::string name;  // or the error it gives, after "!"
    };
    // Each change is made to a plain file and to one the XML reader reads
    // (a comment makes it no plain file), which are kept apart.
    std::string comment;
    const auto lessonNamed = [&comment](const std::string& name) {
        return "<l><w>" + comment + "<name>" + name + "</name></w></l>";
    };
    const auto writeKeeping = [this](const std::string& xml, timespec modified) {
        SetModified(folder.write("data/1/1.xml", xml), modified);
    };
    const std::vector<Change> changes = {
        {"edited in place, same size, another time",
         [&](const std::string&, timespec m) {
             writeKeeping(lessonNamed("dog"), {m.tv_sec, m.tv_nsec + 1});
         },
         "dog"},
        // Only the change time, which nobody can set back, tells this one.
        {"edited in place, same size, the time set back",
         [&](const std::string&, timespec m) { writeKeeping(lessonNamed("dog"), m); }, "dog"},
        {"replaced by another file of the same size and time",
         [&](const std::string& path, timespec m) {
             SetModified(folder.write("data/1/new.xml", lessonNamed("dog")), m);
             ASSERT_EQ(rename((appDir + "data/1/new.xml").c_str(), path.c_str()), 0);
         },
         "dog"},
        {"grown, same time",
         [&](const std::string&, timespec m) { writeKeeping(lessonNamed("horse"), m); }, "horse"},
        {"deleted", [](const std::string& path, timespec) { std::remove(path.c_str()); }, "!"},
        {"made a folder",
         [](const std::string& path, timespec) {
             std::remove(path.c_str());
             mkdir(path.c_str(), 0755);
         },
         "!"},
        {"cut short", [&](const std::string&, timespec m) { writeKeeping("<l><w><nam", m); }, "!"},
    };
    long round = 0;
    for (const char* shape : {"", "<!---->"}) {
        comment = shape;
        for (const Change& change : changes) {
            SCOPED_TRACE(std::string(change.what) + (comment.empty() ? ", plain" : ", not plain"));
            const std::string path = appDir + "data/1/1.xml";
            rmdir(path.c_str());
            writeLesson(lessonNamed("cat"));
            // A time of its own: the same file, size and time as the last
            // round's would be the same file to the table.
            SetModified(path, HoursAgo(1, ++round * 1000));
            LeaveAlone(path);
            ASSERT_EQ(ReadWordName(appDir, lesson, 0), "cat");
            // Kept: what follows is seen for the change, not for a new read.
            const std::size_t reads = EntryTableReadsForTesting();
            ASSERT_EQ(ReadWordName(appDir, lesson, 0), "cat");
            ASSERT_EQ(EntryTableReadsForTesting(), reads);

            change.make(path, Modified(path));

            if (change.name == "!") {
                EXPECT_EQ(ErrorOf([&] { ReadWordName(appDir, lesson, 0); }), LoadError(path));
                EXPECT_NE(LoadError(path), "no error");
            } else {
                EXPECT_EQ(ReadWordName(appDir, lesson, 0), change.name);
            }
        }
    }
}

// A change within the same tick of the file system's clock as the read that
// filled the table could leave the file's identity as it was.
TEST_F(Lookups, AFileChangedJustBeforeItWasReadIsReadAgain) {
    const std::string path = folder.write("data/1/1.xml", "<l><w><name>cat</name></w></l>");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "cat");
    const timespec modified = Modified(path);
    folder.write("data/1/1.xml", "<l><w><name>dog</name></w></l>");
    SetModified(path, modified);
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "dog");
}

// Entity references can make the values of a small file enormous. What a
// table would not hold is read afresh when asked for, and still reads true.
TEST_F(Lookups, ValuesTooLargeToKeepAreStillRead) {
    const std::string text(512 * 1024, 'x');
    std::string xml = "<?xml version=\"1.0\"?><!DOCTYPE l [<!ENTITY big \"" + text + "\">]><l>";
    constexpr int kWords = 40;
    for (int i = 0; i < kWords; ++i)
        xml += "<w><name>&big;</name><pic>p" + std::to_string(i) + "</pic></w>";
    SetModified(folder.write("data/1/1.xml", xml + "</l>"), HoursAgo(1));
    XmlDocument doc;
    EXPECT_EQ(LoadAndCountEntries(doc, appDir, lesson), kWords);
    for (int i : {0, kWords - 1}) {
        EXPECT_EQ(ReadWordName(appDir, lesson, i), text);
        EXPECT_EQ(ReadWordPicture(appDir, lesson, i), appDir + "p" + std::to_string(i));
    }
}

TEST_F(Lookups, Failures) {
    writeLesson(
        "<l><w><name>a<b/></name><pic>..\\..\\etc\\passwd</pic><mp3>C:\\x.mp3</mp3></w>"
        "<!-- c --></l>");
    EXPECT_EQ(ErrorOf([&] { ReadWordName(appDir, lesson, 0); }),
              "Element does not contain a single text node");
    EXPECT_EQ(ErrorOf([&] { ReadWordName(appDir, lesson, 2); }), "List index out of bounds (2)");
    EXPECT_EQ(ErrorOf([&] { ReadWordName(appDir, lesson, -1); }), "List index out of bounds (-1)");
    EXPECT_NE(ErrorOf([&] { ReadWordName(appDir, lesson, 1); }), "no error");  // the comment
    EXPECT_NE(ErrorOf([&] { ReadWordPicture(appDir, lesson, 0); }).find("leaves the program"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { ReadWordSound(appDir, lesson, 0); }).find("drive"), std::string::npos);
    EXPECT_NE(ErrorOf([&] { ReadWordName(appDir, "data\\1\\2.xml", 0); }).find("2.xml"),
              std::string::npos);
    EXPECT_NE(ErrorOf([&] { ReadWordName(appDir, "..\\1.xml", 0); }).find("leaves the program"),
              std::string::npos);
    writeLesson("<l></l>");
    EXPECT_EQ(ErrorOf([&] { ReadWordSound(appDir, lesson, 0); }), "List index out of bounds (0)");
}

TEST_F(Lookups, CatalogueLessonFile) {
    folder.write("data/1/part.xml",
                 "<?xml version=\"1.0\" encoding=\"gb2312\"?>\n<part>\n"
                 " <p><title>\xB5\xDA\xD2\xBB\xBF\xCE</title><xmling>data\\1\\1.xml</xmling></p>\n"
                 " <p><xmling>Data\\1\\2.XML</xmling><title>two</title></p>\n"
                 " <p><title>bad</title><xmling>\\etc\\passwd</xmling></p>\n</part>\n");
    EXPECT_EQ(ReadCatalogueLessonFile(appDir, 0), "data\\1\\1.xml");
    EXPECT_EQ(ReadCatalogueLessonFile(appDir, 1), "Data\\1\\2.XML");
    EXPECT_THROW(ReadCatalogueLessonFile(appDir, 2), Error);
    EXPECT_THROW(ReadCatalogueLessonFile(appDir, 3), Error);

    XmlDocument doc;
    std::vector<std::string> titles;
    ReadCatalogueTitles(doc, appDir, [&](const std::string& title) { titles.push_back(title); });
    EXPECT_EQ(titles,
              (std::vector<std::string>{"\xE7\xAC\xAC\xE4\xB8\x80\xE8\xAF\xBE", "two", "bad"}));
}

class ReadingAhead : public Lookups {
protected:
    void writeDatedBack(const std::string& relative, const std::string& xml) {
        SetModified(folder.write(relative, xml), HoursAgo(1, ++dated_));
    }
    void writePack(const std::string& lessonXml) {
        writeDatedBack("data/1/part.xml",
                       "<c><e><title>One</title><xmling>data\\1\\1.xml</xmling></e></c>");
        writeDatedBack("data/1/start.xml",
                       "<t><list><xmling>data\\1\\1.xml</xmling><wordnum>0</wordnum>"
                       "<moshi>danci</moshi></list></t>");
        writeDatedBack("data/1/1.xml", lessonXml);
        LeaveAlone(appDir + "data/1/1.xml");
    }
    std::vector<std::string> titles() {
        XmlDocument doc;
        std::vector<std::string> all;
        ReadCatalogueTitles(doc, appDir, [&](const std::string& title) { all.push_back(title); });
        return all;
    }

private:
    long dated_ = 0;
};

TEST_F(ReadingAhead, TheCatalogueAndTheSavedLessonAreReadOnceForTheLookups) {
    writePack("<l><w><name>cat</name></w><w><name>dog</name></w></l>");
    const std::size_t readsBefore = EntryTableReadsForTesting();
    {
        const ReadAhead ahead(appDir);
        // At once, while the reading may still go on: the lookups wait for it.
        XmlDocument doc;
        EXPECT_EQ(LoadAndCountEntries(doc, appDir, lesson), 2);
        EXPECT_EQ(ReadWordName(appDir, lesson, 1), "dog");
        EXPECT_EQ(titles(), std::vector<std::string>{"One"});
    }
    EXPECT_EQ(EntryTableReadsForTesting() - readsBefore, 2u);
}

TEST_F(ReadingAhead, AChangeAfterTheReadingIsSeen) {
    writePack("<l><w><name>cat</name></w></l>");
    { const ReadAhead ahead(appDir); }
    writeDatedBack("data/1/1.xml", "<l><w><name>cow</name></w></l>");
    EXPECT_EQ(ReadWordName(appDir, lesson, 0), "cow");
}

TEST_F(ReadingAhead, WhatItMeetsIsReportedByTheLookupThatComesToIt) {
    writePack("<l><w><name>cat</name></w></l");
    const std::string path = appDir + "data/1/1.xml";
    EXPECT_NO_THROW({ const ReadAhead ahead(appDir); });
    EXPECT_EQ(ErrorOf([&] { ReadWordName(appDir, lesson, 0); }), LoadError(path));
    EXPECT_NE(LoadError(path), "no error");

    // No progress file, no catalogue: nothing to read ahead, nothing said.
    std::remove((appDir + "data/1/start.xml").c_str());
    std::remove((appDir + "data/1/part.xml").c_str());
    EXPECT_NO_THROW({ const ReadAhead ahead(appDir); });
    EXPECT_EQ(ErrorOf([&] { titles(); }), LoadError(appDir + "data/1/part.xml"));
}

}  // namespace
}  // namespace lexmoor
