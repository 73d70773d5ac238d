// The trainer's handlers on the real window with the real sound player (SDL's
// dummy driver): what a click or a tick costs, file reads and decodes
// included, since nothing is cached.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>

#include "toolkit/ProgramFolder.h"
#include "app/WindowSet.h"
#include "forms/go.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/Messages.h"

namespace {

// A handler that fails here would measure the error path: stop at once.
struct FailingSink : lexmoor::MessageSink {
    void errorBox(const std::string& text) override {
        std::fprintf(stderr, "bench_trainer: unexpected error box: %s\n", text.c_str());
        std::exit(1);
    }
    void messageBox(const std::string&) override {}
};

// 1,000 words named after the sample's pictures and sounds, in turn.
constexpr int kLongLessonWords = 1000;
const char* const kLongLesson = "data\\1\\long.xml";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "bench_trainer: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

QByteArray LongLessonBytes() {
    const QStringList stems = QDir(LEXMOOR_SAMPLE_DATA "/1/mp3").entryList({"*.mp3"}, QDir::Files);
    const QDir pictures(LEXMOOR_SAMPLE_DATA "/1/pic");
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<dancibiao>\r\n";
    for (int i = 0; i < kLongLessonWords; ++i) {
        const QString stem = QFileInfo(stems[i % stems.size()]).completeBaseName();
        const QStringList picture = pictures.entryList({stem + ".*"}, QDir::Files);
        xml += "  <danci>\r\n    <name>" + stem.toUtf8() + "</name>\r\n    <pic>data\\1\\pic\\" +
               picture.value(0).toUtf8() + "</pic>\r\n    <mp3>data\\1\\mp3\\" + stem.toUtf8() +
               ".mp3</mp3>\r\n  </danci>\r\n";
    }
    return xml + "</dancibiao>\r\n";
}

QByteArray ProgressBytes(const char* lesson, int word, const char* mode) {
    return QByteArray(
               "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<tarnvel>\r\n<list>\r\n<xmling>") +
           lesson + "</xmling>\r\n<wordnum>" + QByteArray::number(word) + "</wordnum>\r\n<moshi>" +
           mode + "</moshi>\r\n</list>\r\n</tarnvel>\r\n";
}

// A program folder with a copy of the sample pack and the long lesson, and
// the program's windows opened on the sample's long lesson.
class Program {
public:
    Program() {
        const QDir source(LEXMOOR_SAMPLE_DATA);
        QDirIterator files(source.path(), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString file = files.next();
            const QString target = dir_.filePath("data/" + source.relativeFilePath(file));
            QDir().mkpath(QFileInfo(target).path());
            QFile::copy(file, target);
        }
        WriteFile(dir_.filePath("data/1/long.xml"), LongLessonBytes());
        WriteFile(dir_.filePath("data/1/start.xml"), ProgressBytes("data\\1\\1.xml", 0, "danci"));
        lexmoor::SetProgramFolderForTesting(dir_.path().toStdString() + '/');
        lexmoor::SetMessageSink(&sink_);
        ResetTrainerStateForTesting();
        lexmoor::CreateWindowSet(lexmoor::CreateMediaPlayer());
        // The trainer as the child uses it: shown, so its labels take their
        // sizes and its pictures are the ones drawn.
        Form2->show();
    }
    ~Program() {
        lexmoor::DestroyWindowSet();
        lexmoor::SetMessageSink(nullptr);
        lexmoor::SetProgramFolderForTesting({});
    }

private:
    QTemporaryDir dir_;
    FailingSink sink_;
};

// Opens a lesson in word mode at the given word, as choosing it would.
void OpenAt(const char* lesson, int word) {
    LessonFile = lesson;
    TrainerMode = "danci";
    WordIndex = word;
    OpenLesson(LessonFile);
}

// NEXT from a word inside a block: two lookups and a picture decode for the
// word, a lookup and an open for its sound. Going back is a plain assignment,
// cheap enough to stay in the timed loop.
void NextWord(benchmark::State& state, const char* lesson, int from) {
    OpenAt(lesson, from);
    for (auto _ : state) {
        WordIndex = from;
        Form2->Image3Click();
    }
    if (WordIndex != from + 1) state.SkipWithError("NEXT did not move");
}

void BM_NextSampleLesson(benchmark::State& state) { NextWord(state, "data\\1\\1.xml", 13); }
BENCHMARK(BM_NextSampleLesson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// Near the end of the long lesson, where the lookups walk the most entries.
void BM_NextLongLesson(benchmark::State& state) {
    NextWord(state, kLongLesson, kLongLessonWords - 3);
}
BENCHMARK(BM_NextLongLesson)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The quiz layout at word 8: a count, eight lookups, four pictures.
void BM_QuizLayoutSampleLesson(benchmark::State& state) {
    OpenAt("data\\1\\1.xml", 8);
    for (auto _ : state) {
        WordIndex = 8;
        StartListeningQuiz();
    }
    Form2->Timer2->setEnabled(false);
}
BENCHMARK(BM_QuizLayoutSampleLesson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_QuizLayoutLongLesson(benchmark::State& state) {
    OpenAt(kLongLesson, kLongLessonWords - 8);  // a multiple of 8
    for (auto _ : state) {
        WordIndex = kLongLessonWords - 8;
        StartListeningQuiz();
    }
    Form2->Timer2->setEnabled(false);
}
BENCHMARK(BM_QuizLayoutLongLesson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The refresh tick in word mode after a word was played: the speaker picture
// is loaded (playing or stopped) and the word layout's geometry restored.
void BM_RefreshTick(benchmark::State& state) {
    OpenAt("data\\1\\1.xml", 3);
    PlayWordSound(3);
    for (auto _ : state) Form2->Timer3Timer();
}
BENCHMARK(BM_RefreshTick)->Unit(benchmark::kMicrosecond)->UseRealTime()->MeasureProcessCPUTime();

// The speaker picture: from the click to the word's sound playing (a lookup,
// an open and the start of playback on the real player).
void BM_SpeakerClick(benchmark::State& state) {
    OpenAt("data\\1\\1.xml", 3);
    for (auto _ : state) Form2->Image5Click();
    if (Form2->MediaPlayer1->mode() != lexmoor::PlayerMode::Playing)
        state.SkipWithError("the word is not playing");
}
BENCHMARK(BM_SpeakerClick)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("SDL_AUDIODRIVER")) qputenv("SDL_AUDIODRIVER", "dummy");
    QApplication app(argc, argv);
    lexmoor::AudioSession audio;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::optional<Program> program(std::in_place);
    benchmark::RunSpecifiedBenchmarks();
    program.reset();
    benchmark::Shutdown();
    return 0;
}
