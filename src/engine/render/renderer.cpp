/*
 * Gives renderers their materials, mesh kinds and pose settings, and converts materials and mesh
 * kinds to and from scene JSON. The codecs report a refused value as text, each level putting its
 * key or index in front, and assign the result only once the whole value is good. A renderer's
 * colour and texture offset calls act on its first material. Poses and spin decide whether it
 * joins the animator pass, which it leaves when disabled.
 */
#include "engine/render/renderer.h"

#include "engine/anim/animator_pass.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/reflect/type.h"

namespace engine {

namespace {

// Indexed by the value of MeshKind, so the order must match the enum: "box" stands at index 2 and
// is read back as MeshKind(2). A name too few would leave a null pointer at the end, which the
// string building below cannot take.
constexpr const char* kMeshKindNames[kMeshKindCount] = {
    "auto",    "none",  "box",   "sphere", "cylinder", "capsule", "plane",
    "terrain", "bus",   "wheel", "figure", "coin",     "arch",    "sign",
    "road",    "water", "mud",   "banner", "door",     "barrier", "arrow"};

std::string parseOffset(Vec2& out, const Json& j, const RefResolver& resolver) {
    if (!j.is_array() || j.size() != 2) return expected("an offset [x, y]", j);
    Vec2 v;
    if (std::string error = Codec<float>::fromJson(v.x, j[0], resolver); !error.empty())
        return "[0]: " + error;
    if (std::string error = Codec<float>::fromJson(v.y, j[1], resolver); !error.empty())
        return "[1]: " + error;
    // Assigned after both numbers are read, so a bad y does not leave `out` with a new x.
    out = v;
    return {};
}

}  // namespace

bool Material::hasTexture(std::string_view slot) const {
    return textureOffsets.find(slot) != textureOffsets.end();
}

// Changes only slots the material already has; an unknown slot logs a warning and is not added.
void Material::setTextureOffset(std::string_view slot, Vec2 offset) {
    auto it = textureOffsets.find(slot);
    if (it == textureOffsets.end()) {
        log().warning("Material '" + name + "' doesn't have a texture property '" +
                      std::string(slot) + "'");
        return;
    }
    it->second = offset;
}

// Unlike the setter, an unknown slot gives a default Vec2 without a warning.
Vec2 Material::textureOffset(std::string_view slot) const {
    auto it = textureOffsets.find(slot);
    return it == textureOffsets.end() ? Vec2{} : it->second;
}

Json Codec<Material>::toJson(const Material& material) {
    // Made an object explicitly: a default Json is null, which fromJson would refuse for a
    // material with no slots.
    Json offsets = Json::object();
    for (const auto& [slot, v] : material.textureOffsets)
        offsets[slot] = Json::array({v.x, v.y});
    return {{"name", material.name},
            {"color", Codec<Color>::toJson(material.color)},
            {"textureOffsets", offsets}};
}

std::string Codec<Material>::fromJson(Material& out, const Json& j, const RefResolver& resolver) {
    if (!j.is_object()) return expected(kind(), j);
    // Starts from a default Material rather than from `out`, so a key left out resets to its
    // default instead of keeping the current value, unlike the fields of a described record.
    Material parsed;
    for (const auto& [key, value] : j.items()) {
        std::string error;
        if (key == "name") {
            error = Codec<std::string>::fromJson(parsed.name, value, resolver);
        } else if (key == "color") {
            error = Codec<Color>::fromJson(parsed.color, value, resolver);
        } else if (key == "textureOffsets") {
            if (!value.is_object()) {
                error = expected("texture slots {\"_MainTex\": [x, y]}", value);
            } else {
                // The listed slots replace any that a default Material has; without this key those
                // defaults stay.
                parsed.textureOffsets.clear();
                for (const auto& [slot, offset] : value.items()) {
                    Vec2 v;
                    if (error = parseOffset(v, offset, resolver); !error.empty()) {
                        error = slot + ": " + error;
                        // Leaves only the slot loop; the check after the branches then adds the
                        // outer key, giving for example "textureOffsets: _MainTex: [1]: " and the
                        // reason.
                        break;
                    }
                    parsed.textureOffsets.emplace(slot, v);
                }
            }
        } else {
            return "unknown key \"" + key + "\"";
        }
        if (!error.empty()) return key + ": " + error;
    }
    out = std::move(parsed);
    return {};
}

// There is no range check: `kind` must be below kMeshKindCount.
const char* meshKindName(MeshKind kind) {
    return kMeshKindNames[size_t(kind)];
}

std::string Codec<MeshKind>::kind() {
    std::string names;
    for (int i = 0; i < kMeshKindCount; ++i)
        names += std::string(i ? ", \"" : "\"") + kMeshKindNames[i] + "\"";
    return "a mesh kind (one of " + names + ")";
}

std::string Codec<MeshKind>::fromJson(MeshKind& out, const Json& j, const RefResolver&) {
    if (j.is_string())
        for (int i = 0; i < kMeshKindCount; ++i)
            if (j.get_ref<const std::string&>() == kMeshKindNames[i]) {
                out = MeshKind(i);
                return {};
            }
    // A string that matched nothing is reported with its own text and the list of names; other
    // JSON types get the general message.
    if (j.is_string()) return "unknown mesh kind " + j.dump() + "; expected " + kind();
    return expected(kind(), j);
}

// The pointer goes into `materials`, so it must not be kept across a change to that vector.
Material* Renderer::material() {
    return materials.empty() ? nullptr : &materials.front();
}

const Material* Renderer::material() const {
    return materials.empty() ? nullptr : &materials.front();
}

void Renderer::warnNoMaterial(std::string_view what) const {
    log().warning("Renderer of \"" + gameObject().path() + "\" has no material; " +
                  std::string(what) + " not set");
}

void Renderer::setTextureOffset(std::string_view slot, Vec2 offset) {
    if (Material* m = material())
        m->setTextureOffset(slot, offset);
    else
        warnNoMaterial("texture offset of '" + std::string(slot) + "'");
}

void Renderer::setColor(Color color) {
    if (Material* m = material())
        m->color = color;
    else
        warnNoMaterial("colour");
}

Vec2 Renderer::textureOffset(std::string_view slot) const {
    const Material* m = material();
    return m ? m->textureOffset(slot) : Vec2{};
}

// Without a material this is the default Color, opaque white, and nothing is logged.
Color Renderer::color() const {
    const Material* m = material();
    return m ? m->color : Color{};
}

// Joins the pass only when live and with something to animate: at least one pose or a spin other
// than zero. It runs after every change, so add can be called for a renderer that has already
// joined. Clearing both does not take it out; onDisable does.
void Renderer::joinPosePass() {
    if (isLive() && (!poses_.empty() || spin_ != Vec3{})) AnimatorPass::of(runtime()).add(*this);
}

void Renderer::setPoses(std::vector<PoseKey> poses) {
    poses_ = std::move(poses);
    joinPosePass();
}

void Renderer::setSpin(Vec3 degreesPerSecond) {
    spin_ = degreesPerSecond;
    joinPosePass();
}

// Picks up poses and spin that were set while the renderer was not live, when the setters only
// stored them.
void Renderer::onEnable() {
    joinPosePass();
}

// Runs whether or not the renderer ever joined the pass.
void Renderer::onDisable() {
    AnimatorPass::of(runtime()).remove(*this);
}

void describe(Type<Renderer>& t) {
    t.field("materials", &Renderer::materials)
        .field("mesh", &Renderer::mesh)
        .field("meshCenter", &Renderer::meshCenter)
        .field("meshSize", &Renderer::meshSize)
        .property("poses", &Renderer::poses, &Renderer::setPoses)
        .property("spin", &Renderer::spin, &Renderer::setSpin)
        .field("poseOffset", &Renderer::poseOffset)
        .field("poseRotation", &Renderer::poseRotation);
}

}  // namespace engine
