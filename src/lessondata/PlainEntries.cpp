#include "lessondata/PlainEntries.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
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

// Whether the whole of `name` may be an element name of a plain file.
bool IsPlainName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || !Is(name[0], kNameStart)) return false;
    for (char c : name) {
        if (!Is(c, kNameByte)) return false;
    }
    return true;
}

// An element name of at most kMaxNameLength bytes, kept by the scanner: the
// bytes it was read from move on as the file is read in pieces.
class ElementName {
public:
    void set(std::string_view name) {
        size_ = name.size();
        std::memcpy(bytes_, name.data(), size_);
        std::memset(bytes_ + size_, 0, kShort + 1 - std::min(size_, kShort + 1));
        shortMask_ = size_ > 0 && size_ <= kShort ? (1u << size_) - 1 : 0;
    }
    std::string_view view() const { return {bytes_, size_}; }

    // Whether the bytes from q on, before end, are this name and then a byte
    // that ends a name. Reads up to kPadding bytes from q whatever the name:
    // a name that runs into the '\0' after the piece is never this one.
    bool isAt(const char* q, const char* end) const {
#if defined(__SSE2__)
        if (shortMask_ != 0) {
            const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
            const __m128i mine = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes_));
            const auto same = static_cast<unsigned>(_mm_movemask_epi8(_mm_cmpeq_epi8(here, mine)));
            return (same & shortMask_) == shortMask_ && !Is(q[size_], kNameByte);
        }
#endif
        return size_ != 0 && static_cast<std::size_t>(end - q) > size_ &&
               std::memcmp(q, bytes_, size_) == 0 && !Is(q[size_], kNameByte);
    }

private:
    // Names this long or shorter are compared sixteen bytes at once.
    static constexpr std::size_t kShort = 15;
    char bytes_[kMaxNameLength + 1] = {};
    std::size_t size_ = 0;
    uint32_t shortMask_ = 0;
};

// Walks a plain file token by token. It is fed the file from its start in
// growing pieces and says how much of each it has used. Each piece must be
// followed by a byte that is in no class ('\0'), which ends every loop at the
// end of the piece without a bounds check of its own, and kPadding more
// readable bytes.
//
// Indexing, it notes where each entry starts and keeps no values; reading an
// entry again, it starts at the entry's start tag and keeps the entry's values.
class PlainScanner {
public:
    enum class Outcome { NeedMore, Done, NotPlain };
    // Fields are told apart by a bit each; this stands for none.
    static constexpr std::size_t kNoField = 32;

    PlainScanner(const EntryFields& fields, std::vector<uint32_t>& starts) : starts_(&starts) {
        noteFieldNames(fields);
    }

    PlainScanner(const EntryFields& fields, Encoding encoding)
        : state_(State::Root), encoding_(encoding), values_(fields.names.size()) {
        noteFieldNames(fields);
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
        data_ = data;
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
                consumed_ += used;
                return last ? Outcome::NotPlain : Outcome::NeedMore;
            }
        }
        used = size;
        consumed_ += used;
        if (!last) return Outcome::NeedMore;
        return state_ == State::Epilog ? Outcome::Done : Outcome::NotPlain;
    }

    // Scans the bytes of one entry, from its start tag on, and the layout
    // after it; false unless they are exactly that.
    bool scanEntry(const char* data, std::size_t size) {
        std::size_t used = 0;
        return scan(data, size, false, used) == Outcome::NeedMore && used == size &&
               state_ == State::Root && entries_ == 1;
    }

    // What the entry read holds for the field: its first value, or nothing.
    const std::string& value(std::size_t field) const { return values_[field]; }

    Encoding encoding() const { return encoding_; }

private:
    enum class State { Start, Prolog, Root, Entry, Value, Epilog };

    void noteFieldNames(const EntryFields& fields) {
        for (const std::string& name : fields.names) {
            if (IsPlainName(name)) {
                fieldsStartingWith_[static_cast<unsigned char>(name[0])] |= 1u
                                                                            << fieldNames_.size();
            }
            fieldNames_.emplace_back().set(name);
        }
    }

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

    // The name of the element a tag here most likely names, if it is there,
    // which spares checking it byte by byte: the open element's for an end
    // tag, the last entry's for the next one, a field's inside an entry.
    // `field` is set to the field whose name it is.
    std::size_t knownNameAt(bool closing, const char* q, const char* end,
                            std::size_t& field) const {
        const ElementName* name = nullptr;
        if (closing) {
            name = openName();
        } else if (state_ == State::Root) {
            name = &open_[1];
        } else if (state_ == State::Entry) {
            for (uint32_t candidates = fieldsStartingWith_[static_cast<unsigned char>(*q)];
                 candidates != 0; candidates &= candidates - 1) {
                const auto f = static_cast<std::size_t>(__builtin_ctz(candidates));
                if (fieldNames_[f].isAt(q, end)) {
                    field = f;
                    return fieldNames_[f].view().size();
                }
            }
        }
        return name != nullptr && name->isAt(q, end) ? name->view().size() : 0;
    }

    // The name of the innermost open element, if any.
    const ElementName* openName() const {
        switch (state_) {
            case State::Root:
                return &open_[0];
            case State::Entry:
                return &open_[1];
            case State::Value:
                return openField_ != kNoField ? &fieldNames_[openField_] : &open_[2];
            default:
                return nullptr;
        }
    }

    // A tag: <name>, <name/> or </name>, nothing more inside. Names are
    // ASCII letters, digits and "_.-", not starting with a digit, "." or "-";
    // no colon, so no namespace prefix.
    Outcome tag(const char*& p, const char* end) {
        const char* const token = p;
        const char* q = p + 1;
        const bool closing = *q == '/';
        if (closing) ++q;
        std::size_t field = kNoField;
        std::size_t length = knownNameAt(closing, q, end, field);
        const bool known = length != 0;
        if (!known) {
            if (!Is(*q, kNameStart)) return q == end ? Outcome::NeedMore : Outcome::NotPlain;
            length = static_cast<std::size_t>(SkipClass<kNameByte>(q) - q);
            if (length > kMaxNameLength) return Outcome::NotPlain;
        }
        const std::string_view tagName(q, length);
        q += length;
        const bool empty = !closing && *q == '/';
        if (empty) ++q;
        if (q == end) return Outcome::NeedMore;
        if (*q != '>') return Outcome::NotPlain;
        p = q + 1;
        const bool plain =
            closing ? endTag(tagName, known, token) : startTag(tagName, empty, known, field, token);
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

    uint32_t offsetOf(const char* token) const {
        return static_cast<uint32_t>(consumed_ + static_cast<std::size_t>(token - data_));
    }

    // `known` says that the name is the one knownNameAt expected, and `field`
    // which field's name it is, if any.
    bool startTag(std::string_view name, bool empty, bool known, std::size_t field,
                  const char* token) {
        switch (state_) {
            case State::Prolog:
                open_[0].set(name);
                // A root written empty ends where it starts: no entries.
                if (empty && starts_) starts_->push_back(offsetOf(token));
                state_ = empty ? State::Epilog : State::Root;
                return true;
            case State::Root:
                if (!known) open_[1].set(name);
                if (starts_) starts_->push_back(offsetOf(token));
                ++entries_;
                seen_ = 0;
                if (!empty) state_ = State::Entry;
                return true;
            case State::Entry: {
                if (!known) field = fieldNamed(name);
                // Only the first element of a field's name in an entry gives
                // its value.
                valueField_ = field != kNoField && (seen_ & (1u << field)) == 0 ? field : kNoField;
                if (valueField_ != kNoField) {
                    seen_ |= 1u << valueField_;
                    if (!values_.empty()) values_[valueField_].clear();
                }
                if (!empty) {
                    openField_ = field;
                    if (field == kNoField) open_[2].set(name);
                    state_ = State::Value;
                }
                return true;
            }
            default:
                return false;
        }
    }

    bool endTag(std::string_view name, bool known, const char* token) {
        const ElementName* const open = openName();
        if (open == nullptr || (!known && name != open->view())) return false;
        switch (state_) {
            case State::Root:
                if (starts_) starts_->push_back(offsetOf(token));
                state_ = State::Epilog;
                return true;
            case State::Entry:
                state_ = State::Root;
                return true;
            case State::Value:
                // Text that is all white space is layout, not a value.
                if (valueField_ != kNoField && !values_.empty() &&
                    IsAllBlank(values_[valueField_])) {
                    values_[valueField_].clear();
                }
                state_ = State::Entry;
                return true;
            default:
                return false;
        }
    }

    std::size_t fieldNamed(std::string_view name) const {
        for (std::size_t field = 0; field < fieldNames_.size(); ++field) {
            if (fieldNames_[field].view() == name) return field;
        }
        return kNoField;
    }

    // Decodes a value's text as the XML reader would: line ends become "\n",
    // GB2312 characters become UTF-8. Anything a plain text lacks ends the
    // scan. Only the text of a value kept is written out.
    Outcome valueText(const char*& p, const char* end) {
        std::string* out =
            valueField_ != kNoField && !values_.empty() ? &values_[valueField_] : nullptr;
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

    // Indexing: where each entry starts, then where the root's end tag does.
    std::vector<uint32_t>* starts_ = nullptr;
    std::vector<ElementName> fieldNames_;
    // For each byte, a bit for each field whose name starts with it and may
    // be an element's.
    uint32_t fieldsStartingWith_[256] = {};
    State state_ = State::Start;
    Encoding encoding_ = Encoding::Utf8;
    // The piece being scanned, and the file offset it starts at.
    const char* data_ = nullptr;
    std::size_t consumed_ = 0;
    // The names of the open root and entry, and of the open value element
    // when it is no field's (openField_ is kNoField).
    ElementName open_[3];
    std::size_t openField_ = kNoField;
    // The field the open value element gives a value to, or kNoField.
    std::size_t valueField_ = kNoField;
    // Reading an entry: the first value of each field (none while indexing),
    // and which fields were met.
    std::vector<std::string> values_;
    uint32_t seen_ = 0;
    int32_t entries_ = 0;
};

// The bytes of a file read whole through a piece of kWindow bytes, each piece
// handed to the scanner. Done once the scanner has taken the whole file.
PlainScanner::Outcome ScanInPieces(int fd, std::size_t maxSize, PlainScanner& scanner) {
    // Room for the '\0' after the bytes read, and the padding after it.
    thread_local std::vector<char> window(kWindow + 1 + kPadding);
    std::size_t filled = 0;
    std::size_t total = 0;
    for (;;) {
        const ssize_t got = read(fd, window.data() + filled, kWindow - filled);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) return PlainScanner::Outcome::NotPlain;
        total += static_cast<std::size_t>(got);
        if (total > maxSize) return PlainScanner::Outcome::NotPlain;
        filled += static_cast<std::size_t>(got);
        window[filled] = '\0';
        std::size_t used = 0;
        const PlainScanner::Outcome outcome = scanner.scan(window.data(), filled, got == 0, used);
        if (outcome != PlainScanner::Outcome::NeedMore || got == 0) return outcome;
        std::memmove(window.data(), window.data() + used, filled - used);
        filled -= used;
        // A single tag or text that fills the whole window is no plain file's.
        if (filled == kWindow) return PlainScanner::Outcome::NotPlain;
    }
}

// Entries read in order are read from the file this much at a time.
constexpr uint32_t kReadAheadBytes = 64 * 1024;

}  // namespace

PlainIndex::PlainIndex(int fd, const FileStamp& identity, const EntryFields& fields)
    : fd_(fd), identity_(identity), fields_(fields) {}

PlainIndex::~PlainIndex() { close(fd_); }

std::optional<std::string> PlainIndex::value(int32_t position, std::size_t field,
                                             Cursor& cursor) const {
    const auto at = static_cast<std::size_t>(position);
    const uint32_t begin = starts_[at];
    const uint32_t end = starts_[at + 1];
    if (begin < cursor.begin_ || end > cursor.end_) {
        const bool inOrder = position == cursor.last_ + 1;
        const uint32_t readTo =
            inOrder ? std::max(end, std::min(starts_.back(), begin + kReadAheadBytes)) : end;
        if (!read(begin, readTo, cursor)) return std::nullopt;
    }
    cursor.last_ = position;
    // The scanner stops at a '\0' after the entry, put there for the scan.
    char* const entry = cursor.bytes_.data() + (begin - cursor.begin_);
    const std::size_t size = end - begin;
    const char after = entry[size];
    entry[size] = '\0';
    PlainScanner scanner(fields_, gb2312_ ? Encoding::Gb2312 : Encoding::Utf8);
    const bool oneEntry = scanner.scanEntry(entry, size);
    entry[size] = after;
    if (!oneEntry) return std::nullopt;
    return scanner.value(field);
}

bool PlainIndex::read(uint32_t begin, uint32_t end, Cursor& cursor) const {
    cursor.begin_ = cursor.end_ = 0;
    const std::size_t size = end - begin;
    cursor.bytes_.resize(size + 1 + kPadding);
    std::size_t done = 0;
    while (done < size) {
        const ssize_t got =
            pread(fd_, cursor.bytes_.data() + done, size - done, static_cast<off_t>(begin + done));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        done += static_cast<std::size_t>(got);
    }
    // Bytes read after a change are not the ones indexed.
    struct stat info {};
    if (fstat(fd_, &info) != 0 || !(FileStamp::Of(info) == identity_)) return false;
    cursor.bytes_[size] = '\0';
    cursor.begin_ = begin;
    cursor.end_ = end;
    return true;
}

std::unique_ptr<const PlainIndex> IndexPlainEntries(const std::string& nativePath,
                                                    const EntryFields& fields,
                                                    std::size_t maxSize) {
    if (!PlainScanner::CanRead(fields)) return nullptr;
    const int fd = open(nativePath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return nullptr;
    struct stat info {};
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) ||
        static_cast<std::size_t>(info.st_size) > maxSize) {
        close(fd);
        return nullptr;
    }
    // The index owns the file from here on.
    std::unique_ptr<PlainIndex> index(new PlainIndex(fd, FileStamp::Of(info), fields));
    // Room for the entries of a file of this size, so that the index is not
    // copied while it grows: a plain entry takes some sixty bytes or more.
    index->starts_.reserve(static_cast<std::size_t>(info.st_size) / 64 + 1);
    PlainScanner scanner(fields, index->starts_);
    if (ScanInPieces(fd, maxSize, scanner) != PlainScanner::Outcome::Done) return nullptr;
    index->gb2312_ = scanner.encoding() == Encoding::Gb2312;
    return index;
}

bool IsPlainFile(std::string_view bytes, const EntryFields& fields) {
    if (!PlainScanner::CanRead(fields)) return false;
    // The bytes, then the '\0' the scanner stops at and the padding after it.
    std::vector<char> text(bytes.begin(), bytes.end());
    text.resize(bytes.size() + 1 + kPadding, '\0');
    std::vector<uint32_t> starts;
    PlainScanner scanner(fields, starts);
    std::size_t used = 0;
    return scanner.scan(text.data(), bytes.size(), true, used) == PlainScanner::Outcome::Done;
}

}  // namespace lexmoor
