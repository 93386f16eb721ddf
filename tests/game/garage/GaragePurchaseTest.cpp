/*
 * Checks that charging a price and running the caller's store step act as one unit on the profile.
 * Each test sets a balance, passes a price and a callable, then reads the result along with both
 * the balance and whatever the callable wrote. A refusal must leave the profile as it was, and so
 * must an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/prefs/Prefs.h"
#include "game/garage/GaragePurchase.h"
#include "support/TestEngine.h"

namespace dg::garage {
namespace {

struct GaragePurchaseTest : ::testing::Test {
    test::TestEngine t;
};

TEST_F(GaragePurchaseTest, ChargesAndStoresTogether) {
    Prefs::SetInt("Cash", 25000);
    EXPECT_EQ(ChargeAndStore(Currency::Cash, 12000, [] { Prefs::SetInt("020", 1); }), ChargeResult::Done);
    EXPECT_EQ(Prefs::GetInt("Cash"), 13000);
    EXPECT_EQ(Prefs::GetInt("020"), 1);
}

TEST_F(GaragePurchaseTest, TooLittleMoneyChangesNothingAndStoresNothing) {
    Prefs::SetInt("Cash", 299);
    // The flag shows that the callable did not run at all, which the balance alone could not
    // prove.
    bool stored = false;
    EXPECT_EQ(ChargeAndStore(Currency::Cash, 300, [&] { stored = true; }), ChargeResult::NotEnough);
    EXPECT_FALSE(stored);
    EXPECT_EQ(Prefs::GetInt("Cash"), 299);
}

TEST_F(GaragePurchaseTest, DiamondsAreChargedApartFromCash) {
    Prefs::SetInt("Cash", 5000);
    Prefs::SetInt("Diamond", 300);
    EXPECT_EQ(ChargeAndStore(Currency::Diamond, 250, [] { Prefs::SetInt("110", 1); }), ChargeResult::Done);
    EXPECT_EQ(Prefs::GetInt("Diamond"), 50);
    EXPECT_EQ(Prefs::GetInt("Cash"), 5000);
}

TEST_F(GaragePurchaseTest, AFailingStoreRollsTheChargeBack) {
    Prefs::SetInt("Cash", 1000);
    EXPECT_THROW(ChargeAndStore(Currency::Cash, 500,
                                [] {
                                    // This write comes before the throw, so its absence afterwards
                                    // shows that the rollback covers the store step's own writes,
                                    // not just the charge.
                                    Prefs::SetInt("half", 1);
                                    throw std::runtime_error("store failed");
                                }),
                 std::runtime_error);
    EXPECT_EQ(Prefs::GetInt("Cash"), 1000);
    EXPECT_FALSE(Prefs::HasKey("half"));
}

TEST_F(GaragePurchaseTest, NothingToBuyOrANegativePriceIsRefused) {
    Prefs::SetInt("Cash", 1000);
    EXPECT_EQ(ChargeAndStore(Currency::Cash, 100, nullptr), ChargeResult::Refused);
    // Taking away -100 would raise the balance to 1100, so a negative price is turned down before
    // the callable runs.
    EXPECT_EQ(ChargeAndStore(Currency::Cash, -100, [] { Prefs::SetInt("x", 1); }), ChargeResult::Refused);
    EXPECT_EQ(Prefs::GetInt("Cash"), 1000);
    EXPECT_FALSE(Prefs::HasKey("x"));
}

}  // namespace
}  // namespace dg::garage
