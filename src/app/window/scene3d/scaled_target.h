#pragma once

#include <cstdint>

namespace app {

// Where the 3D view draws: straight into the window's framebuffer, or, where the window has
// more pixels than the budget (a high-density phone canvas), into an offscreen picture of the
// same shape scaled down to the budget, stretched over the window before the UI draws crisp
// on top. Needs the GL context current.
class ScaledTarget {
  public:
    struct Size {
        int width = 0;
        int height = 0;
    };

    // maxPixels 0: no budget, the view always draws at the window's own resolution.
    explicit ScaledTarget(int64_t maxPixels) : maxPixels_(maxPixels) {}
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // The size of the picture within the budget for a window of width x height: the window's
    // size scaled by min(1, sqrt(maxPixels / (width * height))).
    [[nodiscard]] static Size sizeFor(int width, int height, int64_t maxPixels);
    // Binds the framebuffer the view draws into and returns its size.
    Size begin(int width, int height);
    // Stretches the picture over the window's framebuffer (nothing when it drew there) and
    // leaves the window's framebuffer bound with its full viewport.
    void finish(int width, int height);

  private:
    bool resize(Size size);
    void release();

    int64_t maxPixels_ = 0;
    Size size_;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
    bool offscreen_ = false;
    bool unavailable_ = false;
};

}  // namespace app
