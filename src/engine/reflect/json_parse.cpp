/*
 * Feeds JSON text through nlohmann's SAX parser into Builder, which assembles a Json value and
 * records the failure that stopped it. Each value event goes through place() into the innermost
 * open container, and a callback that returns false ends the parse. parseJson ignores the parser's
 * own verdict and asks result(), which yields either the finished root or one error. Offsets
 * become line and column only on failure, by scanning the text again from its start.
 */
#include "engine/reflect/json_parse.h"

#include <utility>
#include <vector>

namespace engine {

namespace {

// Line and column of the byte at `offset` (0-based).
JsonError at(std::string_view text, size_t offset, std::string reason) {
    JsonError error;
    error.reason = std::move(reason);
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++error.line;
            error.column = 1;
        } else {
            ++error.column;
        }
    }
    return error;
}

// The library's message repeats the position and the parser's state; keep the reason.
std::string syntaxReason(const std::string& what) {
    std::string reason = what;
    if (size_t colon = reason.find(": "); colon != std::string::npos)
        reason = reason.substr(colon + 2);
    if (size_t dash = reason.find(" - "); dash != std::string::npos)
        reason = reason.substr(dash + 3);
    return "JSON syntax error: " + reason;
}

// Where the first bracket past `maxDepth` opens; the text before it parsed, so it is plain JSON.
size_t tooDeepAt(std::string_view text, size_t maxDepth) {
    size_t depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return text.size();
}

// Builds the value as the library's own parser does, but stops at the depth limit and keeps
// the first error instead of throwing it.
class Builder final : public nlohmann::json_sax<Json> {
  public:
    Builder(std::string_view text, size_t maxDepth) : text_(text), maxDepth_(maxDepth) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool v) override { return add(v); }
    bool number_integer(number_integer_t v) override { return add(v); }
    bool number_unsigned(number_unsigned_t v) override { return add(v); }
    bool number_float(number_float_t v, const string_t&) override { return add(v); }
    bool string(string_t& v) override { return add(std::move(v)); }
    bool binary(binary_t& v) override { return add(Json::binary(std::move(v))); }
    bool start_object(std::size_t) override { return open(Json::object()); }
    bool key(string_t& k) override {
        // operator[] creates the member or finds an earlier one of the same name, so a repeated
        // key ends up with its last value.
        pendingKey_ = &(*open_.back())[std::move(k)];
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }

    bool parse_error(std::size_t position, const std::string& lastToken,
                     const nlohmann::detail::exception& ex) override {
        if (ex.id == 406) {
            // position lies just past the token: for "[1e400]" it is 6, so the number starts at
            // offset 6 - 5 = 1.
            const size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
            error_ = at(text_, start, "number " + lastToken + " is beyond the range of a double");
        } else {
            error_ = at(text_, position > 0 ? position - 1 : 0, syntaxReason(ex.what()));
        }
        return false;
    }

    JsonParse result() {
        JsonParse out;
        if (error_) {
            out.error = std::move(error_);
        } else if (tooDeep_) {
            out.error = at(text_, tooDeepAt(text_, maxDepth_),
                           "JSON nested deeper than " + std::to_string(maxDepth_) + " levels");
        } else {
            out.value = std::move(root_);
        }
        return out;
    }

  private:
    Json* place(Json&& value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& parent = *open_.back();
        if (parent.is_array()) {
            parent.push_back(std::move(value));
            return &parent.back();
        }
        *pendingKey_ = std::move(value);
        return pendingKey_;
    }
    bool add(Json&& value) {
        place(std::move(value));
        return true;
    }
    bool open(Json&& container) {
        // With maxDepth 2, the third bracket of "[[[" finds two containers open and stops the
        // parse; tooDeepAt later finds the same bracket at offset 2.
        if (open_.size() >= maxDepth_) {
            tooDeep_ = true;
            return false;
        }
        // The pointer stays valid while the container is open, because its parent gains no further
        // element until close() pops it.
        open_.push_back(place(std::move(container)));
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    std::string_view text_;
    size_t maxDepth_;
    Json root_;
    std::vector<Json*> open_;
    Json* pendingKey_ = nullptr;
    std::optional<JsonError> error_;
    bool tooDeep_ = false;
};

}  // namespace

std::string JsonError::text() const {
    return std::to_string(line) + ":" + std::to_string(column) + ": " + reason;
}

JsonParse parseJson(std::string_view text, size_t maxDepth) {
    Builder builder(text, maxDepth);
    try {
        Json::sax_parse(text.data(), text.data() + text.size(), &builder);
    } catch (const Json::exception& e) {
        JsonParse out;
        // A thrown exception reaches this point without an offset, so the error is placed at the
        // start of the text.
        out.error = JsonError{1, 1, syntaxReason(e.what())};
        return out;
    }
    return builder.result();
}

}  // namespace engine
