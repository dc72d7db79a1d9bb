/*
 * Checks that the needed scenes exist and connects sound, treating a missing scene as a message
 * for the caller but missing sound as a mere warning.
 */
#include "app/window/play_setup.h"

#include <fmt/format.h>

#include <memory>

#include "app/assets.h"
#include "app/play/headless_play.h"
#include "app/window/audio/sdl_audio_output.h"
#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"

namespace app {

std::string missingScenes(const std::filesystem::path& directory) {
    // Stops at the first scene not found, so the message names one even when several are missing.
    for (const char* name : {kBootScene, kMenuScene, kGameplayScene})
        if (engine::findSceneFile({directory}, name).empty())
            return fmt::format(
                "the game's files are missing: no scene \"{}\" in {} (set OFFROAD_ASSETS to the "
                "game's assets folder)",
                name, directory.string());
    return {};
}

void attachSound(engine::Runtime& runtime) {
    std::unique_ptr<SdlAudioOutput> output;
    if (std::string why = SdlAudioOutput::open(runtime.audio().mixer(), output); !why.empty()) {
        engine::log().warning(fmt::format("sound: off, the game plays silent: {}", why));
        return;
    }
    // The description is read before the output is moved into the runtime, after which `output` is
    // null.
    engine::log().info("sound: " + output->description());
    runtime.audio().setOutput(std::move(output));
}

}  // namespace app
