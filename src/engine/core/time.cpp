/*
 * Converts between seconds and whole ticks, clamping at the ends of the range, and reads the
 * current runtime's clock for game code and for sequence waits.
 */
#include "engine/core/time.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/support/float_chars.h"

namespace engine {

double asDecimal(float value) {
    char text[32];
    const auto written = floatToChars(text, text + sizeof text, value);
    double decimal = value;
    floatFromChars(text, written.ptr, decimal);
    return decimal;
}

Ticks toTicks(double seconds) {
    // Written as a negated test so that NaN, which fails every ordered comparison, also gives 0.
    if (!(seconds > 0)) return 0;
    // Infinity and oversized values stop here, before llround could get a number outside its
    // range.
    if (seconds >= double(kMaxTicks) / double(kTicksPerSecond)) return kMaxTicks;
    const double ticks = seconds * double(kTicksPerSecond);
    // A whole number of ticks (0.5, 3) is taken as it is, without the round trip through text.
    const bool fromFloat = double(float(seconds)) == seconds && ticks != std::trunc(ticks);
    // The double 0.7 changes when cast to float, so it is rounded directly, to 493,920,000 ticks.
    // 0.7f widened to double would round to 493,919,992; it goes through its decimal form below
    // and also gives 493,920,000.
    if (!fromFloat) return Ticks(std::llround(ticks));
    return std::min(kMaxTicks,
                    Ticks(std::llround(asDecimal(float(seconds)) * double(kTicksPerSecond))));
}

double toSeconds(Ticks ticks) {
    return double(ticks) / double(kTicksPerSecond);
}

Ticks addTicks(Ticks a, Ticks b) {
    // Comparing with kMaxTicks - b avoids forming the sum first: kMaxTicks twice is 2^63, one more
    // than int64_t holds.
    return a > kMaxTicks - b ? kMaxTicks : a + b;
}

Ticks scaleTicks(Ticks ticks, double factor) {
    if (!(factor > 0) || ticks <= 0) return 0;
    const double scaled = double(ticks) * factor;
    // An infinite factor ends up here as kMaxTicks; a NaN factor has already given 0 above.
    if (!(scaled < double(kMaxTicks))) return kMaxTicks;
    return Ticks(std::llround(scaled));
}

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
// These three functions let the inline awaitables in sequence.h read the clock without that header
// naming Runtime.
int64_t sequenceFrame() {
    return Runtime::current().clock().frameCount;
}
Ticks sequenceGameTicks() {
    return Runtime::current().clock().ticks;
}
Ticks sequenceUnscaledTicks() {
    return Runtime::current().clock().unscaledTicks;
}
}  // namespace detail

}  // namespace engine
