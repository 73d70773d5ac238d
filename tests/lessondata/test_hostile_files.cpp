// Files built to hurt the reader fail quickly with a clear error.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <vector>

#include "TempFolder.h"
#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/LessonFile.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor {
namespace {

// The word name that a lookup gives for a file, or the error it raises.
std::string NameOrError(const testing::TempFolder& folder, const std::string& xml) {
    folder.write("data/1/1.xml", xml);
    try {
        return ReadWordName(folder.appDir(), "data\\1\\1.xml", 0);
    } catch (const Error& error) {
        return std::string("error: ") + error.what();
    }
}

std::string BillionLaughs(const std::string& laugh = "lol") {
    std::string xml = "<?xml version=\"1.0\"?>\n<!DOCTYPE l [\n<!ENTITY e0 \"" + laugh + "\">\n";
    for (int i = 1; i <= 9; ++i) {
        xml += "<!ENTITY e" + std::to_string(i) + " \"";
        for (int j = 0; j < 10; ++j) xml += "&e" + std::to_string(i - 1) + ";";
        xml += "\">\n";
    }
    return xml;
}

TEST(HostileFiles, EntityExpansionIsBounded) {
    testing::TempFolder folder;
    const std::string laughs = BillionLaughs();
    const std::string big = "<!DOCTYPE l [<!ENTITY big \"" + std::string(100000, 'x') + "\">]>";
    std::string manyBig = big + "<l><w><name>";
    for (int i = 0; i < 20000; ++i) manyBig += "&big;";
    manyBig += "</name></w></l>";
    for (const std::string& xml : {
             laughs + "]>\n<l><w><name>&e9;</name></w></l>",
             laughs + "]>\n<l><w a=\"&e9;\"><name>x</name></w></l>",
             BillionLaughs("") + "]>\n<l><w><name>&e9;</name></w></l>",
             manyBig,
         }) {
        const std::string result = NameOrError(folder, xml);
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << result.substr(0, 200);
    }
}

TEST(HostileFiles, NoExternalResourceIsLoaded) {
    testing::TempFolder folder;
    const std::string secret = folder.write("secret.txt", "TOP-SECRET");
    folder.write("evil.dtd", "<!ENTITY leak SYSTEM \"file://" + secret + "\">");
    for (const std::string& xml : std::vector<std::string>{
             "<!DOCTYPE l [<!ENTITY leak SYSTEM \"file://" + secret +
                 "\">]><l><w><name>&leak;</name></w></l>",
             "<!DOCTYPE l [<!ENTITY leak SYSTEM \"" + secret +
                 "\">]><l><w><name>a&leak;</name></w></l>",
             "<!DOCTYPE l SYSTEM \"" + folder.appDir() +
                 "evil.dtd\"><l><w><name>&leak;</name></w></l>",
             "<!DOCTYPE l [<!ENTITY % p SYSTEM \"" + folder.appDir() +
                 "evil.dtd\"> %p;]><l><w><name>&leak;</name></w></l>",
             "<!DOCTYPE l [<!ENTITY leak SYSTEM "
             "\"http://127.0.0.1:9/x\">]><l><w><name>&leak;</name></w></l>",
         }) {
        const std::string result = NameOrError(folder, xml);
        EXPECT_EQ(result.find("TOP-SECRET"), std::string::npos) << xml;
        EXPECT_EQ(result.rfind("error: ", 0), 0u) << result;
    }
}

TEST(HostileFiles, HugeAndDeepFilesAreRefused) {
    testing::TempFolder folder;
    const std::string huge =
        "<l><w><name>" + std::string(17 * 1024 * 1024, 'x') + "</name></w></l>";
    EXPECT_NE(NameOrError(folder, huge).find("larger than"), std::string::npos);

    std::string deep;
    for (int i = 0; i < 100000; ++i) deep += "<d>";
    EXPECT_EQ(NameOrError(folder, deep).rfind("error: ", 0), 0u);
}

// Exits with 3 when the lookup fails with an Error, as it should.
void ReadUnderMemoryLimit(const std::string& appDir) {
    const rlimit limit{512u << 20, 512u << 20};
    setrlimit(RLIMIT_AS, &limit);
    try {
        ReadWordName(appDir, "data\\1\\1.xml", 0);
    } catch (const Error&) {
        _exit(3);
    }
    _exit(0);
}

TEST(HostileFiles, ReadingStaysWithinSmallMemory) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer needs more address space than the limit allows";
#endif
    // Under a 512 MiB address space limit a runaway expansion fails instead
    // of succeeding slowly; the forked child keeps the limit to itself.
    testing::TempFolder folder;
    const std::string laughs = BillionLaughs() + "]>\n<l><w><name>&e9;</name></w></l>";
    folder.write("data/1/1.xml", laughs);
    EXPECT_EXIT(ReadUnderMemoryLimit(folder.appDir()), ::testing::ExitedWithCode(3), "");
}

}  // namespace
}  // namespace lexmoor
