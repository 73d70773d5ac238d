// The tools speak the locale's language: Chinese under zh_CN, the English
// they are written in under C and en, whatever the message comes from (the
// maker's refusals, the checker's verdict, the report's usage).

#include <gtest/gtest.h>

#include <QProcessEnvironment>

#include "ReportPack.h"
#include "ToolRun.h"

namespace {

// Starts from the test's own environment, so whatever else the tools need in order to run stays
// set, and changes only what decides the language.
QProcessEnvironment Locale(const QString& lang) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // These three outrank LANG, so a value left over from the machine running the test would
    // decide the language for every case.
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) environment.remove(variable);
    environment.insert("LANG", lang);
    return environment;
}

TEST(ToolLanguage, TheLocaleChoosesTheLanguage) {
    const ReportPack pack;
    struct Said {
        QString program;
        QStringList arguments;
        QString english;
        QString chinese;
    };
    // One case for each program, each meant to end in a message it has in both languages. The
    // texts are fragments: the output only has to contain them.
    const Said cases[] = {
        {LEXMOOR_LESSON,
         {"remove", "No such lesson", pack.folder()},
         "No lesson is titled \"No such lesson\"",
         QString::fromUtf8("没有名为「No such lesson」的课程")},
        {LEXMOOR_CHECK,
         {pack.folder()},
         "no problems, every lesson will open.",
         QString::fromUtf8("没有问题，每一课都能打开。")},
        {LEXMOOR_REPORT,
         {"--bogus"},
         "unknown option --bogus",
         QString::fromUtf8("未知选项 --bogus")},
    };
    for (const Said& said : cases) {
        for (const QString& lang :
             {QString("C.UTF-8"), QString("en_US.UTF-8"), QString("zh_CN.UTF-8")}) {
            const ToolRun run = RunTool(said.program, said.arguments, Locale(lang));
            // Both streams are joined because the cases differ in where the message goes, and only
            // its language is tested here.
            const QString text = run.out + run.err;
            const bool chinese = lang.startsWith("zh");
            EXPECT_TRUE(text.contains(chinese ? said.chinese : said.english))
                << lang.toStdString() << "\n"
                << text.toStdString();
            // The other language must be absent too, or a tool that printed both texts would pass.
            EXPECT_FALSE(text.contains(chinese ? said.english : said.chinese))
                << lang.toStdString();
        }
    }
}

}  // namespace
