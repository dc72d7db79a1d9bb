/*
 * Checks the wallet that keeps the cash balance in the preferences and tells subscribers about
 * each write. Instance() returns the scene's wallet once that has started, and otherwise one that
 * belongs to no scene, so callers always get a wallet. Because the balance is in the preferences
 * and not in the object, changing wallets does not lose it. The tests cover storing, notifying,
 * saturating sums, the handover between wallets and writing the balance through the type registry.
 */
#include "game/core/database_saver.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "engine/reflect/registry.h"
#include "game/core/pref_keys.h"
#include "game_fixture.h"

namespace game {
namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

class DatabaseSaverTest : public test::GameTest {
  protected:
    // A probe subscribed to allCashUpdate that records the balance each time it is told.
    test::Probe& watcher() {
        test::Probe& probe = make<test::Probe>("Watcher");
        // The balance is read back inside the callback, so a recorded value shows that it was
        // stored before the subscribers were told.
        probe.onCall = [this] { seen.push_back(DatabaseSaver::Instance().Cash()); };
        DatabaseSaver::allCashUpdate.subscribe(Callback::bind(probe, "Notify"));
        return probe;
    }

    std::vector<int> seen;
};

TEST_F(DatabaseSaverTest, CashIsStoredUnchangedUnderItsKey) {
    DatabaseSaver& wallet = DatabaseSaver::Instance();
    for (int value : {1500, 0, -250, kMax, kMin}) {
        wallet.setCash(value);
        EXPECT_EQ(wallet.Cash(), value);
        EXPECT_EQ(prefs().getInt(keys::kCash), value);
    }
}

TEST_F(DatabaseSaverTest, EveryWriteNotifiesInsideTheWriteWithTheNewBalance) {
    DatabaseSaver& wallet = DatabaseSaver::Instance();
    test::Probe& probe = watcher();
    wallet.setCash(40);
    // No frame runs between the write and this check, so a notification put off to a later frame
    // would fail here.
    EXPECT_EQ(seen, std::vector<int>{40});
    // Writing the same value again still notifies; subscribers cannot take a call to mean that the
    // balance changed.
    wallet.setCash(40);
    wallet.setCash(-5);
    EXPECT_EQ(seen, (std::vector<int>{40, 40, -5}));
    EXPECT_EQ(probe.calls, 3);
}

TEST_F(DatabaseSaverTest, AddSaturatingStopsAtTheInt32Limits) {
    // The amount is 64 bits wide, so it can span the whole int32 range: from kMin, adding kMax -
    // kMin lands exactly on kMax. The cast in that row matters, as the difference does not fit in
    // 32 bits.
    const struct {
        int32_t balance;
        int64_t amount;
        int32_t expected;
    } cases[] = {
        {0, 1000, 1000},       {1000, -1250, -250},
        {kMax - 10, 10, kMax}, {kMax - 10, 25, kMax},
        {kMax, 1, kMax},       {kMax, -1, kMax - 1},
        {kMin + 5, -25, kMin}, {kMin, -1, kMin},
        {kMin, 1, kMin + 1},   {kMin, int64_t(kMax) - kMin, kMax},
        {0, kMax64, kMax},     {0, kMin64, kMin},
        {kMin, kMax64, kMax},  {kMax, kMin64, kMin},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DatabaseSaver::addSaturating(c.balance, c.amount), c.expected)
            << c.balance << " + " << c.amount;
}

TEST_F(DatabaseSaverTest, AddCashWritesTheSaturatedBalanceAndNotifies) {
    DatabaseSaver& wallet = DatabaseSaver::Instance();
    wallet.setCash(kMax - 20);
    // Subscribed after the first setCash, so that write is not among the recorded values.
    watcher();
    wallet.addCash(25);
    // What went over the limit is gone: the balance is taken from kMax, not from the unclamped sum
    // kMax + 5.
    wallet.addCash(-300);
    EXPECT_EQ(seen, (std::vector<int>{kMax, kMax - 300}));
}

TEST_F(DatabaseSaverTest, InstanceBeforeAnySceneWalletBelongsToNoScene) {
    DatabaseSaver& wallet = DatabaseSaver::Instance();
    EXPECT_EQ(&DatabaseSaver::Instance(), &wallet);
    EXPECT_EQ(runtime.findObjectOfType<DatabaseSaver>(true), nullptr);
    frames(1);
    EXPECT_EQ(&DatabaseSaver::Instance(), &wallet);
}

TEST_F(DatabaseSaverTest, SceneWalletTakesOverAtItsStart) {
    DatabaseSaver& scene = make<DatabaseSaver>("Wallet");
    // Asked for before the scene's wallet started, as a label's creation does at scene load.
    DatabaseSaver& early = DatabaseSaver::Instance();
    // A reference taken this early goes on pointing to the other wallet, so code that keeps one
    // does not follow the handover.
    EXPECT_NE(&early, &scene);
    frames(1);
    EXPECT_EQ(&DatabaseSaver::Instance(), &scene);
}

TEST_F(DatabaseSaverTest, LastSceneWalletToStartWins) {
    make<DatabaseSaver>("First");
    frames(1);
    DatabaseSaver& second = make<DatabaseSaver>("Second");
    frames(1);
    EXPECT_EQ(&DatabaseSaver::Instance(), &second);
}

TEST_F(DatabaseSaverTest, InstanceIsNeverEmptyAfterTheSceneWalletIsGone) {
    prefs().setInt(keys::kCash, 640);
    DatabaseSaver& scene = make<DatabaseSaver>("Wallet");
    frames(1);
    ASSERT_EQ(&DatabaseSaver::Instance(), &scene);
    runtime.destroy(scene.gameObject());
    frames(1);

    // The static member is read directly, because calling Instance() would already put a
    // replacement in place.
    ASSERT_FALSE(DatabaseSaver::instance);
    DatabaseSaver& replacement = DatabaseSaver::Instance();
    EXPECT_TRUE(DatabaseSaver::instance);
    // The new wallet was never given a balance; it finds the 640 in the preferences.
    EXPECT_EQ(replacement.Cash(), 640);
    EXPECT_EQ(runtime.findObjectOfType<DatabaseSaver>(true), nullptr);
}

TEST_F(DatabaseSaverTest, WalletOfNoSceneIsReusedAcrossLostSceneWallets) {
    DatabaseSaver& detached = DatabaseSaver::Instance();
    for (int i = 0; i < 3; ++i) {
        DatabaseSaver& scene = make<DatabaseSaver>("Wallet");
        frames(1);
        ASSERT_EQ(&DatabaseSaver::Instance(), &scene);
        runtime.destroy(scene.gameObject());
        frames(1);
        // The address is the same in each round: losing a scene wallet brings back the first
        // detached one instead of making another.
        EXPECT_EQ(&DatabaseSaver::Instance(), &detached);
    }
}

TEST_F(DatabaseSaverTest, CashIsARegisteredPropertyThatNotifiesOnWrite) {
    const engine::TypeInfo* type = engine::registry().find("DatabaseSaver");
    ASSERT_NE(type, nullptr);
    const engine::FieldInfo* cash = type->field("Cash");
    ASSERT_NE(cash, nullptr);

    DatabaseSaver& wallet = make<DatabaseSaver>("Wallet");
    // No frame has run, so the wallet made above has not taken over and the probe reads through a
    // different one. It still sees -75, since both use the same stored balance.
    watcher();
    // Writing a field requires a resolver for object references. Cash is a number, so one that
    // finds nothing is enough.
    struct NoObjects final : engine::RefResolver {
        engine::GameObject* findObject(std::string_view) const override { return nullptr; }
    } resolver;
    // write() returns an error text, and an empty one means the value was accepted.
    EXPECT_EQ(cash->write(wallet, -75, resolver), "");
    EXPECT_EQ(prefs().getInt(keys::kCash), -75);
    EXPECT_EQ(cash->read(wallet), -75);
    EXPECT_EQ(seen, std::vector<int>{-75});

    EXPECT_NE(cash->write(wallet, "lots", resolver), "");
    // 3000000000 is above the int32 maximum of 2147483647. Here it is refused and the balance
    // kept, whereas addCash() would clamp.
    EXPECT_NE(cash->write(wallet, 3000000000LL, resolver), "");
    EXPECT_EQ(prefs().getInt(keys::kCash), -75);
    EXPECT_EQ(seen, std::vector<int>{-75}) << "a refused value must not notify";
}

}  // namespace
}  // namespace game
