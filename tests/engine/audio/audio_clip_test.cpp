/*
 * Checks that clips are found by name, shared from a cache and refused with a useful message,
 * first through direct calls and then through the clip fields of scene text. The fixtures build on
 * one another: one silences and empties the log, and two derive from it, adding either a temporary
 * assets folder or a runtime with a component that holds clips. The log, the clip cache and the
 * environment belong to the whole process, so a change made for one test can reach the next. That
 * is why echo and the environment variable are put back after a test.
 */
#include "engine/audio/audio_clip.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/asset_directory.h"
#include "engine/audio/audio_source.h"
#include "engine/audio/clip_ref.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/reflect/type.h"
#include "engine/scene/scene_file.h"
#include "support/temp_dir.h"

namespace engine {
namespace {

// Searches the lines captured since the last clearCapture() for a part of the text. A warning with
// the same words does not count.
bool loggedError(std::string_view part) {
    for (const LogLine& line : log().lines())
        if (line.level == LogLevel::Error && line.text.find(part) != std::string::npos) return true;
    return false;
}

class QuietLog : public ::testing::Test {
  protected:
    void SetUp() override {
        // Expected errors stay out of the test output; they are still captured, which
        // loggedError() relies on.
        log().setEcho(false);
        // Lines left by an earlier test would break the check below that load() logs nothing.
        log().clearCapture();
    }
    void TearDown() override { log().setEcho(true); }
};

using AudioClipsTest = QuietLog;

TEST_F(AudioClipsTest, LoadsANamedClipOnceWithItsLength) {
    ClipLoad horn = AudioClips::load("Horn");
    ASSERT_TRUE(horn.clip) << horn.error;
    EXPECT_EQ(horn.clip->name(), "Horn");
    EXPECT_EQ(horn.clip->sampleRate(), 22050);
    EXPECT_NEAR(horn.clip->length(), 0.7, 1e-6);
    // Equality here means the very same clip object, as the inequality after clear() shows.
    EXPECT_EQ(AudioClips::load("Horn").clip, horn.clip);

    // Forgetting the cache leaves the clip valid where it is held, and a new load reads anew.
    AudioClips::clear();
    EXPECT_EQ(horn.clip->name(), "Horn");
    // The old clip is still held, so the new one cannot sit at its address and pass for it.
    EXPECT_NE(AudioClips::load("Horn").clip, horn.clip);
}

TEST_F(AudioClipsTest, UnknownAndImpossibleNamesAreRefused) {
    ClipLoad missing = AudioClips::load("Nope");
    EXPECT_FALSE(missing.clip);
    // rfind() from position 0 is a test for how the text starts. The path that follows depends on
    // the machine, so it is looked for separately.
    EXPECT_EQ(missing.error.rfind("no clip Nope in assets/audio (no file ", 0), 0u)
        << missing.error;
    EXPECT_NE(missing.error.find((audioDirectory() / "Nope.wav").string()), std::string::npos);

    // "../audio/Horn" would lead back to a clip that exists, so the refusal has to come from the
    // form of the name, not from a failed search.
    for (const char* name : {"", "../audio/Horn", "sub/Horn", ".Horn", "a\\b"}) {
        ClipLoad bad = AudioClips::load(name);
        EXPECT_FALSE(bad.clip) << name;
        EXPECT_NE(bad.error.find("is not a clip name"), std::string::npos) << bad.error;
    }
    EXPECT_TRUE(log().lines().empty()) << "load() reports, it does not log";
}

TEST_F(AudioClipsTest, GetLogsWhyAClipCannotBeHad) {
    EXPECT_FALSE(AudioClips::get("Nope"));
    EXPECT_TRUE(loggedError("no clip Nope in assets/audio"));
    // A different unknown name is used so that the line logged by get() cannot satisfy the second
    // check.
    EXPECT_FALSE(ClipRef::named("AlsoNope"));
    EXPECT_TRUE(loggedError("no clip AlsoNope in assets/audio"));
    EXPECT_EQ(ClipRef::named("Horn")->name(), "Horn");
}

// OFFROAD_ASSETS points the whole run at another assets folder.
class OtherAssets : public QuietLog {
  protected:
    void SetUp() override {
        QuietLog::SetUp();
        // The value is copied because setenv() below may invalidate the pointer that getenv()
        // returned.
        if (const char* old = std::getenv("OFFROAD_ASSETS")) previous = old;
        std::filesystem::create_directories(dir / "audio");
        setenv("OFFROAD_ASSETS", dir.c_str(), 1);
    }
    void TearDown() override {
        // A variable that was not set before is removed again rather than left behind.
        if (previous)
            setenv("OFFROAD_ASSETS", previous->c_str(), 1);
        else
            unsetenv("OFFROAD_ASSETS");
        QuietLog::TearDown();
    }

    support::TempDir temp{"assets"};
    // Initialised from temp, so it has to stay declared after it.
    const std::filesystem::path dir = temp.path();
    std::optional<std::string> previous;
};

TEST_F(OtherAssets, ClipsComeFromThatFolderAndBadFilesSayWhy) {
    EXPECT_EQ(assetsDirectory(), dir);
    // The folder is still empty, so this also shows that the usual assets are not searched as a
    // second choice. The load after the copy then shows that the failure was not remembered.
    EXPECT_FALSE(AudioClips::load("Horn").clip);

    std::filesystem::copy_file(std::filesystem::path(OFFROAD_SOURCE_ASSETS) / "audio/Horn.wav",
                               dir / "audio/Horn.wav");
    ClipLoad horn = AudioClips::load("Horn");
    ASSERT_TRUE(horn.clip) << horn.error;

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(dir / "audio/Broken.wav") << "this is not a sound";
    ClipLoad broken = AudioClips::load("Broken");
    EXPECT_FALSE(broken.clip);
    EXPECT_EQ(broken.error, "clip Broken: " + (dir / "audio/Broken.wav").string() +
                                ": not a WAV file: it starts with \"this\", not \"RIFF\"");
}

TEST_F(OtherAssets, AnEmptyOverrideIsNoOverride) {
    // SetUp() has already set an override; this replaces it with an empty one, and TearDown()
    // restores what was there before the test.
    setenv("OFFROAD_ASSETS", "", 1);
    EXPECT_EQ(assetsDirectory(), std::filesystem::path(OFFROAD_SOURCE_ASSETS));
}

// A game component with clip fields, as the game's controllers have.
class ClipHolder final : public Component {
  public:
    ClipRef sound;
    std::vector<ClipRef> sounds;
};

void describe(Type<ClipHolder>& t) {
    // These strings are the keys that the scene text below uses and the names under which the
    // fields are looked up.
    t.field("sound", &ClipHolder::sound).field("sounds", &ClipHolder::sounds);
}

class ClipFieldsInScenes : public QuietLog {
  protected:
    void SetUp() override {
        QuietLog::SetUp();
        // Has to come before parse(), because the scene text names the component by this string.
        registerType<ClipHolder>("ClipHolder");
    }

    // Puts the component list into a scene with the single object Bus. Several components can be
    // passed, separated by commas. The file name given here is what the expected errors start
    // with.
    SceneFileResult parse(const std::string& components) {
        return parseSceneText(
            runtime, R"({"objects": [{"name": "Bus", "components": [)" + components + "]}]}",
            "test.json", "Test");
    }

    Runtime runtime;
};

TEST_F(ClipFieldsInScenes, NamesLoadTheClipsAndReadBackAsNames) {
    SceneFileResult r = parse(R"({"type": "AudioSource", "clip": "Horn", "volume": 0.25,
                                  "loop": true, "playOnAwake": false, "mute": true},
                                 {"type": "ClipHolder", "sound": null,
                                  "sounds": ["CoinPickup", "DoorOpen"]})");
    ASSERT_TRUE(r.scene) << r.error;
    GameObject& bus = *r.scene->find("/Bus");
    const AudioSource& source = *bus.getComponent<AudioSource>();
    ASSERT_TRUE(source.clip);
    EXPECT_EQ(source.clip->name(), "Horn");
    EXPECT_FLOAT_EQ(source.volume(), 0.25f);
    EXPECT_TRUE(source.loop());
    EXPECT_FALSE(source.playOnAwake);
    EXPECT_TRUE(source.mute());

    const ClipHolder& holder = *bus.getComponent<ClipHolder>();
    // A null in the scene text is accepted and leaves the reference empty.
    EXPECT_FALSE(holder.sound);
    ASSERT_EQ(holder.sounds.size(), 2u);
    EXPECT_EQ(holder.sounds[1]->name(), "DoorOpen");

    const TypeInfo& type = *registry().find("ClipHolder");
    // Reading is the reverse of loading: an empty reference gives null and a clip gives its name,
    // so the values match what was written in the scene.
    EXPECT_EQ(type.field("sound")->read(holder), Json(nullptr));
    EXPECT_EQ(type.field("sounds")->read(holder), Json::parse(R"(["CoinPickup", "DoorOpen"])"));
    EXPECT_EQ(registry().find("AudioSource")->field("clip")->read(source), Json("Horn"));
}

// One scene that must be refused; message is the start of the expected error, not all of it.
struct BadClipField {
    const char* name;
    const char* components;
    const char* message;
};

class BadClipFields : public ClipFieldsInScenes,
                      public ::testing::WithParamInterface<BadClipField> {};

TEST_P(BadClipFields, RefuseTheSceneSayingWhere) {
    SceneFileResult r = parse(GetParam().components);
    EXPECT_FALSE(r.scene);
    EXPECT_EQ(r.error.rfind(GetParam().message, 0), 0u) << r.error;
}

// The case names become part of the test names, so they must be unique and free of spaces and
// punctuation. In the list case Horn loads at index 0 and Nope fails at index 1, hence the "[1]"
// in the message.
INSTANTIATE_TEST_SUITE_P(
    Kinds, BadClipFields,
    ::testing::Values(
        BadClipField{"UnknownClip", R"({"type": "AudioSource", "clip": "Hron"})",
                     "test.json: /Bus: AudioSource.clip: no clip Hron in assets/audio"},
        BadClipField{"UnknownClipInAList", R"({"type": "ClipHolder", "sounds": ["Horn", "Nope"]})",
                     "test.json: /Bus: ClipHolder.sounds: [1]: no clip Nope in assets/audio"},
        BadClipField{"NotAName", R"({"type": "AudioSource", "clip": 3})",
                     "test.json: /Bus: AudioSource.clip: expected a clip name, got an integer"},
        BadClipField{"APath", R"({"type": "AudioSource", "clip": "../audio/Horn"})",
                     "test.json: /Bus: AudioSource.clip: \"../audio/Horn\" is not a clip name"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
