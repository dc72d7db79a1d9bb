/*
 * Words the type of a JSON value for the error texts that codecs return, where an empty text means
 * success.
 */
#include "engine/reflect/codec.h"

namespace engine {

std::string describeJson(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        // A parsed 7 is number_unsigned and -7 is number_integer, yet both read as an integer.
        case Json::value_t::number_unsigned:
            return "an integer";
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a text";
        case Json::value_t::array:
            return "a list";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unknown value";
    }
}

// With "a text" and the value 7 this gives "expected a text, got an integer".
std::string expected(std::string_view kind, const Json& got) {
    return "expected " + std::string(kind) + ", got " + describeJson(got);
}

}  // namespace engine
