#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace lexmoor {

class XmlDocument;

// What reading the texts of many elements of one document may cost in all:
// nodes visited and bytes of text made while entity references are expanded.
// A text that would go past it raises TextBudget::Spent instead of giving
// its text or its error.
struct TextBudget {
    struct Spent {};
    std::size_t nodes;
    std::size_t bytes;
};

// A node of a loaded XmlDocument. A plain handle: it stays valid until its
// document is loaded again or destroyed.
//
// Children are all child nodes in document order except text that is white
// space only: elements, comments, processing instructions and non-blank text.
class XmlNode {
public:
    XmlNode() = default;

    int32_t childCount() const;
    // Child by position; fails with "List index out of bounds (%d)". Counts
    // from the first child: a walk over all children takes firstChild and
    // nextSibling instead.
    XmlNode child(int32_t position) const;
    // The child at position 0 and the one after this node, in the same order
    // as child(); a null node past the last.
    XmlNode firstChild() const;
    XmlNode nextSibling() const;
    bool isNull() const { return node_ == nullptr; }
    // First child element with exactly this name. A missing one is added,
    // empty, to the in-memory copy (never written back) and returned.
    XmlNode childNamed(const std::string& name) const;
    // The element's text: empty for no content, the text of a single text or
    // CDATA node, else "Element does not contain a single text node".
    std::string text() const;
    // The same, charged to a budget shared by many reads.
    std::string text(TextBudget& budget) const;

    bool isElement() const;
    std::string name() const;

    // The line of its file the node starts on, as the parser counted it, or 0
    // when that is not known (the parser stops counting at 65535).
    int32_t line() const;
    // Adds an element holding `text` as the last child of this element, to
    // the in-memory copy, and returns it. Text that XML cannot hold (bad
    // UTF-8, a control character) fails before anything is added.
    XmlNode appendElement(const std::string& name, const std::string& text = {});
    // The same, put before the child at `position` (as child() counts), or
    // last when there is none there.
    XmlNode insertElement(int32_t position, const std::string& name, const std::string& text = {});
    // Takes the child at `position` (as child() counts) and all in it out of
    // the in-memory copy; handles to them are no longer valid.
    void removeChild(int32_t position);

private:
    friend class XmlDocument;
    explicit XmlNode(void* node) : node_(node) {}
    void* node_ = nullptr;
};

// Our stand-in for the platform's XML document component, over libxml2.
// Text going in and out is UTF-8.
class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(const XmlDocument&) = delete;
    XmlDocument& operator=(const XmlDocument&) = delete;

    // Parses a file in the encoding its declaration names. Fails with the
    // parser's reason and line. No external resource is ever loaded.
    void loadFromFile(const std::string& nativePath);
    // Parses bytes already read from nativePath, as loadFromFile would.
    void loadFromFileBytes(std::string_view bytes, const std::string& nativePath);
    // Parses UTF-8 text; its declaration's encoding is ignored.
    void loadFromText(const std::string& utf8Text);

    // Lets go of the loaded document, if any.
    void clear();

    // The document element; fails when nothing is loaded.
    XmlNode root() const;

    // Writes the document encoded in GB2312, replacing the file atomically:
    // the old file stays intact when anything goes wrong.
    void saveToFile(const std::string& nativePath) const;

private:
    struct Impl;
    std::unique_ptr<Impl> d_;
};

// Text ready to stand in an XML document (or, with inAttribute, inside a
// double-quoted attribute): reserved characters become entity references and
// characters that reading would change become character references.
std::string EscapeXmlText(std::string_view utf8, bool inAttribute = false);

}  // namespace lexmoor
