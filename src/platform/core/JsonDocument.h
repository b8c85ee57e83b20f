// Scene and prefab files as the loader reads them: the whole text parsed in
// one pass into flat arrays (values, members, items) inside a few large
// blocks, strings left in the text where they need no unescaping. Time and
// memory grow with the file and nothing else; there is no tree of maps to
// build and tear down.
//
// Values answer the questions nlohmann's json answers, under the same names,
// so that field codecs read alike: an object's members come in key order
// (bytewise), a key given twice keeps its last value, a number without
// fraction or exponent is an integer (unsigned unless negative) when it
// fits, and a float otherwise; a number too large for a double is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace platform {

class JsonValue;

struct JsonMember {
    std::string_view key;
    const JsonValue* value;
};

class JsonValue {
public:
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    JsonValue() : integer_(0) {}

    Kind kind() const { return kind_; }
    bool is_null() const { return kind_ == Kind::Null; }
    bool is_boolean() const { return kind_ == Kind::Boolean; }
    bool is_number() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned || kind_ == Kind::Float; }
    bool is_number_integer() const { return kind_ == Kind::Integer || kind_ == Kind::Unsigned; }
    bool is_number_unsigned() const { return kind_ == Kind::Unsigned; }
    bool is_number_float() const { return kind_ == Kind::Float; }
    bool is_string() const { return kind_ == Kind::String; }
    bool is_array() const { return kind_ == Kind::Array; }
    bool is_object() const { return kind_ == Kind::Object; }

    // Elements of an array or object; 0 for null, 1 for any other value.
    size_t size() const;
    bool empty() const { return size() == 0; }
    // Array element `i`, or a null value past the end (or on a non-array).
    const JsonValue& operator[](size_t i) const;
    // Object member `key`, or a null value when there is none.
    const JsonValue& operator[](std::string_view key) const;
    bool contains(std::string_view key) const { return find(key) != end(); }

    class const_iterator {
    public:
        const_iterator() = default;
        explicit const_iterator(const JsonMember* m) : m_(m) {}
        std::string_view key() const { return m_->key; }
        const JsonValue& value() const { return *m_->value; }
        const JsonValue& operator*() const { return *m_->value; }
        const JsonValue* operator->() const { return m_->value; }
        const_iterator& operator++() {
            ++m_;
            return *this;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.m_ == b.m_; }

    private:
        const JsonMember* m_ = nullptr;
    };
    // An object's members in key order; empty for anything else.
    const_iterator begin() const;
    const_iterator end() const;
    const_iterator find(std::string_view key) const;

    // The text of a string (empty for anything else).
    std::string_view str() const { return kind_ == Kind::String ? std::string_view(string_, count_) : std::string_view(); }
    // Conversions as nlohmann's get<T>(): numbers convert between each
    // other with a cast; a string or a boolean of another kind is a logic error.
    template <class T>
    T get() const;

private:
    friend class JsonDocument;
    friend class JsonParser;
    Kind kind_ = Kind::Null;
    uint32_t count_ = 0;  // string length, array items, object members
    union {
        bool boolean_;
        int64_t integer_;
        uint64_t unsigned_;
        double float_;
        const char* string_;
        const JsonValue* const* items_;
        const JsonMember* members_;
    };

    template <class T>
    T Number() const {
        switch (kind_) {
            case Kind::Integer: return static_cast<T>(integer_);
            case Kind::Unsigned: return static_cast<T>(unsigned_);
            case Kind::Float: return static_cast<T>(float_);
            default: throw std::logic_error("JSON value is not a number");
        }
    }
};

template <class T>
T JsonValue::get() const {
    if constexpr (std::is_same_v<T, bool>) {
        if (kind_ != Kind::Boolean) throw std::logic_error("JSON value is not a boolean");
        return boolean_;
    } else if constexpr (std::is_arithmetic_v<T>) {
        return Number<T>();
    } else {
        static_assert(std::is_same_v<T, std::string>, "get<T> reads booleans, numbers and strings");
        if (kind_ != Kind::String) throw std::logic_error("JSON value is not a string");
        return std::string(string_, count_);
    }
}

// A text that is not JSON: "line L, column C: what was found".
struct JsonSyntaxError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A text to parse, owned: `size` bytes followed by a NUL.
struct JsonText {
    std::unique_ptr<char[]> bytes;
    size_t size = 0;
    std::string_view view() const { return {bytes.get(), size}; }
    // Room for `size` bytes (left unset) and the NUL after them.
    static JsonText Allocate(size_t size);
};

class JsonDocument {
public:
    JsonDocument();
    ~JsonDocument();
    JsonDocument(JsonDocument&&) noexcept;
    JsonDocument& operator=(JsonDocument&&) noexcept;

    // Throws JsonSyntaxError. The first form copies the text, the second keeps it.
    static JsonDocument Parse(std::string_view text);
    static JsonDocument Parse(JsonText text);
    const JsonValue& root() const { return *root_; }
    // The text it was parsed from.
    std::string_view text() const { return {text_.get(), textSize_}; }
    // Bytes held (text, values and their lists), for caches that keep documents.
    size_t bytes() const { return bytes_; }

private:
    friend class JsonParser;
    // Values, member and item lists and unescaped strings live in blocks that
    // never move, so that pointers into them stay valid as the document moves.
    void* Allocate(size_t bytes, size_t align) {
        const size_t at = (used_ + align - 1) & ~(align - 1);
        if (at + bytes > room_) return AllocateInNewBlock(bytes, align);
        used_ = at + bytes;
        return last_ + at;
    }
    void* AllocateInNewBlock(size_t bytes, size_t align);
    std::vector<std::unique_ptr<std::byte[]>> blocks_;
    std::byte* last_ = nullptr;  // the last block
    size_t used_ = 0;   // in the last block
    size_t room_ = 0;   // size of the last block
    size_t bytes_ = 0;
    std::unique_ptr<char[]> text_;
    size_t textSize_ = 0;
    const JsonValue* root_;
};

}  // namespace platform
