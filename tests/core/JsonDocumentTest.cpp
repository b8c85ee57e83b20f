// The loader's JSON reader against nlohmann's: the same texts accepted and
// refused, and the same values, kinds and key order for what is accepted.
#include <gtest/gtest.h>

#include <cstring>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/JsonDocument.h"

using namespace platform;

namespace {

using Kind = JsonValue::Kind;

// Walks both trees in step, led by nlohmann's. An ASSERT returns from this call only, so a
// mismatch drops one subtree while the caller goes on with its siblings. The path in where, such
// as "/a/3", names the failing value in the trace.
void ExpectSame(const nlohmann::json& want, const JsonValue& got, const std::string& where) {
    SCOPED_TRACE(where);
    switch (want.type()) {
        case nlohmann::json::value_t::null: EXPECT_EQ(got.kind(), Kind::Null); break;
        case nlohmann::json::value_t::boolean:
            ASSERT_EQ(got.kind(), Kind::Boolean);
            EXPECT_EQ(got.get<bool>(), want.get<bool>());
            break;
        // Nlohmann keeps a plain 7 as unsigned but anything written with a minus, even -0, as a
        // signed integer. Integers too big for either kind become floats, so 18446744073709551616
        // arrives at the float case.
        case nlohmann::json::value_t::number_integer:
            ASSERT_EQ(got.kind(), Kind::Integer);
            EXPECT_EQ(got.get<int64_t>(), want.get<int64_t>());
            break;
        case nlohmann::json::value_t::number_unsigned:
            ASSERT_EQ(got.kind(), Kind::Unsigned);
            EXPECT_EQ(got.get<uint64_t>(), want.get<uint64_t>());
            break;
        case nlohmann::json::value_t::number_float: {
            ASSERT_EQ(got.kind(), Kind::Float);
            const double a = want.get<double>(), b = got.get<double>();
            // The bytes are compared because == would take -0.0 for 0.0 and hide a lost sign.
            EXPECT_EQ(std::memcmp(&a, &b, sizeof a), 0) << a << " vs " << b;
            EXPECT_EQ(got.get<float>(), want.get<float>());
            break;
        }
        case nlohmann::json::value_t::string:
            ASSERT_EQ(got.kind(), Kind::String);
            EXPECT_EQ(got.get<std::string>(), want.get<std::string>());
            break;
        case nlohmann::json::value_t::array:
            ASSERT_EQ(got.kind(), Kind::Array);
            ASSERT_EQ(got.size(), want.size());
            for (size_t i = 0; i < want.size(); ++i) ExpectSame(want[i], got[i], where + "/" + std::to_string(i));
            break;
        case nlohmann::json::value_t::object: {
            ASSERT_EQ(got.kind(), Kind::Object);
            // The loop below is bounded by want alone, so equal sizes are what keep g from running
            // past its end.
            ASSERT_EQ(got.size(), want.size());
            auto g = got.begin();
            for (auto it = want.begin(); it != want.end(); ++it, ++g) {
                // Nlohmann's default object is a sorted map, so the order asked for is by key and
                // not by place in the text.
                ASSERT_EQ(std::string(g.key()), it.key()) << "members in the same order";
                ExpectSame(it.value(), g.value(), where + "/" + it.key());
                // Comparing addresses shows that lookup by key reaches the very member the
                // iterator visits.
                EXPECT_EQ(&got[it.key()], &g.value());
            }
            break;
        }
        default: FAIL() << "unexpected kind";
    }
}

TEST(JsonDocumentTest, AcceptsAndRefusesWhatNlohmannDoesAndReadsTheSameValues) {
    // No verdict is stored with a text; nlohmann decides at run time, so a new entry needs no
    // expected result. Where a key repeats, the last value wins: "k" ends as the object, and its
    // "z" as false.
    const char* const texts[] = {
        // numbers at every edge of the integer kinds, and floats out of range
        R"({"b": 1, "a": [0, -0, 7, -7, 0.5, -0.0, 1e2, 1E-2, 2.5e+3, 0.1, 3.4028235e38, 1e-400, -1e-400, 4.9e-324,
            18446744073709551615, 18446744073709551616, 9223372036854775807, -9223372036854775808,
            -9223372036854775809, 123456789012345678901234567890]})",
        // decimals on both sides of the short-decimal reading: 2^53, 19 and 20 digits, powers of ten to 10^±23
        R"([9007199254740992.0, 9007199254740993.0, 9007199254740.995, 1234567890123456789.0, 12345678901234567890.0,
            0.1, 0.2, 0.3, 1.7976931348623157, 2.2250738585072014e-3, 5e-22, 5e-23, 3e22, 3e23, 1.5e-0, -0.0e0,
            0.1e1, 1e0009, 7.0e-1000, 123.456E+7, 0.000000000000000000001, 4.35, 0.95, 0.22, 1e22, 1e-22])",
        // keys out of order, twice, empty, escaped, beyond ASCII
        R"({"k": 1, "B": 2, "k": {"z": true, "y": null, "z": false}, "": [], "\u006b2": {}, "é": 1, "a\"b": 2})",
        // strings: escapes, surrogate pairs, raw UTF-8 of every length, NUL by escape
        R"(["\"\\\/\b\f\n\r\t", "\u00e9\u20ac\ud83d\ude00", "é€😀", "\u0000x", ""])",
        "\xEF\xBB\xBF{\"bom\": 1}",
        " \t\r\n[ true , false , null ] \n",
        // indented lines: runs of spaces longer and shorter than eight, a tab inside one, up to the end
        "{\n                \"a\": [\n         1,\n        \t   2,\n   3]\n}\n                   ",
        "42",
        // refused
        "", "   ", "[1,]", "{\"a\":1,}", "{\"a\" 1}", "{a: 1}", "[01]", "[1.]", "[.5]", "[+1]", "[1e]", "[-]", "[1] 2",
        "{\"a\":1}}", "[tru]", "[nul]", "\"\\ud800\"", "\"\\udc00\"", "\"\\ud800\\u0041\"", "\"\\x\"", "\"\\u12G4\"",
        "\"a\tb\"", "\"\xff\"", "\"\xc0\xaf\"", "\"\xed\xa0\x80\"", "\"\xf4\x90\x80\x80\"", "\"\xe2\x82\"", "[\"abc",
        "[1 2]", "{\"a\":}", "[\n                1,\n                ]", "{\n                \"a\"\n                }", "// no comments\n1", "[1e400]", "[-1e400]",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        bool nlohmannAccepts = true;
        nlohmann::json want;
        // The base exception is caught because nlohmann reports 1e400 as out of range, not as a
        // parse error. The tiny 1e-400 is accepted and reads as zero.
        try {
            want = nlohmann::json::parse(text);
        } catch (const nlohmann::json::exception&) {
            nlohmannAccepts = false;
        }
        try {
            const JsonDocument doc = JsonDocument::Parse(text);
            // There is no value to compare when nlohmann refused the text, so this ends the whole
            // test instead of going on.
            ASSERT_TRUE(nlohmannAccepts) << "accepted what nlohmann refuses";
            ExpectSame(want, doc.root(), "");
        } catch (const JsonSyntaxError& e) {
            EXPECT_FALSE(nlohmannAccepts) << "refused: " << e.what();
            // A refusal has to tell the reader of the message which line it happened on.
            EXPECT_NE(std::string(e.what()).find("line "), std::string::npos);
        }
    }
}

TEST(JsonDocumentTest, DeepNestingAndLookupsPastTheEndAreSafe) {
    std::string deep;
    // A reader using one stack frame per level could run out of stack at this depth. The result is
    // also walked by a loop, since ExpectSame would recurse.
    const int depth = 100000;
    for (int i = 0; i < depth; ++i) deep += "[";
    for (int i = 0; i < depth; ++i) deep += "]";
    const JsonDocument doc = JsonDocument::Parse(deep);
    int levels = 0;
    // The innermost array is empty, so its [0] yields a null value, which is not an array and ends
    // the walk after exactly 100000 levels.
    for (const JsonValue* v = &doc.root(); v->is_array(); v = &(*v)[0]) ++levels;
    EXPECT_EQ(levels, depth);

    const JsonDocument small = JsonDocument::Parse(R"({"a": [1], "s": "x"})");
    const JsonValue& root = small.root();
    // A failed lookup yields a null value instead of throwing, whether the key is absent, the
    // index too large or the parent a string, so lookups can be chained.
    EXPECT_TRUE(root["missing"].is_null());
    EXPECT_TRUE(root["a"][5].is_null());
    EXPECT_TRUE(root["s"]["a"].is_null());
    EXPECT_EQ(root["s"].begin(), root["s"].end());
    EXPECT_FALSE(root.contains("b"));
    // As in nlohmann, a scalar counts as one element and null as none.
    EXPECT_EQ(root["s"].size(), 1u);
    EXPECT_EQ(root["missing"].size(), 0u);
    // Reading a value as the wrong kind does throw, unlike a failed lookup.
    EXPECT_THROW(root["s"].get<bool>(), std::logic_error);
    // A moved document keeps its values where they were.
    const JsonValue* a = &root["a"];
    JsonDocument moved = JsonDocument::Parse(R"({"a": [1]})");
    // Taken before the move, so the comparison below shows that pointers into a document outlive
    // moving it.
    const JsonValue* inMoved = &moved.root()["a"];
    JsonDocument target = std::move(moved);
    EXPECT_EQ(&target.root()["a"], inMoved);
    EXPECT_EQ(a->size(), 1u);
}

}  // namespace
