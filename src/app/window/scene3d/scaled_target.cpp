/*
 * Keeps the 3D view within a pixel budget by drawing large windows into a smaller framebuffer and
 * stretching the result. begin() picks the target for a frame and records the choice in
 * offscreen_, which finish() reads, so the two must be called as a pair with the same window size.
 * The framebuffer is kept between frames and rebuilt when its size changes.
 */
#include "app/window/scene3d/scaled_target.h"

#include <GL/glew.h>

#include <algorithm>
#include <cmath>

namespace app {

ScaledTarget::~ScaledTarget() {
    release();
}

ScaledTarget::Size ScaledTarget::sizeFor(int width, int height, int64_t maxPixels) {
    // Widened before multiplying, so large sides cannot overflow an int.
    const int64_t pixels = int64_t(width) * int64_t(height);
    if (maxPixels <= 0 || pixels <= maxPixels) return {width, height};
    // The square root is there because the scale applies to both sides: 2000 x 1000 with a budget
    // of 500000 gives 0.5, hence 1000 x 500.
    const double scale = std::sqrt(double(maxPixels) / double(pixels));
    return {std::max(1, int(std::lround(width * scale))),
            std::max(1, int(std::lround(height * scale)))};
}

ScaledTarget::Size ScaledTarget::begin(int width, int height) {
    const Size size = sizeFor(width, height, maxPixels_);
    // The order matters: resize() runs just when a smaller picture is wanted and no earlier
    // attempt has failed.
    offscreen_ = !unavailable_ && (size.width != width || size.height != height) && resize(size);
    if (!offscreen_) return {width, height};
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    return size;
}

void ScaledTarget::finish(int width, int height) {
    if (!offscreen_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Colour alone is copied; GL does not allow linear filtering when depth is blitted.
    glBlitFramebuffer(0, 0, size_.width, size_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
}

bool ScaledTarget::resize(Size size) {
    if (framebuffer_ && size.width == size_.width && size.height == size_.height) return true;
    release();
    glGenFramebuffers(1, &framebuffer_);
    glGenRenderbuffers(1, &colour_);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, colour_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.width, size.height);
    glBindRenderbuffer(GL_RENDERBUFFER, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // A driver that cannot give the picture leaves the view drawing at full resolution for good.
    if (!complete) {
        release();
        unavailable_ = true;
        return false;
    }
    size_ = size;
    return true;
}

// Resets the names to zero, so a second call, such as the destructor's after a failed resize(),
// deletes nothing.
void ScaledTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    framebuffer_ = colour_ = depth_ = 0;
    size_ = {};
}

}  // namespace app
