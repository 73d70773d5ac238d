// The XML reader on any bytes, as a file and as text: loading, then every
// reading operation on every node it reaches. Errors are fine; crashes,
// hangs and any other exception are findings.
#include <string>

#include "FuzzChecks.h"
#include "FuzzFolder.h"
#include "FuzzTarget.h"
#include "base/Error.h"
#include "lessondata/DataFiles.h"
#include "lessondata/DataPaths.h"
#include "lessondata/XmlDocument.h"

namespace lexmoor::fuzz {

namespace {

// Every value element name the data files use.
constexpr const char* kValueNames[] = {"title", "xmling", "name", "pic", "mp3", "moshi", "wordnum"};

void ReadText(const XmlNode& node) {
    try {
        node.text();
    } catch (const Error&) {
    }
}

void Walk(const XmlNode& node) {
    node.name();
    ReadText(node);
    const int32_t count = node.childCount();
    if (count < 0) Finding("a negative child count");
    int32_t walked = 0;
    for (XmlNode child = node.firstChild(); !child.isNull(); child = child.nextSibling()) {
        if (walked < kMaxWalkedChildren) {
            if (child.name() != node.child(walked).name()) Finding("child(i) and the walk differ");
            Walk(child);
        }
        ++walked;
    }
    if (walked != count) Finding("the walk meets another number of children than childCount");
    ExpectOutOfBounds(count, count, [&node](int32_t i) { node.child(i); });
    // childNamed adds a missing element, so it comes after the walk by position.
    if (!node.isElement()) return;
    for (const char* name : kValueNames) {
        const XmlNode value = node.childNamed(name);
        if (!value.isElement() || value.name() != name) Finding("childNamed gave another node");
        ReadText(value);
    }
}

void LoadAndWalk(XmlDocument& doc, auto load) {
    try {
        load();
    } catch (const Error&) {
        return;
    }
    Walk(doc.root());
}

}  // namespace

LEXMOOR_FUZZ_TARGET(FuzzXmlReader) {
    WriteDataFile(datafiles::kCatalogue, data, size);
    XmlDocument doc;
    LoadAndWalk(
        doc, [&] { doc.loadFromFile(DataFilePath(TempProgramFolder(), datafiles::kCatalogue)); });
    LoadAndWalk(doc,
                [&] { doc.loadFromText(std::string(reinterpret_cast<const char*>(data), size)); });
    return 0;
}

}  // namespace lexmoor::fuzz
