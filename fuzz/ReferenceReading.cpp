/*
 * Reads single values from lesson and catalogue files with a new XmlDocument per call, so no
 * result depends on an earlier one. The word and catalogue lookups go through EntryValue, and
 * those that yield a path also pass it to CheckDataPath. Outcome turns a value or an Error into
 * one string, which lets callers compare successes and failures alike.
 */
#include "ReferenceReading.h"

#include "base/Error.h"
#include "lessondata/CatalogueFile.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::reference {

int32_t CountEntries(const std::string& appDir, const std::string& relative) {
    XmlDocument doc;
    doc.loadFromFile(DataFilePath(appDir, relative));
    return doc.root().childCount();
}

std::string EntryValue(const std::string& appDir, const std::string& relative, int32_t i,
                       const char* name) {
    XmlDocument doc;
    doc.loadFromFile(DataFilePath(appDir, relative));
    return doc.root().child(i).childNamed(name).text();
}

std::string WordName(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return EntryValue(appDir, lessonFile, i, "name");
}

std::string WordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return appDir + CheckDataPath(EntryValue(appDir, lessonFile, i, "pic"));
}

std::string WordSound(const std::string& appDir, const std::string& lessonFile, int32_t i) {
    return appDir + CheckDataPath(EntryValue(appDir, lessonFile, i, "mp3"));
}

std::string CatalogueTitle(const std::string& appDir, int32_t i) {
    return EntryValue(appDir, datafiles::kCatalogue, i, "title");
}

std::string CatalogueLessonFile(const std::string& appDir, int32_t i) {
    std::string lessonFile = EntryValue(appDir, datafiles::kCatalogue, i, "xmling");
    // Called only for the error it may raise: the result is the path as the catalogue spells it,
    // without appDir.
    CheckDataPath(lessonFile);
    return lessonFile;
}

// The prefix keeps a value apart from an error with the same text. Exceptions other than Error
// pass through.
std::string Outcome(const std::function<std::string()>& call) {
    try {
        return "=" + call();
    } catch (const Error& error) {
        return std::string("!") + error.what();
    }
}

bool Failed(const std::string& outcome) { return outcome.empty() || outcome[0] != '='; }

std::string ValueOf(const std::string& outcome) { return outcome.substr(1); }

std::string ListedTitles(const std::string& appDir, bool afresh) {
    std::string titles;
    if (!afresh) {
        XmlDocument doc;
        // Titles gathered before an error stay in the string, so the error follows them: titles A
        // and B give "=A|=B|=end", a failure after A gives "=A|" and then "!" with its text.
        const std::string walk = Outcome([&] {
            ReadCatalogueTitles(doc, appDir,
                                [&](const std::string& title) { titles += "=" + title + "|"; });
            return std::string("end");
        });
        return titles + walk;
    }
    const std::string count =
        Outcome([&] { return std::to_string(CountEntries(appDir, datafiles::kCatalogue)); });
    // A file that cannot be counted yields the bare error, with no titles before it.
    if (Failed(count)) return count;
    for (int32_t i = 0; i < std::stoi(ValueOf(count)); ++i) {
        const std::string title = Outcome([&] { return CatalogueTitle(appDir, i); });
        if (Failed(title)) return titles + title;
        titles += title + "|";
    }
    return titles + "=end";
}

}  // namespace lexmoor::reference
