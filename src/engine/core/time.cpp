#include "engine/core/time.h"

#include <cmath>

#include "engine/core/runtime.h"

namespace engine {

float Time::deltaTime() {
    const Clock& c = Runtime::current().clock();
    return c.inFixedStep ? c.fixedDeltaTime : c.deltaTime;
}
float Time::unscaledDeltaTime() {
    return Runtime::current().clock().unscaledDeltaTime;
}
float Time::fixedDeltaTime() {
    return Runtime::current().clock().fixedDeltaTime;
}
float Time::smoothDeltaTime() {
    return Runtime::current().clock().smoothDeltaTime;
}
double Time::time() {
    return Runtime::current().clock().time;
}
double Time::unscaledTime() {
    return Runtime::current().clock().unscaledTime;
}
int64_t Time::frameCount() {
    return Runtime::current().clock().frameCount;
}
float Time::timeScale() {
    return Runtime::current().clock().timeScale;
}
void Time::setTimeScale(float scale) {
    // An infinite scale would make the physics loop endless; NaN would poison game time.
    Runtime::current().clock().timeScale = std::isfinite(scale) && scale > 0 ? scale : 0;
}

namespace detail {
int64_t sequenceFrame() {
    return Runtime::current().clock().frameCount;
}
double sequenceGameTime() {
    return Runtime::current().clock().time;
}
double sequenceUnscaledTime() {
    return Runtime::current().clock().unscaledTime;
}
}  // namespace detail

}  // namespace engine
