#pragma once

#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/window/scene3d/draw_list.h"
#include "app/window/scene3d/guide_lines.h"

namespace app {

// The sky's colour, which the fog fades into; the picture is cleared to it.
inline constexpr float kSkyColor[3] = {0.63f, 0.76f, 0.9f};

// Draws a DrawList with GL: the unit shapes of every kind in one vertex buffer, one instanced
// draw per kind in use, terrain meshes built once per collider (again when its heights change).
// Needs a current GL 3.3 context for its whole life.
class GlScene {
  public:
    // Empty on success, or why the shaders did not build.
    [[nodiscard]] static std::string create(std::unique_ptr<GlScene>& out);
    ~GlScene();
    GlScene(const GlScene&) = delete;
    GlScene& operator=(const GlScene&) = delete;

    // Clears to the sky and draws; leaves depth testing and face culling off afterwards.
    void draw(const DrawList& list, const CameraView& view, int width, int height);
    // Guide line segments over what is drawn (not hidden by it), in one draw; after draw.
    void drawGuides(const std::vector<GuideVertex>& lines, const CameraView& view);
    [[nodiscard]] int lastDrawCalls() const { return drawCalls_; }

  private:
    GlScene() = default;
    struct TerrainMesh {
        unsigned vao = 0, vbo = 0;
        int count = 0;
        float width = 0, depth = 0;
        int resolution = 0;
        std::vector<float> heights;
        bool used = false;
    };
    struct Program {
        unsigned id = 0;
        int viewProjection = -1, camera = -1, sun = -1, sky = -1, fogStart = -1, fogEnd = -1;
    };
    [[nodiscard]] static std::string build(const std::string& fragmentSource, Program& out);
    void use(const Program& program, const CameraView& view) const;
    void bindInstances(unsigned vao, size_t firstInstance);
    TerrainMesh& terrainFor(const engine::TerrainCollider& collider);

    // One per Pattern, the particles' last.
    std::array<Program, size_t(Pattern::Particle) + 1> programs_;
    unsigned meshVao_ = 0, meshVbo_ = 0, instanceVbo_ = 0;
    size_t instanceCapacity_ = 0;
    std::array<int, kBucketCount> first_{}, count_{};
    std::array<size_t, kBucketCount> start_{};  // first instance of each bucket this frame
    std::vector<Instance> staging_;
    std::unordered_map<uint64_t, TerrainMesh> terrains_;
    unsigned guideProgram_ = 0, guideVao_ = 0, guideVbo_ = 0;
    int guideViewProjection_ = -1;
    size_t guideCapacity_ = 0;
    int drawCalls_ = 0;
};

}  // namespace app
