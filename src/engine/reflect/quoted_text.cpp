/*
 * Renders text so that a reader can tell what is in it. visibleText works by code point: it
 * escapes bytes that are not well-formed UTF-8 and characters that would not show, and adds no
 * quotes around the result. quotedText works byte by byte, wraps its result in double quotes and
 * passes bytes from 0x80 up unchanged. Neither calls the other or keeps any state.
 */
#include "engine/reflect/quoted_text.h"

#include <cstdint>
#include <cstdio>

#include <fmt/format.h>

namespace engine {

namespace {

// Code points with no glyph of their own that change nothing but how the text around them is
// shown (Unicode's format characters and invisible separators).
bool isInvisible(char32_t c) {
    // ASCII control characters are not listed, as visibleText writes them as \x escapes before
    // asking here.
    return (c >= 0x80 && c <= 0x9f) || c == 0xad || c == 0x34f || c == 0x61c || c == 0x115f ||
           c == 0x1160 || c == 0x17b4 || c == 0x17b5 || c == 0x180e ||
           (c >= 0x200b && c <= 0x200f) || (c >= 0x2028 && c <= 0x202e) ||
           (c >= 0x2060 && c <= 0x206f) || c == 0x3164 || c == 0xfeff ||
           (c >= 0xfff9 && c <= 0xfffb) || (c >= 0xe0000 && c <= 0xe0fff);
}

// The code point of the well-formed UTF-8 sequence at the start of `text` and its length, or a
// length of 0 when the bytes there are not one (overlong forms and surrogates included).
std::pair<char32_t, size_t> decodeUtf8(std::string_view text) {
    // Needs at least one byte of text, as the lead is read unchecked.
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    size_t length = 0;
    char32_t c = 0;
    char32_t least = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, c = lead & 0x1f, least = 0x80;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, c = lead & 0x0f, least = 0x800;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, c = lead & 0x07, least = 0x10000;
    } else {
        // ASCII lands here too, so visibleText has to deal with printable ASCII first.
        return {0, 0};
    }
    if (text.size() < length) return {0, 0};
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return {0, 0};
        c = (c << 6) | (byte(i) & 0x3f);
    }
    // `least` is the smallest code point that needs this length, so E0 80 80, which decodes to 0,
    // is refused as overlong. F4 90 80 80 gives 0x110000 and is over the top.
    if (c < least || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) return {0, 0};
    return {c, length};
}

}  // namespace

std::string visibleText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const auto byte = static_cast<unsigned char>(text[at]);
        if (byte == '"' || byte == '\\') {
            out += '\\';
            out += char(byte);
            ++at;
        } else if (byte >= 0x20 && byte < 0x7f) {
            out += char(byte);
            ++at;
        } else if (const auto [c, length] = decodeUtf8(text.substr(at)); length == 0) {
            // Covers one byte only, then decoding resumes at the next, so a broken sequence does
            // not swallow the valid text after it. A newline comes out as \x0a.
            out += fmt::format("\\x{:02x}", byte);
            ++at;
        } else {
            if (!isInvisible(c))
                out.append(text.substr(at, length));
            else if (c <= 0xffff)
                out += fmt::format("\\u{:04x}", uint32_t(c));
            else
                out += fmt::format("\\U{:08x}", uint32_t(c));
            at += length;
        }
    }
    return out;
}

std::string quotedText(std::string_view text) {
    std::string out = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    char escape[8];
                    std::snprintf(escape, sizeof escape, "\\u%04x", unsigned(c));
                    out += escape;
                } else {
                    out += c;
                }
        }
    }
    return out + "\"";
}

}  // namespace engine
