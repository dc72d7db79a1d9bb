/*
 * Checks a cash label against the balance behind it. Balances are written through the
 * DatabaseSaver instance, whose static allCashUpdate notification reaches the subscribed Database
 * labels, and the outcome is read from each label's Text. Most checks follow the write with no
 * frame between them, so the refresh has to happen inside setCash.
 */
#include "game/core/database.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "game/core/database_saver.h"
#include "game/core/pref_keys.h"
#include "game_fixture.h"

namespace game {
namespace {

class CoinLabelTest : public test::GameTest {
  protected:
    // A Text on its own object and a Database showing on it, created with CashText already set.
    Database& coinLabel(const std::string& name) {
        engine::Text& text = make<engine::Text>(name + "Text");
        // The text is set while the object is still inactive, so the first refresh on activation
        // already has somewhere to write.
        return makeWith<Database>(name, [&](Database& label) { label.CashText = &text; });
    }
    // Dereferences CashText, so it suits only labels whose Text is set and alive.
    static const std::string& shown(const Database& label) { return label.CashText->text; }

    DatabaseSaver& wallet() { return DatabaseSaver::Instance(); }
};

TEST_F(CoinLabelTest, ShowsTheBalanceFromCreation) {
    // Goes straight to the preferences with no setCash, so "1500" has to come from the label's own
    // read when it is created.
    prefs().setInt(keys::kCash, 1500);
    Database& label = coinLabel("Label");
    EXPECT_EQ(shown(label), "1500");
}

TEST_F(CoinLabelTest, ShowsPlainDecimalWithItsSign) {
    Database& label = coinLabel("Label");
    const struct {
        int balance;
        const char* text;
    } cases[] = {
        {0, "0"},
        {-250, "-250"},
        {1000000, "1000000"},
        {std::numeric_limits<int>::max(), "2147483647"},
        {std::numeric_limits<int>::min(), "-2147483648"},
    };
    for (const auto& c : cases) {
        wallet().setCash(c.balance);
        EXPECT_EQ(shown(label), c.text);
        EXPECT_EQ(wallet().Cash(), c.balance) << "the value is stored unchanged";
    }
}

TEST_F(CoinLabelTest, WritingTheSameBalanceRefreshesEveryEnabledLabel) {
    wallet().setCash(300);
    Database& a = coinLabel("A");
    Database& b = coinLabel("B");
    frames(1);
    // The stored balance stays 300, so only a notification raised for an equal value can replace
    // this text.
    a.CashText->text = "stale";
    b.CashText->text = "stale";
    wallet().setCash(300);
    EXPECT_EQ(shown(a), "300");
    EXPECT_EQ(shown(b), "300");
}

TEST_F(CoinLabelTest, DisabledLabelWaitsAndCatchesUpWhenEnabled) {
    wallet().setCash(100);
    Database& label = coinLabel("Label");
    frames(1);
    label.setEnabled(false);
    wallet().setCash(700);
    frames(2);
    // Two frames passed with 700 stored, so a disabled label neither listens nor polls.
    EXPECT_EQ(shown(label), "100");
    label.setEnabled(true);
    EXPECT_EQ(shown(label), "700");
    wallet().setCash(900);
    EXPECT_EQ(shown(label), "900");
}

TEST_F(CoinLabelTest, LabelOnADeactivatedObjectWaitsAndCatchesUp) {
    Database& label = coinLabel("Label");
    frames(1);
    label.gameObject().setActive(false);
    wallet().setCash(55);
    // "0" is what the label read from the empty store at creation.
    EXPECT_EQ(shown(label), "0");
    label.gameObject().setActive(true);
    EXPECT_EQ(shown(label), "55");
}

TEST_F(CoinLabelTest, DisablingOneLabelLeavesTheOtherSubscribed) {
    Database& a = coinLabel("A");
    Database& b = coinLabel("B");
    frames(1);
    // The notification is static and outlives a test, so this exact count also needs labels of
    // earlier tests to be gone.
    EXPECT_EQ(DatabaseSaver::allCashUpdate.subscriberCount(), 2u);
    a.setEnabled(false);
    EXPECT_EQ(DatabaseSaver::allCashUpdate.subscriberCount(), 1u);
    wallet().setCash(25);
    EXPECT_EQ(shown(a), "0");
    EXPECT_EQ(shown(b), "25");
}

TEST_F(CoinLabelTest, DestroyedLabelUnsubscribes) {
    Database& label = coinLabel("Label");
    frames(1);
    runtime.destroy(label.gameObject());
    frames(1);
    EXPECT_FALSE(DatabaseSaver::allCashUpdate.hasSubscribers());
    // Nothing is expected afterwards: raising with no subscriber just has to return.
    wallet().setCash(10);
}

TEST_F(CoinLabelTest, StartRefreshesTheLabel) {
    Database& label = coinLabel("Label");
    wallet().setCash(80);
    // No setCash follows, so "80" can only come from the first frame.
    label.CashText->text = "stale";
    frames(1);
    EXPECT_EQ(shown(label), "80");
}

TEST_F(CoinLabelTest, LabelWithoutTextIsLeftAlone) {
    Database& label = make<Database>("Label");
    frames(1);
    wallet().setCash(12);
    label.updateCash();
    EXPECT_EQ(DatabaseSaver::allCashUpdate.subscriberCount(), 1u);

    engine::Text& text = make<engine::Text>("Text");
    label.CashText = &text;
    // CashText was set to a Text that is now destroyed, and the last setCash must cope with that
    // as it did with null.
    runtime.destroy(text.gameObject());
    frames(1);
    wallet().setCash(13);
}

TEST_F(CoinLabelTest, TakesTheWalletAtCreationAndOutlivesIt) {
    DatabaseSaver& scene = make<DatabaseSaver>("Wallet");
    frames(1);
    Database& label = coinLabel("Label");
    const engine::FieldInfo* database = label.type().field("database");
    ASSERT_NE(database, nullptr);
    EXPECT_EQ(database->referenced(label, {}), &scene);

    runtime.destroy(scene.gameObject());
    frames(1);
    // The label took the scene's wallet, now destroyed, yet it must still show what the current
    // instance stores.
    DatabaseSaver::Instance().setCash(420);
    EXPECT_EQ(shown(label), "420");
}

}  // namespace
}  // namespace game
