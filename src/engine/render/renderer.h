#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/pose_table.h"
#include "engine/core/component.h"
#include "engine/math/vec.h"
#include "engine/reflect/codec.h"
#include "engine/render/color.h"

namespace engine {

template <class T>
class Type;

// A renderer's own material instance: its tint and the offsets of its texture slots. Only
// the slots it declares exist, as a shader's texture properties would.
struct Material {
    std::string name = "Default-Material";
    Color color;
    std::map<std::string, Vec2, std::less<>> textureOffsets{{"_MainTex", Vec2{}}};

    [[nodiscard]] bool hasTexture(std::string_view slot) const;
    // Logs a warning and changes nothing when the slot does not exist.
    void setTextureOffset(std::string_view slot, Vec2 offset);
    // (0, 0) for a slot that does not exist.
    [[nodiscard]] Vec2 textureOffset(std::string_view slot) const;
};

// In scene files {"name": "Road", "color": [1, 1, 1, 1], "textureOffsets": {"_MainTex": [0, 0]}};
// every key may be left out, which keeps the default ("textureOffsets" declares the slots).
template <>
struct Codec<Material> {
    static std::string kind() { return "a material {\"name\", \"color\", \"textureOffsets\"}"; }
    static Json toJson(const Material& material);
    static std::string fromJson(Material& out, const Json& j, const RefResolver& resolver);
};

// The shape a renderer draws. Auto takes it from a collider on the object (box, sphere,
// capsule, terrain heights); the others are the window's own shapes, each filling a box of
// meshSize (times the object's scale) around meshCenter.
enum class MeshKind {
    Auto,
    None,
    Box,
    Sphere,
    Cylinder,
    Capsule,
    Plane,
    Terrain,
    Bus,
    Wheel,
    Figure,
    Coin,
    Arch,
    Sign,
    Road,
    Water,
    Mud,
    Banner,
    Door,
    Barrier,
    Arrow,
};
inline constexpr int kMeshKindCount = int(MeshKind::Arrow) + 1;

// The kind's name in scene files ("auto", "box", ...).
[[nodiscard]] const char* meshKindName(MeshKind kind);

template <>
struct Codec<MeshKind> {
    static std::string kind();
    static Json toJson(MeshKind kind) { return meshKindName(kind); }
    static std::string fromJson(MeshKind& out, const Json& j, const RefResolver&);
};

// What draws an object, as data: whether it draws (the component's enabled flag), its shape
// and its materials. The texture offset and colour calls act on the first material, like a
// renderer's own material instance.
//
// Its pose table (`poses`) and `spin` say how the shape moves with its animator's flags and
// with game time; while the renderer is live the animator pass writes them into poseOffset and
// poseRotation, which the window draws: the shape stands at poseOffset, turned by poseRotation,
// in its object's local, unscaled space.
class Renderer final : public Component {
  public:
    std::vector<Material> materials{Material{}};
    MeshKind mesh = MeshKind::Auto;
    Vec3 meshCenter;  // in the object's local, unscaled space
    Vec3 meshSize = {1, 1, 1};
    Vec3 poseOffset;
    Vec3 poseRotation;  // Euler degrees
    PoseProgress poseProgress;

    void onEnable() override;
    void onDisable() override;

    [[nodiscard]] const std::vector<PoseKey>& poses() const { return poses_; }
    void setPoses(std::vector<PoseKey> poses);
    // Degrees per second of game time about each axis, on top of the poses.
    [[nodiscard]] Vec3 spin() const { return spin_; }
    void setSpin(Vec3 degreesPerSecond);

    // The first material, or nullptr when there is none.
    [[nodiscard]] Material* material();
    [[nodiscard]] const Material* material() const;

    // Without a material these log a warning and change nothing.
    void setTextureOffset(std::string_view slot, Vec2 offset);
    void setColor(Color color);
    // (0, 0) and white when there is no material or no such slot.
    [[nodiscard]] Vec2 textureOffset(std::string_view slot) const;
    [[nodiscard]] Color color() const;

  private:
    void warnNoMaterial(std::string_view what) const;
    void joinPosePass();

    std::vector<PoseKey> poses_;
    Vec3 spin_;
};

void describe(Type<Renderer>& t);

}  // namespace engine
