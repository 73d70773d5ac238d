#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
    // No display on build machines: draw off screen unless told otherwise.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    QGuiApplication::setApplicationDisplayName(QString::fromUtf8("幼儿Lexmoor"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
