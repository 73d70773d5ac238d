// The writing commands at once, and a pack changed under a review: the data
// folder's lock keeps one catalogue with every lesson whole, and a picture
// swapped for a link to a file outside is never copied in.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <atomic>
#include <sstream>
#include <thread>

#include "RecordBuilder.h"
#include "ReportPack.h"
#include "ToolRun.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lessons/ReviewLesson.h"

namespace {

using lexmoor::testing::NowMs;
using lexmoor::testing::RecordBuilder;

// Compared byte for byte with the catalogue's titles when the tests count review lessons.
const std::string kReview = "复习";

// Both commands started together; each must finish, whichever waits.
void RunTogether(const QStringList& first, const QStringList& second) {
    QProcess a;
    QProcess b;
    // start() does not wait for the command to end, so the second is launched while the first may
    // still be running.
    a.start(LEXMOOR_LESSON, first);
    b.start(LEXMOOR_LESSON, second);
    // Waiting for the first does not hold up the second, which runs on meanwhile. The limit of 60
    // seconds turns a deadlock into a failure. A failed ASSERT leaves only this helper, not the
    // test that called it.
    for (QProcess* run : {&a, &b}) {
        ASSERT_TRUE(run->waitForFinished(60'000));
        EXPECT_EQ(run->exitCode(), 0) << run->readAllStandardError().toStdString();
    }
}

// Every lesson the tools made opens with each word's picture and sound.
void ExpectMadeLessonsWhole(const std::string& appDir) {
    // A title's position in this list is also the lesson's index in the catalogue, which is how
    // the loop finds the lesson file.
    const std::vector<std::string> titles = Titles(appDir);
    for (std::size_t i = 0; i < titles.size(); ++i) {
        const std::string lesson = lexmoor::ReadCatalogueLessonFile(appDir, int32_t(i));
        if (lesson.rfind("data\\t\\", 0) == 0) continue;  // the pack's own, never touched
        lexmoor::XmlDocument doc;
        const int32_t words = lexmoor::LoadAndCountEntries(doc, appDir, lesson);
        // Without this check a lesson with no words would pass, because the loop below would have
        // nothing to look at.
        EXPECT_GT(words, 0) << titles[i];
        for (int32_t w = 0; w < words; ++w) {
            // The two lookups share one signature, so the same check serves picture and sound. A
            // path that leads to nothing, or to a folder, fails isFile().
            for (const auto lookup : {lexmoor::ReadWordPicture, lexmoor::ReadWordSound}) {
                EXPECT_TRUE(QFileInfo(QString::fromStdString(
                                          lexmoor::NativePath(lookup(appDir, lesson, w))))
                                .isFile())
                    << titles[i] << " word " << w;
            }
        }
    }
}

// A single pair of runs may happen not to overlap, so each race is repeated on the same pack.
constexpr int kRounds = 30;

// The names begin with a dot, so entryList leaves them out unless QDir::Hidden is given. Only the
// data folder itself is searched, not the folders below it.
bool NothingHidden(const QString& folder) {
    return QDir(folder + "/data")
        .entryList({".lexmoor-lesson-*"}, QDir::AllEntries | QDir::Hidden)
        .isEmpty();
}

// All rounds share one pack: the first starts without the tools' review lesson, and every later
// one finds the lesson of the round before. The count must stay at one either way, so neither a
// second entry nor a lost one passes.
TEST(ToolRaces, TwoReviewsAtOnceListOneReviewLessonWhole) {
    const MissedWordsPack pack(4, 2000);
    const std::string appDir = pack.folder().toStdString() + "/";
    for (int round = 0; round < kRounds; ++round) {
        RunTogether({"review", pack.folder()}, {"review", pack.folder()});
        const std::vector<std::string> titles = Titles(appDir);
        ASSERT_EQ(std::count(titles.begin(), titles.end(), kReview), 1) << "round " << round;
    }
    ExpectMadeLessonsWhole(appDir);
    EXPECT_TRUE(NothingHidden(pack.folder()));
}

TEST(ToolRaces, AReviewAndANewLessonAtOnceLoseNoEntry) {
    const MissedWordsPack pack(4, 2000);
    const std::string appDir = pack.folder().toStdString() + "/";
    QTemporaryDir source;
    QImage picture(60, 40, QImage::Format_RGB32);
    picture.fill(Qt::darkRed);
    ASSERT_TRUE(picture.save(source.filePath("kite.png")));
    QFile::copy(LEXMOOR_SAMPLE_DATA "/1/mp3/cat.mp3", source.filePath("kite.mp3"));
    // Counted before the first round, as the base for the sizes below: round 0 must end with two
    // entries more, the review lesson and one kite, and round 29 with 31 more.
    const std::size_t shipped = Titles(appDir).size();
    for (int round = 0; round < kRounds; ++round) {
        // A new title each round makes every "new" add an entry of its own, while the review
        // lesson stays a single one.
        const QString title = "Kite " + QString::number(round);
        RunTogether({"review", pack.folder()},
                    {"new", "--title", title, "--from", source.path(), pack.folder()});
        const std::vector<std::string> titles = Titles(appDir);
        ASSERT_EQ(std::count(titles.begin(), titles.end(), kReview), 1) << "round " << round;
        // No entry lost: the shipped lessons, the review lesson and each kite.
        ASSERT_EQ(titles.size(), shipped + 1 + round + 1) << "round " << round;
    }
    ExpectMadeLessonsWhole(appDir);
    EXPECT_TRUE(NothingHidden(pack.folder()));
}

// Every regular file below `folder` that holds `secret`.
QStringList FilesHolding(const QString& folder, const QByteArray& secret) {
    QStringList holding;
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // lstat looks at the link itself, where opening the path would follow it. A link left in
        // the pack that points to the secret file is therefore not counted as a copy of it; only a
        // regular file with the bytes inside is.
        struct stat info {};
        if (lstat(QFile::encodeName(path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
            continue;
        QFile file(path);
        file.open(QIODevice::ReadOnly);
        if (file.readAll().contains(secret)) holding << path;
    }
    return holding;
}

// A second thread keeps switching one word's picture between a link to the secret file and the
// real picture, while this thread makes review lessons in the same process. Afterwards no regular
// file in the pack may hold the secret bytes.
TEST(ToolRaces, APictureSwappedForALinkOutsideWhileReviewCopiesIsNeverCopied) {
    const MissedWordsPack pack(4, 2000);
    const QByteArray secret = "SECRET-" + QByteArray::number(getpid()) + "-NEVER-IN-THE-PACK";
    QTemporaryDir outside;
    const QString secretFile = outside.filePath("secret.jpg");
    {
        QFile file(secretFile);
        file.open(QIODevice::WriteOnly);
        // The file opens with the bytes a JPEG starts with, so a look at its beginning alone would
        // not tell it from a picture.
        file.write("\xFF\xD8\xFF" + secret);
    }
    // Every review copies each word's picture.
    const QString cat = pack.picture(0);
    QFile original(cat);
    original.open(QIODevice::ReadOnly);
    // Read before the swapping starts, since later the path may lead to the secret file.
    const QByteArray catBytes = original.readAll();
    original.close();

    std::atomic<bool> stop = false;
    std::thread swapper([&] {
        // Both spare names lie in the picture's own folder, so each rename stays within one file
        // system and replaces the picture in one step. A review finds either the link or the whole
        // file, never a gap or half-written bytes.
        const QByteArray link = QFile::encodeName(cat + ".link");
        const QByteArray regular = QFile::encodeName(cat + ".file");
        const QByteArray target = QFile::encodeName(cat);
        while (!stop) {
            // symlink() fails if the name already exists, so a leftover is removed first.
            unlink(link.constData());
            symlink(QFile::encodeName(secretFile).constData(), link.constData());
            rename(link.constData(), target.constData());
            QFile back(QString::fromLocal8Bit(regular));
            back.open(QIODevice::WriteOnly);
            back.write(catBytes);
            back.close();
            // Each pass ends by putting the regular file back, and the stop flag is read only
            // between passes, so the link is not what remains when the thread ends.
            rename(regular.constData(), target.constData());
        }
    });
    lessonmaker::ReviewRequest request;
    request.appDir = pack.folder().toStdString() + "/";
    request.writeDir = request.appDir;
    request.recordPath = pack.folder().toStdString() + "/data/1/learning.sqlite";
    request.now = NowMs();
    int made = 0;
    for (int run = 0; run < 40; ++run) {
        std::ostringstream out;
        try {
            lessonmaker::MakeReviewLesson(request, out);
            ++made;
        } catch (const std::exception&) {
            // Refused while the picture was a link: nothing written.
        }
    }
    // The thread must be joined before the folder is searched, so that nothing changes during the
    // search, and before it is destroyed, since destroying a joinable std::thread ends the
    // program.
    stop = true;
    swapper.join();
    EXPECT_TRUE(FilesHolding(pack.folder(), secret).isEmpty())
        << FilesHolding(pack.folder(), secret).join('\n').toStdString();
    // The race is real: some reviews ran whole meanwhile.
    EXPECT_GT(made, 0);
}

}  // namespace
