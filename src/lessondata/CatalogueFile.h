#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lexmoor {

class XmlDocument;

// The catalogue, appDir + "data\1\part.xml": the lessons in the order of the
// home window's list, each with its title and the path of its lesson file.

// The catalogue's entries are kept in their table (see DataFileEntries),
// never as a document: the doc these are given is left empty.

// Hands each entry's title to `add`, in order. A failing entry ends the walk
// there, after the titles before it.
void ReadCatalogueTitles(XmlDocument& doc, const std::string& appDir,
                         const std::function<void(const std::string& title)>& add);

// The lesson path of entry i (checked, relative to appDir).
std::string ReadCatalogueLessonFile(const std::string& appDir, int32_t i);

// Looks for the first entry, short of the last, whose
// lesson path is `current` byte for byte; returns the lesson path of the
// entry after it, as stored. Nothing when there is no such entry.
std::optional<std::string> ReadLessonAfter(XmlDocument& doc, const std::string& appDir,
                                           const std::string& current);

// The title of the first entry whose lesson path is `lessonFile` byte for
// byte; nothing when no entry has it.
std::optional<std::string> ReadLessonTitle(const std::string& appDir,
                                           const std::string& lessonFile);

// Reads the catalogue at nativePath (as DataFilePath spells it) into its
// table now, as the first lookup would, and raises what that would raise.
// For reading ahead (see ReadAhead).
void ReadCatalogueTable(const std::string& nativePath);

// Adds an entry for a lesson at the end of the catalogue, named as the entry
// before it, and saves the catalogue (GB2312) replacing it atomically.
// Everything else in it stays as it was read.
void AppendCatalogueEntry(const std::string& appDir, const std::string& title,
                          const std::string& lessonFile);

// Adds an entry for a lesson before the entry at `position` (as
// ReadCatalogueLessonFile counts; last when there is none there), named as
// the entries around it, and saves the catalogue as AppendCatalogueEntry does.
void InsertCatalogueEntry(const std::string& appDir, int32_t position, const std::string& title,
                          const std::string& lessonFile);

// One entry of a catalogue file read where it lies.
struct CatalogueFileEntry {
    std::string title;
    std::string lessonFile;  // as stored, checked
};

// The entries of the catalogue file at `nativePath` itself, not the one a
// user's folder lays over it (the program folder's own, shipped one): the
// entries of the home window's list, which ends at the first that fails.
// Raises what loading it raises.
std::vector<CatalogueFileEntry> ReadCatalogueFileEntries(const std::string& nativePath);

// Takes the entries at these positions (as ReadCatalogueLessonFile counts)
// out of the catalogue and saves it, replacing it atomically. Everything
// else in it stays as it was read.
void RemoveCatalogueEntries(const std::string& appDir, const std::vector<int32_t>& entries);

}  // namespace lexmoor
