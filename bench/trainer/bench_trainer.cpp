// The trainer's handlers on the real window with the real sound player (SDL's
// dummy driver): what a click or a tick costs, lookups, picture decodes and
// the repaint of what changed included. NEXT walks over distinct words, as a
// child does, so no picture is drawn twice in a row.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/stat.h>

#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/WindowSet.h"
#include "forms/Recording.h"
#include "forms/go.h"
#include "toolkit/MediaPlayer.h"
#include "toolkit/Messages.h"
#include "toolkit/ProgramFolder.h"

namespace {

// A handler that fails here would measure the error path: stop at once.
struct FailingSink : lexmoor::MessageSink {
    void errorBox(const std::string& text) override {
        std::fprintf(stderr, "bench_trainer: unexpected error box: %s\n", text.c_str());
        std::exit(1);
    }
    void messageBox(const std::string&) override {}
};

// Long lessons, made of the sample lesson's words (see LongLessonBytes).
constexpr int kLongLessonWords = 1000;
constexpr int kHugeLessonWords = 100000;
const char* const kLongLesson = "data\\1\\long.xml";
const char* const kHugeLesson = "data\\1\\huge.xml";

void WriteFile(const QString& path, const QByteArray& bytes) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "bench_trainer: cannot write %s\n", qPrintable(path));
        std::exit(1);
    }
}

// Dated back, as an installed lesson is: a file written moments ago is read
// again at every lookup until it has aged two seconds.
void DateBack(const QString& path) {
    const timespec anHourAgo{std::time(nullptr) - 3600, 0};
    const timespec times[2] = {anHourAgo, anHourAgo};
    utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0);
}

// The sample lesson's words again and again, each named apart by its
// number: the same pictures come at the same places as in the sample, so a
// click costs the same on both but for the lesson's size.
QByteArray LongLessonBytes(int words) {
    QFile sample(LEXMOOR_SAMPLE_DATA "/1/1.xml");
    if (!sample.open(QIODevice::ReadOnly)) std::exit(1);
    const QString text = QString::fromLatin1(sample.readAll());  // ASCII between the tags
    static const QRegularExpression entry(
        "<name>(.*?)</name>\\s*<pic>(.*?)</pic>\\s*<mp3>(.*?)</mp3>");
    QList<QStringList> sampleWords;
    for (auto match = entry.globalMatch(text); match.hasNext();) {
        const QRegularExpressionMatch word = match.next();
        sampleWords.append({word.captured(1), word.captured(2), word.captured(3)});
    }
    QByteArray xml = "<?xml version=\"1.0\" encoding=\"gb2312\"?>\r\n<dancibiao>\r\n";
    for (int i = 0; i < words; ++i) {
        const QStringList& word = sampleWords[i % sampleWords.size()];
        xml += "  <danci>\r\n    <name>" + word[0].toLatin1() + QByteArray::number(i) +
               "</name>\r\n    <pic>" + word[1].toLatin1() + "</pic>\r\n    <mp3>" +
               word[2].toLatin1() + "</mp3>\r\n  </danci>\r\n";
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
        for (const auto& [file, words] : {std::pair{"data/1/long.xml", kLongLessonWords},
                                          std::pair{"data/1/huge.xml", kHugeLessonWords}}) {
            WriteFile(dir_.filePath(file), LongLessonBytes(words));
        }
        WriteFile(dir_.filePath("data/1/start.xml"), ProgressBytes("data\\1\\1.xml", 0, "danci"));
        QDirIterator lessons(dir_.filePath("data"), {"*.xml"}, QDir::Files,
                             QDirIterator::Subdirectories);
        while (lessons.hasNext()) DateBack(lessons.next());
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

// Paints what the handler changed, as the event loop would right after it.
void Repaint() {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

// Where the last round of the sample's 18 words starts that also starts a
// block of the quiz: from there on a long lesson shows the sample's words,
// and quizzes on them, at the sample's places.
constexpr int kSampleWords = 18;
int LastSampleRound(int words) {
    constexpr int kRound = 72;  // 18 words, 8 to a block
    return (words - kSampleWords) / kRound * kRound;
}

// The words from which NEXT shows the next word without starting a quiz,
// over the sample's words from `first` on: the next one is no multiple of 8
// and not the last.
std::vector<int> PlainNextWords(int first) {
    std::vector<int> words;
    for (int word = first; word + 1 < first + kSampleWords - 1; ++word) {
        if ((word + 1) % 8 != 0) words.push_back(word);
    }
    return words;
}

// Counts the paints a control gets, to make sure the repaint is measured.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* control) { control->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) ++paints;
        return false;
    }
};

// NEXT over distinct words: two lookups, a picture decoded and repainted, a
// lookup and an open for the sound. Going to the word before is a plain
// assignment, cheap enough to stay in the timed loop.
void NextWords(benchmark::State& state, const char* lesson, const std::vector<int>& from) {
    OpenAt(lesson, from.front());
    Repaint();
    const PaintCounter picturePaints(Form2->Image2);
    std::size_t turn = 0;
    for (auto _ : state) {
        WordIndex = from[turn++ % from.size()];
        Form2->Image3Click();
        Repaint();
    }
    if (WordIndex != from[(turn - 1) % from.size()] + 1) state.SkipWithError("NEXT did not move");
    if (picturePaints.paints < static_cast<int>(turn)) state.SkipWithError("no repaint measured");
}

// The sample's long lesson: its 18 words.
void BM_NextSampleLesson(benchmark::State& state) {
    NextWords(state, "data\\1\\1.xml", PlainNextWords(0));
}
BENCHMARK(BM_NextSampleLesson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

// The same with the learning record open, as the program runs: each NEXT also
// queues its word for the record's thread, which writes it meanwhile.
void BM_NextSampleLessonRecorded(benchmark::State& state) {
    StartLearningRecord();
    NextWords(state, "data\\1\\1.xml", PlainNextWords(0));
    lexmoor::record::LearningRecord* record = LearningRecordForTesting();
    if (record) record->flush();
    if (!record || !record->recording()) state.SkipWithError("nothing recorded");
    StopLearningRecord();
}
BENCHMARK(BM_NextSampleLessonRecorded)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_NextLongLesson(benchmark::State& state) {
    NextWords(state, kLongLesson, PlainNextWords(LastSampleRound(kLongLessonWords)));
}
BENCHMARK(BM_NextLongLesson)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// Near the end of 100,000 words: a lookup costs what it costs at the start.
void BM_NextHugeLesson(benchmark::State& state) {
    NextWords(state, kHugeLesson, PlainNextWords(LastSampleRound(kHugeLessonWords)));
}
BENCHMARK(BM_NextHugeLesson)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();

// The quiz layout at the ends of the two blocks in the sample's words from
// `first` on, in turn: a count, eight lookups, four pictures decoded, and
// the repaint.
void QuizLayouts(benchmark::State& state, const char* lesson, int first) {
    OpenAt(lesson, first + 8);
    int block = 1;
    for (auto _ : state) {
        WordIndex = first + 8 * block;
        StartListeningQuiz();
        Repaint();
        block = 3 - block;
    }
    Form2->Timer2->setEnabled(false);
}

void BM_QuizLayoutSampleLesson(benchmark::State& state) { QuizLayouts(state, "data\\1\\1.xml", 0); }
BENCHMARK(BM_QuizLayoutSampleLesson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_QuizLayoutLongLesson(benchmark::State& state) {
    QuizLayouts(state, kLongLesson, LastSampleRound(kLongLessonWords));
}
BENCHMARK(BM_QuizLayoutLongLesson)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MeasureProcessCPUTime();

void BM_QuizLayoutHugeLesson(benchmark::State& state) {
    QuizLayouts(state, kHugeLesson, LastSampleRound(kHugeLessonWords));
}
BENCHMARK(BM_QuizLayoutHugeLesson)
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
