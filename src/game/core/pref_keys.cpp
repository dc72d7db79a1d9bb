/*
 * Builds the numbered keys through one shared function, so stored flags stay readable only while
 * the prefixes and the unpadded format stay unchanged.
 */
#include "game/core/pref_keys.h"

namespace game::keys {

std::string indexed(std::string_view prefix, int index) {
    std::string key(prefix);
    key += std::to_string(index);
    return key;
}

std::string levels(int levelIndex) {
    return indexed(kLevelsPrefix, levelIndex);
}
std::string car(int busIndex) {
    return indexed(kCarPrefix, busIndex);
}
std::string day(int dayIndex) {
    return indexed(kDayPrefix, dayIndex);
}

}  // namespace game::keys
