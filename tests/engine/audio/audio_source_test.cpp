/*
 * Checks when a source sounds, where in its clip it is and what gets recorded, by stepping a
 * runtime through frames of fixed length and without looking at samples. A test sets up sources,
 * calls them or switches their objects, lets time pass with frames(), and then compares the
 * source's own state, the number of voices in the mixer and the list of sounds the platform noted.
 * The later tests reach the same behaviour through scene text and through operations and fields
 * looked up by name.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_system.h"
#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/scene/scene_file.h"

namespace engine {
namespace {

// A clip of `seconds` at 22050 Hz, its samples all 0.5.
ClipRef makeClip(const std::string& name, double seconds) {
    PcmData pcm;
    pcm.sampleRate = 22050;
    pcm.channels = 1;
    pcm.bitsPerSample = 16;
    // The cast drops a part sample: a quarter of a second is 5512.5 samples and becomes 5512, so
    // such a clip is over within one runtime frame.
    pcm.samples.assign(size_t(seconds * 22050), 0.5f);
    return ClipRef(std::make_shared<const AudioClip>(name, std::move(pcm)));
}

// Quarter-second frames: every clip length below is a whole number of frames, exactly.
class AudioSourceTest : public ::testing::Test {
  protected:
    AudioSourceTest() : runtime(quarterSecondFrames()) {}
    // Static, because it is called while the fixture is still being built, before the runtime
    // member exists.
    static RuntimeConfig quarterSecondFrames() {
        RuntimeConfig config;
        config.frameLength = 0.25f;
        return config;
    }
    void SetUp() override {
        log().setEcho(false);
        log().clearCapture();
    }
    void TearDown() override { log().setEcho(true); }

    // A source on a new object, with playOnAwake off so that adding it plays nothing.
    AudioSource& source(const std::string& name, Transform* parent = nullptr) {
        AudioSource& s = runtime.createObject(name, parent).addComponent<AudioSource>();
        s.playOnAwake = false;
        return s;
    }
    // A source that plays `clip` when its object is switched on; the object starts off.
    AudioSource& soundObject(const std::string& name, const ClipRef& clip, bool loop) {
        GameObject& object = runtime.createObject(name);
        // Switched off before the source is added, so that the clip and loop are in place when the
        // object comes on and playOnAwake, left at its default, takes effect.
        object.setActive(false);
        AudioSource& s = object.addComponent<AudioSource>();
        s.clip = clip;
        s.setLoop(loop);
        return s;
    }

    // Clip names in the order they were started. The list grows through the whole test, so
    // expectations include the earlier starts.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        for (const PlayedSound& p : runtime.platform().playedSounds().entries())
            names.push_back(p.clip);
        return names;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i)
            runtime.frame();
    }
    // Refused calls are reported as warnings; an error with the same text would not match.
    [[nodiscard]] static bool warned(std::string_view part) {
        for (const LogLine& line : log().lines())
            if (line.level == LogLevel::Warning && line.text.find(part) != std::string::npos)
                return true;
        return false;
    }
    size_t voices() { return runtime.audio().mixer().activeCount(); }

    Runtime runtime;
    ClipRef half = makeClip("Half", 0.5);
    ClipRef chime = makeClip("Chime", 0.25);
    ClipRef longer = makeClip("Longer", 2);
};

using Names = std::vector<std::string>;

TEST_F(AudioSourceTest, EveryStartIsRecordedByClipName) {
    AudioSource& s = source("Controller");
    s.playOneShot(chime);
    s.playOneShot(half, 0.5f);
    s.clip = chime;
    s.play();
    EXPECT_EQ(played(), (Names{"Chime", "Half", "Chime"}));
    // One-shots get voices of their own and do not replace one another or the source's main clip.
    EXPECT_EQ(voices(), 3u);
}

TEST_F(AudioSourceTest, ALoopPlaysOnAndIsRecordedOnce) {
    AudioSource& s = source("Music");
    s.clip = half;
    s.setLoop(true);
    s.play();
    frames(10);  // two and a half seconds: five times round
    EXPECT_TRUE(s.isPlaying());
    // Going round is not a new start, so the position returns to 0 while the record still has a
    // single entry.
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    EXPECT_EQ(played(), (Names{"Half"}));
}

TEST_F(AudioSourceTest, AClipEndsAfterItsLengthInRealTime) {
    AudioSource& s = source("Horn");
    s.clip = half;
    s.play();
    s.playOneShot(chime);
    // Game time stands still; sounds do not.
    Time::setTimeScale(0);
    frames(1);
    EXPECT_TRUE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    // After a quarter of a second half of the main clip is left, so one voice remains.
    EXPECT_EQ(voices(), 1u) << "the quarter-second one-shot is over";
    frames(1);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(voices(), 0u);
}

TEST_F(AudioSourceTest, TheListenersPauseHoldsSoundsWhereTheyAre) {
    AudioSource& s = source("Horn");
    s.clip = half;
    s.play();
    frames(1);
    runtime.listener().setPaused(true);
    // Two seconds, four times the clip's length: a sound that was not held would be long over.
    frames(8);
    EXPECT_TRUE(s.isPlaying()) << "a paused listener does not stop a source";
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    runtime.listener().setPaused(false);
    frames(1);
    EXPECT_FALSE(s.isPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsTheSourceAndPlayStartsOver) {
    AudioSource& s = source("Horn");
    s.clip = half;
    s.play();
    frames(1);
    s.pause();
    frames(4);
    // Unlike the listener's pause, the source's own pause makes isPlaying() false. The position
    // stays where it was in both cases.
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.unPause();
    EXPECT_TRUE(s.isPlaying());
    s.play();
    EXPECT_FLOAT_EQ(s.time(), 0.0f);
    // Two entries for two calls of play(); unPause() resumes the old sound and is not recorded.
    EXPECT_EQ(played(), (Names{"Half", "Half"}));
    EXPECT_EQ(voices(), 1u) << "a second play replaces the first";
}

TEST_F(AudioSourceTest, StopEndsOneShotsToo) {
    AudioSource& s = source("Controller");
    s.clip = half;
    s.play();
    // Uses the same clip as play(), so the two voices can be told apart only by how they were
    // started, and stop() must end both.
    s.playOneShot(half);
    s.stop();
    EXPECT_FALSE(s.isPlaying());
    EXPECT_EQ(voices(), 0u);
}

TEST_F(AudioSourceTest, ASoundObjectSoundsWhileItIsOn) {
    AudioSource& tick = soundObject("IndicatorSound", half, true);
    EXPECT_TRUE(played().empty()) << "an object that is off plays nothing";

    tick.gameObject().setActive(true);
    EXPECT_TRUE(tick.isPlaying());
    EXPECT_EQ(played(), (Names{"Half"}));
    // Three frames leave the half-second loop at 0.25, so the time of 0 further down can only come
    // from a fresh start.
    frames(3);

    tick.gameObject().setActive(false);
    EXPECT_FALSE(tick.isPlaying());
    EXPECT_EQ(voices(), 0u);

    tick.gameObject().setActive(true);
    EXPECT_EQ(played(), (Names{"Half", "Half"}));
    EXPECT_FLOAT_EQ(tick.time(), 0.0f) << "switched on again, it starts over";
}

TEST_F(AudioSourceTest, WithoutPlayOnAwakeSwitchingOnPlaysNothing) {
    AudioSource& s = soundObject("Quiet", half, true);
    // Still in time, because the object is off until the next line.
    s.playOnAwake = false;
    s.gameObject().setActive(true);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioSourceTest, EveryWayOfStoppingBeingLiveStopsALoop) {
    GameObject& parent = runtime.createObject("Bus");
    // A child of Bus, so that switching off the parent reaches this source without a call on its
    // own object.
    AudioSource& byParent = source("Engine", &parent.transform());
    AudioSource& byDisable = source("Radio");
    AudioSource& byDestroy = source("Alarm");
    for (AudioSource* s : {&byParent, &byDisable, &byDestroy}) {
        s->clip = half;
        s->setLoop(true);
        s->play();
    }
    EXPECT_EQ(voices(), 3u);

    parent.setActive(false);
    EXPECT_FALSE(byParent.isPlaying());
    byDisable.setEnabled(false);
    EXPECT_FALSE(byDisable.isPlaying());
    runtime.destroy(byDestroy.gameObject());
    // The destroyed source is checked after a frame has run, while the other two must be silent at
    // once.
    frames(1);
    EXPECT_EQ(voices(), 0u);
}

TEST_F(AudioSourceTest, ASourceThatIsNotLiveRefusesToPlay) {
    AudioSource& s = source("Off");
    s.clip = half;
    // The object stays on and just the component is disabled, which is enough to refuse both
    // calls.
    s.setEnabled(false);
    s.play();
    s.playOneShot(chime);
    EXPECT_TRUE(played().empty());
    EXPECT_TRUE(warned("AudioSource on /Off is not active; play ignored"));
    EXPECT_TRUE(warned("AudioSource on /Off is not active; playOneShot ignored"));

    // This source is live, so what stops it is the absent clip, and the warnings have to say so
    // instead of calling it inactive.
    AudioSource& empty = source("Empty");
    empty.play();
    empty.playOneShot(nullptr);
    EXPECT_TRUE(warned("AudioSource on /Empty has no clip to play"));
    EXPECT_TRUE(warned("AudioSource on /Empty: playOneShot without a clip"));
    EXPECT_TRUE(played().empty());
}

TEST_F(AudioSourceTest, PlayOnAwakeSourcesOfALoadedScenePlayAtTheLoad) {
    SceneFileResult r = parseSceneText(runtime, R"({"objects": [
        {"name": "Music", "components": [{"type": "AudioSource", "clip": "MusicLoop", "loop": true}]},
        {"name": "Belt", "active": false,
         "components": [{"type": "AudioSource", "clip": "SeatBeltAnnouncement"}]},
        {"name": "Door", "components": [{"type": "AudioSource", "clip": "DoorOpen",
                                         "playOnAwake": false}]}]})",
                                       "test.json", "Test");
    ASSERT_TRUE(r.scene) << r.error;
    EXPECT_TRUE(played().empty()) << "nothing plays before the scene is installed";
    // The scene is handed over to the runtime here, so from now on objects are looked up through
    // activeScene(). Belt is off and Door has playOnAwake false, which leaves the music alone to
    // start.
    runtime.installScene(std::move(r.scene));
    EXPECT_EQ(played(), (Names{"MusicLoop"}));

    runtime.activeScene()->find("/Belt")->setActive(true);
    EXPECT_EQ(played(), (Names{"MusicLoop", "SeatBeltAnnouncement"}));
}

TEST_F(AudioSourceTest, ScenesAndButtonsCallItsOperationsByName) {
    AudioSource& s = source("Horn");
    s.clip = chime;
    const TypeInfo& type = *registry().find("AudioSource");
    // The registered names begin with capitals, unlike the methods that they stand for.
    type.operation("Play")->call(s, 0);
    EXPECT_TRUE(s.isPlaying());
    type.operation("Pause")->call(s, 0);
    EXPECT_FALSE(s.isPlaying());
    type.operation("UnPause")->call(s, 0);
    EXPECT_TRUE(s.isPlaying());
    type.operation("Stop")->call(s, 0);
    EXPECT_FALSE(s.isPlaying());
    // Play is the one operation of the four that starts a sound, so there is a single entry.
    EXPECT_EQ(played(), (Names{"Chime"}));
}

// Writing a field takes a resolver for references to objects. The numbers written below refer to
// none, so one that finds nothing will do.
struct NoObjects final : RefResolver {
    GameObject* findObject(std::string_view) const override { return nullptr; }
};

TEST_F(AudioSourceTest, VolumeIsClampedToZeroToOne) {
    AudioSource& s = source("Music");
    const FieldInfo& volume = *registry().find("AudioSource")->field("volume");
    // write() returns an error text, empty on success: a value out of range is accepted and
    // clamped, not refused. So 2 reads back as 1, and -1 as 0.
    for (auto [written, read] : {std::pair{2.0, 1.0f}, {-1.0, 0.0f}, {0.4, 0.4f}}) {
        ASSERT_EQ(volume.write(s, Json(written), NoObjects{}), "");
        EXPECT_FLOAT_EQ(s.volume(), read);
    }
}

TEST_F(AudioSourceTest, PitchIsHeldToTheMixersRangeAndAppliesWhilePlaying) {
    AudioSource& s = source("Music");
    const FieldInfo& pitch = *registry().find("AudioSource")->field("pitch");
    // The same bounds that the mixer applies: 9 becomes 4 and 0 becomes 0.1, so the source reports
    // the pitch that is really heard.
    for (auto [written, read] : {std::pair{9.0, 4.0f}, {0.0, 0.1f}, {1.5, 1.5f}}) {
        ASSERT_EQ(pitch.write(s, Json(written), NoObjects{}), "");
        EXPECT_FLOAT_EQ(s.pitch(), read);
    }
    s.setPitch(1);
    s.clip = longer;
    s.play();
    frames(1);
    EXPECT_FLOAT_EQ(s.time(), 0.25f);
    s.setPitch(2);
    frames(1);
    // 0.25 from the first frame and 0.25 * 2 from the second. The new pitch does not rescale the
    // part already played.
    EXPECT_FLOAT_EQ(s.time(), 0.75f) << "twice as far into the clip in the next frame";
}

}  // namespace
}  // namespace engine
