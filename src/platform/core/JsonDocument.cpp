/*
 * Parses JSON text into a tree of values that the document owns. Parse puts the text in a buffer
 * with a closing NUL, and the parser walks it once, placing values, element lists and unescaped
 * strings in blocks of the document. Strings without escapes are views of the text buffer, so a
 * value is usable only while its document lives. Bad syntax throws JsonSyntaxError, and no partial
 * document is returned. Lookups on the finished tree do not throw on a miss: they give a shared
 * null value or the end iterator.
 */
#include "platform/core/JsonDocument.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace platform {

namespace {

// The answer to every failed lookup and the root of an empty document. It belongs to no document,
// so a reference to it does not dangle when one is destroyed.
const JsonValue kNull;

constexpr size_t kBlockBytes = 64 * 1024;

// Bytes that end a plain run inside a string: the quote, the backslash,
// control characters (the text's closing NUL among them) and everything
// above ASCII, which is checked as UTF-8.
constexpr std::array<bool, 256> kStringStop = [] {
    // Indexed by the byte as unsigned char; a plain char may be signed, and a byte such as 0xC3
    // would then give a negative index. 0x7F is not marked, so it passes as ordinary text.
    std::array<bool, 256> t{};
    for (int c = 0; c < 0x20; ++c) t[static_cast<size_t>(c)] = true;
    for (int c = 0x80; c < 0x100; ++c) t[static_cast<size_t>(c)] = true;
    t['"'] = t['\\'] = true;
    return t;
}();

// NUL must stay out of this table, because SkipSpace relies on it to stop at the end of the text.
constexpr std::array<bool, 256> kSpace = [] {
    std::array<bool, 256> t{};
    t[' '] = t['\n'] = t['\r'] = t['\t'] = true;
    return t;
}();

}  // namespace

// ---- values -----------------------------------------------------------------

size_t JsonValue::size() const {
    // For a string, count_ is its length in bytes, yet its size here is 1 like that of the other
    // scalars.
    switch (kind_) {
        case Kind::Null: return 0;
        case Kind::Array:
        case Kind::Object: return count_;
        default: return 1;
    }
}

// A wrong kind or an index past the end gives the null value, so lookups can be chained without
// checking each step.
const JsonValue& JsonValue::operator[](size_t i) const {
    return kind_ == Kind::Array && i < count_ ? *items_[i] : kNull;
}

const JsonValue& JsonValue::operator[](std::string_view key) const {
    const const_iterator it = find(key);
    return it == end() ? kNull : *it;
}

// Iteration covers object members only. For any other kind, arrays included, begin and end both
// wrap a null pointer and the range is empty.
JsonValue::const_iterator JsonValue::begin() const {
    return const_iterator(kind_ == Kind::Object ? members_ : nullptr);
}

JsonValue::const_iterator JsonValue::end() const {
    return const_iterator(kind_ == Kind::Object ? members_ + count_ : nullptr);
}

JsonValue::const_iterator JsonValue::find(std::string_view key) const {
    if (kind_ != Kind::Object) return end();
    // Members are sorted; objects are small, so a linear walk beats a search.
    for (uint32_t i = 0; i < count_; ++i)
        if (members_[i].key == key) return const_iterator(members_ + i);
    return end();
}

// ---- the document -----------------------------------------------------------

JsonDocument::JsonDocument() : root_(&kNull) {}
JsonDocument::~JsonDocument() = default;
// A move hands over the heap buffers without relocating their bytes, so the pointers and string
// views inside the tree stay valid.
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

// Starts a fresh block and puts the request at its front; what was left of the previous block is
// not used again. A request larger than the usual block gets one of its own size: 100000 bytes
// aligned to 8 make a block of 100008.
void* JsonDocument::AllocateInNewBlock(size_t bytes, size_t align) {
    room_ = std::max(kBlockBytes, bytes + align);
    blocks_.push_back(std::unique_ptr<std::byte[]>(new std::byte[room_]));  // left unset: every byte is written before it is read
    last_ = blocks_.back().get();
    bytes_ += room_;
    used_ = bytes;
    return last_;
}

// ---- the parser -------------------------------------------------------------

// One pass over the text with an explicit stack of open containers (no
// recursion, so nesting depth costs heap, not stack). Finished elements of
// the open containers wait on two scratch stacks and are copied into the
// document in one block when their container closes.
class JsonParser {
public:
    // `text` has a NUL after its `size` bytes.
    JsonParser(JsonDocument& doc, const char* text, size_t size) : doc_(doc), p_(text), begin_(text), end_(text + size) {}

    // The outer loop reads one value, and the inner loop hands it to the innermost open container.
    // For [1,[2]] the 1 is stored and the comma leads back out; the 2 is stored in the inner
    // array, whose bracket closes it, and that array becomes the value stored in the outer one.
    // The result is returned once no container is open and only space is left.
    const JsonValue* Run() {
        if (end_ - p_ >= 3 && std::memcmp(p_, "\xEF\xBB\xBF", 3) == 0) p_ += 3;
        const JsonValue* v = nullptr;
        for (;;) {
            SkipSpace();
            if (p_ == end_) Fail("unexpected end of input; expected a value");
            if (*p_ == '{' || *p_ == '[') {
                const bool object = *p_++ == '{';
                JsonValue* node = New(object ? JsonValue::Kind::Object : JsonValue::Kind::Array);
                SkipSpace();
                // An empty container is finished at once and does not go on the stack. After this
                // point an element or a key is required, so [1,] and {"a":1,} are refused.
                if (p_ < end_ && *p_ == (object ? '}' : ']')) {
                    ++p_;
                    v = node;
                } else {
                    // The scratch stacks are shared by all open containers, so the current height
                    // marks where this one's elements begin. An array opened while three array
                    // elements are waiting gets first = 3.
                    open_.push_back({node, object, object ? members_.size() : items_.size(), {}});
                    if (object) ReadKey(open_.back());
                    continue;
                }
            } else {
                v = Scalar();
            }
            // Hand the value to the containers it closes, innermost first.
            for (;;) {
                if (open_.empty()) {
                    SkipSpace();
                    if (p_ != end_) Fail("unexpected text after the value");
                    return v;
                }
                // The reference holds until pop_back, since nothing is pushed on open_ in this
                // loop. The node has to be read from it before the pop.
                Open& o = open_.back();
                if (o.object)
                    members_.push_back({o.key, v});
                else
                    items_.push_back(v);
                SkipSpace();
                if (p_ == end_) Fail(o.object ? "unexpected end of input; expected ',' or '}'" : "unexpected end of input; expected ',' or ']'");
                if (*p_ == ',') {
                    ++p_;
                    if (o.object) ReadKey(o);
                    break;
                }
                if (*p_ != (o.object ? '}' : ']')) Fail(o.object ? "expected ',' or '}'" : "expected ',' or ']'");
                ++p_;
                Close(o);
                v = o.node;
                open_.pop_back();
            }
        }
    }

private:
    // A container whose closing bracket has not been read yet. Its node already has its place in
    // the document, but the elements and the count are set only by Close.
    struct Open {
        JsonValue* node;
        bool object;
        size_t first;          // its first element on the scratch stack
        std::string_view key;  // of the member being read
    };

    [[noreturn]] void Fail(const char* what) const {
        int line = 1, column = 1;
        for (const char* q = begin_; q < p_ && q < end_; ++q) {
            if (*q == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw JsonSyntaxError("parse error at line " + std::to_string(line) + ", column " + std::to_string(column) +
                              ": " + what);
    }

    // The text ends in a NUL, which is not space: the walk needs no bounds check.
    void SkipSpace() {
        while (kSpace[static_cast<unsigned char>(*p_)]) {
            if (*p_++ != '\n') continue;
            // An indented line: its run of spaces eight at a time.
            uint64_t eight;
            // The length test keeps the eight-byte read inside the text. An indent of ten spaces
            // takes one step here, and the outer loop eats the other two.
            while (end_ - p_ >= 8) {
                std::memcpy(&eight, p_, 8);
                if (eight != 0x2020202020202020ull) break;
                p_ += 8;
            }
        }
    }

    // The node lives in a block that is freed as raw bytes, so its destructor does not run; a
    // JsonValue must not own anything.
    JsonValue* New(JsonValue::Kind kind) {
        auto* v = new (doc_.Allocate(sizeof(JsonValue), alignof(JsonValue))) JsonValue();
        v->kind_ = kind;
        return v;
    }

    void ReadKey(Open& o) {
        SkipSpace();
        if (p_ == end_ || *p_ != '"') Fail("expected a string as an object key");
        o.key = String();
        SkipSpace();
        if (p_ == end_ || *p_ != ':') Fail("expected ':' after an object key");
        ++p_;
    }

    // Moves the container's elements from the scratch stack into the document, then cuts the stack
    // back to where the container began. With {"b":1,"a":2,"b":3} the members sort to a:2, b:1,
    // b:3, and the second step leaves a:2, b:3 with a count of 2.
    void Close(Open& o) {
        JsonValue* node = o.node;
        if (o.object) {
            const size_t n = members_.size() - o.first;
            JsonMember* m = members_.data() + o.first;
            // Key order, and the last of equal keys wins, as a map built from the text would have it.
            // Objects have a handful of keys: a stable insertion sort, in place.
            for (size_t i = 1; i < n; ++i) {
                // A copy, because the shift below overwrites this slot. Equal keys do not pass
                // each other, so they keep their text order, which the merging step needs to let
                // the last one win.
                const JsonMember x = m[i];
                size_t j = i;
                for (; j > 0 && KeyLess(x.key, m[j - 1].key); --j) m[j] = m[j - 1];
                m[j] = x;
            }
            size_t w = 0;
            for (size_t r = 0; r < n; ++r) {
                if (w > 0 && m[w - 1].key == m[r].key)
                    m[w - 1] = m[r];
                else
                    m[w++] = m[r];
            }
            auto* out = static_cast<JsonMember*>(doc_.Allocate(w * sizeof(JsonMember), alignof(JsonMember)));
            std::copy(m, m + w, out);
            node->members_ = out;
            node->count_ = static_cast<uint32_t>(w);
            members_.resize(o.first);
        } else {
            const size_t n = items_.size() - o.first;
            // Only the pointers are copied; the values stay where they were allocated. At least
            // one element is present, as empty arrays do not get here.
            auto* out = static_cast<const JsonValue**>(doc_.Allocate(n * sizeof(const JsonValue*), alignof(const JsonValue*)));
            std::copy(items_.begin() + static_cast<long>(o.first), items_.end(), out);
            node->items_ = out;
            node->count_ = static_cast<uint32_t>(n);
            items_.resize(o.first);
        }
    }

    // Bytewise key order; most keys of an object differ in their first byte.
    static bool KeyLess(std::string_view a, std::string_view b) {
        // The cast to unsigned makes this shortcut agree with the string_view comparison, which
        // also ranks bytes from 0x80 up after ASCII. If the two differed, the sort would have no
        // consistent order.
        if (!a.empty() && !b.empty() && a[0] != b[0])
            return static_cast<unsigned char>(a[0]) < static_cast<unsigned char>(b[0]);
        return a < b;
    }

    // Moves on only when the word matches. What follows the word is left to the caller: truex
    // reads as true, and then the x is refused.
    bool Literal(const char* word, size_t n) {
        if (static_cast<size_t>(end_ - p_) < n || std::memcmp(p_, word, n) != 0) return false;
        p_ += n;
        return true;
    }

    const JsonValue* Scalar() {
        // Kept because Literal moves p_ past the word; the first letter later tells true from
        // false.
        const char c = *p_;
        if (c == '"') {
            JsonValue* v = New(JsonValue::Kind::String);
            const std::string_view s = String();
            v->string_ = s.data();
            v->count_ = static_cast<uint32_t>(s.size());
            return v;
        }
        if (c == '-' || (c >= '0' && c <= '9')) return Number();
        if (Literal("true", 4) || Literal("false", 5)) {
            JsonValue* v = New(JsonValue::Kind::Boolean);
            v->boolean_ = c == 't';
            return v;
        }
        if (Literal("null", 4)) return New(JsonValue::Kind::Null);
        Fail("expected a value");
    }

    static bool Digit(char c) { return c >= '0' && c <= '9'; }

    // Checks the grammar first and converts afterwards, so the conversions see only well-formed
    // text. Without a fraction or exponent, a minus sign gives Integer and no sign gives Unsigned;
    // 1.0 and 1e2 are Float. 18446744073709551616 is one too large for 64 bits and becomes a
    // Float.
    const JsonValue* Number() {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (p_ == end_ || !Digit(*p_)) Fail("expected a digit");
        // A leading zero must stand alone before the fraction or exponent: 0.5 passes, while 012
        // stops after the 0 and is refused below.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        bool whole = true;
        if (p_ < end_ && *p_ == '.') {
            whole = false;
            ++p_;
            if (p_ == end_ || !Digit(*p_)) Fail("expected a digit after '.'");
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (p_ < end_ && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (p_ < end_ && (*p_ == '+' || *p_ == '-')) ++p_;
            if (p_ == end_ || !Digit(*p_)) Fail("expected a digit in the exponent");
            while (p_ < end_ && Digit(*p_)) ++p_;
        }
        if (p_ < end_ && Digit(*p_)) Fail("expected no digit after a leading zero");
        JsonValue* v = New(JsonValue::Kind::Float);
        if (whole) {
            // Integers that fit stay integers; larger ones become floats, as nlohmann reads them.
            if (*start == '-') {
                int64_t i = 0;
                if (std::from_chars(start, p_, i).ec == std::errc()) {
                    v->kind_ = JsonValue::Kind::Integer;
                    v->integer_ = i;
                    return v;
                }
            } else {
                uint64_t u = 0;
                if (std::from_chars(start, p_, u).ec == std::errc()) {
                    v->kind_ = JsonValue::Kind::Unsigned;
                    v->unsigned_ = u;
                    return v;
                }
            }
        }
        double d = 0;
        if (ShortDecimal(start, p_, d)) {
            v->float_ = d;
            return v;
        }
        if (std::from_chars(start, p_, d).ec != std::errc()) {
            // Out of range: too small reads as zero (as strtod has it), too large is refused.
            const std::string copy(start, p_);
            // strtod needs a closing NUL, hence the copy. 1e-400 comes back as zero and is kept;
            // 1e400 comes back infinite and fails.
            d = std::strtod(copy.c_str(), nullptr);
            if (!std::isfinite(d)) Fail("a number too large for a double");
        }
        v->float_ = d;
        return v;
    }

    // A number of at most 19 digits whose digits make an integer below 2^53 and
    // whose power of ten is within 10^22: both are exact doubles, so one
    // multiplication or division rounds correctly, to the value from_chars gives.
    // False for anything else (which from_chars then reads).
    static bool ShortDecimal(const char* q, const char* end, double& out) {
        static constexpr double kPow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        const bool negative = *q == '-';
        if (negative) ++q;
        uint64_t digits = 0;
        int count = 0, scale = 0;
        for (; q < end && Digit(*q); ++q, ++count) digits = digits * 10 + static_cast<uint64_t>(*q - '0');
        if (q < end && *q == '.')
            for (++q; q < end && Digit(*q); ++q, ++count, --scale) digits = digits * 10 + static_cast<uint64_t>(*q - '0');
        // The digit count includes leading zeros. Nineteen digits always fit in 64 bits; a longer
        // run may have wrapped around, but the count rejects it whatever the sum became.
        if (count > 19 || digits > (uint64_t{1} << 53)) return false;
        if (q < end && (*q == 'e' || *q == 'E')) {
            ++q;
            const bool down = *q == '-';
            if (*q == '-' || *q == '+') ++q;
            int e = 0;
            for (int n = 0; q < end && Digit(*q); ++q, ++n) {
                // A fourth exponent digit ends the attempt, which also keeps e from overflowing.
                if (n == 3) return false;
                e = e * 10 + (*q - '0');
            }
            scale += down ? -e : e;
        }
        // Keeps the table index within 0 to 22. For 1.5e3 the digits are 15 and the scale is -1 +
        // 3 = 2, giving 15 * 100; for 1.25 it is 125 / 100.
        if (scale < -22 || scale > 22) return false;
        const double m = static_cast<double>(digits);
        const double d = scale < 0 ? m / kPow10[-scale] : m * kPow10[scale];
        out = negative ? -d : d;
        return true;
    }

    static int Hex(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Starts just after the u and moves p_ only when all four digits are good, so a failure is
    // reported at the first of them.
    uint32_t Hex4() {
        if (end_ - p_ < 4) Fail("expected four hex digits after \\u");
        uint32_t v = 0;
        for (int i = 0; i < 4; ++i) {
            const int h = Hex(p_[i]);
            if (h < 0) Fail("expected four hex digits after \\u");
            v = v * 16 + static_cast<uint32_t>(h);
        }
        p_ += 4;
        return v;
    }

    // Length of the UTF-8 sequence at p_ when it is well formed (RFC 3629:
    // no overlong forms, no surrogates, nothing above U+10FFFF), else 0.
    size_t Utf8Length() const {
        const auto* u = reinterpret_cast<const unsigned char*>(p_);
        const size_t left = static_cast<size_t>(end_ - p_);
        // The length test comes before the read, so a sequence cut off by the end of the text
        // counts as malformed.
        auto cont = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) { return i < left && u[i] >= lo && u[i] <= hi; };
        const unsigned c = u[0];
        if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
        // The narrower second-byte ranges shut out what the lead byte alone would allow: E0 80 80
        // is overlong, ED A0 80 would be the surrogate D800, and F4 90 80 80 would be 110000.
        if (c == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
        if ((c >= 0xE1 && c <= 0xEC) || c == 0xEE || c == 0xEF) return cont(1) && cont(2) ? 3 : 0;
        if (c == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
        if (c == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
        if (c >= 0xF1 && c <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
        if (c == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
        return 0;
    }

    // The string at p_ (the opening quote): a view of the text when it has
    // no escapes, else of its unescaped copy in the document.
    std::string_view String() {
        // The first pass finds the closing quote and checks everything on the way; a second pass
        // decodes, and only if a backslash was seen. An escaped quote is stepped over together
        // with its backslash, so it does not end the string.
        ++p_;
        const char* start = p_;
        bool escaped = false;
        while (true) {
            // The text ends in a NUL, which stops the run as a control character would.
            while (!kStringStop[static_cast<unsigned char>(*p_)]) ++p_;
            // Position tells the closing NUL from one inside the text; the latter is refused below
            // as a control character.
            if (p_ == end_) Fail("unexpected end of input in a string");
            const auto c = static_cast<unsigned char>(*p_);
            if (c == '"') break;
            if (c < 0x20) Fail("control characters in a string must be escaped");
            if (c == '\\') {
                escaped = true;
                ++p_;
                if (p_ == end_) Fail("unexpected end of input in a string");
                if (*p_ == 'u') {
                    ++p_;
                    const uint32_t cp = Hex4();
                    if (cp >= 0xDC00 && cp <= 0xDFFF) Fail("a low surrogate without its high one");
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        if (end_ - p_ < 2 || p_[0] != '\\' || p_[1] != 'u') Fail("a high surrogate without its low one");
                        p_ += 2;
                        const uint32_t lo = Hex4();
                        if (lo < 0xDC00 || lo > 0xDFFF) Fail("a high surrogate without its low one");
                    }
                    // The code point is only checked here; the second pass reads it again and
                    // encodes it.
                    continue;
                }
                // strchr also finds the terminator of its own list, so a NUL after the backslash
                // needs the separate test.
                if (std::strchr("\"\\/bfnrt", *p_) == nullptr || *p_ == '\0') Fail("an unknown escape in a string");
                ++p_;
                continue;
            }
            if (c < 0x80) {
                ++p_;
                continue;
            }
            const size_t n = Utf8Length();
            if (n == 0) Fail("invalid UTF-8 in a string");
            p_ += n;
        }
        const char* stop = p_++;
        if (!escaped) return {start, static_cast<size_t>(stop - start)};
        // The unescaped text is never longer than the escaped one.
        char* out = static_cast<char*>(doc_.Allocate(static_cast<size_t>(stop - start), 1));
        char* w = out;
        for (const char* q = start; q < stop;) {
            if (*q != '\\') {
                *w++ = *q++;
                continue;
            }
            ++q;
            const char e = *q++;
            switch (e) {
                case 'b': *w++ = '\b'; break;
                case 'f': *w++ = '\f'; break;
                case 'n': *w++ = '\n'; break;
                case 'r': *w++ = '\r'; break;
                case 't': *w++ = '\t'; break;
                case 'u': {
                    // Needs no checks, as the first pass has already verified these digits and the
                    // pairing of surrogates.
                    auto hex4 = [&] {
                        uint32_t v = 0;
                        for (int i = 0; i < 4; ++i) v = v * 16 + static_cast<uint32_t>(Hex(q[i]));
                        q += 4;
                        return v;
                    };
                    uint32_t cp = hex4();
                    if (cp >= 0xD800 && cp <= 0xDBFF) {
                        q += 2;
                        cp = 0x10000 + ((cp - 0xD800) << 10) + (hex4() - 0xDC00);
                    }
                    // Writes the code point as UTF-8: E9 becomes the two bytes C3 A9. An escaped
                    // zero becomes a real NUL byte, so a string's length must come from its count
                    // and not from a terminator.
                    if (cp < 0x80) {
                        *w++ = static_cast<char>(cp);
                    } else if (cp < 0x800) {
                        *w++ = static_cast<char>(0xC0 | (cp >> 6));
                        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
                    } else if (cp < 0x10000) {
                        *w++ = static_cast<char>(0xE0 | (cp >> 12));
                        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
                    } else {
                        *w++ = static_cast<char>(0xF0 | (cp >> 18));
                        *w++ = static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
                        *w++ = static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
                        *w++ = static_cast<char>(0x80 | (cp & 0x3F));
                    }
                    break;
                }
                default: *w++ = e; break;  // " \ /
            }
        }
        return {out, static_cast<size_t>(w - out)};
    }

    JsonDocument& doc_;
    const char* p_;
    const char* begin_;
    // Points at the closing NUL, which may be read but is not part of the text.
    const char* end_;
    std::vector<Open> open_;
    std::vector<JsonMember> members_;
    std::vector<const JsonValue*> items_;
};

// Only the terminator is set. The caller fills the first size bytes and must leave the last one
// alone, since the parser's unchecked walks stop there.
JsonText JsonText::Allocate(size_t size) {
    JsonText t;
    t.bytes = std::unique_ptr<char[]>(new char[size + 1]);
    t.bytes[size] = '\0';
    t.size = size;
    return t;
}

// Works on a copy, so the caller's text may go away as soon as this returns.
JsonDocument JsonDocument::Parse(std::string_view text) {
    JsonText copy = JsonText::Allocate(text.size());
    std::memcpy(copy.bytes.get(), text.data(), text.size());
    return Parse(std::move(copy));
}

JsonDocument JsonDocument::Parse(JsonText text) {
    JsonDocument doc;
    // The document takes the buffer before parsing starts, because the parser hands out views into
    // it. If parsing throws, the document frees the buffer and the blocks on the way out.
    doc.text_ = std::move(text.bytes);
    doc.textSize_ = text.size;
    doc.bytes_ += text.size + 1;
    JsonParser parser(doc, doc.text_.get(), text.size);
    doc.root_ = parser.Run();
    return doc;
}

}  // namespace platform
