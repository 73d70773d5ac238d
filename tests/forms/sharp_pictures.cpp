// Pictures drawn for the screen's own pixels, through the real windows on an
// off-screen screen: fitted to 1024 x 768, 1920 x 1080, 3840 x 2160 or
// 7680 x 4320, or a desktop scaled 2 x. The pixels the trainer draws for the
// word picture, a quiz picture and the NEXT arrow are those of the variant the
// table names, decoded at the size the picture covers, not the picture itself
// enlarged; a lesson without variants draws as it always did. And the word's
// place holds the word's letters at every one of those sizes.

#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QPainterPath>
#include <QTemporaryDir>
#include <QtTest>
#include <chrono>
#include <cmath>
#include <thread>

#include "FormsFixture.h"
#include "PictureFile.h"
#include "base/NativePath.h"
#include "forms/go.h"
#include "toolkit/FittedView.h"
#include "toolkit/Label.h"
#include "toolkit/PictureVariants.h"

namespace {

// Which of a picture's files each of them is drawn from, screen by screen.
struct Expected {
    const char* screen;
    int word, quiz, next;
};
const Expected kTable[] = {
    {"1024x768", 1, 1, 1},
    {"1920x1080", 2, 1, 2},
    {"3840x2160", 3, 2, 3},
    // Beyond three times the design the largest variant is enlarged.
    {"7680x4320", 3, 3, 3},
    {"2x desktop", 2, 1, 2},
};
const Expected* expected = nullptr;

// The file `scale` of a picture (1: the picture itself), decoded at `size`
// as the program decodes it: reduced by the decoder, enlarged smoothly after.
QImage DecodedAt(const std::string& picture, int scale, QSize size) {
    const QString path =
        QString::fromStdString(lexmoor::PictureVariantPath(lexmoor::NativePath(picture), scale));
    const QSize own = sample::ReadReducedTo(path, {}).size();
    const QImage decoded = sample::ReadReducedTo(path, size.isEmpty() ? size : size.boundedTo(own));
    return decoded
        .scaled(size.isEmpty() ? decoded.size() : size, Qt::IgnoreAspectRatio,
                Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_RGB32);
}

// The picture itself decoded at its own size and enlarged to `size`.
QImage Enlarged(const std::string& picture, QSize size) {
    return DecodedAt(picture, 1, {}).scaled(size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The device pixels a control covers in the window's picture.
QSize Covered(const QWidget* control) {
    return (QSizeF(control->size()) * control->devicePixelRatioF()).toSize();
}

// How far what the window draws of `control` lies from `wanted` (of the
// size it covers): the least mean difference over the places a pixel's
// rounding may put it.
double DrawnAgainst(const QImage& window, const QWidget* control, const QImage& wanted) {
    const double ratio = control->devicePixelRatioF();
    const QPointF place = QPointF(control->mapTo(control->window(), QPoint(0, 0))) * ratio;
    double least = 255;
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            const QRect rect(place.toPoint() + QPoint(dx, dy), wanted.size());
            if (!window.rect().contains(rect)) continue;
            least = std::min(least, sample::MeanDifference(window.copy(rect), wanted));
        }
    }
    return least;
}

// The control draws the picture's file `scale` at the size it covers; where
// that is a variant, it is closer to it than to the picture enlarged.
void ExpectDrawnFrom(const QWidget* control, const std::string& picture, int scale) {
    const QImage window = Form2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QSize size = Covered(control);
    const double fromWanted = DrawnAgainst(window, control, DecodedAt(picture, scale, size));
    const QString what = control->objectName() + " " + QString::fromStdString(picture);
    QVERIFY2(fromWanted <= 1.0, qPrintable(what + QString(": %1 from its file").arg(fromWanted)));
    if (scale == 1) return;
    const double fromEnlarged = DrawnAgainst(window, control, Enlarged(picture, size));
    QVERIFY2(fromWanted * 2 < fromEnlarged,
             qPrintable(what + QString(": %1 from its variant, %2 from the picture enlarged")
                                   .arg(fromWanted)
                                   .arg(fromEnlarged)));
}

// The bounding box of the dark pixels within `rect` of `image`.
QRect InkBox(const QImage& image, const QRect& rect) {
    QRect box;
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// The word's place in the trainer holds its letters: ink as wide and as
// tall as the letters' outlines at the device's pixels, so no letter is
// missing, blank or cut.
void ExpectWordDrawn(const lexmoor::Label* label, const std::string& word) {
    QCOMPARE(label->Caption(), word);
    QVERIFY(label->isVisible());
    const double ratio = label->devicePixelRatioF();
    QPainterPath outlines;
    outlines.addText(0, 0, label->font(), QString::fromStdString(word));
    const QRectF letters = QTransform::fromScale(ratio, ratio).mapRect(outlines.boundingRect());
    const QImage window = Form2->grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QRect place((QPointF(label->mapTo(label->window(), QPoint(0, 0))) * ratio).toPoint(),
                      Covered(label));
    const QRect ink = InkBox(window, place.intersected(window.rect()));
    const QString what = QString("the word \"%1\" at %2: ink %3 x %4, its letters %5 x %6")
                             .arg(QString::fromStdString(word))
                             .arg(ratio)
                             .arg(ink.width())
                             .arg(ink.height())
                             .arg(letters.width())
                             .arg(letters.height());
    const double tolerance = std::max(3.0, ratio * 2);
    QVERIFY2(std::abs(ink.width() - letters.width()) <= tolerance &&
                 std::abs(ink.height() - letters.height()) <= tolerance,
             qPrintable(what));
}

// The saved word of lesson 1 and the two after it: the second is a quiz.
constexpr int kFirstWord = 6;

}  // namespace

class SharpPicturesTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TempProgramFolder>();
        folder->write("data/1/start.xml", ProgressFileBytes("data\\1\\1.xml", kFirstWord, "danci"));
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void wordQuizAndNextArrowAreDrawnFromTheirVariants() {
        // Settled files, so that the pictures read ahead (the next word's, the
        // quiz's) are used.
        std::this_thread::sleep_for(std::chrono::milliseconds(2100));
        showTrainer();
        ExpectDrawnFrom(Form2->Image2, GetWordPicture(kFirstWord), expected->word);
        ExpectDrawnFrom(Form2->Image3, ":/go/next.bmp", expected->next);
        ExpectWordDrawn(Form2->Label1, GetWordName(kFirstWord));
        QTest::qWait(400);
        Form2->Image3Click();
        QCOMPARE(WordIndex, kFirstWord + 1);
        ExpectDrawnFrom(Form2->Image2, GetWordPicture(kFirstWord + 1), expected->word);
        ExpectWordDrawn(Form2->Label1, GetWordName(kFirstWord + 1));
        QTest::qWait(400);
        Form2->Image3Click();
        QCOMPARE(TrainerMode, std::string("bijiao"));
        ExpectDrawnFrom(Form2->Image6, GetWordPicture(WordIndex - 6), expected->quiz);
    }

    void aLessonWithoutVariantsDrawsAsBefore() {
        QDirIterator pictures(folder->path("data/1/pic"), {"*@?x.*"}, QDir::Files);
        while (pictures.hasNext()) QVERIFY(QFile::remove(pictures.next()));
        showTrainer();
        ExpectDrawnFrom(Form2->Image2, GetWordPicture(kFirstWord), 1);
        const QImage window = Form2->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const std::string picture = GetWordPicture(kFirstWord);
        QVERIFY(DrawnAgainst(window, Form2->Image2, Enlarged(picture, Covered(Form2->Image2))) <=
                0.5);
    }

private:
    void showTrainer() {
        windows = std::make_unique<TestWindows>();
        Form2->Timer3->setEnabled(false);
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<TestWindows> windows;
    RecordingSink boxes;
};

// sharp_pictures WIDTH HEIGHT [DESKTOP_SCALE] [Qt Test options]: a screen of
// that many device pixels, fitted; with a desktop scale, not fitted but
// scaled by the desktop (Qt's device pixel ratio).
int main(int argc, char** argv) {
    if (argc < 3) qFatal("usage: sharp_pictures WIDTH HEIGHT [DESKTOP_SCALE] [test options]");
    const QSize screen(std::atoi(argv[1]), std::atoi(argv[2]));
    const int desktopScale = argc > 3 && argv[3][0] != '-' ? std::atoi(argv[3]) : 0;
    const QString name = desktopScale ? QString("%1x desktop").arg(desktopScale)
                                      : QString("%1x%2").arg(screen.width()).arg(screen.height());
    for (const Expected& row : kTable) {
        if (name == row.screen) expected = &row;
    }
    if (!expected) qFatal("no expectations for %s", qPrintable(name));
    QTemporaryDir configFolder;
    const int scale = std::max(desktopScale, 1);
    UseOffscreenScreens(configFolder, {{"s", QRect(QPoint(0, 0), screen / scale), scale}});
    if (!desktopScale) lexmoor::ChooseFittedView(screen);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    SharpPicturesTest test;
    const int skipped = desktopScale ? 3 : 2;
    argv[skipped] = argv[0];
    return QTest::qExec(&test, argc - skipped, argv + skipped);
}

#include "sharp_pictures.moc"
