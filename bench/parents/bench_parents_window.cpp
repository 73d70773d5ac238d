// The parents' window never freezes while it makes a lesson: the longest
// gap in its event loop (the time between two ticks of a 1 ms timer) from
// 保存 until the new lesson is listed, making a lesson of 24 photos whose
// words the computer speaks, in a copy of the shipped pack. Target: under
// 50 ms. The benchmark's time is that gap; `making_s` is how long the
// lesson took to make.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <functional>

#include "parents/LessonsPage.h"
#include "parents/NewLessonPage.h"
#include "parents/ParentsWindow.h"

namespace {

constexpr int kWords = 24;
const char* const kWordNames[kWords] = {"apple", "ball", "cat",      "dog", "egg",   "fish",
                                        "goat",  "hat",  "ink",      "jam", "kite",  "lamp",
                                        "moon",  "nest", "orange",   "pen", "queen", "rain",
                                        "sock",  "tree", "umbrella", "van", "water", "yak"};

// A photo as a phone takes it, of the size the window gets most often.
QImage Photo(int seed) {
    QImage image(1600, 1200, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            line[x] = qRgb((x + seed * 37) % 256, (y * 3 + seed) % 256, ((x ^ y) + seed) % 256);
    }
    return image;
}

void CopyShippedPack(const QString& to) {
    const QDir shipped(LEXMOOR_SOURCE_DIR "/data");
    QDirIterator it(shipped.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString from = it.next();
        const QString target = to + "/data/" + shipped.relativeFilePath(from);
        QDir().mkpath(QFileInfo(target).path());
        QFile::copy(from, target);
    }
}

bool RunUntil(const std::function<bool()>& done, int timeoutMs) {
    QElapsedTimer waited;
    waited.start();
    while (!done()) {
        if (waited.elapsed() > timeoutMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QThread::msleep(1);
    }
    return true;
}

// The longest time between two ticks of a 1 ms timer while it runs.
class LoopGaps : public QObject {
public:
    LoopGaps() {
        ticks_.setTimerType(Qt::PreciseTimer);
        ticks_.setInterval(1);
        connect(&ticks_, &QTimer::timeout, this, [this] {
            const qint64 now = clock_.nsecsElapsed();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
        });
    }
    void start() {
        clock_.start();
        last_ = 0;
        longest_ = 0;
        ticks_.start();
    }
    double stopMs() {
        ticks_.stop();
        return static_cast<double>(longest_) / 1e6;
    }

private:
    QTimer ticks_;
    QElapsedTimer clock_;
    qint64 last_ = 0;
    qint64 longest_ = 0;
};

void BM_LongestLoopGapWhileMaking24Words(benchmark::State& state) {
    QTemporaryDir photos;
    for (int i = 0; i < kWords; ++i)
        Photo(i).save(photos.filePath(QString(kWordNames[i]) + ".jpg"), "JPG", 90);
    double makingSeconds = 0;
    for (auto _ : state) {
        QTemporaryDir program;
        CopyShippedPack(program.path());
        const std::string appDir = program.path().toStdString() + "/";
        parents::ParentsWindow window(parents::Pack{{appDir, appDir}, {}});
        window.show();
        if (!RunUntil([&] { return window.lessonsPage()->list()->count() > 0; }, 60'000)) {
            state.SkipWithError("the lessons were not listed");
            return;
        }
        window.openNewLesson(photos.path());
        if (!RunUntil([&] { return window.newLessonPage()->rows() == kWords; }, 60'000)) {
            state.SkipWithError("the photos were not read");
            return;
        }
        window.newLessonPage()->findChild<QLineEdit*>("title")->setText("Photos");
        const int listed = window.lessonsPage()->list()->count();
        LoopGaps gaps;
        QElapsedTimer making;
        gaps.start();
        making.start();
        for (QPushButton* button : window.newLessonPage()->findChildren<QPushButton*>()) {
            if (button->text() == "保存") button->click();
        }
        if (!RunUntil([&] { return window.lessonsPage()->list()->count() == listed + 1; },
                      300'000)) {
            state.SkipWithError("the lesson was not made");
            return;
        }
        state.SetIterationTime(gaps.stopMs() / 1000.0);
        makingSeconds += static_cast<double>(making.elapsed()) / 1000.0;
    }
    state.counters["making_s"] =
        benchmark::Counter(makingSeconds, benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_LongestLoopGapWhileMaking24Words)
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime()
    ->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
