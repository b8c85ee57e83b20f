/*
 * Checks a JSON value from text to tree and back: parsing, reading by key or index, building and
 * printing. Reads never fail hard, since a missing or mistyped one gives a null node whose own
 * reads give zero, false or empty text. Building goes through Set and Add, which can be chained
 * and which turn a null node into an object or an array. Nodes behave as values, so a change to
 * one is not seen in a copy or in the tree it was read from. Several tests share one small level
 * text and depend on the order of its keys.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Debug.h"
#include "platform/json/JSONNode.h"

using platform::Debug;
using platform::JSONNode;

namespace {

// The key order b, e, w, h matters: the tests read these by position as 0 to 3, and position 4 has
// to be a miss.
const char* kLevel =
    R"({"b":[{"x":1,"y":2,"w":2,"h":1},{"x":0,"y":0,"w":1,"h":3}],"e":{"x":6,"y":2.5},"w":6,"h":6})";

TEST(JSONNodeTest, ReadsARecordByKeyAndIndex) {
    JSONNode level = JSONNode::Parse(kLevel);
    ASSERT_TRUE(level.IsObject());
    EXPECT_EQ(level.Count(), 4);
    EXPECT_EQ(level["w"].AsInt(), 6);
    JSONNode blocks = level["b"];
    ASSERT_TRUE(blocks.IsArray());
    ASSERT_EQ(blocks.Count(), 2);
    EXPECT_EQ(blocks[0]["x"].AsInt(), 1);
    EXPECT_EQ(blocks[1]["h"].AsInt(), 3);
    EXPECT_FLOAT_EQ(level["e"]["y"].AsFloat(), 2.5f);
    // Reading 2.5 as an int cuts off the fraction.
    EXPECT_EQ(level["e"]["y"].AsInt(), 2);
    EXPECT_TRUE(level.HasKey("e"));
    // The key x occurs only in nested objects, and HasKey looks at the node's own keys alone.
    EXPECT_FALSE(level.HasKey("x"));
    // Objects also index by position, in text order.
    EXPECT_EQ(level[3].AsInt(), 6);
    EXPECT_EQ(level[1]["x"].AsInt(), 6);
}

TEST(JSONNodeTest, MissingReadsGiveNullAndNeverInsert) {
    JSONNode level = JSONNode::Parse(kLevel);
    const std::string before = level.ToString();
    // The misses are an absent key, an index past the end or below zero, a key on an array, a key
    // or index on a number, a position past the last member, a chain that goes on through null,
    // and a default node.
    const JSONNode missing[] = {
        level["nope"], level["b"][2], level["b"][-1],        level["b"]["x"], level["w"]["x"],
        level["w"][0], level[4],      level["nope"][3]["x"], JSONNode(),
    };
    for (const JSONNode& n : missing) {
        EXPECT_TRUE(n.IsNull());
        EXPECT_EQ(n.AsInt(), 0);
        EXPECT_EQ(n.AsFloat(), 0.0f);
        EXPECT_FALSE(n.AsBool());
        EXPECT_EQ(n.Value(), "");
        EXPECT_EQ(n.Count(), 0);
        EXPECT_EQ(n.ToString(), "null");
    }
    // Unlike operator[] on a std::map, a read of an absent key must not add it.
    EXPECT_EQ(level.ToString(), before);
}

TEST(JSONNodeTest, ScalarReads) {
    struct Case {
        const char* text;
        int asInt;
        float asFloat;
        bool asBool;
        const char* value;
    };
    // Quoted numbers convert to int and float, yet as a bool only the text "true" counts, so "12"
    // is false where the bare number 5 is true. Numbers beyond the int range stop at its ends: 3e9
    // reads as 2147483647.
    const Case cases[] = {
        {"5", 5, 5.0f, true, "5"},
        {"-2.75", -2, -2.75f, true, "-2.75"},
        {"0", 0, 0.0f, false, "0"},
        {"true", 1, 1.0f, true, "true"},
        {"false", 0, 0.0f, false, "false"},
        {R"("12")", 12, 12.0f, false, "12"},
        {R"("1.5")", 1, 1.5f, false, "1.5"},
        {R"("true")", 0, 0.0f, true, "true"},
        {R"("abc")", 0, 0.0f, false, "abc"},
        {"3e9", 2147483647, 3e9f, true, "3000000000.0"},
        {"-3e9", -2147483647 - 1, -3e9f, true, "-3000000000.0"},
        {"null", 0, 0.0f, false, ""},
        {"[1]", 0, 0.0f, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        JSONNode n = JSONNode::Parse(c.text);
        EXPECT_EQ(n.AsInt(), c.asInt);
        EXPECT_FLOAT_EQ(n.AsFloat(), c.asFloat);
        EXPECT_EQ(n.AsBool(), c.asBool);
        EXPECT_EQ(n.Value(), c.value);
    }
}

TEST(JSONNodeTest, BadTextGivesNullAndAnError) {
    // The texts are empty, unclosed, ended by a stray comma, followed by more text, quoted with
    // single quotes, and cut short.
    for (const char* text : {"", "{", "[1,]", R"({"a":1} x)", "{'a':1}", "nul"}) {
        SCOPED_TRACE(text);
        EXPECT_TRUE(JSONNode::Parse(text).IsNull());
        // The node starts with content, to show that a failed TryParse sets it to null and does
        // not leave the old value.
        JSONNode out = JSONNode::Parse("[1]");
        std::string error;
        EXPECT_FALSE(JSONNode::TryParse(text, out, error));
        EXPECT_FALSE(error.empty());
        EXPECT_TRUE(out.IsNull());
    }
    JSONNode out;
    // A successful parse has to clear the message of an earlier failure.
    std::string error = "stale";
    EXPECT_TRUE(JSONNode::TryParse(" [1, 2] ", out, error));
    EXPECT_EQ(out.Count(), 2);
    EXPECT_EQ(error, "");
}

TEST(JSONNodeTest, BuildsCompactTextInInsertionOrder) {
    JSONNode blocks = JSONNode::Array();
    for (int i = 0; i < 2; ++i) {
        JSONNode block = JSONNode::Object();
        block.Set("x", i).Set("y", 2).Set("w", 2).Set("h", 1);
        blocks.Add(block);
    }
    JSONNode exit;  // a null node becomes an object on Set
    // Floats keep a decimal point in the text, so 6.0f prints as 6.0 where the int 6 prints as 6,
    // and 0.1f prints in its short form.
    exit.Set("x", 6.0f).Set("y", 0.1f);
    JSONNode level = JSONNode::Object();
    level.Set("b", blocks).Set("e", exit).Set("w", 6).Set("h", 6);
    EXPECT_EQ(
        level.ToString(),
        R"({"b":[{"x":0,"y":2,"w":2,"h":1},{"x":1,"y":2,"w":2,"h":1}],"e":{"x":6.0,"y":0.1},"w":6,"h":6})");

    // Setting an existing key keeps its place.
    level.Set("b", JSONNode::Array());
    // Searching backwards from position 0 can match only at the very start, so this asks whether
    // the text begins with the prefix.
    EXPECT_EQ(level.ToString().rfind(R"({"b":[],"e":)", 0), 0u) << level.ToString();

    JSONNode mixed;  // a null node becomes an array on Add
    // A string literal must end up as text. C++ would sooner turn its pointer into a bool than
    // build a std::string, so Add needs an overload that takes it.
    mixed.Add("a \"q\"\n").Add(true).Add(JSONNode()).Add(-3).Add(std::string("s"));
    EXPECT_EQ(mixed.ToString(), R"(["a \"q\"\n",true,null,-3,"s"])");
    EXPECT_EQ(JSONNode::Parse(mixed.ToString()).ToString(), mixed.ToString());
}

TEST(JSONNodeTest, NodesAreValues) {
    JSONNode level = JSONNode::Parse(kLevel);
    JSONNode copy = level;
    JSONNode block = level["b"][0];
    copy.Set("w", 9);
    block.Set("x", 5);
    EXPECT_EQ(level["w"].AsInt(), 6);
    EXPECT_EQ(level["b"][0]["x"].AsInt(), 1);
    EXPECT_EQ(copy["w"].AsInt(), 9);
    EXPECT_EQ(block["x"].AsInt(), 5);

    // A view taken before its tree changes still reads the old value.
    JSONNode blocks = level["b"];
    JSONNode first = blocks[0];
    // A hundred additions make the array grow while first is still held, so a node that merely
    // pointed into the array's storage would be left dangling. The count becomes 2 + 100, and the
    // array in level keeps its 2.
    for (int i = 0; i < 100; ++i) blocks.Add(blocks[0]);
    EXPECT_EQ(blocks.Count(), 102);
    EXPECT_EQ(first["y"].AsInt(), 2);
    EXPECT_EQ(level["b"].Count(), 2);

    // Adding a node to itself adds its old value.
    JSONNode self = JSONNode::Array();
    self.Add(1);
    // The old value is taken before the array changes; otherwise the array would contain itself
    // and printing it would not end.
    self.Add(self);
    EXPECT_EQ(self.ToString(), "[1,[1]]");
}

TEST(JSONNodeTest, WrongContainerIsLeftAloneWithALogLine) {
    // Starts from an empty log, so that the three entries at the end are one for each refused
    // call.
    Debug::Clear();
    JSONNode object = JSONNode::Object();
    object.Add(1);
    JSONNode array = JSONNode::Array();
    array.Set("k", 1);
    JSONNode number(3);
    number.Add(1);
    EXPECT_EQ(object.ToString(), "{}");
    EXPECT_EQ(array.ToString(), "[]");
    EXPECT_EQ(number.ToString(), "3");
    EXPECT_EQ(Debug::Entries().size(), 3u);
}

}  // namespace
