// The fitted view through the real windows, on an off-screen screen of the
// size the command line gives (in device pixels): every control lies where
// the design screen puts it, scaled by the fit factor and centred, and a
// click at the scaled centre of a control reaches its handler.

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "FormsFixture.h"
#include "forms/Unit4.h"
#include "forms/game.h"
#include "forms/go.h"
#include "forms/main.h"
#include "toolkit/FittedView.h"

namespace {

QSize screenPixels;

double Scale() { return lexmoor::FitFactorFor(screenPixels); }

// Where a design rectangle lands on the screen, in device pixels.
QRectF Expected(const QRect& design) {
    const double scale = Scale();
    const QPointF offset((screenPixels.width() - lexmoor::kDesignWidth * scale) / 2,
                         (screenPixels.height() - lexmoor::kDesignHeight * scale) / 2);
    return {design.x() * scale + offset.x(), design.y() * scale + offset.y(),
            design.width() * scale, design.height() * scale};
}

// Where the control is on the screen, in device pixels.
QRectF OnScreen(const QWidget* control) {
    const double scale = control->devicePixelRatioF();
    const QPoint topLeft = control->mapToGlobal(QPoint(0, 0));
    return {topLeft.x() * scale, topLeft.y() * scale, control->width() * scale,
            control->height() * scale};
}

// One device pixel for rounding the frame's place to whole window pixels,
// one more for the control's own rounding.
bool Close(const QRectF& actual, const QRectF& wanted) {
    const double tolerance = std::max(2.0, Scale() + 0.5);
    return std::abs(actual.left() - wanted.left()) <= tolerance &&
           std::abs(actual.top() - wanted.top()) <= tolerance &&
           std::abs(actual.right() - wanted.right()) <= tolerance &&
           std::abs(actual.bottom() - wanted.bottom()) <= tolerance;
}

QString Describe(const QRectF& rect) {
    return QString("(%1, %2, %3 x %4)")
        .arg(rect.x(), 0, 'f', 1)
        .arg(rect.y(), 0, 'f', 1)
        .arg(rect.width(), 0, 'f', 1)
        .arg(rect.height(), 0, 'f', 1);
}

void ExpectPlaced(const QWidget* control, const QRect& design) {
    QVERIFY2(control, "no such control");
    const QRectF actual = OnScreen(control);
    const QRectF wanted = Expected(design);
    QVERIFY2(Close(actual, wanted), qPrintable(control->objectName() + " is at " +
                                               Describe(actual) + ", wanted " + Describe(wanted)));
}

// A left click at the scaled centre of a design rectangle, through the
// window under it as the system delivers it.
void ClickAt(QWidget* window, const QRect& design) {
    const QPointF device = Expected(design).center();
    const QPoint global = (device / window->devicePixelRatioF()).toPoint();
    QWidget* under = QApplication::widgetAt(global);
    QVERIFY2(under, "nothing under the scaled centre");
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, window->mapFromGlobal(global));
}

const QRect kHomeStart(354, 152, 300, 101);
const QRect kHomeChoose(356, 353, 300, 101);
const QRect kNext(611, 617, 150, 60);
const QRect kPrevious(335, 617, 150, 60);
const QRect kSpeaker(273, 63, 64, 64);
const QRect kQuizPictures[] = {
    {100, 132, 300, 200}, {430, 132, 300, 200}, {100, 400, 300, 200}, {430, 400, 300, 200}};

}  // namespace

class FittedViewTest : public QObject {
    Q_OBJECT

private slots:
    void init() {
        folder = std::make_unique<TempProgramFolder>();
        folder->write("data/1/start.xml", ProgressFileBytes("data\\1\\1.xml", 7, "danci"));
        windows = std::make_unique<TestWindows>();
        Form2->Timer3->setEnabled(false);
    }
    void cleanup() {
        windows.reset();
        folder.reset();
    }

    void homeWindowIsScaledAndCentred() {
        Form1->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form1));
        const struct {
            QWidget* control;
            QRect design;
        } controls[] = {
            {Form1->Image1, {61, 225, 171, 166}},  {Form1->Image2, kHomeStart},
            {Form1->Image3, {354, 252, 300, 101}}, {Form1->Image4, kHomeChoose},
            {Form1->Image8, {99, 617, 120, 60}},   {Form1->Image10, {389, 620, 120, 60}}};
        for (const auto& each : controls) ExpectPlaced(each.control, each.design);

        ClickAt(Form1, kHomeChoose);
        QVERIFY(Form1->ComboBox1->isVisible());
        ExpectPlaced(Form1->ComboBox1, {661, 382, 203, 24});
        ClickAt(Form1, kHomeStart);
        QVERIFY(Form2->isVisible());
    }

    void trainerWordLayoutIsScaledAndClicksReachIt() {
        showTrainer();
        ExpectPlaced(Form2->Image3, kNext);
        ExpectPlaced(Form2->Image4, kPrevious);
        ExpectPlaced(Form2->Image5, kSpeaker);
        ExpectPlaced(Form2->Image2, {263, 132, 600, 400});
        ExpectPlaced(Form2->Image16, {797, 26, 120, 60});

        ClickAt(Form2, kSpeaker);
        QCOMPARE(windows->played.size(), std::size_t(1));
        ClickAt(Form2, kPrevious);
        QCOMPARE(WordIndex, 6);
        ClickAt(Form2, kNext);
        QCOMPARE(WordIndex, 7);
        ClickAt(Form2, kNext);
        QCOMPARE(WordIndex, 8);
        QCOMPARE(TrainerMode, std::string("bijiao"));
    }

    void quizPicturesAreScaledAndEachTakesItsClick() {
        showTrainer();
        ClickAt(Form2, kNext);
        QCOMPARE(TrainerMode, std::string("bijiao"));
        lexmoor::Picture* const pictures[] = {Form2->Image2, Form2->Image6, Form2->Image7,
                                              Form2->Image8};
        for (int slot = 0; slot < 4; ++slot) {
            ExpectPlaced(pictures[slot], kQuizPictures[slot]);
            ClickAt(Form2, kQuizPictures[slot]);
            // The mark of the answer lands on the picture clicked.
            QWidget* mark = Form2->Image13->isVisible() ? Form2->Image13 : Form2->Image14;
            QVERIFY(mark->isVisible());
            QCOMPARE(mark->pos(), pictures[slot]->pos());
        }
    }

    void lobbyAndDialogAreScaledAndCentred() {
        Form3->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form3));
        ExpectPlaced(Form3->ListBox1, {105, 116, 806, 323});
        ExpectPlaced(Form3->Button2, {365, 81, 72, 25});
        auto* dialog = new TForm4(Form3);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        const double scale = dialog->devicePixelRatioF();
        const QRectF actual(dialog->pos() * scale, QSizeF(dialog->size()) * scale);
        QVERIFY2(Close(actual, Expected({390, 319, 254, 136})), qPrintable(Describe(actual)));
        delete dialog;
    }

    // The windows are drawn at the screen's own resolution, not scaled up
    // from design-sized pixels.
    void trainerIsDrawnAtDeviceResolution() {
        showTrainer();
        const QPixmap drawn = Form2->grab();
        // To within the pixel the grab's size is rounded to.
        QVERIFY(std::abs(drawn.devicePixelRatio() - Scale()) < 1e-3);
        QVERIFY(std::abs(drawn.width() - screenPixels.width()) <= 1);
        QVERIFY(std::abs(drawn.height() - screenPixels.height()) <= 1);
    }

private:
    void showTrainer() {
        Form2->show();
        QVERIFY(QTest::qWaitForWindowExposed(Form2));
    }

    std::unique_ptr<TempProgramFolder> folder;
    std::unique_ptr<TestWindows> windows;
    RecordingSink boxes;
};

// fitted_view WIDTH HEIGHT [Qt Test options]
int main(int argc, char** argv) {
    if (argc < 3) qFatal("usage: fitted_view WIDTH HEIGHT [test options]");
    screenPixels = QSize(std::atoi(argv[1]), std::atoi(argv[2]));
    QTemporaryDir configFolder;
    UseOffscreenScreens(configFolder, {{"fit", QRect(QPoint(0, 0), screenPixels)}});
    lexmoor::ChooseFittedView(screenPixels);
    int qtArgc = 1;
    QApplication application(qtArgc, argv);
    FittedViewTest test;
    argv[2] = argv[0];
    return QTest::qExec(&test, argc - 2, argv + 2);
}

#include "fitted_view.moc"
