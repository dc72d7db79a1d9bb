#include "engine/scene/scene_file.h"

#include <algorithm>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string_view>
#include <unordered_map>

#include "engine/core/runtime.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/json_parse.h"
#include "engine/reflect/quoted_text.h"
#include "engine/reflect/registry.h"

namespace engine {

namespace {

// Resolves paths inside the scene being built, so references never reach a live scene. The
// paths are indexed once all objects exist, so a reference costs one look-up instead of a
// scan of the scene: each path names what Scene::find gives, the first root of its name and
// then the first child of each name below it.
class StagingResolver final : public RefResolver {
  public:
    explicit StagingResolver(const Scene& scene) {
        for (const auto& o : scene.objects())
            if (!o->transform().parent()) add(*o, "/" + o->name());
    }
    GameObject* findObject(std::string_view path) const override {
        auto it = byPath_.find(path);
        return it == byPath_.end() ? nullptr : it->second;
    }

  private:
    struct Hash {
        using is_transparent = void;
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };

    void add(GameObject& object, std::string path) {
        // A later object of the same name is never found by its path.
        if (!byPath_.emplace(path, &object).second) return;
        for (const Transform* child : object.transform().children())
            add(child->gameObject(), path + "/" + child->gameObject().name());
    }

    std::unordered_map<std::string, GameObject*, Hash, std::equal_to<>> byPath_;
};

// For values that hold no references.
class NoResolver final : public RefResolver {
  public:
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

struct PendingComponent {
    Component* component;
    const Json* json;
    std::string objectPath;
};

// Builds a scene from its JSON in two passes: objects and components first, so that
// references may point forward, then every field.
class SceneBuilder {
  public:
    SceneBuilder(Runtime& runtime, const std::filesystem::path& file, std::string sceneName)
        : runtime_(runtime), file_(file.string()), scene_(std::make_unique<Scene>(sceneName)) {}

    SceneFileResult build(const Json& root) {
        if (buildAll(root)) return {std::move(scene_), {}};
        return {nullptr, std::move(error_)};
    }

  private:
    bool buildAll(const Json& root) {
        if (!root.is_object())
            return failed("", "", expected("an object {\"objects\": [...]}", root));
        for (const auto& [key, value] : root.items())
            if (key != "objects") return failed("", key, "unknown key");
        if (!root.contains("objects") || !root["objects"].is_array())
            return failed("", "objects", "expected a list of objects");
        for (const Json& object : root["objects"])
            if (!createObject(object, nullptr, "", 1)) return false;
        resolver_.emplace(*scene_);
        for (const PendingComponent& p : pending_)
            if (!writeFields(p)) return false;
        return true;
    }

    bool failed(const std::string& objectPath, const std::string& field,
                const std::string& reason) {
        error_ = file_ + ": ";
        if (!objectPath.empty()) error_ += objectPath + ": ";
        if (!field.empty()) error_ += field + ": ";
        error_ += reason;
        return false;
    }

    // `depth` counts the object itself: a root object is at depth 1.
    bool createObject(const Json& j, Transform* parent, const std::string& parentPath,
                      size_t depth) {
        if (!j.is_object()) return failed(parentPath, "", expected("an object", j));
        if (!j.contains("name") || !j["name"].is_string())
            return failed(parentPath, "name", "every object needs a name (a text)");
        std::string name = j["name"].get<std::string>();
        std::string path = parentPath + "/" + name;
        // The name is echoed in every message about the object, so it must not break a line.
        const bool control = std::any_of(name.begin(), name.end(), [](char c) {
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        if (name.empty() || name.find('/') != std::string::npos || control)
            return failed(parentPath, "name",
                          quotedText(name) +
                              ": a name must be non-empty and contain no '/' and no control "
                              "character");
        if (depth > kMaxSceneDepth)
            return failed(
                path, "",
                "objects nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");

        GameObject& object = runtime_.createObject(*scene_, name, parent);
        for (const auto& [key, value] : j.items()) {
            if (key == "name" || key == "components" || key == "children") continue;
            if (key == "tag") {
                if (!value.is_string()) return failed(path, key, expected("a text", value));
                object.setTag(value.get<std::string>());
            } else if (key == "layer") {
                int layer = 0;
                if (std::string error = integerIn(layer, value, 0, 31); !error.empty())
                    return failed(path, key, error);
                object.setLayer(layer);
            } else if (key == "active") {
                if (!value.is_boolean()) return failed(path, key, expected("a boolean", value));
                object.setActive(value.get<bool>());
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vec3 v;
                if (std::string error = Codec<Vec3>::fromJson(v, value, NoResolver());
                    !error.empty())
                    return failed(path, key, error);
                if (key == "position") object.transform().setLocalPosition(v);
                if (key == "rotation") object.transform().setLocalEulerAngles(v);
                if (key == "scale") object.transform().setLocalScale(v);
            } else {
                return failed(path, key, "unknown key");
            }
        }

        if (j.contains("components")) {
            const Json& list = j["components"];
            if (!list.is_array()) return failed(path, "components", expected("a list", list));
            for (const Json& c : list)
                if (!createComponent(object, c, path)) return false;
        }
        if (j.contains("children")) {
            const Json& list = j["children"];
            if (!list.is_array()) return failed(path, "children", expected("a list", list));
            for (const Json& child : list)
                if (!createObject(child, &object.transform(), path, depth + 1)) return false;
        }
        return true;
    }

    bool createComponent(GameObject& object, const Json& j, const std::string& path) {
        if (!j.is_object()) return failed(path, "components", expected("an object", j));
        if (!j.contains("type") || !j["type"].is_string())
            return failed(path, "components", "every component needs a \"type\" (a text)");
        std::string typeName = j["type"].get<std::string>();
        const TypeInfo* type = registry().find(typeName);
        if (!type || !type->create) return failed(path, typeName, "unknown component type");
        Component* component =
            typeName == "Transform" ? &object.transform() : &object.addComponent(*type);
        pending_.push_back({component, &j, path});
        return true;
    }

    bool writeFields(const PendingComponent& p) {
        const StagingResolver& resolver = *resolver_;
        const TypeInfo& type = p.component->type();
        for (const auto& [key, value] : p.json->items()) {
            if (key == "type") continue;
            auto where = [&] { return type.name + "." + key; };
            if (key == "enabled") {
                if (!value.is_boolean())
                    return failed(p.objectPath, where(), expected("a boolean", value));
                p.component->setEnabled(value.get<bool>());
                continue;
            }
            const FieldInfo* field = type.field(key);
            if (!field) return failed(p.objectPath, where(), "unknown field");
            if (std::string error = field->write(*p.component, value, resolver); !error.empty())
                return failed(p.objectPath, where(), error);
        }
        return true;
    }

    Runtime& runtime_;
    std::string file_;
    std::unique_ptr<Scene> scene_;
    std::vector<PendingComponent> pending_;
    std::optional<StagingResolver> resolver_;
    std::string error_;
};

}  // namespace

class SceneDocument {
  public:
    SceneDocument(Json root, std::filesystem::path file)
        : root(std::move(root)), file(std::move(file)) {}
    const Json root;
    const std::filesystem::path file;
};

namespace {

SceneDocumentRead parseDocument(const std::string& text, const std::filesystem::path& file) {
    JsonParse parsed = parseJson(text);
    if (parsed.error) return {nullptr, file.string() + ":" + parsed.error->text()};
    return {std::make_shared<const SceneDocument>(std::move(parsed.value), file), {}};
}

}  // namespace

SceneFileResult buildScene(Runtime& runtime, const SceneDocument& document, std::string sceneName) {
    return SceneBuilder(runtime, document.file, std::move(sceneName)).build(document.root);
}

SceneFileResult parseSceneText(Runtime& runtime, const std::string& text,
                               const std::filesystem::path& file, std::string sceneName) {
    SceneDocumentRead read = parseDocument(text, file);
    if (!read.document) return {nullptr, std::move(read.error)};
    return buildScene(runtime, *read.document, std::move(sceneName));
}

SceneDocumentRead readSceneDocument(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return {nullptr, file.string() + ": cannot be read"};
    std::stringstream buffer;
    buffer << in.rdbuf();
    return parseDocument(buffer.str(), file);
}

SceneFileResult loadSceneFile(Runtime& runtime, const std::filesystem::path& file,
                              std::string sceneName) {
    SceneDocumentRead read = readSceneDocument(file);
    if (!read.document) return {nullptr, std::move(read.error)};
    return buildScene(runtime, *read.document, std::move(sceneName));
}

SceneFileResult SceneDocumentCache::load(Runtime& runtime, const std::filesystem::path& file,
                                         std::string sceneName) {
    auto it = documents_.find(file);
    if (it == documents_.end()) {
        SceneDocumentRead read = readSceneDocument(file);
        if (!read.document) return {nullptr, std::move(read.error)};
        it = documents_.emplace(file, std::move(read.document)).first;
    }
    // Held here too, so that a load started from inside a build cannot drop it meanwhile.
    const std::shared_ptr<const SceneDocument> document = it->second;
    return buildScene(runtime, *document, std::move(sceneName));
}

}  // namespace engine
