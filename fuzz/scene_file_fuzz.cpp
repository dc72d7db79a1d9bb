// Scene files (engine/scene/scene_file.h): the text reads into the scene reader's tree as
// parseJson reads it; a refusal names the file; a scene built whole is also built with the
// store's choices of variants; an accepted scene, written back as a scene file, is accepted
// again and reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/core/runtime.h"
#include "engine/reflect/json_tree.h"
#include "engine/scene/scene_file.h"
#include "fuzz_support.h"
#include "game/register_types.h"
#include "scene_writer.h"

namespace {

constexpr const char* kFile = "fuzz/FuzzScene.json";
constexpr const char* kWrittenFile = "fuzz/FuzzSceneWritten.json";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool registered = [] {
        game::registerTypes();
        engine::log().setEcho(false);
        return true;
    }();
    static_cast<void>(registered);
    engine::log().clearCapture();

    const std::string text(fuzz::text(data, size));
    // Scene files are read into a tree of their own, which must read as the library does.
    const engine::JsonParse reference = engine::parseJson(text);
    const engine::JsonTreeParse tree = engine::parseJsonTree(text);
    if (reference.error && (!tree.error || tree.error->text() != reference.error->text()))
        fuzz::fail("the scene reader answers otherwise than parseJson: " + reference.error->text());
    if (!reference.error && (tree.error || !tree.tree.root().matches(reference.value)))
        fuzz::fail("the scene reader reads otherwise than parseJson: " + reference.value.dump());

    engine::Runtime runtime;
    // A load with the store's choices only leaves variants out: it accepts what a whole build
    // accepts, and refuses with the same form of message.
    engine::SceneFileResult chosen =
        engine::parseSceneText(runtime, text, kFile, "FuzzScene", &runtime.prefs());
    engine::SceneFileResult result = engine::parseSceneText(runtime, text, kFile, "FuzzScene");
    if (!chosen.scene) fuzz::requireRefusal(chosen.error, kFile);
    if (!result.scene) {
        fuzz::requireRefusal(result.error, kFile);
        return 0;
    }
    if (!chosen.scene)
        fuzz::fail("a load with choices refuses a scene built whole: " + chosen.error);
    if (!result.error.empty()) fuzz::fail("an accepted scene comes with an error: " + result.error);

    const fuzz::SceneWriteOptions noRotations{.rotations = false};
    const engine::Json written = fuzz::writeScene(*result.scene);
    engine::SceneFileResult again =
        engine::parseSceneText(runtime, written.dump(), kWrittenFile, "FuzzScene");
    if (!again.scene)
        fuzz::fail("the scene written back is refused: " + again.error + "\n" + written.dump());
    if (!fuzz::sameJson(fuzz::writeScene(*result.scene, noRotations),
                        fuzz::writeScene(*again.scene, noRotations)))
        fuzz::fail("the scene written back reads back otherwise:\n" + written.dump() + "\n" +
                   fuzz::writeScene(*again.scene).dump());
    if (!fuzz::sameRotations(*result.scene, *again.scene))
        fuzz::fail("the scene written back has other rotations:\n" + written.dump());
    return 0;
}
