/*
 * Reads nodes of a parsed JSON tree: finds object members, copies a subtree out as Json, compares
 * one with a Json value and words a node's kind for messages. A Value pairs the tree with one
 * node, and an object's entries are one run of the tree's member array, sorted by key. Lookup and
 * comparison both rely on that order. Copying and comparing recurse into children, so stack depth
 * follows the nesting of the data.
 */
#include "engine/reflect/json_tree.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

std::optional<JsonTree::Value> JsonTree::Value::find(std::string_view key) const {
    const Entry* first = tree_->members_.data() + node_->first;
    const Entry* last = first + node_->count;
    // Yields the first entry whose key is not less than `key`, so the check below must still tell
    // a hit from a neighbour: with keys "a" and "c", a search for "b" lands on "c" and returns
    // nullopt.
    const Entry* it = std::lower_bound(
        first, last, key, [](const Entry& e, std::string_view k) { return e.key < k; });
    if (it == last || it->key != key) return std::nullopt;
    return Value(*tree_, it->node);
}

Json JsonTree::Value::toJson() const {
    switch (node_->kind) {
        case Kind::Null:
            return nullptr;
        case Kind::Boolean:
            return node_->boolean;
        case Kind::Integer:
            return node_->integer;
        case Kind::Unsigned:
            return node_->unsignedInteger;
        case Kind::Float:
            return node_->number;
        case Kind::String:
            return std::string(text());
        case Kind::Array: {
            Json out = Json::array();
            out.get_ref<Json::array_t&>().reserve(size());
            for (size_t i = 0; i < size(); ++i)
                out.push_back(item(i).toJson());
            return out;
        }
        case Kind::Object: {
            Json out = Json::object();
            for (size_t i = 0; i < size(); ++i)
                out.emplace(std::string(key(i)), member(i).toJson());
            return out;
        }
    }
    return nullptr;
}

bool JsonTree::Value::matches(const Json& value) const {
    switch (node_->kind) {
        case Kind::Null:
            return value.is_null();
        case Kind::Boolean:
            return value.is_boolean() && value.get<bool>() == node_->boolean;
        case Kind::Integer:
            // The exact type is tested because is_number_integer() also accepts unsigned values;
            // an Integer node holding 5 does not match a Json 5 stored as unsigned.
            return value.type() == Json::value_t::number_integer &&
                   value.get<int64_t>() == node_->integer;
        case Kind::Unsigned:
            return value.is_number_unsigned() && value.get<uint64_t>() == node_->unsignedInteger;
        case Kind::Float:
            // Equality alone would take 0.0 and -0.0 as the same, so the signs are compared too. A
            // NaN matches nothing, not even another NaN.
            return value.is_number_float() && value.get<double>() == node_->number &&
                   std::signbit(value.get<double>()) == std::signbit(node_->number);
        case Kind::String:
            return value.is_string() && value.get_ref<const std::string&>() == text();
        case Kind::Array:
            if (!value.is_array() || value.size() != size()) return false;
            for (size_t i = 0; i < size(); ++i)
                if (!item(i).matches(value[i])) return false;
            return true;
        case Kind::Object: {
            if (!value.is_object() || value.size() != size()) return false;
            size_t i = 0;
            // Json iterates an object in key order, so both sides can be walked in step; the size
            // check above keeps i in range.
            for (const auto& [k, v] : value.items()) {
                if (key(i) != k || !member(i).matches(v)) return false;
                ++i;
            }
            return true;
        }
    }
    return false;
}

std::string describeJson(JsonTree::Value value) {
    switch (value.kind()) {
        case JsonTree::Kind::Null:
            return "null";
        case JsonTree::Kind::Boolean:
            return "a boolean";
        case JsonTree::Kind::Integer:
        case JsonTree::Kind::Unsigned:
            return "an integer";
        case JsonTree::Kind::Float:
            return "a number";
        case JsonTree::Kind::String:
            return "a text";
        case JsonTree::Kind::Array:
            return "a list";
        case JsonTree::Kind::Object:
            return "an object";
    }
    return "an unknown value";
}

std::string expected(std::string_view kind, JsonTree::Value got) {
    return "expected " + std::string(kind) + ", got " + describeJson(got);
}

}  // namespace engine
