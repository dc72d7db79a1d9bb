#pragma once

// A read-only JSON value read straight from text into a few flat arrays: no node of its own
// on the heap, and its texts are views into the text wherever no escape had to be decoded.
// It reads what parseJson reads, to the same values, and refuses what parseJson refuses with
// parseJson's own error; objects list their keys as a Json object does (sorted, the last of
// a repeated key kept).

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/json_parse.h"

namespace engine {

class JsonTree {
  public:
    enum class Kind : uint8_t { Null, Boolean, Integer, Unsigned, Float, String, Array, Object };

    class Value;
    struct Member;

    // The root; only on a tree that `parseJsonTree` returned without an error.
    [[nodiscard]] Value root() const;

  private:
    friend class Value;
    friend class JsonTreeReader;
    friend class JsonTreeCopier;

    struct Node {
        Kind kind = Kind::Null;
        uint32_t count = 0;  // items of an array, members of an object, bytes of a text
        union {
            bool boolean;
            int64_t integer;
            uint64_t unsignedInteger;
            double number;
            const char* text;
            uint32_t first;  // into items_ or members_
        };
        Node() : integer(0) {}
    };
    struct Entry {
        std::string_view key;
        uint32_t node;
    };

    std::vector<Node> nodes_;
    std::vector<uint32_t> items_;
    std::vector<Entry> members_;
    std::deque<std::string> decoded_;  // texts that held escapes; a deque keeps them in place
};

class JsonTree::Value {
  public:
    Value(const JsonTree& tree, uint32_t node) : tree_(&tree), node_(&tree.nodes_[node]) {}

    [[nodiscard]] Kind kind() const { return node_->kind; }
    // Which value of its tree this is, from 0.
    [[nodiscard]] uint32_t index() const { return uint32_t(node_ - tree_->nodes_.data()); }
    [[nodiscard]] bool isObject() const { return node_->kind == Kind::Object; }
    [[nodiscard]] bool isArray() const { return node_->kind == Kind::Array; }
    [[nodiscard]] bool isString() const { return node_->kind == Kind::String; }
    [[nodiscard]] bool isBoolean() const { return node_->kind == Kind::Boolean; }
    [[nodiscard]] bool isNumber() const {
        return node_->kind == Kind::Integer || node_->kind == Kind::Unsigned ||
               node_->kind == Kind::Float;
    }
    [[nodiscard]] bool boolean() const { return node_->boolean; }
    [[nodiscard]] std::string_view text() const { return {node_->text, node_->count}; }
    // Items of an array or members of an object.
    [[nodiscard]] size_t size() const { return node_->count; }
    [[nodiscard]] Value item(size_t i) const { return {*tree_, tree_->items_[node_->first + i]}; }
    [[nodiscard]] std::string_view key(size_t i) const {
        return tree_->members_[node_->first + i].key;
    }
    [[nodiscard]] Value member(size_t i) const {
        return {*tree_, tree_->members_[node_->first + i].node};
    }
    // The member named `key` of an object.
    [[nodiscard]] std::optional<Value> find(std::string_view key) const;

    // The same value as a Json, as parseJson would have given it.
    [[nodiscard]] Json toJson() const;
    // Whether `value` is this value exactly: kinds of number, signs of zero and key order too.
    [[nodiscard]] bool matches(const Json& value) const;

  private:
    const JsonTree* tree_;
    const Node* node_;
};

inline JsonTree::Value JsonTree::root() const {
    return {*this, 0};
}

struct JsonTreeParse {
    JsonTree tree;  // empty when there is an error
    std::optional<JsonError> error;
};

// Parses the whole of `text`, which must outlive the tree (its texts point into it).
[[nodiscard]] JsonTreeParse parseJsonTree(std::string_view text, size_t maxDepth = kMaxJsonDepth);

// "a text", "a number", ... as describeJson says it of the same value.
[[nodiscard]] std::string describeJson(JsonTree::Value value);
[[nodiscard]] std::string expected(std::string_view kind, JsonTree::Value got);

}  // namespace engine
