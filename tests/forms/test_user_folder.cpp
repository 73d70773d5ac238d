// An installed program: the program folder cannot be written, and the user's
// own folder is laid over it. Through the real windows.

#include <sys/stat.h>

#include <QComboBox>
#include <QDirIterator>
#include <QMap>
#include <QtTest>

#include "FormsFixture.h"
#include "LessonPack.h"
#include "forms/go.h"
#include "forms/main.h"
#include "lessondata/DataFolders.h"

namespace {

// Every file below a folder with its bytes.
QMap<QString, QByteArray> Snapshot(const QString& root) {
    QMap<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        QFile file(path);
        files[path.mid(root.size())] = file.open(QIODevice::ReadOnly) ? file.readAll() : "(folder)";
    }
    return files;
}

// Takes the write permission off a folder tree as an installation has it, and
// gives it back at the end so that the tree can be removed. Root may still
// write there, which is why the tests compare the bytes as well.
class ReadOnly {
public:
    explicit ReadOnly(const QString& root) : root_(root) { setWritable(false); }
    ~ReadOnly() { setWritable(true); }

private:
    void setWritable(bool writable) const {
        QStringList paths{root_};
        QDirIterator it(root_, QDir::AllEntries | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) paths << it.next();
        for (const QString& path : paths) {
            const bool folder = QFileInfo(path).isDir();
            chmod(path.toLocal8Bit().constData(), (folder ? 0555 : 0444) | (writable ? 0200 : 0));
        }
    }
    QString root_;
};

// The user's data folder, laid over the program folder for as long as it
// lives. It starts missing, as on a user's first start.
class UserFolder {
public:
    explicit UserFolder(const TempProgramFolder& shipped) {
        lexmoor::LayUserFolderOver(shipped.folder(), folder());
    }
    ~UserFolder() { lexmoor::LayUserFolderOver({}, {}); }
    std::string folder() const { return path().toStdString() + '/'; }
    QString path(const QString& relative = {}) const {
        return home_.filePath("share/lexmoor") + (relative.isEmpty() ? "" : "/" + relative);
    }
    void write(const QString& relative, const QByteArray& bytes) const {
        QDir().mkpath(QFileInfo(path(relative)).path());
        QFile file(path(relative));
        if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write test file");
        file.write(bytes);
    }
    QByteArray read(const QString& relative) const {
        QFile file(path(relative));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir home_;
};

void ChooseLesson(int index) {
    Form1->ComboBox1->setCurrentIndex(index);
    emit Form1->ComboBox1->activated(index);
}

QString LoadedPicture() { return QString::fromStdString(Form2->Image2->loadedFile()); }

QStringList LessonList() {
    QStringList titles;
    for (int i = 0; i < Form1->ComboBox1->count(); ++i) titles << Form1->ComboBox1->itemText(i);
    return titles;
}

}  // namespace

class UserFolderTest : public QObject {
    Q_OBJECT

private slots:
    void firstRunWritesOnlyIntoTheUsersFolder();
    void usersCatalogueLessonAndFilesShadowTheShippedOnes();
};

void UserFolderTest::firstRunWritesOnlyIntoTheUsersFolder() {
    TempProgramFolder shipped;
    const QMap<QString, QByteArray> before = Snapshot(shipped.path());
    ReadOnly installed(shipped.path());
    UserFolder user(shipped);
    RecordingSink boxes;
    {
        TestWindows windows;
        ChooseLesson(1);
        QVERIFY(!Form2->isHidden());
        Form2->Image16Click();
        QTest::mouseClick(Form1->Image10, Qt::LeftButton);
        QVERIFY(Form1->isHidden());
    }
    QCOMPARE(boxes.errors, std::vector<std::string>{});
    QCOMPARE(user.read("data/1/start.xml"), ProgressFileBytes("data\\1\\2.xml", 0, "danci"));
    QVERIFY(user.read("data/name.xml").contains("<name>"));
    QCOMPARE(Snapshot(shipped.path()), before);

    // The next start resumes from the user's progress.
    TestWindows again;
    QCOMPARE(LessonFile, std::string("data\\1\\2.xml"));
    QCOMPARE(boxes.errors, std::vector<std::string>{});
}

void UserFolderTest::usersCatalogueLessonAndFilesShadowTheShippedOnes() {
    TempProgramFolder shipped;
    WriteLessonPack(shipped, {12, 10});
    shipped.write("data/1/start.xml", ProgressFileBytes(LessonPath(0), 0, "danci"));
    ReadOnly installed(shipped.path());
    UserFolder user(shipped);
    // The parent's catalogue: their own version of lesson 1 and a lesson of
    // their own. Their lesson 1 borrows a shipped picture and sound.
    user.write("data/1/part.xml",
               "<kecheng><ke><title>Own lesson</title><xmling>" + LessonPath(1) +
                   "</xmling></ke><ke><title>Extra</title><xmling>data\\u\\extra.xml</xmling></ke>"
                   "</kecheng>");
    user.write(QString(LessonPath(1)).replace('\\', '/'),
               "<lesson><word><name>Own0</name><pic>data\\t\\l0w0.jpg</pic>"
               "<mp3>data\\t\\l0w0.mp3</mp3></word>"
               "<word><name>Own1</name><pic>data\\u\\own1.bmp</pic><mp3>data\\u\\own1.mp3</mp3>"
               "</word></lesson>");
    user.write("data/u/own1.mp3", "ID3");
    QFile::copy(shipped.path("data/t/l0w1.bmp"), user.path("data/u/own1.bmp"));
    RecordingSink boxes;
    TestWindows windows;

    QCOMPARE(LessonList(), QStringList({"Own lesson", "Extra"}));
    ChooseLesson(0);
    QCOMPARE(WordCount, 2);
    QCOMPARE(Form2->Label1->Caption(), std::string("Own0"));
    QCOMPARE(LoadedPicture(), shipped.path("data/t/l0w0.jpg"));
    Form2->Image3Click();
    QCOMPARE(Form2->Label1->Caption(), std::string("Own1"));
    QCOMPARE(LoadedPicture(), user.path("data/u/own1.bmp"));
    QCOMPARE(windows.played, std::vector<std::string>{user.folder() + "data\\u\\own1.mp3"});
    QCOMPARE(boxes.errors, std::vector<std::string>{});
}

QTEST_MAIN(UserFolderTest)
#include "test_user_folder.moc"
