/*
 * Builds triangle meshes on the CPU. unitMesh picks a builder by kind, and the builders compose
 * their shape from boxes, cylinders, ellipsoids and quads, all of which end in addTriangle, which
 * appends three vertices of its own and settles their winding. terrainMesh follows the same path
 * from a grid of heights. Nothing is shared between calls: a function appends to the MeshData it
 * is given, so the order of calls sets just the order of the vertices.
 */
#include "app/window/scene3d/mesh.h"

#include <algorithm>
#include <cmath>

namespace app {

using engine::Vec3;

namespace {

constexpr float kPi = 3.14159265358979f;

// Adds a triangle, turned so that its winding agrees with `facing`.
void addTriangle(MeshData& out, Vertex a, Vertex b, Vertex c, Vec3 facing) {
    // Whole vertices are swapped, so normals and paints travel with their positions. With a at the
    // origin, b at (1, 0, 0), c at (1, 0, 1) and facing up, the cross product is (0, -1, 0), the
    // dot is -1, and b and c change places. Callers can thus list corners in either direction.
    if (dot(cross(b.position - a.position, c.position - a.position), facing) < 0) std::swap(b, c);
    out.vertices.push_back(a);
    out.vertices.push_back(b);
    out.vertices.push_back(c);
}

// The corners must follow the outline, in either direction, because the quad is cut along the
// diagonal from a to c; a crossed order would give overlapping triangles. The one normal on all
// four corners makes it shade flat.
void addQuad(MeshData& out, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 normal, Paint paint) {
    const Vertex va{a, normal, paint}, vb{b, normal, paint}, vc{c, normal, paint},
        vd{d, normal, paint};
    addTriangle(out, va, vb, vc, normal);
    addTriangle(out, va, vc, vd, normal);
}

// For axis 1 the pair (a, b) lands on x and z, which turns the other way round than for axes 0 and
// 2. That does no harm to a cylinder, since addTriangle decides the winding from the facing and
// not from the corner order.
Vec3 axisVector(int axis, float a, float b, float along) {
    // `along` on the axis, (a, b) across it in a fixed order.
    switch (axis) {
        case 0:
            return {along, a, b};
        case 1:
            return {a, along, b};
        default:
            return {a, b, along};
    }
}

// Fixed paints have weight 1, so the material's colour has no effect on them.
constexpr Paint kGlass = Paint::fixed(0.12f, 0.18f, 0.26f);
constexpr Paint kDark = Paint::fixed(0.08f, 0.08f, 0.09f);
constexpr Paint kLight = Paint::fixed(1.0f, 0.95f, 0.75f);
constexpr Paint kWhite = Paint::fixed(0.92f, 0.92f, 0.9f);
constexpr Paint kGrey = Paint::fixed(0.55f, 0.56f, 0.58f);

void plane(MeshData& m) {
    addQuad(m, {-0.5f, 0, -0.5f}, {0.5f, 0, -0.5f}, {0.5f, 0, 0.5f}, {-0.5f, 0, 0.5f}, {0, 1, 0},
            Paint::material());
}

// A bus in a box 2.5 wide, 2.9 high and 11 long (front toward +z): painted body, a white band,
// side windows with pillars, windscreen, rear window, bumpers and lights.
void bus(MeshData& m) {
    // In unit space: across a bus 2.5 wide it comes to 0.01. Without the gap the glass and the
    // band would lie in the same plane as the body and flicker against it in the depth test.
    constexpr float e = 0.004f;  // how far details stand off the body
    addBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Paint::material());
    for (float side : {-1.0f, 1.0f}) {
        const float x = side * (0.5f + e);
        constexpr int panes = 6;
        for (int k = 0; k < panes; ++k) {
            // The six panes share z from -0.44 to 0.36, 0.1333 apiece, and lose 0.008 at both
            // ends. Pane 0 runs from -0.432 to about -0.315, and the 0.016 left between neighbours
            // shows the body as a pillar.
            const float z0 = -0.44f + 0.8f * float(k) / panes + 0.008f;
            const float z1 = -0.44f + 0.8f * float(k + 1) / panes - 0.008f;
            addQuad(m, {x, 0.02f, z0}, {x, 0.36f, z0}, {x, 0.36f, z1}, {x, 0.02f, z1}, {side, 0, 0},
                    kGlass);
        }
        addQuad(m, {x, -0.12f, -0.5f}, {x, -0.06f, -0.5f}, {x, -0.06f, 0.5f}, {x, -0.12f, 0.5f},
                {side, 0, 0}, kWhite);
    }
    const float zf = 0.5f + e;
    addQuad(m, {-0.45f, -0.08f, zf}, {0.45f, -0.08f, zf}, {0.45f, 0.4f, zf}, {-0.45f, 0.4f, zf},
            {0, 0, 1}, kGlass);
    addQuad(m, {-0.4f, 0.12f, -zf}, {0.4f, 0.12f, -zf}, {0.4f, 0.38f, -zf}, {-0.4f, 0.38f, -zf},
            {0, 0, -1}, kGlass);
    for (float end : {-1.0f, 1.0f}) {
        // The bumper straddles the end face, so 0.012 of it stands out and the rest is buried in
        // the body.
        addBox(m, {-0.5f, -0.5f, end * 0.5f - 0.012f}, {0.5f, -0.4f, end * 0.5f + 0.012f}, kDark);
        for (float side : {-1.0f, 1.0f}) {
            // Left edge of the lamp: the lamps span -0.44 to -0.32 and 0.32 to 0.44, mirror images
            // about the middle.
            const float x0 = side < 0 ? -0.44f : 0.32f;
            addBox(m, {x0, -0.33f, end * 0.5f - 0.008f}, {x0 + 0.12f, -0.26f, end * 0.5f + 0.008f},
                   end > 0 ? kLight : Paint::fixed(0.8f, 0.1f, 0.08f));
        }
    }
    // This box on the roof reaches y = 0.53, so bounds() of a bus is a little taller than the unit
    // box.
    addBox(m, {-0.45f, 0.5f, -0.42f}, {0.45f, 0.5f + 0.03f, 0.4f}, Paint::fixed(0.8f, 0.8f, 0.8f));
}

// A tyre about x with a grey hub and a bar across it, so that its turning shows.
void wheel(MeshData& m) {
    addCylinder(m, {}, 0, 0.5f, 1.0f, 20, kDark, kDark);
    for (float side : {-1.0f, 1.0f}) {
        // The hub is centred on the tyre's end face and 0.04 long, so 0.02 of it stands out. The
        // bar below reaches 0.03 out and so stays visible in front of the hub.
        addCylinder(m, {side * 0.5f, 0, 0}, 0, 0.3f, 0.04f, 16, kGrey, kGrey);
        addBox(m, {side * 0.5f - 0.03f, -0.06f, -0.28f}, {side * 0.5f + 0.03f, 0.06f, 0.28f},
               Paint::fixed(0.8f, 0.8f, 0.82f));
    }
}

// A person, modelled for kFigureSize: trousers, a shirt in the material's colour, arms, a head.
void figure(MeshData& m) {
    const Vec3 s = kFigureSize;
    // Turns metres, measured from the ground between the feet, into the unit box. Dividing by the
    // size undoes the stretch the renderer applies later, and the 0.5 moves the ground to the
    // bottom face: a height of 1.62 becomes 1.62 / 1.8 - 0.5 = 0.4.
    auto unit = [s](Vec3 metres) {
        return Vec3{metres.x / s.x, metres.y / s.y - 0.5f, metres.z / s.z};
    };
    constexpr Paint trousers = Paint::fixed(0.18f, 0.2f, 0.28f);
    constexpr Paint skin = Paint::fixed(0.85f, 0.65f, 0.5f);
    for (float side : {-1.0f, 1.0f}) {
        addBox(m, unit({side * 0.13f - 0.08f, 0, -0.09f}),
               unit({side * 0.13f + 0.08f, 0.85f, 0.09f}), trousers);
        // The arms' outer sides are at 0.3 m, which is 0.5 in unit space, the very edge of the
        // box.
        addBox(m, unit({side * 0.25f - 0.05f, 0.8f, -0.06f}),
               unit({side * 0.25f + 0.05f, 1.42f, 0.06f}), Paint::material());
    }
    addBox(m, unit({-0.2f, 0.82f, -0.12f}), unit({0.2f, 1.48f, 0.12f}), Paint::material());
    // The radii are lengths, so they are divided by the size but not shifted as a point is. The
    // head is round across at kFigureSize and is distorted at other proportions.
    addEllipsoid(m, unit({0, 1.62f, 0}), {0.13f / s.x, 0.15f / s.y, 0.13f / s.z}, 8, 12, skin);
}

void coin(MeshData& m) {
    // The coin's axis is z, so its faces look along +z and -z. The smaller discs are centred on
    // those faces with length 0.2 and stand 0.1 beyond the unit box.
    addCylinder(m, {}, 2, 0.5f, 1.0f, 24, Paint::material(), Paint::material());
    for (float side : {-1.0f, 1.0f})
        addCylinder(m, {0, 0, side * 0.5f}, 2, 0.32f, 0.2f, 16, Paint::fixed(0.95f, 0.7f, 0.05f),
                    Paint::fixed(0.95f, 0.7f, 0.05f));
}

// Two posts and a beam across their tops, with dark feet.
void arch(MeshData& m) {
    for (float side : {-1.0f, 1.0f}) {
        // Inner or outer edge of a post 0.04 wide: the posts span -0.5 to -0.46 and 0.46 to 0.5.
        // The feet are 0.005 wider on both sides, so their dark faces cover the post's.
        const float x0 = side < 0 ? -0.5f : 0.46f;
        addBox(m, {x0, -0.5f, -0.5f}, {x0 + 0.04f, 0.5f, 0.5f}, Paint::material());
        addBox(m, {x0 - 0.005f, -0.5f, -0.52f}, {x0 + 0.045f, -0.42f, 0.52f}, kDark);
    }
    addBox(m, {-0.5f, 0.36f, -0.45f}, {0.5f, 0.5f, 0.45f}, Paint::material());
    // The panel is 0.02 deeper than the beam at front and back, so it shows on both faces while
    // its height stays within the beam's.
    addBox(m, {-0.42f, 0.39f, -0.47f}, {0.42f, 0.47f, 0.47f}, kWhite);
}

void sign(MeshData& m) {
    // The post ends at 0.15 and the board starts at 0.1; the overlap leaves no gap between them.
    addBox(m, {-0.04f, -0.5f, -0.2f}, {0.04f, 0.15f, 0.2f}, kGrey);
    addBox(m, {-0.5f, 0.1f, -0.5f}, {0.5f, 0.5f, 0.5f}, Paint::material());
}

// A flat arrow pointing along +z: a shaft in the back half and a stepped head to the front.
void arrow(MeshData& m) {
    addBox(m, {-0.18f, -0.5f, -0.5f}, {0.18f, 0.5f, 0.05f}, Paint::material());
    constexpr int kSteps = 8;
    for (int k = 0; k < kSteps; ++k) {
        const float z0 = 0.05f + 0.45f * float(k) / kSteps,
                    z1 = 0.05f + 0.45f * float(k + 1) / kSteps;
        // The half width shrinks with k: step 0 is 0.5 wide to either side from z = 0.05, and step
        // 7 is 0.0625 from z = 0.44375 to the tip at 0.5.
        const float half = 0.5f * (1 - float(k) / kSteps);
        addBox(m, {-half, -0.5f, z0}, {half, 0.5f, z1}, Paint::material());
    }
}

void door(MeshData& m) {
    addBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Paint::material());
    for (float side : {-1.0f, 1.0f}) {
        // The panes stand 0.02 off the door's two x faces, and each has its normal turned outward.
        const float x = side * 0.52f;
        addQuad(m, {x, -0.05f, -0.4f}, {x, 0.42f, -0.4f}, {x, 0.42f, 0.4f}, {x, -0.05f, 0.4f},
                {side, 0, 0}, kGlass);
    }
}

}  // namespace

void MeshData::bounds(Vec3& lo, Vec3& hi) const {
    lo = hi = Vec3{};
    for (size_t i = 0; i < vertices.size(); ++i) {
        const Vec3 p = vertices[i].position;
        // The first vertex replaces the zeros. Otherwise the origin would count as part of the
        // mesh, and one spanning x from 2 to 3 would report 0 to 3.
        if (i == 0) lo = hi = p;
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
}

// Appends 36 vertices: six faces of two triangles. lo must not exceed hi on an axis, or the faces
// across it would have normals pointing into the box.
void addBox(MeshData& out, Vec3 lo, Vec3 hi, Paint paint) {
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            const float along = side < 0 ? (&lo.x)[axis] : (&hi.x)[axis];
            // The other two axes, found by wrapping round: for axis 1 (y), u is 2 (z) and v is 0
            // (x).
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            auto corner = [&](bool hu, bool hv) {
                Vec3 p;
                (&p.x)[axis] = along;
                (&p.x)[u] = hu ? (&hi.x)[u] : (&lo.x)[u];
                (&p.x)[v] = hv ? (&hi.x)[v] : (&lo.x)[v];
                return p;
            };
            Vec3 n;
            (&n.x)[axis] = side;
            // The flags change one at a time, so the corners go round the face as addQuad needs.
            addQuad(out, corner(false, false), corner(true, false), corner(true, true),
                    corner(false, true), n, paint);
        }
}

// Appends four triangles per segment, two for the side and one for each cap, so 20 segments give
// 240 vertices. It takes at least three segments to enclose a volume; zero or fewer add nothing.
void addCylinder(MeshData& out, Vec3 centre, int axis, float radius, float length, int segments,
                 Paint side, Paint caps) {
    const float half = length / 2;
    for (int k = 0; k < segments; ++k) {
        const float a0 = 2 * kPi * float(k) / float(segments);
        // Computed from k rather than summed up, so this angle equals the next segment's a0
        // exactly and neighbouring pieces meet without cracks.
        const float a1 = 2 * kPi * float(k + 1) / float(segments);
        const Vec3 n0 = axisVector(axis, std::cos(a0), std::sin(a0), 0);
        const Vec3 n1 = axisVector(axis, std::cos(a1), std::sin(a1), 0);
        const Vec3 b0 = centre + n0 * radius + axisVector(axis, 0, 0, -half);
        const Vec3 b1 = centre + n1 * radius + axisVector(axis, 0, 0, -half);
        const Vec3 t0 = centre + n0 * radius + axisVector(axis, 0, 0, half);
        const Vec3 t1 = centre + n1 * radius + axisVector(axis, 0, 0, half);
        // Direction of the flat piece's middle, used for winding alone. The vertices keep their
        // own radial normals, which makes the side shade round.
        const Vec3 mid = normalized(n0 + n1);
        addTriangle(out, {b0, n0, side}, {b1, n1, side}, {t1, n1, side}, mid);
        addTriangle(out, {b0, n0, side}, {t1, n1, side}, {t0, n0, side}, mid);
        // The caps are fans around the centre of each end. They repeat the rim positions with the
        // axis as normal, which keeps the edge between side and cap sharp.
        for (float end : {-1.0f, 1.0f}) {
            const Vec3 n = axisVector(axis, 0, 0, end);
            const Vec3 c = centre + n * half;
            addTriangle(out, {c, n, caps}, {end < 0 ? b0 : t0, n, caps},
                        {end < 0 ? b1 : t1, n, caps}, n);
        }
    }
}

// Ring 0 is the pole at +y and ring `rings` the pole at -y; segments go round the y axis. The
// radii must not be zero, as the normals divide by them.
void addEllipsoid(MeshData& out, Vec3 centre, Vec3 radii, int rings, int segments, Paint paint) {
    auto point = [&](int ring, int seg, Vec3& normal) {
        const float theta = kPi * float(ring) / float(rings);
        const float phi = 2 * kPi * float(seg) / float(segments);
        const Vec3 unit{std::sin(theta) * std::cos(phi), std::cos(theta),
                        std::sin(theta) * std::sin(phi)};
        // On a squashed shape the normal is not the direction from the centre. With radii (0.5,
        // 0.25, 0.5), the unit direction (0.707, 0.707, 0) gives (1.414, 2.828, 0), normalized to
        // about (0.447, 0.894, 0), which leans toward the flattened axis.
        normal = normalized(Vec3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z});
        return centre + scale(unit, radii);
    };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            Vec3 n00, n01, n10, n11;
            const Vec3 p00 = point(r, s, n00), p01 = point(r, s + 1, n01),
                       p10 = point(r + 1, s, n10), p11 = point(r + 1, s + 1, n11);
            const Vec3 facing = normalized(n00 + n01 + n10 + n11);
            // At the poles one edge of the patch shrinks to a point, so the triangle on that edge
            // would have no area and is left out. A sphere of 12 rings and 18 segments has 2 * 18
            // * 11 = 396 triangles.
            if (r > 0)
                addTriangle(out, {p00, n00, paint}, {p01, n01, paint}, {p11, n11, paint}, facing);
            if (r < rings - 1)
                addTriangle(out, {p00, n00, paint}, {p11, n11, paint}, {p10, n10, paint}, facing);
        }
}

// Kinds without a unit shape return an empty mesh, so callers must cope with zero vertices.
MeshData unitMesh(engine::MeshKind kind) {
    using engine::MeshKind;
    MeshData m;
    switch (kind) {
        case MeshKind::Auto:
        case MeshKind::None:
        case MeshKind::Terrain:
            break;
        case MeshKind::Box:
        case MeshKind::Banner:
        case MeshKind::Barrier:
            addBox(m, {-0.5f, -0.5f, -0.5f}, {0.5f, 0.5f, 0.5f}, Paint::material());
            break;
        case MeshKind::Sphere:
            addEllipsoid(m, {}, {0.5f, 0.5f, 0.5f}, 12, 18, Paint::material());
            break;
        case MeshKind::Cylinder:
            addCylinder(m, {}, 1, 0.5f, 1.0f, 20, Paint::material(), Paint::material());
            break;
        case MeshKind::Capsule:
            // The cylinder covers y from -0.25 to 0.25 and the ellipsoids reach 0.25 further. They
            // are flattened so that a size of 1 x 2 x 1 stretches them into true half spheres.
            addCylinder(m, {}, 1, 0.5f, 0.5f, 16, Paint::material(), Paint::material());
            addEllipsoid(m, {0, 0.25f, 0}, {0.5f, 0.25f, 0.5f}, 8, 16, Paint::material());
            addEllipsoid(m, {0, -0.25f, 0}, {0.5f, 0.25f, 0.5f}, 8, 16, Paint::material());
            break;
        case MeshKind::Plane:
        case MeshKind::Road:
        case MeshKind::Water:
        case MeshKind::Mud:
            plane(m);
            break;
        case MeshKind::Bus:
            bus(m);
            break;
        case MeshKind::Wheel:
            wheel(m);
            break;
        case MeshKind::Figure:
            figure(m);
            break;
        case MeshKind::Coin:
            coin(m);
            break;
        case MeshKind::Arch:
            arch(m);
            break;
        case MeshKind::Sign:
            sign(m);
            break;
        case MeshKind::Door:
            door(m);
            break;
        case MeshKind::Arrow:
            arrow(m);
            break;
    }
    return m;
}

MeshData terrainMesh(float width, float depth, int resolution, const std::vector<float>& heights) {
    MeshData m;
    const Vec3 up{0, 1, 0};
    // Guards what follows: a resolution of 1 would divide by zero in dx and dz, and too few
    // heights would be read past their end. Surplus heights are ignored.
    if (resolution < 2 || heights.size() < size_t(resolution) * size_t(resolution)) {
        addQuad(m, {0, 0, 0}, {width, 0, 0}, {width, 0, depth}, {0, 0, depth}, up,
                Paint::material());
        return m;
    }
    const int n = resolution;
    const float dx = width / float(n - 1), dz = depth / float(n - 1);
    // Clamping lets the normals ask for neighbours outside the grid: at the border a vertex stands
    // in for its missing neighbour.
    auto h = [&](int c, int r) {
        return heights[size_t(std::clamp(r, 0, n - 1)) * size_t(n) +
                       size_t(std::clamp(c, 0, n - 1))];
    };
    auto vertex = [&](int c, int r) {
        // The slope comes from the neighbours on both sides. With heights 0 and 2 to the left and
        // right and dx = 1, x is (0 - 2) / 2 = -1, so the normal leans away from the rise.
        const Vec3 normal = normalized(Vec3{(h(c - 1, r) - h(c + 1, r)) / (2 * dx), 1,
                                            (h(c, r - 1) - h(c, r + 1)) / (2 * dz)});
        return Vertex{{float(c) * dx, h(c, r), float(r) * dz}, normal, Paint::material()};
    };
    // Six vertices per cell: a 5 x 5 grid has 16 cells and 96 vertices.
    m.vertices.reserve(size_t(n - 1) * size_t(n - 1) * 6);
    for (int r = 0; r + 1 < n; ++r)
        for (int c = 0; c + 1 < n; ++c) {
            const Vertex a = vertex(c, r), b = vertex(c + 1, r), cc = vertex(c + 1, r + 1),
                         d = vertex(c, r + 1);
            addTriangle(m, a, b, cc, up);
            addTriangle(m, a, cc, d, up);
        }
    return m;
}

}  // namespace app
