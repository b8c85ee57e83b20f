// A small dynamic JSON node for level records and tool output. Reads never throw
// and never insert: a missing key or index gives a null node, whose number reads
// are 0 and whose text value is empty. Object keys keep their insertion order.
//
// Nodes are values. Copies and the nodes returned by [] share the parsed tree
// until one of them is changed, so walking a large record copies nothing, and
// changing a node never changes another one (set the child back with Set/Add).
#pragma once

#include <cstdint>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace platform {

class JSONNode {
public:
    JSONNode();  // null
    JSONNode(int value);
    JSONNode(int64_t value);
    JSONNode(float value);
    JSONNode(double value);
    JSONNode(bool value);
    JSONNode(const char* value);
    JSONNode(std::string_view value);
    JSONNode(const std::string& value);

    static JSONNode Object();
    static JSONNode Array();

    // Bad text gives a null node; TryParse also says what was wrong.
    static JSONNode Parse(std::string_view text);
    static bool TryParse(std::string_view text, JSONNode& out, std::string& error);

    JSONNode operator[](std::string_view key) const;
    JSONNode operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    // Arrays by index, objects by the position of the key; anything else is null.
    JSONNode operator[](int index) const;

    bool IsNull() const;
    bool IsObject() const;
    bool IsArray() const;
    bool HasKey(std::string_view key) const;
    // Elements of an array or keys of an object; 0 for anything else.
    int Count() const;

    // Numbers read as numbers (floats truncate toward zero, clamped to the int
    // range), bools as 0/1, strings holding a number as that number; else 0.
    int AsInt() const;
    float AsFloat() const;
    // Bools as themselves, numbers as != 0, the string "true" as true; else false.
    bool AsBool() const;
    // A string's own text; numbers and bools as their JSON text; "" for the rest.
    std::string Value() const;

    // Appends to an array; a null node becomes an empty array first.
    JSONNode& Add(const JSONNode& node);
    // Sets a key of an object, keeping its place if it exists; a null node becomes
    // an empty object first.
    JSONNode& Set(std::string_view key, const JSONNode& node);

    // Compact JSON text; "null" for a null node.
    std::string ToString() const;

private:
    JSONNode(std::shared_ptr<nlohmann::ordered_json> owner, const nlohmann::ordered_json* node);
    explicit JSONNode(nlohmann::ordered_json&& value);
    // Makes this node the sole owner of its own tree, so it may be changed.
    nlohmann::ordered_json& Mutable();

    std::shared_ptr<nlohmann::ordered_json> owner;  // null for a missing value
    const nlohmann::ordered_json* node = nullptr;   // inside *owner
};

}  // namespace platform
