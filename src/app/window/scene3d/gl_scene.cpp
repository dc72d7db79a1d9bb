/*
 * Owns the GL programs, buffers and vertex arrays of the 3D view and draws a DrawList with them.
 * create builds the programs and packs the unit meshes into one vertex buffer, noting where each
 * bucket's vertices begin. Each draw copies the visible instances into one shared buffer, buckets
 * first and terrains after, then issues instanced draws that point into it by offset; this works
 * only while staging order and start offsets agree. Terrain meshes are cached between frames by
 * collider. drawGuides comes after draw, since it relies on the depth test being off and adds to
 * the same draw call count.
 */
#include "app/window/scene3d/gl_scene.h"

#include <GL/glew.h>
#include <cmath>
#include <cstddef>

#include "app/window/glsl_prelude.h"
#include "app/window/scene3d/mesh.h"
#include "app/window/scene3d/shaders.h"
#include "engine/physics/collider.h"

namespace app {

namespace {

std::string compile(GLenum stage, const std::string& text, GLuint& out) {
    GLuint shader = glCreateShader(stage);
    const char* sources[] = {kGlslPrelude, text.c_str()};
    // GL joins the two strings in order, so the prelude precedes the PATTERN define that create
    // puts at the head of a source. Null lengths mean both strings end in a zero byte.
    glShaderSource(shader, 2, sources, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetShaderInfoLog(shader, sizeof text, nullptr, text);
        // A failed shader is deleted here and out stays untouched, so the caller has nothing to
        // free for it.
        glDeleteShader(shader);
        return std::string("the 3D view's shader did not compile: ") + text;
    }
    out = shader;
    return {};
}

// Records the layout in the bound vertex array, reading from the buffer bound to GL_ARRAY_BUFFER
// at that moment; callers must bind both first.
void vertexLayout() {
    constexpr GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<void*>(offsetof(Vertex, paint)));
    // Locations 3 to 8 are the six vec4s of an Instance: four for the matrix, then colour and
    // extra. A divisor of 1 advances them once per instance instead of per vertex. Their pointers
    // are left to bindInstances.
    for (GLuint loc = 3; loc <= 8; ++loc) {
        glEnableVertexAttribArray(loc);
        glVertexAttribDivisor(loc, 1);
    }
}

// A quad facing the camera's -z, for particles.
MeshData particleQuad() {
    MeshData m;
    const Vertex a{{-0.5f, -0.5f, 0}, {0, 0, -1}, {}}, b{{0.5f, -0.5f, 0}, {0, 0, -1}, {}},
        c{{0.5f, 0.5f, 0}, {0, 0, -1}, {}}, d{{-0.5f, 0.5f, 0}, {0, 0, -1}, {}};
    // Two triangles sharing the diagonal from a to c. Seen from -z with x to the right, both run
    // clockwise, the winding that draw treats as front.
    m.vertices = {a, c, b, a, d, c};
    return m;
}

// Near, small things first and the wide ground last, so hidden ground is rejected by depth
// before it is shaded.
constexpr engine::MeshKind kDrawOrder[] = {
    engine::MeshKind::Bus,     engine::MeshKind::Wheel,  engine::MeshKind::Door,
    engine::MeshKind::Figure,  engine::MeshKind::Coin,   engine::MeshKind::Arch,
    engine::MeshKind::Arrow,   engine::MeshKind::Sign,   engine::MeshKind::Banner,
    engine::MeshKind::Barrier, engine::MeshKind::Sphere, engine::MeshKind::Cylinder,
    engine::MeshKind::Capsule, engine::MeshKind::Box,    engine::MeshKind::Road,
    engine::MeshKind::Water,   engine::MeshKind::Mud,    engine::MeshKind::Plane};

uint64_t key(const engine::TerrainCollider& c) {
    const engine::HandleId id = c.handleId();
    // Index in the high half, generation in the low half: a collider with the same index but
    // another generation gets an entry of its own.
    return (uint64_t(id.index) << 32) | id.generation;
}

std::string link(const std::string& vertexSource, const std::string& fragmentSource,
                 unsigned& out) {
    GLuint vs = 0, fs = 0;
    if (std::string e = compile(GL_VERTEX_SHADER, vertexSource, vs); !e.empty()) return e;
    if (std::string e = compile(GL_FRAGMENT_SHADER, fragmentSource, fs); !e.empty()) {
        // The vertex shader has already compiled by now and has no other owner, so it must go
        // before returning.
        glDeleteShader(vs);
        return e;
    }
    out = glCreateProgram();
    glAttachShader(out, vs);
    glAttachShader(out, fs);
    glLinkProgram(out);
    // Deleting an attached shader only marks it; GL frees it together with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(out, GL_LINK_STATUS, &ok);
    if (!ok) {
        char text[2048] = {};
        glGetProgramInfoLog(out, sizeof text, nullptr, text);
        // out keeps the program's name even on failure. It is a member of the GlScene being built,
        // whose destructor deletes it.
        return std::string("the 3D view's shaders did not link: ") + text;
    }
    return {};
}

}  // namespace

std::string GlScene::build(const std::string& fragmentSource, Program& out) {
    if (std::string e = link(kSceneVertexShader, fragmentSource, out.id); !e.empty()) return e;
    // A uniform the linker dropped as unused gets location -1, which the glUniform calls silently
    // ignore, so one set of names serves every pattern's program.
    out.viewProjection = glGetUniformLocation(out.id, "uViewProjection");
    out.camera = glGetUniformLocation(out.id, "uCamera");
    out.sun = glGetUniformLocation(out.id, "uSun");
    out.sky = glGetUniformLocation(out.id, "uSky");
    out.fogStart = glGetUniformLocation(out.id, "uFogStart");
    out.fogEnd = glGetUniformLocation(out.id, "uFogEnd");
    return {};
}

// Uniform values belong to a program, so they are set again whenever draw switches to one.
void GlScene::use(const Program& p, const CameraView& view) const {
    glUseProgram(p.id);
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, view.viewProjection.m.data());
    glUniform3f(p.camera, view.position.x, view.position.y, view.position.z);
    const engine::Vec3 sun = engine::normalized(engine::Vec3{0.5f, 0.85f, -0.2f});
    glUniform3f(p.sun, sun.x, sun.y, sun.z);
    glUniform3f(p.sky, kSkyColor[0], kSkyColor[1], kSkyColor[2]);
    // Fog begins at 8% of the far plane and is full at it: a far plane of 500 gives 40 and 500.
    // Without a camera 1000 is assumed.
    const float farPlane = view.camera ? view.camera->farClipPlane : 1000;
    glUniform1f(p.fogStart, farPlane * 0.08f);
    glUniform1f(p.fogEnd, farPlane);
}

std::string GlScene::create(std::unique_ptr<GlScene>& out) {
    std::unique_ptr<GlScene> s(new GlScene);
    // The index is the Pattern's value, so Mud is compiled with "#define PATTERN 3". Particles
    // have a fragment shader of their own but share the vertex shader. On an early return, s is
    // destroyed and releases what was made so far.
    for (size_t k = 0; k < s->programs_.size(); ++k) {
        const bool particles = k == size_t(Pattern::Particle);
        const std::string source =
            particles ? std::string(kParticleFragmentShader)
                      : "#define PATTERN " + std::to_string(k) + "\n" + kSceneFragmentShader;
        if (std::string e = build(source, s->programs_[k]); !e.empty()) return e;
    }
    std::vector<Vertex> all;
    for (int kind = 0; kind < kBucketCount; ++kind) {
        MeshData m = kind == kParticleBucket ? particleQuad() : unitMesh(engine::MeshKind(kind));
        // Each bucket remembers its range in the shared buffer: after meshes of 36 and 60
        // vertices, the next would start at 96. A kind with no vertices gets a count of 0, and
        // draw skips it.
        s->first_[size_t(kind)] = int(all.size());
        s->count_[size_t(kind)] = int(m.vertices.size());
        all.insert(all.end(), m.vertices.begin(), m.vertices.end());
    }
    glGenVertexArrays(1, &s->meshVao_);
    glGenBuffers(1, &s->meshVbo_);
    glGenBuffers(1, &s->instanceVbo_);
    glBindVertexArray(s->meshVao_);
    glBindBuffer(GL_ARRAY_BUFFER, s->meshVbo_);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(all.size() * sizeof(Vertex)), all.data(),
                 GL_STATIC_DRAW);
    vertexLayout();
    glBindVertexArray(0);
    if (std::string e = link(kGuideVertexShader, kGuideFragmentShader, s->guideProgram_);
        !e.empty())
        return e;
    s->guideViewProjection_ = glGetUniformLocation(s->guideProgram_, "uViewProjection");
    glGenVertexArrays(1, &s->guideVao_);
    glGenBuffers(1, &s->guideVbo_);
    glBindVertexArray(s->guideVao_);
    glBindBuffer(GL_ARRAY_BUFFER, s->guideVbo_);
    // Guides have a plain layout with no per-instance data, so they need a vertex array of their
    // own.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(GuideVertex),
                          reinterpret_cast<void*>(offsetof(GuideVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(GuideVertex),
                          reinterpret_cast<void*>(offsetof(GuideVertex, color)));
    glBindVertexArray(0);
    out = std::move(s);
    return {};
}

// Also runs when create fails halfway; GL ignores the name 0 in these deletes, so members not yet
// created do no harm. The context must still be current.
GlScene::~GlScene() {
    for (auto& [id, t] : terrains_) {
        glDeleteVertexArrays(1, &t.vao);
        glDeleteBuffers(1, &t.vbo);
    }
    glDeleteVertexArrays(1, &meshVao_);
    glDeleteBuffers(1, &meshVbo_);
    glDeleteBuffers(1, &instanceVbo_);
    glDeleteVertexArrays(1, &guideVao_);
    glDeleteBuffers(1, &guideVbo_);
    glDeleteProgram(guideProgram_);
    for (const Program& p : programs_)
        glDeleteProgram(p.id);
}

// GL 3.3 cannot start an instanced draw at a given instance, so the attribute pointers are moved
// instead. An Instance takes 96 bytes: from instance 10 the base is 960, and the colour (k = 4) is
// read from byte 1024. The vertex array stays bound for the draw call that follows.
void GlScene::bindInstances(unsigned vao, size_t firstInstance) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const size_t base = firstInstance * sizeof(Instance);
    for (GLuint k = 0; k < 6; ++k)
        glVertexAttribPointer(3 + k, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                              reinterpret_cast<void*>(base + k * 4 * sizeof(float)));
}

GlScene::TerrainMesh& GlScene::terrainFor(const engine::TerrainCollider& c) {
    TerrainMesh& t = terrains_[key(c)];
    // Set before the early return, so that a cached mesh also survives the sweep at the end of
    // draw.
    t.used = true;
    // Heights are compared by value, so editing them in place is noticed. A new entry has vao 0
    // and always goes on to be built.
    if (t.vao && t.width == c.width() && t.depth == c.depth() && t.resolution == c.resolution() &&
        t.heights == c.heights())
        return t;
    const MeshData m = terrainMesh(c.width(), c.depth(), c.resolution(), c.heights());
    if (!t.vao) {
        glGenVertexArrays(1, &t.vao);
        glGenBuffers(1, &t.vbo);
    }
    glBindVertexArray(t.vao);
    glBindBuffer(GL_ARRAY_BUFFER, t.vbo);
    glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(m.vertices.size() * sizeof(Vertex)), m.vertices.data(),
                 GL_STATIC_DRAW);
    vertexLayout();
    t.count = int(m.vertices.size());
    t.width = c.width();
    t.depth = c.depth();
    t.resolution = c.resolution();
    // This copy is what the next frame compares against. The returned reference stays valid while
    // other terrains are added, because unordered_map does not move its elements.
    t.heights = c.heights();
    return t;
}

void GlScene::draw(const DrawList& list, const CameraView& view, int width, int height) {
    drawCalls_ = 0;
    glViewport(0, 0, width, height);
    glClearColor(kSkyColor[0], kSkyColor[1], kSkyColor[2], 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LESS);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // The meshes wind clockwise, the opposite of GL's default, which is put back at the end.
    glFrontFace(GL_CW);
    glDisable(GL_BLEND);

    // Bucket order here must match the loop that fills start_ below, with terrains last.
    staging_.clear();
    for (int kind = 0; kind < kBucketCount; ++kind)
        staging_.insert(staging_.end(), list.bucket(kind).begin(), list.bucket(kind).end());
    for (const TerrainItem& t : list.terrains())
        staging_.push_back(t.instance);
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    if (staging_.size() > instanceCapacity_) {
        // Grows by more than needed so that a slowly rising count does not reallocate each frame:
        // 100 instances give room for 256, and 300 after that give 768.
        instanceCapacity_ = std::max(staging_.size(), instanceCapacity_ * 2 + 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(instanceCapacity_ * sizeof(Instance)), nullptr,
                     GL_STREAM_DRAW);
    }
    if (!staging_.empty())
        glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(staging_.size() * sizeof(Instance)),
                        staging_.data());

    // Sizes 2, 0 and 5 give starts 0, 2 and 2. After the loop, first is the index of the first
    // terrain instance, and the terrain loop carries on from there.
    size_t first = 0;
    for (int kind = 0; kind < kBucketCount; ++kind) {
        start_[size_t(kind)] = first;
        first += list.bucket(kind).size();
    }
    const Program* current = nullptr;
    // Only kinds listed in kDrawOrder are drawn here; terrains and particles have their own passes
    // below. Neighbours with the same pattern share one program switch.
    for (engine::MeshKind kind : kDrawOrder) {
        const auto k = size_t(kind);
        const size_t n = list.bucket(int(kind)).size();
        if (!n || !count_[k]) continue;
        const Program& program = programs_[size_t(patternOf(kind))];
        if (current != &program) use(*(current = &program), view);
        bindInstances(meshVao_, start_[k]);
        // Flat shapes lie on the ground: pulled toward the eye so the ground never shows
        // through them.
        const bool flat = kind == engine::MeshKind::Road || kind == engine::MeshKind::Water ||
                          kind == engine::MeshKind::Mud || kind == engine::MeshKind::Plane;
        if (flat) {
            glEnable(GL_POLYGON_OFFSET_FILL);
            glPolygonOffset(-1, -2);
        }
        glDrawArraysInstanced(GL_TRIANGLES, first_[k], count_[k], GLsizei(n));
        ++drawCalls_;
        if (flat) glDisable(GL_POLYGON_OFFSET_FILL);
    }
    // Cleared before the terrain loop, so afterwards the flag means drawn in this frame.
    for (auto& [id, t] : terrains_)
        t.used = false;
    if (!list.terrains().empty()) use(programs_[size_t(Pattern::Grass)], view);
    for (const TerrainItem& item : list.terrains()) {
        TerrainMesh& mesh = terrainFor(*item.collider);
        bindInstances(mesh.vao, first++);
        glDrawArraysInstanced(GL_TRIANGLES, 0, mesh.count, 1);
        ++drawCalls_;
    }
    if (const size_t n = list.bucket(kParticleBucket).size()) {
        use(programs_[size_t(Pattern::Particle)], view);
        // Culling is off for the quads, so they show whichever way they face. Depth testing stays
        // on, so nearer objects hide them.
        glDisable(GL_CULL_FACE);
        bindInstances(meshVao_, start_[kParticleBucket]);
        glDrawArraysInstanced(GL_TRIANGLES, first_[kParticleBucket], count_[kParticleBucket],
                              GLsizei(n));
        ++drawCalls_;
    }
    // Ground of scenes no longer loaded goes once a few have gathered.
    if (terrains_.size() > 8) {
        for (auto it = terrains_.begin(); it != terrains_.end();) {
            // Ground that is merely out of view is unused as well; terrainFor builds it again when
            // it returns.
            if (!it->second.used) {
                glDeleteVertexArrays(1, &it->second.vao);
                glDeleteBuffers(1, &it->second.vbo);
                // erase gives back the next iterator; advancing the erased one would be invalid.
                it = terrains_.erase(it);
            } else {
                ++it;
            }
        }
    }
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
}

void GlScene::drawGuides(const std::vector<GuideVertex>& lines, const CameraView& view) {
    if (lines.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, guideVbo_);
    if (lines.size() > guideCapacity_) {
        // Same growth rule as the instance buffer. The old contents are lost, which is fine
        // because the lines are uploaded in full right after.
        guideCapacity_ = std::max(lines.size(), guideCapacity_ * 2 + 256);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(guideCapacity_ * sizeof(GuideVertex)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, GLsizeiptr(lines.size() * sizeof(GuideVertex)),
                    lines.data());
    glUseProgram(guideProgram_);
    glUniformMatrix4fv(guideViewProjection_, 1, GL_FALSE, view.viewProjection.m.data());
    glBindVertexArray(guideVao_);
    // GL_LINES takes vertices in pairs, two to a segment.
    glDrawArrays(GL_LINES, 0, GLsizei(lines.size()));
    ++drawCalls_;
    glBindVertexArray(0);
    glUseProgram(0);
}

}  // namespace app
