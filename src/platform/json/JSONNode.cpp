/*
 * Wraps an nlohmann tree as two pointers: a shared owner of the whole tree and a node inside it.
 * Lookups return new nodes with the same owner, so a small view keeps its entire tree alive. Add
 * and Set first go through Mutable, which gives the node a tree of its own when needed. A null
 * node has two forms, no tree at all or a stored JSON null, and IsNull treats them alike; code
 * that follows the pointer must still check it.
 */
#include "platform/json/JSONNode.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "platform/core/Debug.h"
#include "platform/json/JsonNumbers.h"

namespace platform {
namespace {

using Json = nlohmann::ordered_json;

}  // namespace

JSONNode::JSONNode() = default;
// The node pointer is read from owner, which works because owner is declared first in the class
// and so is initialised first.
JSONNode::JSONNode(Json&& value)
    : owner(std::make_shared<Json>(std::move(value))), node(owner.get()) {}
JSONNode::JSONNode(std::shared_ptr<Json> o, const Json* n) : owner(std::move(o)), node(n) {}

JSONNode::JSONNode(int value) : JSONNode(Json(value)) {}
JSONNode::JSONNode(int64_t value) : JSONNode(Json(value)) {}
// Through the shortest decimal text of the float, so that 0.1f is written as 0.1
// rather than as the double nearest to the float's binary value.
JSONNode::JSONNode(float value) : JSONNode(Json(static_cast<double>(value))) {
    // NaN and infinity have no JSON number; they keep the plain cast from above and are written as
    // null.
    if (!std::isfinite(value)) return;
    char buf[32];
    auto [ptr, ec] = std::to_chars(buf, buf + sizeof buf, value);
    double d = 0;
    // If either conversion fails, the cast value stays. The assignment changes the value in place,
    // so node still points at it.
    if (ec == std::errc() && std::from_chars(buf, ptr, d).ec == std::errc()) *owner = d;
}
JSONNode::JSONNode(double value) : JSONNode(Json(value)) {}
JSONNode::JSONNode(bool value) : JSONNode(Json(value)) {}
// A null pointer becomes an empty string, not a null node.
JSONNode::JSONNode(const char* value) : JSONNode(Json(value ? value : "")) {}
JSONNode::JSONNode(std::string_view value) : JSONNode(Json(std::string(value))) {}
JSONNode::JSONNode(const std::string& value) : JSONNode(Json(value)) {}

JSONNode JSONNode::Object() {
    return JSONNode(Json::object());
}
JSONNode JSONNode::Array() {
    return JSONNode(Json::array());
}

// On failure the previous content of out is dropped too. The text "null" succeeds and also yields
// a null node, so only the return value tells the two apart.
bool JSONNode::TryParse(std::string_view text, JSONNode& out, std::string& error) {
    try {
        out = JSONNode(Json::parse(text.begin(), text.end()));
        error.clear();
        return true;
    } catch (const Json::exception& e) {
        out = JSONNode();
        error = e.what();
        return false;
    }
}

JSONNode JSONNode::Parse(std::string_view text) {
    JSONNode out;
    std::string error;
    TryParse(text, out, error);
    return out;
}

JSONNode JSONNode::operator[](std::string_view key) const {
    if (!IsObject()) return {};
    auto it = node->find(key);
    // A missing key and a key that holds null both answer IsNull; HasKey tells them apart.
    return it == node->end() ? JSONNode() : JSONNode(owner, &*it);
}

JSONNode JSONNode::operator[](int index) const {
    // Count is 0 for anything but arrays and objects, so this check also turns away scalars and
    // missing nodes before node is followed.
    if (index < 0 || index >= Count()) return {};
    if (node->is_array()) return JSONNode(owner, &(*node)[static_cast<size_t>(index)]);
    // ordered_json keeps object members in a vector, so a position is direct.
    const auto& members = node->get_ref<const Json::object_t&>();
    return JSONNode(owner, &(members.begin() + index)->second);
}

bool JSONNode::IsNull() const {
    return !node || node->is_null();
}
bool JSONNode::IsObject() const {
    return node && node->is_object();
}
bool JSONNode::IsArray() const {
    return node && node->is_array();
}

bool JSONNode::HasKey(std::string_view key) const {
    return IsObject() && node->find(key) != node->end();
}

int JSONNode::Count() const {
    return IsObject() || IsArray() ? static_cast<int>(node->size()) : 0;
}

// The string "2.9" fails as an int because ".9" is left over, then parses as a double and
// truncates to 2.
int JSONNode::AsInt() const { return node ? json_numbers::AsInt(*node) : 0; }

float JSONNode::AsFloat() const { return node ? json_numbers::AsFloat(*node) : 0.0f; }

bool JSONNode::AsBool() const {
    if (!node) return false;
    if (node->is_boolean()) return node->get<bool>();
    if (node->is_number()) return node->get<double>() != 0.0;
    // The match is exact: "True" and "1" are false here, although AsInt reads "1" as 1.
    if (node->is_string()) return node->get_ref<const std::string&>() == "true";
    return false;
}

std::string JSONNode::Value() const {
    if (!node) return {};
    if (node->is_string()) return node->get<std::string>();
    if (node->is_number() || node->is_boolean()) return node->dump();
    return {};
}

// After child = root["a"], changing child copies only that value and leaves root as it was;
// root.Set("a", child) puts the change back.
Json& JSONNode::Mutable() {
    if (!owner) {
        owner = std::make_shared<Json>();
    } else if (owner.use_count() > 1 || node != owner.get()) {
        // Shared with other nodes, or a view into a bigger tree: take a copy of
        // just this value, so views held elsewhere stay valid and unchanged.
        owner = std::make_shared<Json>(*node);
    }
    // Needed in each case: after a copy the old pointer leads into the former tree, which may
    // already be gone.
    node = owner.get();
    return *owner;
}

JSONNode& JSONNode::Add(const JSONNode& child) {
    if (!IsNull() && !IsArray()) {
        Debug::LogError("JSONNode: Add on a node that is not an array: " + ToString());
        return *this;
    }
    // Copy the child first: it may be a view into this very tree.
    Json value = child.node ? *child.node : Json();
    Json& self = Mutable();
    if (self.is_null()) self = Json::array();
    self.push_back(std::move(value));
    return *this;
}

JSONNode& JSONNode::Set(std::string_view key, const JSONNode& child) {
    if (!IsNull() && !IsObject()) {
        Debug::LogError("JSONNode: Set(\"" + std::string(key) +
                        "\") on a node that is not an object: " + ToString());
        return *this;
    }
    // Taken before Mutable, as in Add: child may be this very node, and then the value stored is
    // the one from before the change.
    Json value = child.node ? *child.node : Json();
    Json& self = Mutable();
    if (self.is_null()) self = Json::object();
    self[std::string(key)] = std::move(value);
    return *this;
}

std::string JSONNode::ToString() const {
    if (!node) return "null";
    // Replace bad UTF-8 rather than throw: text from the game may hold anything.
    return node->dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace platform
