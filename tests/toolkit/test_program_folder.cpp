// The program folder is asked for before Qt's application object exists (the
// program reads its files ahead then) and after: both must name one folder.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <string>

#include "toolkit/ProgramFolder.h"

namespace lexmoor {
namespace {

TEST(ProgramFolder, IsTheSameBeforeAndAfterTheApplicationObjectExists) {
    ASSERT_EQ(QCoreApplication::instance(), nullptr);
    const std::string before = ProgramFolder();
    int argc = 1;
    char name[] = "toolkit_folder_tests";
    char* argv[] = {name, nullptr};
    const QCoreApplication application(argc, argv);
    EXPECT_EQ(before, ProgramFolder());
    EXPECT_EQ(before.back(), '/');
}

}  // namespace
}  // namespace lexmoor
