// shape-sound IN.wav OUT.mp3: the recording trimmed, levelled and encoded
// as every word's sound is (src/lessons/ShapedMp3), so that the shipped
// pronunciations and a parent's lesson come out alike.

#include <QCoreApplication>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <iostream>

#include "lessons/ShapedMp3.h"

int main(int argc, char* argv[]) {
    QCoreApplication application(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() != 3) {
        std::cerr << "usage: shape-sound IN.wav OUT.mp3\n";
        return 2;
    }
    const QString lame = QStandardPaths::findExecutable("lame");
    QTemporaryDir work;
    if (lame.isEmpty() || !work.isValid()) {
        std::cerr << "shape-sound needs lame (apt-get install lame) and a temporary folder\n";
        return 1;
    }
    try {
        const QString out = QFileInfo(arguments[2]).absoluteFilePath();
        lessonmaker::WriteShapedMp3(lame, lessonmaker::ReadWave(arguments[1]), out, work.path(),
                                    nullptr);
    } catch (const std::exception& e) {
        std::cerr << arguments[1].toStdString() << ": " << e.what() << "\n";
        return 1;
    }
    return 0;
}
