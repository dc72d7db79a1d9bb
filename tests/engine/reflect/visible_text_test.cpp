// Text from outside as a log line shows it: what is there, in the order it is there.

#include <gtest/gtest.h>

#include <string>

#include "engine/reflect/quoted_text.h"

namespace engine {
namespace {

TEST(VisibleText, EscapesWhatWouldHideOrReorderAndKeepsTheRest) {
    struct Case {
        // A std::string and not a char pointer, so a zero byte can be part of the input; that case
        // passes its length, 8, explicitly.
        std::string text;
        std::string shown;
    };
    for (const Case& c : {
             Case{"https://example.org/a?b=c#d", "https://example.org/a?b=c#d"},
             Case{"caf\u00e9 \u65e5\u672c \U0001f68c", "caf\u00e9 \u65e5\u672c \U0001f68c"},
             Case{"quote \" and \\ back", "quote \\\" and \\\\ back"},
             Case{"line\nbreak\ttab\r\x1b[2J\x7f", "line\\x0abreak\\x09tab\\x0d\\x1b[2J\\x7f"},
             Case{std::string("nul\0byte", 8), "nul\\x00byte"},
             Case{"\u202egnp.exe", "\\u202egnp.exe"},
             Case{"\u202a\u202b\u202c\u202d", "\\u202a\\u202b\\u202c\\u202d"},
             Case{"\u2066\u2067\u2068\u2069", "\\u2066\\u2067\\u2068\\u2069"},
             Case{"\u200e\u200f\u061c", "\\u200e\\u200f\\u061c"},
             Case{"zero\u200bwidth\u200c\u200d\u2060\ufeff",
                  "zero\\u200bwidth\\u200c\\u200d\\u2060\\ufeff"},
             Case{"soft\u00adhyphen", "soft\\u00adhyphen"},
             Case{"line\u2028para\u2029", "line\\u2028para\\u2029"},
             Case{"c1\u0085\u009b", "c1\\u0085\\u009b"},
             Case{"tag\U000e0041", "tag\\U000e0041"},
             // Not UTF-8: a lone continuation byte, a cut sequence, an overlong '/', a surrogate.
             Case{"\x80", "\\x80"},
             Case{"\xe2\x80", "\\xe2\\x80"},
             Case{"\xc0\xaf", "\\xc0\\xaf"},
             Case{"\xed\xa0\x80", "\\xed\\xa0\\x80"},
             Case{"\xf5\x80\x80\x80", "\\xf5\\x80\\x80\\x80"},
             Case{"", ""},
         }) {
        // Labels a failure with the escaped form, as the raw input could garble the report.
        SCOPED_TRACE(c.shown);
        EXPECT_EQ(visibleText(c.text), c.shown);
    }
}

}  // namespace
}  // namespace engine
