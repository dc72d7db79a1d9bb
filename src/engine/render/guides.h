#pragma once

#include <vector>

#include "engine/core/runtime.h"
#include "engine/math/quat.h"
#include "engine/math/vec.h"
#include "engine/render/color.h"

namespace engine {

// Where guide shapes are placed: a translation, a rotation and a scale, applied in the order
// scale, rotate, translate (like an object's placement).
struct GuideMatrix {
    Vec3 translation;
    Quat rotation;
    Vec3 scale{1, 1, 1};

    [[nodiscard]] static GuideMatrix identity() { return {}; }
    // The world point of `local` under this matrix.
    [[nodiscard]] Vec3 apply(Vec3 local) const;
};

// One recorded guide, with the colour and matrix current when it was drawn. Points and sizes
// are in the matrix's space.
struct GuideShape {
    enum class Kind { Line, WireSphere, WireCube, Cube };
    Kind kind = Kind::Line;
    Color color;
    GuideMatrix matrix;
    Vec3 from, to;     // Line
    Vec3 center;       // the spheres and boxes
    Vec3 size;         // the boxes, edge lengths
    float radius = 0;  // WireSphere
};

// The editor guides of one runtime: lines, wire spheres and boxes that components draw to show
// what they aim at. They are only recorded, in drawing order, and the list starts empty each
// frame (the colour white, the matrix the identity again); the window draws the last frame's
// list over the 3D view while its guides key has switched them on, and tests read it.
class Guides final : public RuntimeSystem {
  public:
    explicit Guides(Runtime&) {}

    // The runtime's guides, one of its own services.
    [[nodiscard]] static Guides& of(Runtime& runtime) { return runtime.context().get<Guides>(); }

    Color color = Color::white();
    GuideMatrix matrix;

    void drawLine(Vec3 from, Vec3 to);
    void drawWireSphere(Vec3 center, float radius);
    void drawWireCube(Vec3 center, Vec3 size);
    void drawCube(Vec3 center, Vec3 size);

    [[nodiscard]] const std::vector<GuideShape>& shapes() const { return shapes_; }

    void beginFrame() override;

  private:
    GuideShape& record(GuideShape::Kind kind);

    std::vector<GuideShape> shapes_;
};

}  // namespace engine
