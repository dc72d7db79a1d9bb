#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"
#include "engine/reflect/json_tree.h"

namespace engine {

// `"variant": {"key": K, "value": V, "count": N, "when": {"key": W, "value": X}}` on an object:
// it is one of several alternatives chosen by the integer preference K, built only when K holds
// V. With "count", K is an index among N alternatives and a value outside 0 to N - 1 chooses 0,
// as the game reads a saved index. The choice is made only while W holds X ("count" and "when"
// are optional); otherwise every alternative is built. A build without a store builds them all.
struct VariantTest {
    std::string_view key;
    int value = 0;
};

struct Variant {
    VariantTest choice;
    std::optional<int> count;
    std::optional<VariantTest> when;

    [[nodiscard]] bool chosen(const PreferenceStore* prefs) const {
        if (!prefs) return true;
        if (when && prefs->getInt(when->key) != when->value) return true;
        int saved = prefs->getInt(choice.key);
        if (count && (saved < 0 || saved >= *count)) saved = 0;
        return saved == choice.value;
    }
};

// Reads an object's "variant" mark; the message says what is wrong with it.
std::string readVariant(Variant& out, JsonTree::Value j);

}  // namespace engine
