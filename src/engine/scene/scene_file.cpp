/*
 * Turns scene JSON into a Scene that is handed over whole or not at all. The text is parsed into a
 * JsonTree, and SceneBuilder goes through it in two passes: the first creates objects and
 * components and notes the variants left out, the second writes component fields through a
 * StagingResolver. That index is made between the passes, since it does not see objects added
 * after it. A SceneDocument keeps text, tree and converted field values together so that later
 * builds skip the parsing, and SceneDocumentCache holds one document per path. The first error
 * ends the build and becomes the result's message.
 */
#include "engine/scene/scene_file.h"

#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/runtime.h"
#include "engine/prefs/preference_store.h"
#include "engine/reflect/codec.h"
#include "engine/reflect/json_tree.h"
#include "engine/reflect/quoted_text.h"
#include "engine/reflect/registry.h"
#include "engine/scene/prepared_values.h"
#include "engine/scene/scene_variant.h"

namespace engine {

namespace {

// Resolves paths inside the scene being built, so references never reach a live scene. The
// paths are indexed once all objects exist, so a reference costs one look-up instead of a
// scan of the scene: each path names what Scene::find gives, the first root of its name and
// then the first child of each name below it.
class StagingResolver final : public RefResolver {
  public:
    StagingResolver(const Scene& scene, std::vector<std::string> leftOut)
        : leftOut_(std::move(leftOut)) {
        // Roots start the index and add() goes down from each, so a path begins with a slash: a
        // child Wheel of the root Car is "/Car/Wheel".
        for (const auto& o : scene.objects())
            if (!o->transform().parent()) add(*o, "/" + o->name());
    }
    GameObject* findObject(std::string_view path) const override {
        auto it = byPath_.find(path);
        return it == byPath_.end() ? nullptr : it->second;
    }
    bool leftOut(std::string_view path) const override {
        // Matches the left-out object and everything below it. With "/Car" left out, "/Car" and
        // "/Car/Wheel" match, but "/Carpet" does not, because the character after the prefix must
        // be a slash.
        return std::any_of(leftOut_.begin(), leftOut_.end(), [&](const std::string& root) {
            return path.starts_with(root) &&
                   (path.size() == root.size() || path[root.size()] == '/');
        });
    }
    // Whether a path leads to `object` alone: no other object (built or not) has it.
    bool ownPath(const std::string& path, const GameObject* object) const {
        if (shadowed_.contains(path)) return false;
        // The comparison also catches an object below a shadowed parent, which add() never
        // reaches: its path finds nothing, or finds the same-named object under the first parent.
        return findObject(path) == object;
    }

  private:
    struct Hash {
        using is_transparent = void;
        // Together with is_transparent and equal_to<>, this lets findObject look up a string_view
        // without making a std::string of it.
        size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>()(text);
        }
    };

    void add(GameObject& object, std::string path) {
        // A later object of the same name is never found by its path.
        if (!byPath_.emplace(path, &object).second) {
            // emplace was given a copy of the path, so it can still be moved here. Returning now
            // leaves the children of the later object out of the index as well.
            shadowed_.insert(std::move(path));
            return;
        }
        for (const Transform* child : object.transform().children())
            add(child->gameObject(), path + "/" + child->gameObject().name());
    }

    std::unordered_map<std::string, GameObject*, Hash, std::equal_to<>> byPath_;
    std::unordered_set<std::string> shadowed_;
    std::vector<std::string> leftOut_;
};

// A variant's place in the scene file, and its object when it was built.
struct VariantPlace {
    std::string path;
    // Null when the preferences left the variant out; checkVariantPaths and the left-out list both
    // go by this.
    GameObject* object;
};

// For values that hold no references.
class NoResolver final : public RefResolver {
  public:
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

// A component made in the first pass, with the JSON object it came from, waiting for the second
// pass to write its fields.
struct PendingComponent {
    Component* component;
    JsonTree::Value json;
};

// Builds a scene from its JSON in two passes: objects and components first, so that
// references may point forward, then every field. Paths for messages are made only for a
// message.
class SceneBuilder {
  public:
    // A null `prepared` converts every field value afresh.
    SceneBuilder(Runtime& runtime, const std::filesystem::path& file, std::string sceneName,
                 PreparedValues* prepared, const PreferenceStore* choices)
        : runtime_(runtime),
          file_(file.string()),
          scene_(std::make_unique<Scene>(sceneName)),
          prepared_(prepared),
          choices_(choices) {}

    SceneFileResult build(JsonTree::Value root) {
        const bool built = buildAll(root);
        // Settled after a failed build too, so values converted before the error are kept for the
        // next try. It must come after buildAll, because writeFields uses pointers into the array
        // that settle() replaces.
        if (prepared_) prepared_->settle();
        if (built) return {std::move(scene_), {}};
        // scene_ stays with the builder here and is destroyed with it, which is how a failed build
        // leaves nothing behind.
        return {nullptr, std::move(error_)};
    }

  private:
    bool buildAll(JsonTree::Value root) {
        if (!root.isObject())
            return failed("", "", expected("an object {\"objects\": [...]}", root));
        for (size_t i = 0; i < root.size(); ++i)
            if (root.key(i) != "objects") return failed("", root.key(i), "unknown key");
        const std::optional<JsonTree::Value> objects = root.find("objects");
        if (!objects || !objects->isArray())
            return failed("", "objects", "expected a list of objects");
        for (size_t i = 0; i < objects->size(); ++i)
            if (!createObject(objects->item(i), nullptr, 1)) return false;
        // References need these paths to tell an object that was left out on purpose from one that
        // does not exist.
        std::vector<std::string> leftOut;
        for (const VariantPlace& v : variants_)
            if (!v.object) leftOut.push_back(v.path);
        resolver_.emplace(*scene_, std::move(leftOut));
        // Runs before any field is written, so no reference is resolved through a path that two
        // objects share.
        if (!checkVariantPaths()) return false;
        for (const PendingComponent& p : pending_)
            if (!writeFields(p)) return false;
        return true;
    }

    // Returns false so that callers can report and stop in one statement. Empty parts are dropped
    // with their colon: the file a.json, the object /Car and the field tag give "a.json: /Car:
    // tag: REASON".
    bool failed(std::string_view objectPath, std::string_view field, std::string_view reason) {
        error_ = file_ + ": ";
        if (!objectPath.empty()) (error_ += objectPath) += ": ";
        if (!field.empty()) (error_ += field) += ": ";
        error_ += reason;
        return false;
    }
    // A null object, as for the parent of a root, gives a message without an object path.
    bool failed(const GameObject* object, std::string_view field, std::string_view reason) {
        return failed(object ? object->path() : std::string(), field, reason);
    }

    // Codec<Vec3>'s reading, without making a Json of the whole list.
    static std::string readVec3(Vec3& out, JsonTree::Value j) {
        // The shape is checked first, so a wrong length or a text among the numbers is reported
        // against the whole list, and an error below can name the one axis by its index.
        if (!j.isArray() || j.size() != 3 || !j.item(0).isNumber() || !j.item(1).isNumber() ||
            !j.item(2).isNumber())
            return expected(Codec<Vec3>::kind(), j);
        Vec3 parsed;
        float* axes[] = {&parsed.x, &parsed.y, &parsed.z};
        for (size_t i = 0; i < 3; ++i)
            if (std::string error =
                    Codec<float>::fromJson(*axes[i], j.item(i).toJson(), NoResolver());
                !error.empty())
                return "[" + std::to_string(i) + "]: " + error;
        // Assigned last, so `out` is unchanged when an axis is refused.
        out = parsed;
        return {};
    }

    // A long list of plain numbers (a terrain's heights) is converted again at each build: that
    // costs one allocation, and kept as Json it would take 16 bytes a number. Short ones (a
    // vector, a colour) are many, and each would cost an allocation at every build.
    static bool numberList(JsonTree::Value j) {
        // Four numbers, such as a colour, still count as short and are kept; a list of five plain
        // numbers is converted at each build.
        if (!j.isArray() || j.size() <= 4) return false;
        for (size_t i = 0; i < j.size(); ++i)
            if (!j.item(i).isNumber()) return false;
        return true;
    }

    // `depth` counts the object itself: a root object is at depth 1.
    bool createObject(JsonTree::Value j, GameObject* parent, size_t depth) {
        // Until the name has been read there is no path for this object, so these messages name
        // its parent.
        if (!j.isObject()) return failed(parent, "", expected("an object", j));
        const std::optional<JsonTree::Value> nameValue = j.find("name");
        if (!nameValue || !nameValue->isString())
            return failed(parent, "name", "every object needs a name (a text)");
        const std::string_view name = nameValue->text();
        // The name is echoed in every message about the object, so it must not break a line.
        const bool control = std::any_of(name.begin(), name.end(), [](char c) {
            // Where char is signed, a UTF-8 byte such as 0xC3 would be negative and pass for a
            // control character without the cast.
            return static_cast<unsigned char>(c) < 0x20 || c == 0x7f;
        });
        // A slash separates the levels of a path, so an object named "a/b" could not be told from
        // a child b of a.
        if (name.empty() || name.find('/') != std::string::npos || control)
            return failed(parent, "name",
                          quotedText(name) +
                              ": a name must be non-empty and contain no '/' and no control "
                              "character");
        // Checked before the object is created and before going deeper, which also bounds the
        // recursion: depth 64 is built, depth 65 refuses the scene.
        if (depth > kMaxSceneDepth)
            return failed(
                (parent ? parent->path() : std::string()) + "/" + std::string(name), "",
                "objects nested deeper than " + std::to_string(kMaxSceneDepth) + " levels");
        std::optional<Variant> variant;
        if (const std::optional<JsonTree::Value> v = j.find("variant")) {
            variant.emplace();
            // Read before the choice is made, so a malformed variant refuses the scene whether or
            // not it would be built.
            if (std::string error = readVariant(*variant, *v); !error.empty())
                return failed((parent ? parent->path() : std::string()) + "/" + std::string(name),
                              "variant", error);
            if (!variant->chosen(choices_)) {
                // No object exists to ask for its path, so it is put together from the parent's.
                variants_.push_back(
                    {(parent ? parent->path() : std::string()) + "/" + std::string(name), nullptr});
                // Leaving a variant out is no error. Its components and children are not looked
                // at, so mistakes inside them do not show in this build, and variants nested in it
                // are not recorded.
                return true;
            }
        }

        GameObject& object = runtime_.createObject(*scene_, std::string(name),
                                                   parent ? &parent->transform() : nullptr);
        if (variant) variants_.push_back({object.path(), &object});
        // Both are set aside until the loop ends, so the object's own values are in place first,
        // whatever order the file lists the keys in.
        std::optional<JsonTree::Value> components;
        std::optional<JsonTree::Value> children;
        for (size_t i = 0; i < j.size(); ++i) {
            const std::string_view key = j.key(i);
            const JsonTree::Value value = j.member(i);
            if (key == "name" || key == "variant") continue;
            if (key == "components") {
                components = value;
            } else if (key == "children") {
                children = value;
            } else if (key == "tag") {
                if (!value.isString()) return failed(&object, key, expected("a text", value));
                object.setTag(std::string(value.text()));
            } else if (key == "layer") {
                int layer = 0;
                if (std::string error = integerIn(layer, value.toJson(), 0, 31); !error.empty())
                    return failed(&object, key, error);
                object.setLayer(layer);
            } else if (key == "active") {
                if (!value.isBoolean()) return failed(&object, key, expected("a boolean", value));
                object.setActive(value.boolean());
            } else if (key == "position" || key == "rotation" || key == "scale") {
                Vec3 v;
                if (std::string error = readVec3(v, value); !error.empty())
                    return failed(&object, key, error);
                if (key == "position") object.transform().setLocalPosition(v);
                if (key == "rotation") object.transform().setLocalEulerAngles(v);
                if (key == "scale") object.transform().setLocalScale(v);
            } else {
                // Refusing unknown keys turns a misspelt one into an error instead of a silently
                // missing value.
                return failed(&object, key, "unknown key");
            }
        }

        // Components go before children, so pending_ lists a parent's ahead of its children's. In
        // a file written in that order the second pass follows the tree, which suits the cursor in
        // PreparedValues.
        if (components) {
            if (!components->isArray())
                return failed(&object, "components", expected("a list", *components));
            for (size_t i = 0; i < components->size(); ++i)
                if (!createComponent(object, components->item(i))) return false;
        }
        if (children) {
            if (!children->isArray())
                return failed(&object, "children", expected("a list", *children));
            for (size_t i = 0; i < children->size(); ++i)
                if (!createObject(children->item(i), &object, depth + 1)) return false;
        }
        return true;
    }

    // A reference to a variant must mean the same whichever variants are built, so no other
    // object may share its path.
    bool checkVariantPaths() {
        // The views point into the strings of variants_, which no longer grows at this stage.
        std::unordered_set<std::string_view> seen;
        for (const VariantPlace& v : variants_) {
            const bool own =
                seen.insert(v.path).second &&
                (v.object ? resolver_->ownPath(v.path, v.object) : !resolver_->findObject(v.path));
            if (!own)
                return failed(
                    v.path, "variant",
                    "another object has the same path; a variant needs a path of its own");
        }
        return true;
    }

    bool createComponent(GameObject& object, JsonTree::Value j) {
        if (!j.isObject()) return failed(&object, "components", expected("an object", j));
        const std::optional<JsonTree::Value> typeValue = j.find("type");
        if (!typeValue || !typeValue->isString())
            return failed(&object, "components", "every component needs a \"type\" (a text)");
        const std::string_view typeName = typeValue->text();
        const TypeInfo* type = registry().find(typeName);
        // A type that is registered but has no create function is reported like one that is not
        // registered.
        if (!type || !type->create) return failed(&object, typeName, "unknown component type");
        // An object already has its transform, so a "Transform" entry sets fields on that one
        // instead of adding a second.
        Component* component =
            typeName == "Transform" ? &object.transform() : &object.addComponent(*type);
        // The fields wait, since a reference in them may name an object that has not been created
        // yet.
        pending_.push_back({component, j});
        return true;
    }

    bool writeFields(const PendingComponent& p) {
        // buildAll fills resolver_ before the first call; calling this earlier would dereference
        // an empty optional.
        const StagingResolver& resolver = *resolver_;
        const TypeInfo& type = p.component->type();
        const GameObject& object = p.component->gameObject();
        for (size_t i = 0; i < p.json.size(); ++i) {
            const std::string_view key = p.json.key(i);
            const JsonTree::Value value = p.json.member(i);
            if (key == "type") continue;
            // A lambda, so the text, such as "Renderer.meshSize", is put together for an error
            // alone.
            auto where = [&] { return type.name + "." + std::string(key); };
            // Handled ahead of the look-up in the type's fields, because it is set through the
            // component itself.
            if (key == "enabled") {
                if (!value.isBoolean())
                    return failed(&object, where(), expected("a boolean", value));
                p.component->setEnabled(value.boolean());
                continue;
            }
            const FieldInfo* field = type.field(key);
            if (!field) return failed(&object, where(), "unknown field");
            // What is kept is the Json from before references are resolved, so write() resolves
            // them again in each build, against that build's own objects.
            const Json* kept = prepared_ ? prepared_->find(value.index()) : nullptr;
            std::optional<Json> made;
            // `kept` now points into `made`, so both branches go through the same write below, and
            // `made` must not be moved before it.
            if (!kept) kept = &made.emplace(value.toJson());
            if (std::string error = field->write(*p.component, *kept, resolver); !error.empty())
                return failed(&object, where(), error);
            // Reached after the write succeeded, so a refused value is never kept. Having `made`
            // filled also means find() missed, which add() asks for.
            if (made && prepared_ && !numberList(value))
                prepared_->add(value.index(), std::move(*made));
        }
        return true;
    }

    Runtime& runtime_;
    std::string file_;
    std::unique_ptr<Scene> scene_;
    // In the order the components were created, which is also the order their fields are written.
    std::vector<PendingComponent> pending_;
    // Optional because the index can be made no earlier than the end of the first pass.
    std::optional<StagingResolver> resolver_;
    PreparedValues* prepared_;
    const PreferenceStore* choices_;
    std::vector<VariantPlace> variants_;
    std::string error_;
};

// The builder is a temporary that serves one build, so nothing but the result and the prepared
// values outlasts the call.
SceneFileResult buildFromTree(Runtime& runtime, const JsonTree& tree,
                              const std::filesystem::path& file, std::string sceneName,
                              PreparedValues* prepared, const PreferenceStore* choices) {
    return SceneBuilder(runtime, file, std::move(sceneName), prepared, choices).build(tree.root());
}

}  // namespace

// The text is kept with the tree, whose texts point into it.
class SceneDocument {
  public:
    SceneDocument(std::string text, std::filesystem::path file)
        : text(std::move(text)), file(std::move(file)) {}
    const std::string text;
    // Filled after construction, once `text` is in its final place.
    JsonTree tree;
    // Made the first time a build writes the field, so values of variants never built cost
    // nothing; a pure function of the tree, so filling it in leaves the document as it was.
    mutable PreparedValues prepared;
    const std::filesystem::path file;
};

SceneFileResult buildScene(Runtime& runtime, const SceneDocument& document, std::string sceneName,
                           const PreferenceStore* choices) {
    return buildFromTree(runtime, document.tree, document.file, std::move(sceneName),
                         &document.prepared, choices);
}

SceneFileResult parseSceneText(Runtime& runtime, const std::string& text,
                               const std::filesystem::path& file, std::string sceneName,
                               const PreferenceStore* choices) {
    JsonTreeParse parsed = parseJsonTree(text);
    if (parsed.error) return {nullptr, file.string() + ":" + parsed.error->text()};
    // No prepared values are passed: the tree goes away with this call, so no later build could
    // use them.
    return buildFromTree(runtime, parsed.tree, file, std::move(sceneName), nullptr, choices);
}

SceneDocumentRead readSceneDocument(const std::filesystem::path& file) {
    OutsideFile read = readOutsideFile(file, kSceneFileLimit);
    if (!read.problem.empty()) return {nullptr, file.string() + ": " + read.problem};
    // The document is made before parsing so that the tree points into the document's own text.
    // Parsing read.bytes first and moving it afterwards could leave those pointers behind, as a
    // short string keeps its characters inside the string object.
    auto document = std::make_shared<SceneDocument>(std::move(read.bytes), file);
    JsonTreeParse parsed = parseJsonTree(document->text);
    if (parsed.error) return {nullptr, file.string() + ":" + parsed.error->text()};
    document->tree = std::move(parsed.tree);
    return {std::move(document), {}};
}

SceneFileResult loadSceneFile(Runtime& runtime, const std::filesystem::path& file,
                              std::string sceneName) {
    SceneDocumentRead read = readSceneDocument(file);
    if (!read.document) return {nullptr, std::move(read.error)};
    // No choices are passed on, so variants are all built.
    return buildScene(runtime, *read.document, std::move(sceneName));
}

SceneFileResult SceneDocumentCache::load(Runtime& runtime, const std::filesystem::path& file,
                                         std::string sceneName, const PreferenceStore* choices) {
    // The key is the path as given, so "levels/a.json" and "./levels/a.json" are two entries. Once
    // an entry exists the file is not read again, and later changes on disk go unseen.
    auto it = documents_.find(file);
    if (it == documents_.end()) {
        SceneDocumentRead read = readSceneDocument(file);
        // Returns before the emplace, so a failed read leaves no entry.
        if (!read.document) return {nullptr, std::move(read.error)};
        it = documents_.emplace(file, std::move(read.document)).first;
    }
    // Held here too, so that a load started from inside a build cannot drop it meanwhile.
    const std::shared_ptr<const SceneDocument> document = it->second;
    return buildScene(runtime, *document, std::move(sceneName), choices);
}

}  // namespace engine
