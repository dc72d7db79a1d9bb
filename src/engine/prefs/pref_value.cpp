/*
 * Tells the kind of a value and turns kinds into names and back, relying on the variant listing
 * its alternatives as int, float, text.
 */
#include "engine/prefs/pref_value.h"

namespace engine {

PrefKind prefKindOf(const PrefValue& value) {
    switch (value.index()) {
        case 0:
            return PrefKind::Int;
        case 1:
            return PrefKind::Float;
        default:
            return PrefKind::Text;
    }
}

std::string_view prefKindName(PrefKind kind) {
    switch (kind) {
        case PrefKind::Int:
            return "int";
        case PrefKind::Float:
            return "float";
        case PrefKind::Text:
            return "text";
    }
    return "text";
}

// Compares with prefKindName(), so both directions share one spelling; the match is exact, and
// "Int" gives nullopt.
std::optional<PrefKind> parsePrefKindName(std::string_view name) {
    for (PrefKind kind : {PrefKind::Int, PrefKind::Float, PrefKind::Text}) {
        if (prefKindName(kind) == name) return kind;
    }
    return std::nullopt;
}

}  // namespace engine
