#pragma once

#include <optional>
#include <string_view>

#include "app/scenario/word_cursor.h"
#include "kits/ads/ad_types.h"

namespace app::scenario {

// An ad format as scripts spell it (banner-left, ..., video-rewarded), or the one other word
// `other` ("all", "nothing") as none; anything else is a ParseError listing the choices.
[[nodiscard]] std::optional<kits::ads::AdFormat> takeAdFormat(WordCursor& words,
                                                              std::string_view other = {});

}  // namespace app::scenario
