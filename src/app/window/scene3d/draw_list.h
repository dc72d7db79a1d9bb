#pragma once

#include <array>
#include <vector>

#include "app/window/scene3d/camera_view.h"
#include "engine/core/handle.h"
#include "engine/render/renderer.h"

namespace engine {
class Collider;
class ParticleSystem;
class Runtime;
class Scene;
class TerrainCollider;
}  // namespace engine

namespace kits {
class CarController;
}

namespace app {

// How the fragment shader paints a surface beyond its colour.
enum class Pattern { Plain, Road, Water, Mud, Checker, Stripes, Grass, Particle };

// The pattern a kind is painted with.
[[nodiscard]] Pattern patternOf(engine::MeshKind kind);

// One drawn copy of a shape, laid out as the instance buffer holds it.
struct Instance {
    Mat4 model;
    float color[4];
    float extra[4];  // texture offset x, y; pattern; unused
};
static_assert(sizeof(Instance) == 24 * sizeof(float));

// Ground built from a terrain collider's heights, drawn with its own vertices.
struct TerrainItem {
    const engine::TerrainCollider* collider = nullptr;
    Instance instance;
};

// The bucket of camera-facing particle quads, after the mesh kinds.
inline constexpr int kParticleBucket = engine::kMeshKindCount;
inline constexpr int kBucketCount = engine::kMeshKindCount + 1;
inline constexpr int kMaxParticlesPerSystem = 256;

// The things of the loaded scenes that can draw, found once per change of the scenes.
class SceneContents {
  public:
    // Finds them again when the loaded scenes or their object counts changed.
    void refresh(engine::Runtime& runtime);

    struct Drawn {
        engine::Ref<engine::Renderer> renderer;
        engine::Ref<engine::Collider> collider;  // the object's first collider, for "auto"
    };
    [[nodiscard]] const std::vector<Drawn>& renderers() const { return renderers_; }
    [[nodiscard]] const std::vector<engine::Ref<engine::Camera>>& cameras() const {
        return cameras_;
    }
    [[nodiscard]] const std::vector<engine::Ref<kits::CarController>>& cars() const {
        return cars_;
    }
    [[nodiscard]] const std::vector<engine::Ref<engine::ParticleSystem>>& particles() const {
        return particles_;
    }

  private:
    struct SceneMark {
        const engine::Scene* scene = nullptr;
        size_t objects = 0;
        friend bool operator==(const SceneMark&, const SceneMark&) = default;
    };
    std::vector<SceneMark> marks_;
    std::vector<Drawn> renderers_;
    std::vector<engine::Ref<engine::Camera>> cameras_;
    std::vector<engine::Ref<kits::CarController>> cars_;
    std::vector<engine::Ref<engine::ParticleSystem>> particles_;
};

// What one frame draws through one camera, by mesh kind: each renderer's shape at its object's
// placement and its own pose fields, in its colours. Buckets keep their storage from frame to
// frame.
class DrawList {
  public:
    void collect(const SceneContents& contents, const CameraView& view);

    [[nodiscard]] const std::vector<Instance>& bucket(int kind) const {
        return buckets_[size_t(kind)];
    }
    [[nodiscard]] const std::vector<TerrainItem>& terrains() const { return terrains_; }
    [[nodiscard]] size_t instanceCount() const;

  private:
    void add(int bucket, const Mat4& model, const engine::Renderer& r, Pattern pattern,
             const CameraView& view, int layer);
    void addTerrain(const engine::TerrainCollider& terrain, const Mat4& model,
                    const engine::Renderer& r, const CameraView& view, int layer);
    // A dark patch on the ground under a bus, which sets it on the road.
    void addShadow(const Mat4& world, engine::Vec3 center, engine::Vec3 size,
                   const CameraView& view, int layer);
    void addWheels(const kits::CarController& car, const CameraView& view);
    void addParticles(const engine::ParticleSystem& system, const CameraView& view);

    std::array<std::vector<Instance>, kBucketCount> buckets_;
    std::vector<TerrainItem> terrains_;
};

// Whether a sphere is drawn: inside the view and within the layer's cull distance.
[[nodiscard]] bool visible(const CameraView& view, int layer, engine::Vec3 centre, float radius);

}  // namespace app
