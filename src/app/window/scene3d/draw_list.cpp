/*
 * Gathers what the loaded scenes can draw and turns it into instances sorted into one bucket per
 * mesh kind, plus a bucket for particles and a list of terrains. SceneContents::refresh flattens
 * the scenes into component lists and leaves them alone while the scenes look unchanged.
 * DrawList::collect then runs once per frame and camera: it walks those lists, works out a model
 * matrix for each shape and passes it to the add methods, which drop what the camera cannot see
 * before storing it. The lists hold Refs that may have died since the last refresh, so collect
 * tests them before use.
 */
#include "app/window/scene3d/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/runtime.h"
#include "engine/core/transform.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_vehicle.h"
#include "engine/render/particle_system.h"
#include "kits/vehicle/car_controller.h"

namespace app {

using engine::MeshKind;
using engine::Vec3;

namespace {

constexpr float kWheelWidth = 0.38f;
// A bus's shadow lies this far above its origin (the ground it stands on), over the road.
constexpr float kShadowLift = 0.06f;

Mat4 objectMatrix(const engine::Transform& t) {
    return Mat4::placement(t.position(), t.rotation(), t.lossyScale());
}

// A box, sphere or capsule collider's shape as a mesh kind with its placement in the object.
bool colliderShape(const engine::Collider& c, MeshKind& kind, Mat4& local) {
    // The shapes scaled here are one unit across, so a box takes its full size as its scale. On
    // false, kind and local stay as the caller set them.
    if (const auto* box = dynamic_cast<const engine::BoxCollider*>(&c)) {
        kind = MeshKind::Box;
        local = Mat4::translation(box->center()) * Mat4::scaling(box->size());
        return true;
    }
    if (const auto* sphere = dynamic_cast<const engine::SphereCollider*>(&c)) {
        kind = MeshKind::Sphere;
        const float d = 2 * sphere->radius();
        local = Mat4::translation(sphere->center()) * Mat4::scaling({d, d, d});
        return true;
    }
    if (const auto* capsule = dynamic_cast<const engine::CapsuleCollider*>(&c)) {
        kind = MeshKind::Capsule;
        // A capsule is never shorter than its two caps: radius 0.5 with height 0.6 gives d = 1 and
        // h = 1, which is a sphere.
        const float d = 2 * capsule->radius(), h = std::max(capsule->height(), d);
        // The unit capsule stands along y; the others turn it onto their axis.
        Mat4 turn;
        if (capsule->direction() == 0)
            turn = Mat4::placement({}, engine::angleAxis(90, {0, 0, 1}), Vec3::one());
        if (capsule->direction() == 2)
            turn = Mat4::placement({}, engine::angleAxis(90, {1, 0, 0}), Vec3::one());
        // Read from the right: stretch along y, turn onto the axis, then move to the centre.
        // Turning before scaling would put the height on the wrong axis.
        local = Mat4::translation(capsule->center()) * turn * Mat4::scaling({d, h, d});
        return true;
    }
    return false;
}

// Half the diagonal of a unit cube under this matrix, taken from the lengths of its three axis
// columns; translation plays no part. Scales 3, 4 and 12 give sqrt(9 + 16 + 144) / 2 = 6.5, and a
// rotation leaves that unchanged.
float boundingRadius(const Mat4& m) {
    float sum = 0;
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            sum += m.at(r, c) * m.at(r, c);
    return 0.5f * std::sqrt(sum);
}

// A small stable hash of a particle's number, to 0..1.
float hash01(uint32_t n, uint32_t salt) {
    // Unsigned arithmetic wraps by definition, so the same number and salt give the same value in
    // each frame. Different salts give one particle several unrelated values.
    n = n * 747796405u + salt * 2891336453u + 1u;
    n = ((n >> ((n >> 28u) + 4u)) ^ n) * 277803737u;
    return float((n >> 22u) ^ n) / 4294967295.0f;
}

}  // namespace

void SceneContents::refresh(engine::Runtime& runtime) {
    std::array<SceneMark, 2> now{};
    now[0] = {&runtime.keptScene(), runtime.keptScene().objects().size()};
    if (const engine::Scene* active = runtime.activeScene())
        now[1] = {active, active->objects().size()};
    // Scene addresses and object counts are the whole test for a change. On the first call marks_
    // is empty, so the sizes differ and the lists are built.
    if (marks_.size() == now.size() && std::equal(now.begin(), now.end(), marks_.begin())) return;
    marks_.assign(now.begin(), now.end());
    renderers_.clear();
    cameras_.clear();
    cars_.clear();
    particles_.clear();
    for (const SceneMark& mark : now) {
        if (!mark.scene) continue;
        for (const auto& object : mark.scene->objects())
            for (const auto& component : object->components()) {
                engine::Component* c = component.get();
                if (auto* r = dynamic_cast<engine::Renderer*>(c)) {
                    // The collider is looked up once here, so collect need not search the object
                    // each frame. It may be null.
                    renderers_.push_back({r, object->getComponent<engine::Collider>()});
                } else if (auto* camera = dynamic_cast<engine::Camera*>(c)) {
                    cameras_.emplace_back(camera);
                } else if (auto* car = dynamic_cast<kits::CarController*>(c)) {
                    cars_.emplace_back(car);
                } else if (auto* p = dynamic_cast<engine::ParticleSystem*>(c)) {
                    particles_.emplace_back(p);
                }
            }
    }
}

// GlScene also calls this to choose one shader program for a whole bucket, so instances sharing a
// bucket must share a pattern.
Pattern patternOf(MeshKind kind) {
    switch (kind) {
        case MeshKind::Road:
            return Pattern::Road;
        case MeshKind::Water:
            return Pattern::Water;
        case MeshKind::Mud:
            return Pattern::Mud;
        case MeshKind::Banner:
            return Pattern::Checker;
        case MeshKind::Barrier:
            return Pattern::Stripes;
        case MeshKind::Terrain:
            return Pattern::Grass;
        default:
            return Pattern::Plain;
    }
}

bool visible(const CameraView& view, int layer, Vec3 centre, float radius) {
    // Measures to the near side of the sphere: at distance 105 with radius 10 and a limit of 100,
    // the result is 95 and the object stays.
    if (engine::distance(centre, view.position) - radius > view.cullDistance(layer)) return false;
    return view.frustum.touches(centre, radius);
}

// Counts what passed culling, shadows, wheels and particles included; it equals the number of
// instances GlScene::draw uploads.
size_t DrawList::instanceCount() const {
    size_t n = terrains_.size();
    for (const auto& b : buckets_)
        n += b.size();
    return n;
}

void DrawList::add(int bucket, const Mat4& model, const engine::Renderer& r, Pattern pattern,
                   const CameraView& view, int layer) {
    // The unit shape is taken as centred on its own origin, so the model's translation is the
    // centre of the culling sphere.
    const Vec3 centre = transformPoint(model, {});
    if (!visible(view, layer, centre, boundingRadius(model))) return;
    const engine::Color color = r.color();
    const engine::Vec2 offset = r.textureOffset("_MainTex");
    buckets_[size_t(bucket)].push_back(
        {model, {color.r, color.g, color.b, color.a}, {offset.x, offset.y, float(pattern), 0}});
}

void DrawList::addTerrain(const engine::TerrainCollider& terrain, const Mat4& model,
                          const engine::Renderer& r, const CameraView& view, int layer) {
    // The largest height either way from zero, so that a box centred on y = 0 holds both hills and
    // hollows.
    float top = 0;
    for (float h : terrain.heights())
        top = std::max(top, std::abs(h));
    // The ground spreads from its origin corner rather than around it, hence the shift by half.
    // For 100 by 100 with top 12, the box is 100 x 25 x 100 and the radius about 71.8.
    const Vec3 half{terrain.width() / 2, 0, terrain.depth() / 2};
    const Vec3 centre = transformPoint(model, half);
    const float radius =
        boundingRadius(model * Mat4::scaling({terrain.width(), 2 * top + 1, terrain.depth()}));
    if (!visible(view, layer, centre, radius)) return;
    const engine::Color color = r.color();
    const engine::Vec2 offset = r.textureOffset("_MainTex");
    terrains_.push_back({&terrain,
                         {model,
                          {color.r, color.g, color.b, color.a},
                          {offset.x, offset.y, float(Pattern::Grass), 0}}});
}

void DrawList::addShadow(const Mat4& world, Vec3 center, Vec3 size, const CameraView& view,
                         int layer) {
    // The mesh centre's height is replaced by kShadowLift, which keeps the patch near the ground.
    // It reaches 0.15 beyond the mesh on each side before the object's own scale.
    const Mat4 model = world * Mat4::translation({center.x, kShadowLift, center.z}) *
                       Mat4::scaling({size.x + 0.3f, 1, size.z + 0.3f});
    if (!visible(view, layer, transformPoint(model, {}), boundingRadius(model))) return;
    buckets_[size_t(MeshKind::Plane)].push_back(
        {model, {0.13f, 0.13f, 0.12f, 1}, {0, 0, float(Pattern::Plain), 0}});
}

void DrawList::addWheels(const kits::CarController& car, const CameraView& view) {
    const engine::RaycastVehicle* vehicle = car.vehicle();
    if (!vehicle) return;
    const int layer = car.gameObject().layer();
    for (int i = 0; i < vehicle->wheelCount(); ++i) {
        const engine::WheelState& w = vehicle->wheel(i);
        const float d = 2 * vehicle->settings(i).radius;
        // Wheel poses are already in world space, so the car's matrix is not applied. The axle
        // runs along x. The culling radius d is generous: for d = 1 the half diagonal is about
        // 0.73.
        const Mat4 model = Mat4::placement(w.position, w.rotation, {kWheelWidth, d, d});
        if (!visible(view, layer, w.position, d)) continue;
        buckets_[size_t(MeshKind::Wheel)].push_back(
            {model, {1, 1, 1, 1}, {0, 0, float(Pattern::Plain), 0}});
    }
}

void DrawList::addParticles(const engine::ParticleSystem& p, const CameraView& view) {
    // Written as !(x > 0) so that NaN is turned away along with zero and negatives; the rate is a
    // divisor below.
    if (!p.isPlaying() || !(p.rateOverTime > 0) || !(p.startLifetime > 0)) return;
    const double t = p.time();
    const double emitEnd = p.looping ? t : std::min(t, double(p.duration));
    const double life = p.startLifetime;
    // No particle is stored: number i is born at i / rate, and its whole path follows from i and
    // the time. With rate 10, life 2 and a looping system at t = 5, last is 50 and first is 30. At
    // rate 500 the cap wins instead, and numbers 2245 to 2500 remain, the newest 256. Once a
    // system that does not loop has run out, first passes last and the loop is empty.
    const auto last = int64_t(std::floor(emitEnd * p.rateOverTime));
    const int64_t first = std::max<int64_t>(
        {0, int64_t(std::ceil((t - life) * p.rateOverTime)), last - kMaxParticlesPerSystem + 1});
    const Vec3 origin = p.transform().position();
    const int layer = p.gameObject().layer();
    engine::Color color{1.0f, 0.85f, 0.35f, 1};
    if (const auto* r = p.gameObject().getComponent<engine::Renderer>()) color = r->color();
    for (int64_t i = first; i <= last && p.emissionEnabled; ++i) {
        const double born = double(i) / p.rateOverTime;
        const float age = float(t - born);
        // Rounding at both ends of the range can let in a particle not yet born or just expired;
        // number 30 above has age 2 and is dropped here.
        if (age < 0 || age >= float(life)) continue;
        const auto n = uint32_t(i);
        const float angle = 6.2831853f * hash01(n, 1);
        const float spread = 0.3f + 1.2f * hash01(n, 2);
        const Vec3 velocity{std::cos(angle) * spread, 1.5f + 2.0f * hash01(n, 3),
                            std::sin(angle) * spread};
        // The path starts from the emitter's present position, so particles in flight move with
        // it. The fall is half of age squared: 2 units after 2 seconds.
        const Vec3 at = origin + velocity * age + Vec3{0, -0.5f * age * age, 0};
        const float size = 0.18f * (1 - age / float(life)) + 0.04f;
        if (!visible(view, layer, at, size)) continue;
        // Taking the camera's rotation turns the quad to face it.
        buckets_[size_t(kParticleBucket)].push_back(
            {Mat4::placement(at, view.rotation, {size, size, size}),
             {color.r, color.g, color.b, 1},
             {0, 0, float(Pattern::Particle), 0}});
    }
}

void DrawList::collect(const SceneContents& contents, const CameraView& view) {
    for (auto& b : buckets_)
        b.clear();
    terrains_.clear();
    for (const SceneContents::Drawn& d : contents.renderers()) {
        const engine::Renderer* r = d.renderer.get();
        if (!r || !r->isLive() || r->mesh == MeshKind::None) continue;
        const engine::GameObject& object = r->gameObject();
        const int layer = object.layer();
        const Mat4 world = objectMatrix(object.transform());
        MeshKind kind = r->mesh;
        // Auto takes its shape from the collider, and a terrain collider wins for both kinds.
        // Without a usable one, Terrain draws nothing and Auto falls back to a box of the
        // renderer's own mesh size.
        if (kind == MeshKind::Auto || kind == MeshKind::Terrain) {
            const engine::Collider* c = d.collider.get();
            if (const auto* terrain = dynamic_cast<const engine::TerrainCollider*>(c)) {
                addTerrain(*terrain, world, *r, view, layer);
                continue;
            }
            Mat4 local;
            if (kind == MeshKind::Auto && c && colliderShape(*c, kind, local)) {
                add(int(kind), world * local, *r, patternOf(kind), view, layer);
                continue;
            }
            if (kind == MeshKind::Terrain) continue;
            // A particle effect's renderer only colours its particles.
            if (object.getComponent<engine::ParticleSystem>()) continue;
            kind = MeshKind::Box;
        }
        Mat4 local = Mat4::translation(r->meshCenter) * Mat4::scaling(r->meshSize);
        // The pose is applied after the mesh is sized and centred, so it turns the shape about the
        // object's origin, not about the mesh centre.
        if (r->poseOffset != Vec3{} || r->poseRotation != Vec3{})
            local =
                Mat4::placement(r->poseOffset, engine::fromEuler(r->poseRotation), Vec3::one()) *
                local;
        add(int(kind), world * local, *r, patternOf(kind), view, layer);
        // Uses the object's matrix without the pose, so a body leaning by its pose fields does not
        // tilt its shadow.
        if (kind == MeshKind::Bus) addShadow(world, r->meshCenter, r->meshSize, view, layer);
    }
    // Small boxes before the wide ground, which the depth test then mostly rejects.
    auto& boxes = buckets_[size_t(MeshKind::Box)];
    std::sort(boxes.begin(), boxes.end(), [](const Instance& a, const Instance& b) {
        return boundingRadius(a.model) < boundingRadius(b.model);
    });
    for (const auto& ref : contents.cars())
        if (const kits::CarController* car = ref.get(); car && car->isLive()) addWheels(*car, view);
    for (const auto& ref : contents.particles())
        if (const engine::ParticleSystem* p = ref.get(); p && p->isLive()) addParticles(*p, view);
}

}  // namespace app
