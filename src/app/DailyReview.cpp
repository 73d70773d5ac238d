#include "app/DailyReview.h"

#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <exception>

#include "lessondata/ChildrenFile.h"
#include "toolkit/ProgramFolder.h"

namespace lexmoor {

void RefreshReviewLessonWhenDue(const std::string& child) {
    const std::string folder = ProgramFolder();
    try {
        if (!ReadDailyReview(folder)) return;
    } catch (const std::exception&) {
        return;  // the list of children was said to be unusable at the start
    }
    const QString tool = QString::fromStdString(folder) + "lexmoor-lesson";
    if (!QFileInfo(tool).isExecutable()) return;
    QStringList arguments{"review", "--if-due"};
    if (!child.empty()) arguments << "--child" << QString::fromStdString(child);
    QProcess refresh;
    refresh.setProgram(tool);
    refresh.setArguments(arguments);
    // What it says is for a terminal; the child sees nothing of it.
    refresh.setStandardOutputFile(QProcess::nullDevice());
    refresh.setStandardErrorFile(QProcess::nullDevice());
    refresh.startDetached();
}

}  // namespace lexmoor
