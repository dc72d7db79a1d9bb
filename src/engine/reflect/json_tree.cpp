/*
 * Turns JSON text into the flat arrays of a JsonTree. parseJsonTree first runs JsonTreeReader, a
 * single forward pass in which value() dispatches on the next byte and array() and object() call
 * it back for what they hold. If the reader returns false for whatever reason, the half-built tree
 * is thrown away and parseJson decides: its error is handed on, or its Json is walked by
 * JsonTreeCopier into a fresh tree. Both ways put the root at node 0 and refer to nodes by index,
 * since the node array may move as it grows.
 */
#include "engine/reflect/json_tree.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/support/float_chars.h"

namespace engine {

// Reads the common case quickly and gives up on anything else: a refusal, and the few rare
// forms it leaves alone (a byte order mark, surrogate escapes, integers beyond 64 bits,
// numbers that do not round plainly to a double), go to parseJson, whose answer stands.
class JsonTreeReader {
  public:
    JsonTreeReader(JsonTree& tree, std::string_view text, size_t maxDepth)
        : tree_(tree), p_(text.data()), end_(text.data() + text.size()), maxDepth_(maxDepth) {
        // Capacity estimates from the length of the text, not limits: 1200 bytes reserve 101
        // nodes, 26 items and 51 members. A denser text just makes the vectors grow, which is why
        // nothing below holds a reference to a node while values are still being added.
        tree_.nodes_.reserve(text.size() / 12 + 1);
        tree_.items_.reserve(text.size() / 48 + 1);
        tree_.members_.reserve(text.size() / 24 + 1);
    }

    // False means "not read here", not "bad JSON", and the tree may then be partly filled, so the
    // caller has to discard it.
    bool read() {
        // Node numbers, counts and text lengths are stored in 32 bits. Every node takes at least
        // one byte of text, so this one bound keeps all the uint32_t casts in the reader lossless.
        if (size_t(end_ - p_) > std::numeric_limits<uint32_t>::max()) return false;
        if (p_ != end_ && static_cast<unsigned char>(*p_) == 0xEF) return false;
        skipSpace();
        if (!value(1)) return false;
        // One value must fill the text: after trailing space anything left over, as in `1 2`, is a
        // refusal.
        skipSpace();
        return p_ == end_;
    }

  private:
    using Node = JsonTree::Node;
    using Kind = JsonTree::Kind;

    void skipSpace() {
        while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t'))
            ++p_;
    }

    // Gives an index, not a reference, because the next add may move the array. The caller must
    // then set the union field that belongs to `kind`; until then it holds the zero that Node's
    // constructor puts there.
    uint32_t add(Kind kind) {
        tree_.nodes_.emplace_back().kind = kind;
        return uint32_t(tree_.nodes_.size() - 1);
    }

    // Compares the length first, so a text cut short as in `tru` is not read past its end. What
    // follows the word is left to the caller: in `truex` the word matches and the `x` is then
    // refused as neither separator nor end.
    bool literal(std::string_view word) {
        if (size_t(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word)
            return false;
        p_ += word.size();
        return true;
    }

    // `depth` counts the containers open around this value, itself included.
    bool value(size_t depth) {
        // Reached with p_ at the end when a value is missing, as in an empty text or after `[1,`;
        // the switch below must not read a byte there.
        if (p_ == end_) return false;
        switch (*p_) {
            case '{':
                return object(depth);
            case '[':
                return array(depth);
            case '"': {
                const uint32_t node = add(Kind::String);
                std::string_view text;
                if (!string(text)) return false;
                tree_.nodes_[node].text = text.data();
                tree_.nodes_[node].count = uint32_t(text.size());
                return true;
            }
            case 't':
                if (!literal("true")) return false;
                tree_.nodes_[add(Kind::Boolean)].boolean = true;
                return true;
            case 'f':
                if (!literal("false")) return false;
                tree_.nodes_[add(Kind::Boolean)].boolean = false;
                return true;
            case 'n':
                if (!literal("null")) return false;
                add(Kind::Null);
                return true;
            // Any other byte is tried as a number, which refuses it unless it is a minus or a
            // digit.
            default:
                return number();
        }
    }

    bool array(size_t depth) {
        // With maxDepth 2, `[[1]]` passes: the arrays have depths 1 and 2, and the number at 3 is
        // not checked. `[[[1]]]` is refused at the third bracket, before recursing further. A
        // maxDepth of 0 still lets a lone scalar through.
        if (depth > maxDepth_) return false;
        ++p_;
        // The array takes its node before its items do, so a container's index is lower than those
        // of the values inside it, and the outermost value is node 0.
        const uint32_t node = add(Kind::Array);
        const size_t start = items_.size();
        skipSpace();
        if (p_ != end_ && *p_ == ']') {
            ++p_;
        } else {
            for (;;) {
                // The index is noted before the item exists: whatever value() reads adds its own
                // node first and its children's after, so the next free slot is the item's.
                items_.push_back(uint32_t(tree_.nodes_.size()));
                if (!value(depth + 1)) return false;
                skipSpace();
                if (p_ == end_) return false;
                if (*p_ == ']') {
                    ++p_;
                    break;
                }
                if (*p_ != ',') return false;
                ++p_;
                // After a comma the loop goes straight to another value, so a trailing comma as in
                // `[1,]` fails in value() on the bracket.
                skipSpace();
            }
        }
        // Indexes collect on the shared stack items_ and move to the tree only when the array
        // closes, so each array gets one unbroken range though inner arrays finish first. For
        // `[1,[2,3],4]` the inner array stores 3, 4 (first 0, count 2), then the outer one stores
        // 1, 2, 5 (first 2, count 3). The node is looked up only now, as reading the items may
        // have moved it.
        Node& n = tree_.nodes_[node];
        n.first = uint32_t(tree_.items_.size());
        n.count = uint32_t(items_.size() - start);
        tree_.items_.insert(tree_.items_.end(), items_.begin() + std::ptrdiff_t(start),
                            items_.end());
        // Drops this array's part of the stack and leaves the indexes of the arrays still open
        // around it.
        items_.resize(start);
        return true;
    }

    bool object(size_t depth) {
        if (depth > maxDepth_) return false;
        ++p_;
        const uint32_t node = add(Kind::Object);
        const size_t start = members_.size();
        skipSpace();
        if (p_ != end_ && *p_ == '}') {
            ++p_;
        } else {
            for (;;) {
                if (p_ == end_ || *p_ != '"') return false;
                std::string_view key;
                if (!string(key)) return false;
                skipSpace();
                if (p_ == end_ || *p_ != ':') return false;
                ++p_;
                skipSpace();
                // Pushed before the value is read, for the same reason as in array(): the next
                // free node will be the value's. Nested objects push above this entry and cut back
                // to their own start when they close.
                members_.push_back({key, uint32_t(tree_.nodes_.size())});
                if (!value(depth + 1)) return false;
                skipSpace();
                if (p_ == end_) return false;
                if (*p_ == '}') {
                    ++p_;
                    break;
                }
                if (*p_ != ',') return false;
                ++p_;
                skipSpace();
            }
        }
        const auto first = members_.begin() + std::ptrdiff_t(start);
        const auto byKey = [](const JsonTree::Entry& a, const JsonTree::Entry& b) {
            return a.key < b.key;
        };
        // The sort has to be stable: equal keys must stay in the order of the text for the loop
        // below to find the last one. Keys that already come in order skip the sort.
        if (!std::is_sorted(first, members_.end(), byKey))
            std::stable_sort(first, members_.end(), byKey);
        Node& n = tree_.nodes_[node];
        n.first = uint32_t(tree_.members_.size());
        // Keeps an entry only if the next one has another key. `{"b":1,"a":2,"b":3}` sorts to a:2,
        // b:1, b:3 and stores a:2 and b:3, so count is 2. The node of the dropped b:1 stays in
        // nodes_ with no entry leading to it, so the number of nodes can exceed the number of
        // reachable values.
        for (auto it = first; it != members_.end(); ++it)
            if (it + 1 == members_.end() || (it + 1)->key != it->key) tree_.members_.push_back(*it);
        n.count = uint32_t(tree_.members_.size() - n.first);
        members_.resize(start);
        return true;
    }

    static int hexDigit(char c) {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    }

    // Bytes of the well-formed UTF-8 sequence at p_ (lead byte at least 0x80), or 0.
    size_t utf8Length() const {
        // Reads as 0 beyond the end, which is no continuation byte, so a sequence cut off by the
        // end of the text fails the range tests.
        const auto byte = [&](size_t i) {
            return p_ + i < end_ ? static_cast<unsigned char>(p_[i]) : 0u;
        };
        const unsigned lead = byte(0);
        const auto tail = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) {
            return byte(i) >= lo && byte(i) <= hi;
        };
        // The narrowed ranges of the second byte do the work of decoding: after E0 and F0 they
        // shut out overlong forms, after ED the surrogates, after F4 everything above U+10FFFF.
        // Leads C0, C1 and F5 upwards match no case.
        if (lead >= 0xC2 && lead <= 0xDF) return tail(1) ? 2 : 0;
        if (lead == 0xE0) return tail(1, 0xA0) && tail(2) ? 3 : 0;
        if ((lead >= 0xE1 && lead <= 0xEC) || lead == 0xEE || lead == 0xEF)
            return tail(1) && tail(2) ? 3 : 0;
        if (lead == 0xED) return tail(1, 0x80, 0x9F) && tail(2) ? 3 : 0;
        if (lead == 0xF0) return tail(1, 0x90) && tail(2) && tail(3) ? 4 : 0;
        if (lead >= 0xF1 && lead <= 0xF3) return tail(1) && tail(2) && tail(3) ? 4 : 0;
        if (lead == 0xF4) return tail(1, 0x80, 0x8F) && tail(2) && tail(3) ? 4 : 0;
        return 0;
    }

    // A text from its opening quote; `out` views the text itself unless it held escapes.
    bool string(std::string_view& out) {
        const char* start = ++p_;
        std::string* decoded = nullptr;
        const char* copied = start;  // the bytes before this are in `decoded`
        while (p_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*p_);
            if (c == '"') {
                if (decoded) {
                    decoded->append(copied, p_);
                    out = *decoded;
                } else {
                    out = std::string_view(start, size_t(p_ - start));
                }
                ++p_;
                return true;
            }
            // JSON wants control characters escaped inside a string, so a raw newline or tab is
            // refused.
            if (c < 0x20) return false;
            if (c >= 0x80) {
                const size_t length = utf8Length();
                if (length == 0) return false;
                p_ += length;
                continue;
            }
            if (c != '\\') {
                ++p_;
                continue;
            }
            // Made at the first escape only, so a text without one costs no allocation. The
            // pointer, and views of earlier decoded texts, stay good because a deque does not move
            // its elements when one is added at the end.
            if (!decoded) decoded = &tree_.decoded_.emplace_back();
            // Copies the plain run up to the backslash in one go; `copied` is then set past the
            // escape, so in `ab\ncd` the runs are `ab` and `cd`.
            decoded->append(copied, p_);
            if (++p_ == end_) return false;
            switch (*p_) {
                case '"':
                case '\\':
                case '/':
                    decoded->push_back(*p_);
                    break;
                case 'b':
                    decoded->push_back('\b');
                    break;
                case 'f':
                    decoded->push_back('\f');
                    break;
                case 'n':
                    decoded->push_back('\n');
                    break;
                case 'r':
                    decoded->push_back('\r');
                    break;
                case 't':
                    decoded->push_back('\t');
                    break;
                case 'u': {
                    // p_ is on the `u`, so the letter and its four digits need five bytes.
                    if (end_ - p_ < 5) return false;
                    unsigned code = 0;
                    for (int i = 1; i <= 4; ++i) {
                        const int digit = hexDigit(p_[i]);
                        if (digit < 0) return false;
                        code = code * 16 + unsigned(digit);
                    }
                    if (code >= 0xD800 && code <= 0xDFFF) return false;
                    if (code < 0x80) {
                        decoded->push_back(char(code));
                    } else if (code < 0x800) {
                        decoded->push_back(char(0xC0 | (code >> 6)));
                        decoded->push_back(char(0x80 | (code & 0x3F)));
                    } else {
                        decoded->push_back(char(0xE0 | (code >> 12)));
                        decoded->push_back(char(0x80 | ((code >> 6) & 0x3F)));
                        decoded->push_back(char(0x80 | (code & 0x3F)));
                    }
                    // Stops on the last hex digit; the increment after the switch steps over it,
                    // as it does over the letter of the short escapes.
                    p_ += 4;
                    break;
                }
                default:
                    return false;
            }
            copied = ++p_;
        }
        return false;
    }

    static bool isDigit(const char* p, const char* end) {
        return p != end && *p >= '0' && *p <= '9';
    }

    // Powers of ten a double holds exactly.
    static constexpr double kExactPowers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                              1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                              1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

    bool number() {
        const char* start = p_;
        const bool negative = *p_ == '-';
        if (negative) ++p_;
        if (!isDigit(p_, end_)) return false;
        // Every digit, the fraction's too, as one whole number while it fits.
        uint64_t digits = 0;
        bool fits = true;
        const auto take = [&](char c) {
            const unsigned digit = unsigned(c - '0');
            // Tests before multiplying whether digits * 10 + digit still fits.
            // 18446744073709551615 passes, while a final 6 fails. `digits` may wrap after that,
            // but `fits` stays false and the value goes unused.
            if (digits > (std::numeric_limits<uint64_t>::max() - digit) / 10) fits = false;
            digits = digits * 10 + digit;
        };
        // A leading zero stands alone. In `01` the number ends after the 0 and the caller refuses
        // the 1 that follows.
        if (*p_ == '0') {
            ++p_;
        } else {
            while (isDigit(p_, end_))
                take(*p_++);
        }
        const uint64_t whole = digits;
        const bool wholeFits = fits;
        bool integral = true;
        int64_t exponent = 0;
        if (p_ != end_ && *p_ == '.') {
            integral = false;
            ++p_;
            if (!isDigit(p_, end_)) return false;
            while (isDigit(p_, end_)) {
                take(*p_++);
                // Each digit of the fraction was taken into the whole number, so the exponent pays
                // for it: `12.5e1` becomes 125 with exponent -1, then 0 once the written exponent
                // is added.
                --exponent;
            }
        }
        if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
            integral = false;
            ++p_;
            bool below = false;
            if (p_ != end_ && (*p_ == '+' || *p_ == '-')) below = *p_++ == '-';
            if (!isDigit(p_, end_)) return false;
            int64_t written = 0;
            while (isDigit(p_, end_)) {
                if (written < 100000) written = written * 10 + (*p_ - '0');
                ++p_;
            }
            exponent += below ? -written : written;
        }
        // The spelling picks the kind, not the value: `100` is Unsigned, `-100` Integer, and `1e2`
        // or `100.0` Float. `-0` becomes the Integer 0.
        if (integral) {
            if (!wholeFits) return false;
            if (!negative) {
                tree_.nodes_[add(Kind::Unsigned)].unsignedInteger = whole;
                return true;
            }
            // A negative number may reach 2^63, one more than the largest int64_t. Negating while
            // still unsigned avoids signed overflow: for 2^63, 0 - whole is 2^63 again, which
            // converts to the smallest int64_t.
            if (whole > uint64_t(std::numeric_limits<int64_t>::max()) + 1) return false;
            tree_.nodes_[add(Kind::Integer)].integer = int64_t(0 - whole);
            return true;
        }
        double number = 0;
        // Up to 2^53 every whole number is exact as a double, and so is each power in the table.
        // `0.1` is computed as 1 / 10 and `1.50` as 150 / 100.
        if (fits && digits <= (uint64_t(1) << 53) && exponent >= -22 && exponent <= 22) {
            // Both operands are exact, so the one rounding is the correct one.
            number = exponent < 0 ? double(digits) / kExactPowers[-exponent]
                                  : double(digits) * kExactPowers[exponent];
            // Applied to the double, not the digits, so `-0.0` keeps its sign.
            if (negative) number = -number;
        } else {
            // Reads again from `start`, minus sign included, so the result needs no negating.
            // Stopping anywhere but p_ counts as a refusal.
            const auto [end, error] = floatFromChars(start, p_, number);
            if (error != std::errc() || end != p_) return false;
        }
        tree_.nodes_[add(Kind::Float)].number = number;
        return true;
    }

    JsonTree& tree_;
    // The next unread byte. A method that returns true leaves it just past what it read; after
    // false its place means nothing. value() expects leading space to be skipped already.
    const char* p_;
    const char* end_;
    size_t maxDepth_;
    std::vector<uint32_t> items_;           // of the arrays still open
    std::vector<JsonTree::Entry> members_;  // of the objects still open
};

// A value parseJson accepted, into a tree.
class JsonTreeCopier {
  public:
    explicit JsonTreeCopier(JsonTree& tree) : tree_(tree) {}

    // Adds `value` and everything below it and returns its node's index. It recurses once per
    // level, which parseJson's depth limit bounds.
    uint32_t copy(const Json& value) {
        using Kind = JsonTree::Kind;
        const uint32_t node = uint32_t(tree_.nodes_.size());
        tree_.nodes_.emplace_back();
        // Looks the node up anew at each use, since copying the children may move the array.
        auto at = [&]() -> JsonTree::Node& { return tree_.nodes_[node]; };
        switch (value.type()) {
            case Json::value_t::boolean:
                at().kind = Kind::Boolean;
                at().boolean = value.get<bool>();
                break;
            case Json::value_t::number_integer:
                at().kind = Kind::Integer;
                at().integer = value.get<int64_t>();
                break;
            case Json::value_t::number_unsigned:
                at().kind = Kind::Unsigned;
                at().unsignedInteger = value.get<uint64_t>();
                break;
            case Json::value_t::number_float:
                at().kind = Kind::Float;
                at().number = value.get<double>();
                break;
            case Json::value_t::string: {
                const std::string& text = tree_.decoded_.emplace_back(value.get<std::string>());
                at().kind = Kind::String;
                at().text = text.data();
                at().count = uint32_t(text.size());
                break;
            }
            case Json::value_t::array: {
                // Held locally until all children are copied: they append their own ranges to
                // tree_.items_ in the meantime, and this array's range must be unbroken.
                std::vector<uint32_t> items;
                for (const Json& item : value)
                    items.push_back(copy(item));
                at().kind = Kind::Array;
                at().first = uint32_t(tree_.items_.size());
                at().count = uint32_t(items.size());
                tree_.items_.insert(tree_.items_.end(), items.begin(), items.end());
                break;
            }
            case Json::value_t::object: {
                std::vector<JsonTree::Entry> members;
                // Entries keep the order in which the Json lists them; nothing is sorted here.
                // Each key is copied into decoded_, because the Json it comes from is gone once
                // parseJsonTree returns.
                for (const auto& [key, item] : value.items())
                    members.push_back({tree_.decoded_.emplace_back(key), copy(item)});
                at().kind = Kind::Object;
                at().first = uint32_t(tree_.members_.size());
                at().count = uint32_t(members.size());
                tree_.members_.insert(tree_.members_.end(), members.begin(), members.end());
                break;
            }
            // Null needs nothing more: a new node already has Kind::Null.
            default:
                break;
        }
        return node;
    }

  private:
    JsonTree& tree_;
};

JsonTreeParse parseJsonTree(std::string_view text, size_t maxDepth) {
    JsonTreeParse out;
    if (JsonTreeReader(out.tree, text, maxDepth).read()) return out;
    // Clears what the reader left behind, so that the copier's first node is again number 0, where
    // root() looks.
    out.tree = JsonTree();
    JsonParse parsed = parseJson(text, maxDepth);
    if (parsed.error)
        out.error = std::move(parsed.error);
    else
        JsonTreeCopier(out.tree).copy(parsed.value);
    return out;
}

}  // namespace engine
