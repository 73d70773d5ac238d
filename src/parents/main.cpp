// lexmoor-parents: the parents' window. Makes, checks, removes and reviews
// lessons and shows the learning report without a terminal, with the same
// code as the command-line tools.

#include <QApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>
#include <iostream>
#include <optional>
#include <string>

#include "lessons/SignalCleanup.h"
#include "packtools/PackFolder.h"
#include "packtools/Translations.h"
#include "parents/ParentsWindow.h"
#include "parents/SoundPreview.h"

namespace {

constexpr int kBadUsage = 2;

constexpr const char* kUsage =
    "用法：lexmoor-parents [--new-from 文件夹] [程序文件夹]\n"
    "\n"
    "打开家长窗口：制作、检查、删除课程，生成复习课，查看学习报告。\n"
    "\n"
    "  --new-from 文件夹  直接用这个文件夹里的图片新建一课（文件管理器的“打开方式”\n"
    "                     也是这样打开文件夹的）\n"
    "\n"
    "不给程序文件夹时，窗口使用孩子的程序看到的课程（程序文件夹，再叠加您自己的\n"
    "文件夹 ~/.local/share/lexmoor/）；给了就按原样使用那个文件夹。\n";

struct Arguments {
    std::optional<QString> newFrom;
    std::optional<std::string> folder;
    bool help = false;
    QString error;
};

Arguments Parse(const QStringList& args) {
    Arguments parsed;
    bool optionsEnded = false;
    for (int i = 1; i < args.size() && parsed.error.isEmpty(); ++i) {
        const QString& arg = args[i];
        if (!optionsEnded && arg == "--") {
            optionsEnded = true;
        } else if (!optionsEnded && (arg == "-h" || arg == "--help")) {
            parsed.help = true;
        } else if (!optionsEnded && arg == "--new-from") {
            // Last and alone, it is the menu entry's "%f" with no folder
            // given: the window opens on its lessons.
            if (i + 1 < args.size()) parsed.newFrom = args[++i];
        } else if (!optionsEnded && arg.startsWith('-')) {
            parsed.error = QString("未知选项 %1").arg(arg);
        } else if (parsed.folder) {
            parsed.error = "最多只能给一个程序文件夹";
        } else {
            parsed.folder = arg.toStdString();
        }
    }
    return parsed;
}

// Qt's own words (the folder dialog's buttons, a field's menu) in Chinese
// too, where Debian's qt6-translations-l10n is installed.
void QtSpeaksChinese() {
    static QTranslator* const qt = new QTranslator;
    if (qt->load(QLocale(QLocale::Chinese, QLocale::China), "qtbase", "_",
                 QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(qt);
}

}  // namespace

int main(int argc, char** argv) {
    // First, so that a lesson being made when the window is ended by a
    // signal takes away what it made.
    lessonmaker::signalcleanup::Install();
    if (argc == 3 && std::string(argv[1]) == parents::kPlaySoundOption) {
        int qtArgumentCount = 1;
        QCoreApplication player(qtArgumentCount, argv);
        return parents::PlaySoundFile(argv[2]);
    }
    QApplication application(argc, argv);
    QApplication::setApplicationName("lexmoor-parents");
    QApplication::setDesktopFileName("com.example.lexmoor.parents");
    packtools::SpeakChinese();
    QtSpeaksChinese();

    const Arguments parsed = Parse(QApplication::arguments());
    if (parsed.help) {
        std::cout << kUsage;
        return 0;
    }
    if (!parsed.error.isEmpty()) {
        std::cerr << "lexmoor-parents: " << parsed.error.toStdString() << "\n\n" << kUsage;
        return kBadUsage;
    }
    const std::optional<packtools::PackFolders> folders =
        packtools::OpenPackFolders(parsed.folder, packtools::SettingsOfThisProcess());
    if (!folders) {
        std::cerr << "lexmoor-parents: " << *parsed.folder << " 不是文件夹\n";
        return kBadUsage;
    }
    parents::Pack pack{{folders->programFolder, folders->writeFolder()}, folders->writeRefusal};
    parents::ParentsWindow window(std::move(pack));
    window.show();
    if (parsed.newFrom) window.openNewLesson(QFileInfo(*parsed.newFrom).absoluteFilePath());
    return QApplication::exec();
}
