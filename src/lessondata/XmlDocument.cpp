// The only place that talks to libxml2.
#include "lessondata/XmlDocument.h"

#include <libxml/chvalid.h>
#include <libxml/entities.h>
#include <libxml/parser.h>
#include <libxml/tree.h>
#include <libxml/xmlerror.h>

#include <algorithm>
#include <cstring>
#include <mutex>

#include "base/Error.h"
#include "lessondata/FileIo.h"
#include "lessondata/Gb2312.h"
#include "lessondata/WrittenXml.h"

namespace lexmoor {

std::string EscapeXmlText(std::string_view utf8, bool inAttribute) {
    std::string escaped;
    escaped.reserve(utf8.size());
    for (char c : utf8) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            case '\r':
                escaped += "&#xD;";
                break;
            case '"':
                escaped += inAttribute ? "&quot;" : "\"";
                break;
            case '\t':
                escaped += inAttribute ? "&#x9;" : "\t";
                break;
            case '\n':
                escaped += inAttribute ? "&#xA;" : "\n";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

namespace {

// Bound on the text one element may give once its entity references are
// expanded, so that a small file cannot blow up into gigabytes of text.
constexpr std::size_t kMaxTextSize = 1024 * 1024;
// libxml2 refuses deeper entity nesting itself; this keeps our walk bounded.
constexpr int kMaxEntityDepth = 40;
// Entities that expand to nothing cost no text but still cost a walk.
constexpr std::size_t kMaxTextNodes = 1000000;

using writtenxml::kDeclaration;
using writtenxml::kLineEnd;

void IgnoreGenericError(void*, const char*, ...) {}
void IgnoreStructuredError(void*, xmlErrorPtr) {}

xmlParserInputPtr RefuseExternalEntity(const char*, const char*, xmlParserCtxtPtr) {
    return nullptr;
}

// libxml2 must never print to the terminal nor fetch anything outside the
// file it is given; errors come back to us through the parser context.
void PrepareLibxml() {
    static std::once_flag once;
    std::call_once(once, [] {
        xmlInitParser();
        xmlSetExternalEntityLoader(RefuseExternalEntity);
    });
    thread_local bool quiet = false;
    if (!quiet) {
        xmlSetGenericErrorFunc(nullptr, IgnoreGenericError);
        xmlSetStructuredErrorFunc(nullptr, IgnoreStructuredError);
        quiet = true;
    }
}

xmlNodePtr AsNode(void* node) { return static_cast<xmlNodePtr>(node); }

std::string Name(const xmlChar* name) {
    return name ? reinterpret_cast<const char*>(name) : std::string();
}

// ---- Children ---------------------------------------------------------------
//
// A run of text and entity reference nodes is one piece of text to a reader
// ("a &amp; b" with a declared entity inside is still a single text), and text
// that is white space only between other nodes is layout, not content.

bool IsTextLike(xmlNodePtr node) {
    return node->type == XML_TEXT_NODE || node->type == XML_ENTITY_REF_NODE;
}

xmlNodePtr EndOfRun(xmlNodePtr node) {
    if (!IsTextLike(node)) return node->next;
    while (node && IsTextLike(node)) node = node->next;
    return node;
}

bool IsBlankRun(xmlNodePtr start, xmlNodePtr end) {
    for (xmlNodePtr node = start; node != end; node = node->next) {
        if (node->type != XML_TEXT_NODE) return false;
        for (const xmlChar* c = node->content; c && *c; ++c) {
            if (*c != ' ' && *c != '\t' && *c != '\r' && *c != '\n') return false;
        }
    }
    return true;
}

// The first node of the next child at or after node.
xmlNodePtr SkipBlanks(xmlNodePtr node) {
    while (node) {
        xmlNodePtr end = EndOfRun(node);
        if (!IsBlankRun(node, end)) return node;
        node = end;
    }
    return nullptr;
}

// Only elements and the document have children. libxml2 hangs an entity
// reference's declaration under it as `children`, and a declaration's
// `next` is the following declaration, so walking below anything else
// wanders through the DTD, in circles when entities refer to each other.
xmlNodePtr FirstChild(xmlNodePtr parent) {
    if (parent->type != XML_ELEMENT_NODE && parent->type != XML_DOCUMENT_NODE) return nullptr;
    return SkipBlanks(parent->children);
}
xmlNodePtr NextChild(xmlNodePtr child) { return SkipBlanks(EndOfRun(child)); }

// ---- Text -------------------------------------------------------------------

class TextCollector {
public:
    explicit TextCollector(xmlDocPtr doc, TextBudget* budget = nullptr)
        : doc_(doc), budget_(budget) {}

    // Appends the text of the run [start, end); false when the run holds
    // anything that is not text once its entities are expanded.
    bool collectRun(xmlNodePtr start, xmlNodePtr end, int depth = 0) {
        for (xmlNodePtr node = start; node != end; node = node->next) {
            if (!collectNode(node, depth)) return false;
        }
        return true;
    }

    std::string take() { return std::move(text_); }

private:
    bool collectNode(xmlNodePtr node, int depth) {
        if (budget_) {
            if (budget_->nodes == 0) throw TextBudget::Spent();
            --budget_->nodes;
        }
        if (++visited_ > kMaxTextNodes) throw TooLarge();
        switch (node->type) {
            case XML_TEXT_NODE:
            case XML_CDATA_SECTION_NODE:
                append(node->content);
                return true;
            case XML_ENTITY_REF_NODE:
                return collectEntity(node, depth);
            default:
                return false;
        }
    }

    bool collectEntity(xmlNodePtr reference, int depth) {
        expanded_ = true;
        if (depth >= kMaxEntityDepth) throw Error("Entities are nested too deeply");
        xmlEntityPtr entity = xmlGetDocEntity(doc_, reference->name);
        if (!entity) throw Error("The entity '" + Name(reference->name) + "' is not declared");
        if (entity->etype != XML_INTERNAL_GENERAL_ENTITY &&
            entity->etype != XML_INTERNAL_PREDEFINED_ENTITY) {
            throw Error("The external entity '" + Name(reference->name) + "' is not read");
        }
        if (entity->children) {
            return collectRun(entity->children, nullptr, depth + 1);
        }
        // Not parsed by libxml2: usable only when it is plain text.
        const xmlChar* content = entity->content;
        if (content && (xmlStrchr(content, '<') || xmlStrchr(content, '&'))) return false;
        append(content);
        return true;
    }

    void append(const xmlChar* content) {
        if (!content) return;
        const std::size_t length = static_cast<std::size_t>(xmlStrlen(content));
        if (budget_) {
            if (budget_->bytes < length) throw TextBudget::Spent();
            budget_->bytes -= length;
        }
        if (text_.size() + length > kMaxTextSize) throw TooLarge();
        text_.append(reinterpret_cast<const char*>(content), length);
    }

    // Expanded entities can make a short file's text huge; without them the
    // text was written that long, and the file and the limit say what to fix.
    Error TooLarge() const {
        if (expanded_) {
            return Error("The text of an element is too large once its entities are expanded");
        }
        const std::string where = doc_->name ? " of file '" + std::string(doc_->name) + "'" : "";
        return Error("The text of an element" + where + " is too large: its limit is " +
                     std::to_string(kMaxTextSize >> 20) + " MiB (" + std::to_string(kMaxTextSize) +
                     " bytes)");
    }

    xmlDocPtr doc_;
    TextBudget* budget_;
    std::string text_;
    std::size_t visited_ = 0;
    bool expanded_ = false;
};

// ---- Parsing ----------------------------------------------------------------

struct DocFree {
    void operator()(xmlDocPtr doc) const { xmlFreeDoc(doc); }
};
using DocPtr = std::unique_ptr<xmlDoc, DocFree>;

std::string Trimmed(const char* message) {
    std::string text = message ? message : "unknown error";
    while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
    return text;
}

// Feeds the parser from memory in small pieces. Handing libxml2 the whole
// text at once makes it copy it into buffers as large as the file, and freeing
// those after every lookup makes malloc give the heap back to the system and
// fault it in again on the next one, which costs more than the parse itself.
// Fed in pieces, libxml2 keeps its buffers small.
struct MemoryInput {
    const char* data;
    std::size_t size;
    std::size_t position = 0;

    static int Read(void* context, char* buffer, int length) {
        auto* input = static_cast<MemoryInput*>(context);
        const std::size_t count =
            std::min(static_cast<std::size_t>(length), input->size - input->position);
        std::memcpy(buffer, input->data + input->position, count);
        input->position += count;
        return static_cast<int>(count);
    }
    static int Close(void*) { return 0; }
};

// libxml2 keeps only the last error in the parser context, and that is often
// an echo of the first: a byte that cannot be decoded cuts the input short,
// and the parser then reports "Premature end of data". The first error is
// the one that says what is wrong, so every error is watched as it comes.
// Decoding errors carry no line; the parser's, which follow them, stop on
// the line of the byte, and give theirs.
class FirstError {
public:
    FirstError() { xmlSetStructuredErrorFunc(this, Note); }
    ~FirstError() { xmlSetStructuredErrorFunc(nullptr, IgnoreStructuredError); }
    FirstError(const FirstError&) = delete;
    FirstError& operator=(const FirstError&) = delete;

    // The reason and line to report, from the context's last error when no
    // error was seen here.
    std::string reason(xmlParserCtxtPtr context, int& line) const {
        const xmlError* last = xmlCtxtGetLastError(context);
        const int lastLine = last ? last->line : 0;
        if (!seen_) {
            line = lastLine;
            return Trimmed(last ? last->message : nullptr);
        }
        line = line_ > 0 ? line_ : lastLine;
        return message_;
    }

private:
    static void Note(void* context, xmlErrorPtr error) {
        auto* first = static_cast<FirstError*>(context);
        // Warnings and namespace errors leave a document readable.
        if (first->seen_ || !error || error->level < XML_ERR_ERROR ||
            error->domain == XML_FROM_NAMESPACE) {
            return;
        }
        first->seen_ = true;
        first->message_ = Trimmed(error->message);
        first->line_ = error->line;
    }

    bool seen_ = false;
    std::string message_;
    int line_ = 0;
};

// Parses text held in memory. encoding overrides the declaration when given.
// `name` is kept with the document, to name it in what reading it says.
DocPtr Parse(std::string_view bytes, const char* encoding, const std::string& what,
             const char* name = nullptr) {
    PrepareLibxml();
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context) throw Error("Cannot read " + what + ": out of memory");
    // No NOENT: it would load external entities. No DTDLOAD, no network.
    // NOBLANKS only saves memory: it drops most layout text, and the rest is
    // passed over when children are counted.
    int options = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING | XML_PARSE_COMPACT |
                  XML_PARSE_NOBLANKS;
    if (encoding) options |= XML_PARSE_IGNORE_ENC;
    MemoryInput input{bytes.data(), bytes.size()};
    xmlDocPtr doc = nullptr;
    std::string reason;
    int line = 0;
    {
        const FirstError firstError;
        doc = xmlCtxtReadIO(context, MemoryInput::Read, MemoryInput::Close, &input, nullptr,
                            encoding, options);
        if (!doc || !context->wellFormed) reason = firstError.reason(context, line);
    }
    const bool wellFormed = context->wellFormed != 0;
    xmlFreeParserCtxt(context);
    if (!doc || !wellFormed) {
        if (doc) xmlFreeDoc(doc);
        std::string text = "Cannot read " + what + ": " + reason;
        if (line > 0) text += " (line " + std::to_string(line) + ")";
        throw Error(text);
    }
    if (!xmlDocGetRootElement(doc)) {
        xmlFreeDoc(doc);
        throw Error("Cannot read " + what + ": the document has no root element");
    }
    if (name)
        doc->name = reinterpret_cast<char*>(xmlStrdup(reinterpret_cast<const xmlChar*>(name)));
    return DocPtr(doc);
}

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsXmlSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Reads `S? '=' S? quoted-value` at pos, as the XML declaration spells its
// pseudo-attributes; false when the bytes are not that.
bool ReadPseudoValue(std::string_view text, std::size_t& pos, std::string_view& value) {
    while (pos < text.size() && IsXmlSpace(text[pos])) ++pos;
    if (pos >= text.size() || text[pos] != '=') return false;
    ++pos;
    while (pos < text.size() && IsXmlSpace(text[pos])) ++pos;
    if (pos >= text.size() || (text[pos] != '"' && text[pos] != '\'')) return false;
    const std::size_t end = text.find(text[pos], pos + 1);
    if (end == std::string_view::npos) return false;
    value = text.substr(pos + 1, end - pos - 1);
    pos = end + 1;
    return true;
}

// The encoding named by the XML declaration of bytes, or "". A declaration
// is one only at the very start, or right after a UTF-8 byte-order mark, and
// only as "<?xml" and white space: "<?xml-stylesheet ...?>" is an ordinary
// processing instruction, whatever it holds. Its encoding follows the version.
std::string DeclaredEncoding(std::string_view bytes) {
    if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.remove_prefix(kUtf8Mark.size());
    constexpr std::string_view kOpen = "<?xml";
    if (bytes.substr(0, kOpen.size()) != kOpen || bytes.size() == kOpen.size() ||
        !IsXmlSpace(bytes[kOpen.size()])) {
        return {};
    }
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    std::size_t pos = kOpen.size();
    std::string_view value;
    for (const std::string_view name :
         {std::string_view("version"), std::string_view("encoding")}) {
        const std::size_t start = pos;
        while (pos < declaration.size() && IsXmlSpace(declaration[pos])) ++pos;
        if (pos == start || declaration.substr(pos, name.size()) != name) return {};
        pos += name.size();
        if (!ReadPseudoValue(declaration, pos, value)) return {};
    }
    return std::string(value);
}

// ---- Saving -----------------------------------------------------------------

std::string Gb(std::string_view utf8) { return gb2312::FromUtf8(utf8, gb2312::Unmapped::Fail); }

std::string EscapedText(std::string_view utf8, bool inAttribute) {
    return gb2312::FromUtf8(EscapeXmlText(utf8, inAttribute), gb2312::Unmapped::CharacterReference);
}

class Writer {
public:
    explicit Writer(xmlDocPtr doc) : doc_(doc) {}

    std::string write() {
        out_ = std::string(kDeclaration) + kLineEnd;
        for (xmlNodePtr node = FirstChild(reinterpret_cast<xmlNodePtr>(doc_)); node;
             node = NextChild(node)) {
            if (node->type == XML_DTD_NODE) continue;
            writeNode(node);
            out_ += kLineEnd;
        }
        return std::move(out_);
    }

private:
    void writeNode(xmlNodePtr node) {
        switch (node->type) {
            case XML_ELEMENT_NODE:
                writeElement(node);
                break;
            case XML_COMMENT_NODE:
                out_ += "<!--" + Gb(Name(node->content)) + "-->";
                break;
            case XML_PI_NODE:
                out_ += "<?" + Gb(Name(node->name));
                if (node->content && *node->content) out_ += " " + Gb(Name(node->content));
                out_ += "?>";
                break;
            default:
                writeRun(node);
                break;
        }
    }

    // Text goes out as the text it reads as, entities expanded.
    void writeRun(xmlNodePtr start) {
        TextCollector collector(doc_);
        if (!collector.collectRun(start, EndOfRun(start))) {
            throw Error("An entity of the document cannot be written");
        }
        out_ += EscapedText(collector.take(), false);
    }

    void writeElement(xmlNodePtr element) {
        const std::string name = Gb(Name(element->name));
        out_ += "<" + name;
        for (xmlAttrPtr attribute = element->properties; attribute; attribute = attribute->next) {
            xmlChar* value = xmlNodeListGetString(doc_, attribute->children, 1);
            out_ += " " + Gb(Name(attribute->name)) + "=\"" + EscapedText(Name(value), true) + "\"";
            xmlFree(value);
        }
        out_ += ">";
        bool hasElements = false;
        for (xmlNodePtr child = element->children; child; child = child->next) {
            hasElements = hasElements || child->type == XML_ELEMENT_NODE;
        }
        // Elements that hold other elements get one line per child; anything
        // else is written inline so its text keeps every character.
        for (xmlNodePtr child = FirstChild(element); child; child = NextChild(child)) {
            if (hasElements) out_ += kLineEnd;
            writeNode(child);
        }
        if (hasElements) out_ += kLineEnd;
        out_ += "</" + name + ">";
    }

    xmlDocPtr doc_;
    std::string out_;
};

}  // namespace

// ---- XmlNode ----------------------------------------------------------------

namespace {
xmlNodePtr Checked(void* node) {
    if (!node) throw Error("No XML node");
    return AsNode(node);
}
}  // namespace

int32_t XmlNode::childCount() const {
    int32_t count = 0;
    for (xmlNodePtr child = FirstChild(Checked(node_)); child; child = NextChild(child)) ++count;
    return count;
}

XmlNode XmlNode::child(int32_t position) const {
    xmlNodePtr child = position >= 0 ? FirstChild(Checked(node_)) : nullptr;
    for (int32_t i = 0; child && i < position; ++i) child = NextChild(child);
    if (!child) throw Error("List index out of bounds (" + std::to_string(position) + ")");
    return XmlNode(child);
}

XmlNode XmlNode::firstChild() const { return XmlNode(FirstChild(Checked(node_))); }

XmlNode XmlNode::nextSibling() const { return XmlNode(NextChild(Checked(node_))); }

XmlNode XmlNode::childNamed(const std::string& name) const {
    xmlNodePtr parent = Checked(node_);
    if (parent->type != XML_ELEMENT_NODE) {
        throw Error("Cannot add the element '" + name + "' to a node that is not an element");
    }
    const auto* wanted = reinterpret_cast<const xmlChar*>(name.c_str());
    for (xmlNodePtr child = parent->children; child; child = child->next) {
        if (child->type == XML_ELEMENT_NODE && xmlStrEqual(child->name, wanted)) {
            return XmlNode(child);
        }
    }
    xmlNodePtr added = xmlNewChild(parent, nullptr, wanted, nullptr);
    if (!added) throw Error("Cannot add the element '" + name + "'");
    return XmlNode(added);
}

namespace {
std::string ElementText(xmlNodePtr element, TextBudget* budget) {
    xmlNodePtr first = FirstChild(element);
    if (!first) return {};
    const bool single = NextChild(first) == nullptr;
    if (single && first->type == XML_CDATA_SECTION_NODE) return Name(first->content);
    if (single && IsTextLike(first)) {
        TextCollector collector(element->doc, budget);
        if (collector.collectRun(first, EndOfRun(first))) return collector.take();
    }
    throw Error("Element does not contain a single text node");
}
}  // namespace

std::string XmlNode::text() const { return ElementText(Checked(node_), nullptr); }

std::string XmlNode::text(TextBudget& budget) const { return ElementText(Checked(node_), &budget); }

bool XmlNode::isElement() const { return Checked(node_)->type == XML_ELEMENT_NODE; }

std::string XmlNode::name() const { return Name(Checked(node_)->name); }

// ---- Line numbers and building ----------------------------------------------

int32_t XmlNode::line() const {
    const long line = xmlGetLineNo(Checked(node_));
    // libxml2 keeps 65535 for every line past it.
    return line > 0 && line < 65535 ? static_cast<int32_t>(line) : 0;
}

namespace {

// True when every character of the UTF-8 text may stand in an XML document.
bool IsXmlText(const std::string& utf8) {
    const auto* bytes = reinterpret_cast<const xmlChar*>(utf8.data());
    std::size_t pos = 0;
    while (pos < utf8.size()) {
        int length = static_cast<int>(std::min<std::size_t>(utf8.size() - pos, 4));
        const int character = xmlGetUTF8Char(bytes + pos, &length);
        if (character < 0 || !xmlIsCharQ(character)) return false;
        pos += static_cast<std::size_t>(length);
    }
    return true;
}

}  // namespace

XmlNode XmlNode::appendElement(const std::string& name, const std::string& text) {
    xmlNodePtr parent = Checked(node_);
    if (parent->type != XML_ELEMENT_NODE) {
        throw Error("Cannot add the element '" + name + "' to a node that is not an element");
    }
    if (!IsXmlText(name) || xmlValidateName(reinterpret_cast<const xmlChar*>(name.c_str()), 0)) {
        throw Error("'" + name + "' is not an element name");
    }
    if (!IsXmlText(text)) throw Error("The text '" + text + "' cannot be stored in XML");
    // xmlNewTextChild escapes the text; an empty one makes an empty element.
    xmlNodePtr added =
        xmlNewTextChild(parent, nullptr, reinterpret_cast<const xmlChar*>(name.c_str()),
                        text.empty() ? nullptr : reinterpret_cast<const xmlChar*>(text.c_str()));
    if (!added) throw Error("Cannot add the element '" + name + "'");
    return XmlNode(added);
}

XmlNode XmlNode::insertElement(int32_t position, const std::string& name, const std::string& text) {
    const int32_t before = childCount();
    XmlNode added = appendElement(name, text);
    if (position < 0 || position >= before) return added;
    xmlNodePtr node = static_cast<xmlNodePtr>(added.node_);
    xmlUnlinkNode(node);
    xmlAddPrevSibling(static_cast<xmlNodePtr>(child(position).node_), node);
    return added;
}

void XmlNode::removeChild(int32_t position) {
    const xmlNodePtr removed = Checked(child(position).node_);
    xmlUnlinkNode(removed);
    xmlFreeNode(removed);
}

// ---- XmlDocument ------------------------------------------------------------

struct XmlDocument::Impl {
    DocPtr doc;
};

XmlDocument::XmlDocument() : d_(std::make_unique<Impl>()) {}
XmlDocument::~XmlDocument() = default;

void XmlDocument::loadFromFile(const std::string& nativePath) {
    d_->doc.reset();
    const FileBuffer file(nativePath, kMaxDataFileSize);
    loadFromFileBytes(file.bytes(), nativePath);
}

void XmlDocument::loadFromFileBytes(std::string_view bytes, const std::string& nativePath) {
    d_->doc.reset();
    // Files declared gb2312 come from Windows tools, which write the GBK
    // superset under that name; decode them as GB18030 so those characters read.
    // libxml2 lets such a declaration win over a UTF-8 byte-order mark before
    // it, and so does this reading; the mark itself is no GB18030 text.
    const char* encoding = nullptr;
    if (gb2312::IsGb2312Name(DeclaredEncoding(bytes))) {
        encoding = "GB18030";
        if (bytes.substr(0, kUtf8Mark.size()) == kUtf8Mark) bytes.remove_prefix(kUtf8Mark.size());
    }
    d_->doc = Parse(bytes, encoding, "file '" + nativePath + "'", nativePath.c_str());
}

void XmlDocument::clear() { d_->doc.reset(); }

void XmlDocument::loadFromText(const std::string& utf8Text) {
    d_->doc.reset();
    if (utf8Text.size() > kMaxDataFileSize)
        throw Error("Cannot read the document: it is too large");
    d_->doc = Parse(utf8Text, "UTF-8", "the document");
}

XmlNode XmlDocument::root() const {
    if (!d_->doc) throw Error("No XML document is loaded");
    return XmlNode(xmlDocGetRootElement(d_->doc.get()));
}

void XmlDocument::saveToFile(const std::string& nativePath) const {
    if (!d_->doc) throw Error("No XML document is loaded");
    ReplaceFileAtomically(nativePath, Writer(d_->doc.get()).write());
}

}  // namespace lexmoor
