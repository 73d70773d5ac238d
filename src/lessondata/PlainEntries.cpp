#include "lessondata/PlainEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "lessondata/Gb2312.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace lexmoor {

namespace {

// The longest piece of a file looked at at once: a tag or a value's text
// must fit in it (longer ones are no plain file's).
constexpr std::size_t kWindow = 64 * 1024;
constexpr std::size_t kMaxNameLength = 256;

// What each byte may be in a plain file, looked up rather than tested.
enum ByteClass : unsigned char {
    kBlank = 1,      // layout between elements
    kNameStart = 2,  // may start an element name: ASCII letters and '_'
    kNameByte = 4,   // may stand in an element name: also digits, '.', '-'
    // A value's text may hold it as it is. '<' ends the text; '&' starts a
    // reference and ']' may start "]]>": both are left to the XML reader, as
    // are control bytes.
    kTextByte = 8,
};

struct ByteClasses {
    unsigned char of[256] = {};
    constexpr ByteClasses() {
        for (int c = 0x20; c < 0x80; ++c) of[c] = kTextByte;
        for (char c : {'&', ']', '<'}) of[static_cast<unsigned char>(c)] = 0;
        of[static_cast<unsigned char>('\t')] = of[static_cast<unsigned char>('\n')] = kTextByte;
        for (char c : {' ', '\t', '\r', '\n'}) of[static_cast<unsigned char>(c)] |= kBlank;
        for (int c = 'A'; c <= 'Z'; ++c) of[c] |= kNameStart | kNameByte;
        for (int c = 'a'; c <= 'z'; ++c) of[c] |= kNameStart | kNameByte;
        of[static_cast<unsigned char>('_')] |= kNameStart | kNameByte;
        for (int c = '0'; c <= '9'; ++c) of[c] |= kNameByte;
        of[static_cast<unsigned char>('.')] |= kNameByte;
        of[static_cast<unsigned char>('-')] |= kNameByte;
    }
};
constexpr ByteClasses kClasses;

bool Is(char c, ByteClass byteClass) {
    return (kClasses.of[static_cast<unsigned char>(c)] & byteClass) != 0;
}

// The first byte from p on that is not of the class. Sixteen bytes are
// looked at at once where the processor can: the buffers scanned keep
// kPadding readable bytes after their end for it.
constexpr std::size_t kPadding = 16;

#if defined(__SSE2__)
__m128i In(__m128i bytes, char c) { return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c)); }
__m128i Between(__m128i bytes, char low, char high) {
    return _mm_and_si128(_mm_cmpgt_epi8(bytes, _mm_set1_epi8(static_cast<char>(low - 1))),
                         _mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(high + 1))));
}
// Which of sixteen bytes are of the class, as the table above says.
template <ByteClass byteClass>
__m128i OfClass(__m128i bytes) {
    switch (byteClass) {
        case kBlank:
            return _mm_or_si128(_mm_or_si128(In(bytes, ' '), In(bytes, '\t')),
                                _mm_or_si128(In(bytes, '\r'), In(bytes, '\n')));
        case kNameByte: {
            const __m128i letters =
                _mm_or_si128(Between(bytes, 'a', 'z'), Between(bytes, 'A', 'Z'));
            const __m128i others =
                _mm_or_si128(_mm_or_si128(In(bytes, '_'), In(bytes, '.')),
                             _mm_or_si128(In(bytes, '-'), Between(bytes, '0', '9')));
            return _mm_or_si128(letters, others);
        }
        default: {  // kTextByte: 0x20 to 0x7F (positive as signed) but '&', ']', '<'; tab, newline
            const __m128i printable = _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x1F));
            const __m128i left =
                _mm_or_si128(_mm_or_si128(In(bytes, '&'), In(bytes, ']')), In(bytes, '<'));
            return _mm_or_si128(_mm_andnot_si128(left, printable),
                                _mm_or_si128(In(bytes, '\t'), In(bytes, '\n')));
        }
    }
}
#endif

template <ByteClass byteClass>
const char* SkipClass(const char* p) {
#if defined(__SSE2__)
    for (;;) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const unsigned outside =
            ~static_cast<unsigned>(_mm_movemask_epi8(OfClass<byteClass>(bytes))) & 0xFFFFu;
        if (outside != 0) return p + __builtin_ctz(outside);
        p += 16;
    }
#else
    while (Is(*p, byteClass)) ++p;
    return p;
#endif
}

bool IsAllBlank(std::string_view text) {
    for (char c : text) {
        if (!Is(c, kBlank)) return false;
    }
    return true;
}

enum class Encoding { Utf8, Gb2312 };

// The declaration at the start of a file, in its one plain spelling:
// <?xml version="1.0"?> or <?xml version="1.0" encoding="NAME"?>.
std::optional<Encoding> PlainDeclaration(std::string_view declaration) {
    constexpr std::string_view kStart = "<?xml version=\"1.0\"";
    constexpr std::string_view kEncoding = " encoding=\"";
    constexpr std::string_view kEnd = "?>";
    if (declaration.substr(0, kStart.size()) != kStart) return std::nullopt;
    declaration.remove_prefix(kStart.size());
    if (declaration == kEnd) return Encoding::Utf8;
    if (declaration.substr(0, kEncoding.size()) != kEncoding) return std::nullopt;
    declaration.remove_prefix(kEncoding.size());
    const std::size_t quote = declaration.find('"');
    if (quote == std::string_view::npos || declaration.substr(quote + 1) != kEnd) {
        return std::nullopt;
    }
    const std::string_view name = declaration.substr(0, quote);
    if (gb2312::IsGb2312Name(name)) return Encoding::Gb2312;
    if (name.size() == 5 && (name[0] | 0x20) == 'u' && (name[1] | 0x20) == 't' &&
        (name[2] | 0x20) == 'f' && name[3] == '-' && name[4] == '8') {
        return Encoding::Utf8;
    }
    return std::nullopt;
}

// An element name of at most kMaxNameLength bytes, kept by the scanner: the
// bytes it was read from move on as the file is read in pieces.
class ElementName {
public:
    void set(std::string_view name) {
        size_ = name.size();
        std::memcpy(bytes_, name.data(), size_);
    }
    bool is(std::string_view name) const {
        if (name.size() != size_) return false;
        for (std::size_t i = 0; i < size_; ++i) {
            if (name[i] != bytes_[i]) return false;
        }
        return true;
    }

private:
    char bytes_[kMaxNameLength];
    std::size_t size_ = 0;
};

// Walks a plain file token by token and fills a table. It is fed the file
// from its start in growing pieces and says how much of each it has used.
// Each piece must be followed by a byte that is in no class ('\0'), which
// ends every loop at the end of the piece without a bounds check of its own,
// and kPadding more readable bytes.
class PlainScanner {
public:
    enum class Outcome { NeedMore, Done, NotPlain };
    // Fields are told apart by a bit each; this stands for none.
    static constexpr std::size_t kNoField = 32;

    PlainScanner(const EntryFields& fields, EntryTable& table)
        : table_(table), values_(fields.names.size()) {
        for (const std::string& name : fields.names) fieldNames_.emplace_back().set(name);
    }

    // Whether the scanner can look for these fields: a few, with short names.
    static bool CanRead(const EntryFields& fields) {
        if (fields.names.size() > kNoField) return false;
        for (const std::string& name : fields.names) {
            if (name.size() > kMaxNameLength) return false;
        }
        return true;
    }

    // Scans [data, data + size), which follows what was used before; `used`
    // is set to the bytes taken. `last` says that nothing follows.
    Outcome scan(const char* data, std::size_t size, bool last, std::size_t& used) {
        used = 0;
        const char* const end = data + size;
        const char* p = data;
        if (state_ == State::Start) {
            const Outcome start = declaration(std::string_view(data, size), last, p);
            if (start != Outcome::Done) return start;
        }
        while (p < end) {
            const char* const token = p;
            const Outcome step = *p == '<' ? tag(p, end) : text(p, end);
            if (step == Outcome::NotPlain) return step;
            if (step == Outcome::NeedMore) {
                used = static_cast<std::size_t>(token - data);
                return last ? Outcome::NotPlain : Outcome::NeedMore;
            }
        }
        used = size;
        if (!last) return Outcome::NeedMore;
        return state_ == State::Epilog ? Outcome::Done : Outcome::NotPlain;
    }

private:
    enum class State { Start, Prolog, Root, Entry, Value, Epilog };

    Outcome declaration(std::string_view data, bool last, const char*& p) {
        constexpr std::string_view kOpen = "<?xml";
        if (data.size() < kOpen.size() && !last) return Outcome::NeedMore;
        if (data.substr(0, kOpen.size()) == kOpen) {
            const std::size_t end = data.find("?>");
            if (end == std::string_view::npos) return last ? Outcome::NotPlain : Outcome::NeedMore;
            const std::optional<Encoding> encoding = PlainDeclaration(data.substr(0, end + 2));
            if (!encoding) return Outcome::NotPlain;
            encoding_ = *encoding;
            p += end + 2;
        }
        // Without a declaration the file is UTF-8.
        state_ = State::Prolog;
        return Outcome::Done;
    }

    // A tag: <name>, <name/> or </name>, nothing more inside. Names are
    // ASCII letters, digits and "_.-", not starting with a digit, "." or "-";
    // no colon, so no namespace prefix.
    Outcome tag(const char*& p, const char* end) {
        const char* q = p + 1;
        const bool closing = *q == '/';
        if (closing) ++q;
        const char* const name = q;
        if (!Is(*q, kNameStart)) return q == end ? Outcome::NeedMore : Outcome::NotPlain;
        q = SkipClass<kNameByte>(q);
        const std::string_view tagName(name, static_cast<std::size_t>(q - name));
        if (tagName.size() > kMaxNameLength) return Outcome::NotPlain;
        const bool empty = !closing && *q == '/';
        if (empty) ++q;
        if (q == end) return Outcome::NeedMore;
        if (*q != '>') return Outcome::NotPlain;
        p = q + 1;
        const bool plain = closing ? endTag(tagName) : startTag(tagName, empty);
        return plain ? Outcome::Done : Outcome::NotPlain;
    }

    // A run of text up to the next tag: a value's text inside a value
    // element, white space anywhere else.
    Outcome text(const char*& p, const char* end) {
        if (state_ == State::Value) return valueText(p, end);
        const char* q = p;
        q = SkipClass<kBlank>(q);
        if (q != end && *q != '<') return Outcome::NotPlain;
        p = q;
        return Outcome::Done;
    }

    bool startTag(std::string_view name, bool empty) {
        switch (state_) {
            case State::Prolog:
                open_[0].set(name);
                state_ = empty ? State::Epilog : State::Root;
                return true;
            case State::Root:
                open_[1].set(name);
                seen_ = 0;
                if (empty) {
                    addEntry();
                } else {
                    state_ = State::Entry;
                }
                return true;
            case State::Entry:
                field_ = wantedField(name);
                if (field_ != kNoField) {
                    seen_ |= 1u << field_;
                    values_[field_].clear();
                }
                if (!empty) {
                    open_[2].set(name);
                    state_ = State::Value;
                }
                return true;
            default:
                return false;
        }
    }

    bool endTag(std::string_view name) {
        switch (state_) {
            case State::Root:
                if (!open_[0].is(name)) return false;
                state_ = State::Epilog;
                return true;
            case State::Entry:
                if (!open_[1].is(name)) return false;
                addEntry();
                state_ = State::Root;
                return true;
            case State::Value:
                if (!open_[2].is(name)) return false;
                // Text that is all white space is layout, not a value.
                if (field_ != kNoField && IsAllBlank(values_[field_])) values_[field_].clear();
                state_ = State::Entry;
                return true;
            default:
                return false;
        }
    }

    // The field an element of this name gives, if it is the first of its name
    // in the entry.
    std::size_t wantedField(std::string_view name) const {
        for (std::size_t field = 0; field < fieldNames_.size(); ++field) {
            if (fieldNames_[field].is(name)) {
                return (seen_ & (1u << field)) != 0 ? kNoField : field;
            }
        }
        return kNoField;
    }

    void addEntry() {
        for (std::size_t field = 0; field < values_.size(); ++field) {
            const bool found = field < kNoField && (seen_ & (1u << field)) != 0;
            table_.addText(found ? std::string_view(values_[field]) : std::string_view());
        }
    }

    // Decodes a value's text as the XML reader would: line ends become "\n",
    // GB2312 characters become UTF-8. Anything a plain text lacks ends the scan.
    Outcome valueText(const char*& p, const char* end) {
        std::string* out = field_ != kNoField ? &values_[field_] : nullptr;
        const auto append = [out](const char* from, std::size_t count) {
            if (out) out->append(from, count);
        };
        const auto needMore = [out] {
            if (out) out->clear();  // the whole text is read again with more bytes
            return Outcome::NeedMore;
        };
        const char* q = p;
        for (;;) {
            const char* const run = q;
            q = SkipClass<kTextByte>(q);
            append(run, static_cast<std::size_t>(q - run));
            if (q == end) return needMore();
            const auto c = static_cast<unsigned char>(*q);
            if (c == '<') break;
            if (c == '\r') {
                append("\n", 1);
                if (++q == end) return needMore();
                if (*q == '\n') ++q;
                continue;
            }
            if (c < 0x80) return Outcome::NotPlain;
            const std::size_t length = encoding_ == Encoding::Gb2312 ? 2 : Utf8Length(c);
            if (length == 0) return Outcome::NotPlain;
            if (static_cast<std::size_t>(end - q) < length) return needMore();
            const std::string_view character = Character(std::string_view(q, length));
            if (character.empty()) return Outcome::NotPlain;
            append(character.data(), character.size());
            q += length;
        }
        p = q;
        return Outcome::Done;
    }

    // The length a UTF-8 character with this lead byte has, or 0.
    static std::size_t Utf8Length(unsigned char lead) {
        if (lead >= 0xC2 && lead <= 0xDF) return 2;
        if (lead >= 0xE0 && lead <= 0xEF) return 3;
        if (lead >= 0xF0 && lead <= 0xF4) return 4;
        return 0;
    }

    // The UTF-8 text of one non-ASCII character of the file, or empty when it
    // is none that XML text may hold.
    std::string_view Character(std::string_view bytes) const {
        if (encoding_ == Encoding::Gb2312) {
            return gb2312::DecodePair(static_cast<unsigned char>(bytes[0]),
                                      static_cast<unsigned char>(bytes[1]));
        }
        if (gb2312::ValidLength(bytes, 0) != bytes.size()) return {};
        // U+FFFE and U+FFFF are no XML characters.
        if (bytes == "\xEF\xBF\xBE" || bytes == "\xEF\xBF\xBF") return {};
        return bytes;
    }

    std::vector<ElementName> fieldNames_;
    EntryTable& table_;
    State state_ = State::Start;
    Encoding encoding_ = Encoding::Utf8;
    // The names of the open root, entry and value elements.
    ElementName open_[3];
    // The entry being read: the first value of each field, and which were met.
    std::vector<std::string> values_;
    uint32_t seen_ = 0;
    // The field of the open value element, or kNoField.
    std::size_t field_ = kNoField;
};

}  // namespace

std::optional<EntryTable> ScanPlainEntries(std::string_view bytes, const EntryFields& fields) {
    if (!PlainScanner::CanRead(fields)) return std::nullopt;
    // The bytes, then the '\0' the scanner stops at and the padding after it.
    std::vector<char> text(bytes.begin(), bytes.end());
    text.resize(bytes.size() + 1 + kPadding, '\0');
    EntryTable table(fields.names.size());
    table.reserveForFile(text.size());
    PlainScanner scanner(fields, table);
    std::size_t used = 0;
    if (scanner.scan(text.data(), bytes.size(), true, used) != PlainScanner::Outcome::Done) {
        return std::nullopt;
    }
    return table;
}

std::optional<EntryTable> ReadPlainEntries(const std::string& nativePath, const EntryFields& fields,
                                           std::size_t maxSize) {
    if (!PlainScanner::CanRead(fields)) return std::nullopt;
    const int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return std::nullopt;
    struct Closer {
        int fd;
        ~Closer() { close(fd); }
    } closer{fd};
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > maxSize) {
        return std::nullopt;
    }
    EntryTable table(fields.names.size());
    table.reserveForFile(static_cast<std::size_t>(info.st_size));
    PlainScanner scanner(fields, table);
    // Room for the '\0' after the bytes read, and the padding after it.
    thread_local std::vector<char> window(kWindow + 1 + kPadding);
    std::size_t filled = 0;
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = read(fd, window.data() + filled, kWindow - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return std::nullopt;
        total += static_cast<std::size_t>(got);
        if (total > maxSize) return std::nullopt;
        filled += static_cast<std::size_t>(got);
        window[filled] = '\0';
        std::size_t used = 0;
        const PlainScanner::Outcome outcome = scanner.scan(window.data(), filled, got == 0, used);
        if (outcome == PlainScanner::Outcome::Done) return table;
        if (outcome == PlainScanner::Outcome::NotPlain || got == 0) return std::nullopt;
        std::memmove(window.data(), window.data() + used, filled - used);
        filled -= used;
        // A single tag or text that fills the whole window is no plain file's.
        if (filled == kWindow) return std::nullopt;
    }
}

}  // namespace lexmoor
