/*
 * Rewards the bus for touching a coin: plays the sound, adds the cash and schedules the coin's
 * disappearance. The audio source is fetched in awake(), ahead of any contact.
 */
#include "game/gameplay/triggers_handler.h"

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "game/core/database_saver.h"
#include "game/gameplay/scene_switches.h"

namespace game {

namespace {

constexpr int kCoinValue = 25;
constexpr float kVisibleAfterHitSeconds = 0.5f;

}  // namespace

void TriggersHandler::awake() {
    audiosource = gameObject().getComponent<engine::AudioSource>();
}

void TriggersHandler::onTriggerEnter(engine::Collider& other) {
    if (!isPlayer(other)) return;
    // A missing source costs only the sound; the cash is still paid.
    if (engine::AudioSource* source = audiosource.get())
        source->playOneShot(coinSound);
    else
        engine::log().warning("TriggersHandler on " + gameObject().path() +
                              ": no audio source for coinSound");
    DatabaseSaver::Instance().addCash(kCoinValue);
    // The object stays active for this half second because the sound plays from its own audio
    // source.
    invoke("OffIt", kVisibleAfterHitSeconds);
}

void TriggersHandler::OffIt() {
    gameObject().setActive(false);
}

void describe(engine::Type<TriggersHandler>& t) {
    t.field("coinSound", &TriggersHandler::coinSound)
        .field("audiosource", &TriggersHandler::audiosource)
        .operation("OffIt", &TriggersHandler::OffIt);
}

}  // namespace game
