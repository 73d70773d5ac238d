#include "lexmoor-lesson/MakeLesson.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <optional>
#include <set>
#include <vector>

#include "base/Error.h"
#include "base/NativePath.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"
#include "lexmoor-lesson/LessonPicture.h"
#include "lexmoor-lesson/NewFiles.h"
#include "lexmoor-lesson/SourceFolder.h"
#include "lexmoor-lesson/Speech.h"
#include "packtools/LessonFacts.h"
#include "packtools/ProgressBar.h"
#include "packtools/SoundCheck.h"
#include "packtools/Terminal.h"

namespace lessonmaker {

namespace {

using lexmoor::Error;
using packtools::OneLine;

// The shipped pack lives in data\1; made lessons get folders after it.
constexpr int kFirstFolderNumber = 2;

struct PlannedWord {
    SourceWord source;
    LessonPicture picture;
    std::string pictureFile;  // relative, as the lesson stores it
    std::string soundFile;
};

struct Plan {
    std::string folder;  // data\<n>
    std::string lessonFile;
    int32_t catalogueEntries = 0;
    std::vector<PlannedWord> words;
};

// The title as the home window will list it.
std::string CheckedTitle(const std::string& title) {
    const QString text = QString::fromStdString(title).trimmed();
    if (text.isEmpty()) throw Error("The lesson needs a title");
    for (const QChar c : text) {
        if (c.category() == QChar::Other_Control)
            throw Error("The title holds a control character");
    }
    return text.toStdString();
}

// A file name for the word that every file system takes: lower-case ASCII
// letters and digits, other runs of characters as one '-'.
std::string FileStem(const std::string& word, std::set<std::string>& taken) {
    std::string stem;
    for (const char c : word) {
        if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
            stem += c;
        } else if (c >= 'A' && c <= 'Z') {
            stem += static_cast<char>(c - 'A' + 'a');
        } else if (!stem.empty() && stem.back() != '-') {
            stem += '-';
        }
    }
    while (!stem.empty() && stem.back() == '-') stem.pop_back();
    if (stem.empty()) stem = "word";
    std::string unique = stem;
    for (int n = 2; !taken.insert(unique).second; ++n) unique = stem + "-" + std::to_string(n);
    return unique;
}

// The first data\<n> that is neither on disk nor named by a lesson of the
// catalogue, so that nothing made here meets anything already there.
std::string FreeFolder(const std::string& appDir, int32_t catalogueEntries) {
    std::vector<QString> stored;
    for (int32_t i = 0; i < catalogueEntries; ++i) {
        try {
            stored.push_back(QString::fromStdString(lexmoor::ReadCatalogueLessonFile(appDir, i)));
        } catch (const std::exception&) {
            // An entry that names no lesson takes no folder.
        }
    }
    for (int n = kFirstFolderNumber;; ++n) {
        const std::string folder = "data\\" + std::to_string(n);
        if (QFileInfo::exists(QString::fromStdString(lexmoor::DataFilePath(appDir, folder))))
            continue;
        const QString prefix = QString::fromStdString(folder + "\\");
        bool named = false;
        for (const QString& lesson : stored)
            named = named || lesson.startsWith(prefix, Qt::CaseInsensitive);
        if (!named) return folder;
    }
}

Plan PlanLesson(const std::string& appDir, const SourceFolder& source) {
    Plan plan;
    try {
        lexmoor::XmlDocument catalogue;
        plan.catalogueEntries =
            lexmoor::LoadAndCountEntries(catalogue, appDir, lexmoor::datafiles::kCatalogue);
    } catch (const std::exception& e) {
        throw Error(std::string("The catalogue cannot be read, so no lesson can be added to it: ") +
                    e.what());
    }
    plan.folder = FreeFolder(appDir, plan.catalogueEntries);
    plan.lessonFile = plan.folder + "\\lesson.xml";
    std::set<std::string> stems;
    for (const SourceWord& word : source.words) {
        PlannedWord planned{word, {}, {}, {}};
        const std::string stem = FileStem(word.name, stems);
        planned.soundFile = plan.folder + "\\mp3\\" + stem + ".mp3";
        planned.pictureFile = plan.folder + "\\pic\\" + stem;  // the extension follows the picture
        plan.words.push_back(std::move(planned));
    }
    return plan;
}

std::string FileName(const std::string& path) {
    return QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string Size(const QSize& size) {
    return std::to_string(size.width()) + " x " + std::to_string(size.height());
}

void PrintPlan(const Plan& plan, const std::string& title, const SourceFolder& source,
               const std::optional<Speech>& speech, std::ostream& out) {
    const auto words = static_cast<int32_t>(plan.words.size());
    out << "New lesson \"" << OneLine(title) << "\": " << plan.lessonFile << ", "
        << packtools::Count(plan.words.size(), "word", "words") << ", "
        << packtools::QuizText(packtools::QuizzesAfter(words)) << "\n"
        << "  listed last in the home window: entry " << plan.catalogueEntries + 1 << " of "
        << lexmoor::datafiles::kCatalogue << "\n";
    int number = 0;
    for (const PlannedWord& word : plan.words) {
        out << "  " << ++number << ". " << OneLine(word.source.name) << "\n"
            << "     picture " << OneLine(FileName(word.source.picture)) << " ("
            << Size(word.picture.sourceSize)
            << (word.picture.converted ? ", fitted into 600 x 400 as a JPEG" : ", taken as it is")
            << ") -> " << OneLine(word.pictureFile) << "\n     sound ";
        if (word.source.recording) {
            out << OneLine(FileName(*word.source.recording)) << " (recorded)";
        } else {
            out << "spoken by " << speech->voiceName();
        }
        out << " -> " << OneLine(word.soundFile) << "\n";
    }
    if (!source.leftOut.empty()) {
        out << "Left out:\n";
        for (const std::string& file : source.leftOut) out << "  " << OneLine(file) << "\n";
    }
}

void RequireSpeechWhereNeeded(const SourceFolder& source, std::optional<Speech>& speech) {
    std::size_t unrecorded = 0;
    for (const SourceWord& word : source.words) unrecorded += word.recording ? 0 : 1;
    if (unrecorded == 0) return;
    speech = Speech::Find();
    if (speech) return;
    throw Error(packtools::Count(unrecorded, "word has", "words have") +
                " no recorded mp3, and speaking them needs " + Speech::kPackages +
                ", which are not installed. Install the Debian packages flite and lame "
                "(apt-get install flite lame), or put an mp3 named after each word beside "
                "its picture");
}

void RequireSound(packtools::SoundCheck& check, const std::string& path, const std::string& word) {
    if (const std::optional<std::string> failure = check.failure(path)) {
        throw Error("The sound " + path + " of \"" + word + "\" does not play: " + *failure);
    }
}

QByteArray ReadWhole(const std::string& path) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error("Cannot read " + path + ": " + file.errorString().toStdString());
    }
    return file.readAll();
}

// Everything is made and checked before the first file goes into the program
// folder; then the files go in, the lesson file after them and the catalogue
// last, so the lesson is listed only once it is whole.
void WriteLesson(const std::string& appDir, const std::string& title, const Plan& plan,
                 const std::vector<std::string>& sounds, packtools::ProgressBar& bar) {
    NewFiles files(appDir);
    files.makeFolder(plan.folder);
    files.makeFolder(plan.folder + "\\pic");
    files.makeFolder(plan.folder + "\\mp3");
    std::vector<lexmoor::LessonWord> entries;
    for (std::size_t i = 0; i < plan.words.size(); ++i) {
        const PlannedWord& word = plan.words[i];
        files.write(word.pictureFile, word.picture.bytes);
        bar.advance();
        files.write(word.soundFile, ReadWhole(sounds[i]));
        bar.advance();
        entries.push_back({word.source.name, word.pictureFile, word.soundFile});
    }
    files.expect(plan.lessonFile);
    lexmoor::WriteLessonFile(appDir, plan.lessonFile, entries);
    lexmoor::AppendCatalogueEntry(appDir, title, plan.lessonFile);
    bar.advance();
    files.keep();
}

}  // namespace

void MakeLesson(const NewLesson& lesson, std::ostream& out) {
    const std::string title = CheckedTitle(lesson.title);
    const SourceFolder source = ReadSourceFolder(lesson.sourceDir);
    std::optional<Speech> speech;
    RequireSpeechWhereNeeded(source, speech);
    Plan plan = PlanLesson(lesson.appDir, source);
    packtools::SoundCheck soundCheck;

    std::vector<std::string> sounds(plan.words.size());
    {
        packtools::ProgressBar bar("Reading", plan.words.size(), 0);
        for (std::size_t i = 0; i < plan.words.size(); ++i) {
            PlannedWord& word = plan.words[i];
            word.picture = PrepareLessonPicture(word.source.picture);
            word.pictureFile += "." + word.picture.extension;
            if (word.source.recording) {
                RequireSound(soundCheck, *word.source.recording, word.source.name);
                sounds[i] = *word.source.recording;
            }
            bar.advance();
        }
    }
    PrintPlan(plan, title, source, speech, out);
    if (lesson.dryRun) {
        out << "Dry run: nothing was written.\n";
        return;
    }
    out.flush();

    QTemporaryDir work;
    if (!work.isValid())
        throw Error("Cannot make a temporary folder: " + work.errorString().toStdString());
    {
        std::size_t unrecorded = 0;
        for (const std::string& sound : sounds) unrecorded += sound.empty() ? 1 : 0;
        // Each word spoken, each file written, and the catalogue.
        packtools::ProgressBar bar("Writing", unrecorded + 2 * plan.words.size() + 1, 0);
        std::vector<std::size_t> unspoken;
        std::vector<std::string> words;
        std::vector<QString> spokenFiles;
        for (std::size_t i = 0; i < plan.words.size(); ++i) {
            if (!sounds[i].empty()) continue;
            sounds[i] = work.filePath(QString::number(i) + ".mp3").toStdString();
            unspoken.push_back(i);
            words.push_back(plan.words[i].source.name);
            spokenFiles.push_back(QString::fromStdString(sounds[i]));
        }
        if (speech) {
            speech->speakAll(words, spokenFiles, work.path(), [&](std::size_t k) {
                RequireSound(soundCheck, sounds[unspoken[k]], words[k]);
                bar.advance();
            });
        }
        WriteLesson(lesson.appDir, title, plan, sounds, bar);
    }
    out << "Made the lesson. Check the pack with lexmoor-check.\n";
}

bool ListLessons(const std::string& appDir, std::ostream& out) {
    std::vector<std::string> titles;
    std::optional<std::string> listEnds;
    try {
        lexmoor::XmlDocument doc;
        lexmoor::ReadCatalogueTitles(
            doc, appDir, [&titles](const std::string& title) { titles.push_back(title); });
    } catch (const std::exception& e) {
        listEnds = e.what();
    }
    bool whole = !listEnds;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        out << i + 1 << ". " << OneLine(titles[i]) << "  ";
        try {
            const std::string file =
                lexmoor::ReadCatalogueLessonFile(appDir, static_cast<int32_t>(i));
            out << OneLine(file) << "  ";
            lexmoor::XmlDocument doc;
            const int32_t words = lexmoor::LoadAndCountEntries(doc, appDir, file);
            out << packtools::Count(static_cast<std::size_t>(words), "word", "words") << "\n";
        } catch (const std::exception& e) {
            out << "cannot be opened: " << OneLine(e.what()) << "\n";
            whole = false;
        }
    }
    if (listEnds) {
        out << (titles.empty() ? "The catalogue cannot be read: " : "The list ends here: ")
            << OneLine(*listEnds) << "\n";
    }
    return whole;
}

}  // namespace lessonmaker
