/*
 * Registers the five placement fields of UIRect with its type description, under the same names as
 * the members.
 */
#include "engine/ui/ui_rect.h"

#include "engine/reflect/type.h"

namespace engine {

void describe(Type<UIRect>& t) {
    t.field("anchorMin", &UIRect::anchorMin)
        .field("anchorMax", &UIRect::anchorMax)
        .field("pivot", &UIRect::pivot)
        .field("anchoredPosition", &UIRect::anchoredPosition)
        .field("sizeDelta", &UIRect::sizeDelta);
}

}  // namespace engine
