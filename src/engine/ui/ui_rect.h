#pragma once

#include "engine/core/component.h"
#include "engine/math/vec.h"

namespace engine {

template <class T>
class Type;

// Where a UI object sits inside its parent's box, in canvas pixels (origin bottom left, y up),
// as scene editors lay out screen widgets: the anchors pick a region of the parent (0..1 on
// each axis), `sizeDelta` adds to the region's size, and the pivot (0..1 of the object's own
// box) lands on the anchored point moved by `anchoredPosition`. Equal anchors give a fixed
// size; anchors (0, 0) and (1, 1) with a zero `sizeDelta` fill the parent.
class UIRect final : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
};

void describe(Type<UIRect>& t);

}  // namespace engine
