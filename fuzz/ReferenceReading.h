#pragma once

#include <cstdint>
#include <functional>
#include <string>

// The lookups as they were before lesson and catalogue files were kept in
// tables: every call loads and parses the whole file afresh. The fuzz targets
// and the tests hold the tables to these, value by value and error by error,
// through the outcomes below.
namespace lexmoor::reference {

int32_t CountEntries(const std::string& appDir, const std::string& relative);
// The text of value element `name` of entry i of appDir + relative.
std::string EntryValue(const std::string& appDir, const std::string& relative, int32_t i,
                       const char* name);

std::string WordName(const std::string& appDir, const std::string& lessonFile, int32_t i);
std::string WordPicture(const std::string& appDir, const std::string& lessonFile, int32_t i);
std::string WordSound(const std::string& appDir, const std::string& lessonFile, int32_t i);
std::string CatalogueTitle(const std::string& appDir, int32_t i);
std::string CatalogueLessonFile(const std::string& appDir, int32_t i);

// What a call gives: "=" and its value, or "!" and the text of the data
// layer's error it raised.
std::string Outcome(const std::function<std::string()>& call);
bool Failed(const std::string& outcome);
// The value of an outcome that did not fail.
std::string ValueOf(const std::string& outcome);

// The catalogue's titles as the home window's list gets them (the outcome of
// each, then "|"), then the outcome of the walk: "=end", or the error that
// ended it. With `afresh`, the count and every title are read the old way.
std::string ListedTitles(const std::string& appDir, bool afresh);

}  // namespace lexmoor::reference
