/*
 * Drives the garage screen around one shared index, `i`, the bus on show. At start it is read from
 * the saved selection, the next and previous buttons move it, and the display, price and purchase
 * code reads it back. Each step hides every bus, changes `i`, shows the new one, then lets CarStat
 * set the buttons from the ownership flag in the preference store. Coins are held by
 * DatabaseSaver, while ads and the video reward go through the menu controller, so without one
 * those buttons pay and show nothing.
 */
#include "game/menu/selection_manager.h"

#include <fmt/format.h>

#include <limits>
#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/particle_system.h"
#include "game/ads/mervok_logs_handler.h"
#include "game/core/coin_text_animator.h"
#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game/gameplay/scene_switches.h"
#include "game/menu/my_menu.h"

namespace game {

namespace {

// The hidden coin button pays from this press on, every press.
constexpr int kFreeCoinPresses = 30;
constexpr int kFreeCoins = 5000;
// What the garage's video pays: the same as the main menu's.
constexpr int kVideoCoins = 500;

// The "Mode" whose next step opens the garage's own loading screen.
constexpr int kOpenMode = 1;

}  // namespace

// Empty until start runs; a later start of another garage replaces it.
engine::Ref<SelectionManager> SelectionManager::instance;

void SelectionManager::start() {
    instance = this;
    AS = gameObject().getComponent<engine::AudioSource>();

    runtime().listener().setVolume(runtime().prefs().getFloat(keys::kSoundVolume));
    // FakeLoading advances in game time, so a time scale still at 0 would leave its progress
    // standing.
    engine::Time::setTimeScale(1);

    i = savedBus();
    SelectedCarIndex = i;

    // Has to come before CarStat, which would otherwise show bus 0 as locked on a fresh store.
    // When savedBus fell back to 0, CarStat then also overwrites the bad saved index.
    runtime().prefs().setInt(keys::car(0), 1);

    showBus();

    // With a single bus lastBus() is 0 and both step buttons are off; with an empty list it is -1,
    // which also keeps next off.
    switchObject(NxtBtn, i < lastBus());

    CarStat();

    switchObject(PrvBtn, i != 0);
}

int SelectionManager::savedBus() {
    const int saved = runtime().prefs().getInt(keys::kSelectedVehicle);
    // With 8 buses 7 is accepted and 8 is not. An empty list rejects every value, so `i` is 0 even
    // then and the later list reads have to check it.
    if (saved >= 0 && saved < int(Cars.size())) return saved;
    warn_(fmt::format("{}: saved \"{}\" = {} is outside Cars ({} entries); showing bus 0",
                      describeOwner(*this), keys::kSelectedVehicle, saved, Cars.size()));
    return 0;
}

// Only switches things on, so a step must call hideAllBuses first; called afterwards, that would
// hide the new bus too. Each list is checked separately: a missing camera point leaves the camera
// where it was and the bus still appears.
void SelectionManager::showBus() {
    engine::GameObject* bus = entryOf(*this, warn_, "Cars", Cars, i);
    if (bus) bus->setActive(true);
    engine::GameObject* camPoint = entryOf(*this, warn_, "CamPoints", CamPoints, i);
    if (garageCam && camPoint) placeAt(*garageCam, camPoint->transform());
    if (engine::GameObject* specs = entryOf(*this, warn_, "CarSpecs", CarSpecs, i))
        specs->setActive(true);
    if (bus && SpawnPoint) {
        // Local values are copied, so the bus stands exactly on the spawn point only while the
        // parents of both share the same world transform.
        bus->transform().setLocalPosition(SpawnPoint->transform().localPosition());
        bus->transform().setLocalRotation(SpawnPoint->transform().localRotation());
    }
}

void SelectionManager::hideAllBuses() {
    for (const auto& bus : Cars)
        switchObject(bus, false);
    for (const auto& specs : CarSpecs)
        switchObject(specs, false);
}

void SelectionManager::showPriceOfBus() {
    if (!hasEntry(*this, warn_, "carprice", carprice.size(), i)) return;
    if (Carprices) Carprices->text = std::to_string(carprice[size_t(i)]);
}

void SelectionManager::playStepParticles() {
    if (!Slctnparticle) return;
    if (auto* particles = findOn<engine::ParticleSystem>(*Slctnparticle))
        particles->play();
    else
        warn_(fmt::format("{}: Slctnparticle ({}) has no particle system", describeOwner(*this),
                          Slctnparticle->path()));
}

// A bus that is not owned leaves "SelectedVehicle" at the last owned bus shown.
void SelectionManager::CarStat() {
    if (runtime().prefs().getInt(keys::car(i)) == 1) {
        switchObject(BuyCar, false);
        runtime().prefs().setInt(keys::kSelectedVehicle, i);
        switchObject(LockImg, false);
        switchObject(Price, false);
        switchObject(SelectBtn, true);
    } else {
        engine::log().info("else");
        switchObject(LockImg, true);
        switchObject(BuyCar, true);
        // The label is filled before its panel is switched on, so the panel opens with this bus's
        // price.
        showPriceOfBus();
        switchObject(Price, true);
        switchObject(SelectBtn, false);
    }
}

// No wrap-around: at the last bus a press only sets the price label.
void SelectionManager::Nxtbtn() {
    switchObject(PrvBtn, true);
    playStepParticles();
    if (i < lastBus()) {
        hideAllBuses();
        i += 1;
        SelectedCarIndex = i;
        engine::log().info("SelectedCarIndex" + std::to_string(SelectedCarIndex));
        showBus();
        CarStat();
    }
    showPriceOfBus();
    // Tested after the step: with 3 buses, a press at bus 1 moves to bus 2, which is lastBus(),
    // and next goes off at once.
    if (i == lastBus()) switchObject(NxtBtn, false);
}

void SelectionManager::Prvbtn() {
    switchObject(NxtBtn, true);
    playStepParticles();
    if (i > 0) {
        hideAllBuses();
        i -= 1;
        SelectedCarIndex = i;
        engine::log().info("SelectedCarIndex" + std::to_string(SelectedCarIndex));
        showBus();
        CarStat();
    }
    showPriceOfBus();
    // After a step down to bus 0 CarStat has already switched these off, as start marks that bus
    // owned. A press made while already at bus 0 skips CarStat and relies on this block.
    if (i == 0) {
        switchObject(PrvBtn, false);
        switchObject(LockImg, false);
        switchObject(BuyCar, false);
        switchObject(Price, false);
    }
}

void SelectionManager::Buy_car() {
    if (!hasEntry(*this, warn_, "carprice", carprice.size(), i)) return;
    // The buy button can outlive the purchase (a bus won meanwhile): an owned bus is not paid
    // for twice.
    if (runtime().prefs().getInt(keys::car(i)) == 1) {
        CarStat();
        return;
    }
    const int price = carprice[size_t(i)];
    DatabaseSaver& wallet = DatabaseSaver::Instance();
    // A balance equal to the price is enough: 5000 coins buy a bus priced 5000 and leave 0.
    if (wallet.Cash() < price) {
        switchObject(NotEnoughCoin, true);
        return;
    }
    // The cast comes before the minus, so the negation is done in 64 bits and cannot overflow.
    wallet.addCash(-int64_t(price));
    // A missing counter does not stop the purchase: the coins are already taken, so the bus must
    // still be marked as owned below.
    if (CoinTextAnimator* counter = CoinTextAnimator::instance.get())
        counter->UseCOins(price);
    else
        warn_(fmt::format("{}: no coin counter has started to count the purchase on",
                          describeOwner(*this)));
    // Set before CarStat, which reads this flag to swap the buy button for the select button and
    // to save the bus as selected.
    runtime().prefs().setInt(keys::car(i), 1);
    CarStat();
}

void SelectionManager::Back() {
    PlayAd();
}

void SelectionManager::PlayAd() {
    // Unlike LevelsData::next, no method is bound to follow the interstitial, so Back and
    // PlayopenWorld switch no screen themselves.
    if (AdmobHandler* ads = menuAdManager()) ads->PlayIntAd(AdmobHandler::AfterLoading{}, false);
}

void SelectionManager::PlayBtnSound() {
    if (engine::AudioSource* source = AS.get())
        source->playOneShot(ButtonSound);
    else
        warn_(fmt::format("{}: no audio source on this object to play ButtonSound on",
                          describeOwner(*this)));
}

void SelectionManager::PlayrewardVideo() {
    // The method is bound by its name as text, which the compiler cannot check; keep it equal to
    // the operation name registered in describe.
    if (AdmobHandler* ads = menuAdManager())
        ads->PlayRewAD(Callback::bind(*this, "AfterRewardedAd"));
}

// The garage's video pays what the menu's own video pays, through the menu's reward pop-up and
// coin counter.
void SelectionManager::AfterRewardedAd() {
    MyMenu* menu = MyMenu::instance.get();
    if (!menu) {
        warn_(fmt::format("{}: no menu controller to pay the video's {} coins through",
                          describeOwner(*this), kVideoCoins));
        return;
    }
    // GiveRewardAfterAd takes no argument, so the sum has to be in the menu's `amount` before the
    // call.
    menu->amount = kVideoCoins;
    menu->GiveRewardAfterAd();
}

void SelectionManager::RewardedTestDrive() {}

void SelectionManager::PlayopenWorld() {
    PlayAd();
}

// The count stops at the int limit, where every press pays anyway.
void SelectionManager::Buycoin() {
    if (freecoin < std::numeric_limits<int>::max()) freecoin += 1;
    // Tested after the increment: press 29 pays nothing, press 30 pays 5000 and press 31 pays 5000
    // again.
    if (freecoin >= kFreeCoinPresses) DatabaseSaver::Instance().addCash(kFreeCoins);
}

void SelectionManager::OnClickMode(int x) {
    runtime().prefs().setInt(keys::kMode, x);
    MervokLogsHandler::ShowLog("SlctdMod" + std::to_string(x));
    // An `x` outside the list is still stored as the mode, but leaves every highlight off.
    for (size_t n = 0; n < Slctr.size(); ++n)
        switchObject(Slctr[n], int(n) == x);
}

void SelectionManager::OnClickNext() {
    // Reads the stored mode, not the last tap, so a mode saved earlier counts without a new
    // choice; with another mode the press does nothing here.
    if (runtime().prefs().getInt(keys::kMode) == kOpenMode) switchObject(LoadingCanvas, true);
}

void describe(engine::Type<SelectionManager>& t) {
    using S = SelectionManager;
    t.field("Cars", &S::Cars)
        .field("CarSpecs", &S::CarSpecs)
        .field("Slctr", &S::Slctr)
        .field("CamPoints", &S::CamPoints)
        .field("carprice", &S::carprice)
        .field("NxtBtn", &S::NxtBtn)
        .field("PrvBtn", &S::PrvBtn)
        .field("BuyCar", &S::BuyCar)
        .field("LockImg", &S::LockImg)
        .field("SelectBtn", &S::SelectBtn)
        .field("NotEnoughCoin", &S::NotEnoughCoin)
        .field("LoadingCanvas", &S::LoadingCanvas)
        .field("SpawnPoint", &S::SpawnPoint)
        .field("Slctnparticle", &S::Slctnparticle)
        .field("Price", &S::Price)
        .field("garageCam", &S::garageCam)
        .field("Carprices", &S::Carprices)
        .field("i", &S::i)
        .field("ButtonSound", &S::ButtonSound)
        .field("AS", &S::AS)
        .field("SelectedCarIndex", &S::SelectedCarIndex)
        .field("freecoin", &S::freecoin);

    t.operation("Nxtbtn", &S::Nxtbtn)
        .operation("Prvbtn", &S::Prvbtn)
        .operation("Buy_car", &S::Buy_car)
        .operation("Back", &S::Back)
        .operation("PlayAd", &S::PlayAd)
        .operation("PlayBtnSound", &S::PlayBtnSound)
        .operation("PlayrewardVideo", &S::PlayrewardVideo)
        .operation("AfterRewardedAd", &S::AfterRewardedAd)
        .operation("RewardedTestDrive", &S::RewardedTestDrive)
        .operation("PlayopenWorld", &S::PlayopenWorld)
        .operation("Buycoin", &S::Buycoin)
        .operation("OnClickMode", &S::OnClickMode)
        .operation("OnClickNext", &S::OnClickNext);
}

}  // namespace game
