/*
 * Translates keys and touch phases to their text names and back. Each enum has one table that
 * serves both directions, so a name that is written always matches the one that is read.
 */
#include "engine/input/input_types.h"

#include <array>
#include <utility>

namespace engine {

namespace {

// Lookups compare the stored key, so the order of rows is free. A key added to the enum needs a
// row here: the array grows with kKeyCount, and a row left out is filled with a default pair
// instead of failing to compile.
constexpr std::array<std::pair<Key, std::string_view>, kKeyCount> kKeyNames = {{
    {Key::LeftArrow, "left"},
    {Key::RightArrow, "right"},
    {Key::UpArrow, "up"},
    {Key::DownArrow, "down"},
    {Key::A, "a"},
    {Key::D, "d"},
    {Key::S, "s"},
    {Key::W, "w"},
    {Key::Space, "space"},
    {Key::Escape, "escape"},
    {Key::Return, "return"},
    {Key::Mouse0, "mouse0"},
    {Key::Mouse1, "mouse1"},
    {Key::Mouse2, "mouse2"},
}};

constexpr std::array<std::pair<TouchPhase, std::string_view>, 5> kPhaseNames = {{
    {TouchPhase::Began, "began"},
    {TouchPhase::Moved, "moved"},
    {TouchPhase::Stationary, "stationary"},
    {TouchPhase::Ended, "ended"},
    {TouchPhase::Cancelled, "cancelled"},
}};

template <class E, size_t N>
std::string_view nameIn(const std::array<std::pair<E, std::string_view>, N>& table, E value) {
    for (const auto& [entry, name] : table)
        if (entry == value) return name;
    // Reached for a value outside the table; valueIn does not turn this text back into a value.
    return "?";
}

template <class E, size_t N>
std::optional<E> valueIn(const std::array<std::pair<E, std::string_view>, N>& table,
                         std::string_view name) {
    // The match is exact, including case: "left" is found, "Left" gives nullopt.
    for (const auto& [entry, entryName] : table)
        if (entryName == name) return entry;
    return std::nullopt;
}

}  // namespace

std::string_view keyName(Key key) {
    return nameIn(kKeyNames, key);
}

std::optional<Key> keyFromName(std::string_view name) {
    return valueIn(kKeyNames, name);
}

std::string_view touchPhaseName(TouchPhase phase) {
    return nameIn(kPhaseNames, phase);
}

std::optional<TouchPhase> touchPhaseFromName(std::string_view name) {
    return valueIn(kPhaseNames, name);
}

}  // namespace engine
