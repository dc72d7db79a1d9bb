/*
 * Fills the runtime's type registry with the components the game is built from. A single function
 * lets the kits register their types, then registers the game's own one after another, each under
 * a string spelled exactly like its class. The order carries the dependencies: a base, or a type
 * named in another's fields, comes before the type that names it. The function keeps no state of
 * its own.
 */
#include "game/register_types.h"

#include "engine/core/builtin_types.h"
#include "engine/reflect/type.h"
#include "game/ads/admob_handler.h"
#include "game/ads/gdpr_consent_message.h"
#include "game/ads/loading_ads.h"
#include "game/ads/tulvane_ads_manager.h"
#include "game/camera/base_camera.h"
#include "game/camera/orbital_camera.h"
#include "game/camera/touch_orbit_cam.h"
#include "game/core/coin_text_animator.h"
#include "game/core/database.h"
#include "game/core/database_saver.h"
#include "game/gameplay/boundary_watch.h"
#include "game/gameplay/camera_config.h"
#include "game/gameplay/checkpoint_hit.h"
#include "game/gameplay/completion_framing.h"
#include "game/gameplay/drop_engineers.h"
#include "game/gameplay/enter_passenger.h"
#include "game/gameplay/fall_in_water.h"
#include "game/gameplay/finish_game_play.h"
#include "game/gameplay/guide_arrow.h"
#include "game/gameplay/hud_readout.h"
#include "game/gameplay/main_game_controller.h"
#include "game/gameplay/objective_text.h"
#include "game/gameplay/open_gate.h"
#include "game/gameplay/passengers_manager.h"
#include "game/gameplay/test_drive_bus.h"
#include "game/gameplay/triggers_handler.h"
#include "game/menu/daily_bonus.h"
#include "game/menu/daily_reward_calendar.h"
#include "game/menu/fake_loading.h"
#include "game/menu/levels_data.h"
#include "game/menu/my_daily_reward.h"
#include "game/menu/my_menu.h"
#include "game/menu/selection_manager.h"
#include "game/scene/animationtexture.h"
#include "game/scene/cam_shake.h"
#include "game/scene/checkparticle.h"
#include "game/scene/cull_distance_handler.h"
#include "game/scene/disable_when_active.h"
#include "game/scene/fade_handler.h"
#include "game/scene/ikhandler.h"
#include "game/scene/npc_movement.h"
#include "kits/register_kits.h"

namespace game {

// A new component needs its own line here, below its base and below the game types its fields
// name. No flag skips a second call: the whole list runs again, so repeating it rests on the
// registration calls themselves.
void registerTypes() {
    // Game fields name the runtime's widgets and the kits' components, and a wallet must be
    // known before the labels that reference it.
    kits::registerTypes();
    engine::registerType<DatabaseSaver>("DatabaseSaver");
    engine::registerType<Database>("Database");
    engine::registerType<CoinTextAnimator>("CoinTextAnimator");
    // The facade first: the manager names it as its base, the overlay and the level
    // controller name its type in their fields.
    engine::registerType<AdmobHandler>("AdmobHandler");
    engine::registerType<TulvaneAdsManager>("TulvaneAdsManager");
    engine::registerType<LoadingAds>("LoadingAds");
    engine::registerType<GDPRConsentMessage>("GDPRConsentMessage");
    engine::registerType<PassengersManager>("PassengersManager");
    // The string keeps the underscore of the class name.
    engine::registerType<Camera_Config>("Camera_Config");
    engine::registerType<MainGameController>("MainGameController");
    engine::registerType<CheckpointHit>("CheckpointHit");
    engine::registerType<FinishGamePlay>("FinishGamePlay");
    engine::registerType<FallInWater>("FallInWater");
    engine::registerType<HudReadout>("HudReadout");
    engine::registerType<EnterPassenger>("EnterPassenger");
    engine::registerType<DropEngineers>("DropEngineers");
    engine::registerType<TriggersHandler>("TriggersHandler");
    engine::registerType<OpenGate>("OpenGate");
    engine::registerType<BoundaryWatch>("BoundaryWatch");
    engine::registerType<GuideArrow>("GuideArrow");
    engine::registerType<ObjectiveText>("ObjectiveText");
    engine::registerType<CompletionFraming>("CompletionFraming");
    engine::registerType<TestDriveBus>("TestDriveBus");
    engine::registerType<MyMenu>("MyMenu");
    engine::registerType<LevelsData>("LevelsData");
    engine::registerType<SelectionManager>("SelectionManager");
    engine::registerType<FakeLoading>("FakeLoading");
    // The calendars name their shared base.
    engine::registerType<DailyRewardCalendar>("DailyRewardCalendar");
    engine::registerType<DailyBonus>("DailyBonus");
    engine::registerType<MyDailyReward>("MyDailyReward");
    // The orbit camera names its base, and the touch control names the orbit camera.
    engine::registerType<BaseCamera>("BaseCamera");
    engine::registerType<OrbitalCamera>("OrbitalCamera");
    engine::registerType<TouchOrbitCam>("TouchOrbitCam");
    // From here to the end the types derive straight from engine::Component, and their fields hold
    // engine types, numbers and flags but no other game type, so their order among themselves is
    // free.
    engine::registerType<NPCMovement>("NPCMovement");
    engine::registerType<Checkparticle>("Checkparticle");
    // The describe function of this type is a friend, which lets it reach the protected
    // `animator`; the one of Checkparticle is not and can use public members alone.
    engine::registerType<Ikhandler>("Ikhandler");
    engine::registerType<CamShake>("CamShake");
    // The class name starts in lower case and the string follows it; capitalizing the string alone
    // would register another name.
    engine::registerType<disableWhenActive>("disableWhenActive");
    // FadeHandler and CullDistanceHandler declare no data members: the first works on the animator
    // of its own object, the second offers its distances through a static function.
    engine::registerType<FadeHandler>("FadeHandler");
    engine::registerType<CullDistanceHandler>("CullDistanceHandler");
    engine::registerType<Animationtexture>("Animationtexture");
}

}  // namespace game
