/*
 * Checks that a group of preference sets made inside a Prefs::Transaction lands whole or not at
 * all, both in memory and in the profile file. Each test starts from the same stored balance and
 * rim, runs the sets of a purchase, ends the transaction in some way, and compares the store with
 * the state before or after. The checks are repeated after Reopen(), because a value that is right
 * in memory may still be missing from the file. Nesting, commit order and closing the profile
 * under an open transaction are covered too.
 */
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "engine/core/Log.h"

namespace dg::test {
namespace {

// A purchase: the balance and what it buys.
class PrefsTransactionTest : public PrefsTest {
  protected:
    // The base SetUp has to come first: a set throws while no profile is open.
    void SetUp() override {
        PrefsTest::SetUp();
        Prefs::SetInt("Cash", 1000);
        Prefs::SetString("CurrentRimID", "010");
    }

    static void Buy() {
        Prefs::SetInt("Cash", 400);
        Prefs::SetInt("020", 1);
        Prefs::SetString("CurrentRimID", "030");
    }

    // HasKey is asked for "020" because GetInt gives 0 for an absent key, so it could not tell a
    // rolled-back key from a stored 0.
    void ExpectBefore() {
        EXPECT_EQ(Prefs::GetInt("Cash"), 1000);
        EXPECT_FALSE(Prefs::HasKey("020"));
        EXPECT_EQ(Prefs::GetString("CurrentRimID"), "010");
    }
    void ExpectBought() {
        EXPECT_EQ(Prefs::GetInt("Cash"), 400);
        EXPECT_EQ(Prefs::GetInt("020"), 1);
        EXPECT_EQ(Prefs::GetString("CurrentRimID"), "030");
    }
};

TEST_F(PrefsTransactionTest, ACommittedTransactionLandsWhole) {
    {
        Prefs::Transaction purchase;
        Buy();
        ExpectBought();  // visible at once, inside the transaction
        purchase.Commit();
    }
    ExpectBought();
    Reopen();
    ExpectBought();
}

TEST_F(PrefsTransactionTest, AnAbandonedTransactionLeavesNothingInMemoryOrOnDisk) {
    const std::vector<std::pair<const char*, std::function<void()>>> abandon = {
        {"an exception midway",
         [] {
             Prefs::Transaction purchase;
             Prefs::SetInt("Cash", 400);
             Prefs::SetInt("020", 1);
             throw std::runtime_error("the shop closed");
         }},
        {"destroyed without commit",
         [] {
             Prefs::Transaction purchase;
             Buy();
         }},
        {"a key changed twice", [] {
             // "Cash" goes 1000, 400, 1 and then to a string. The rollback must bring back the int
             // 1000 from before the transaction, not one of the values in between.
             Prefs::Transaction purchase;
             Buy();
             Prefs::SetInt("Cash", 1);
             Prefs::SetString("Cash", "kind changed too");
         }}};
    for (const auto& [name, run] : abandon) {
        SCOPED_TRACE(name);
        // Only the first case throws. The others end the transaction by leaving the lambda's
        // scope, so the same checks serve both ways out.
        try {
            run();
        } catch (const std::runtime_error&) {
        }
        ExpectBefore();
        Reopen();
        ExpectBefore();
    }
}

TEST_F(PrefsTransactionTest, AnInnerTransactionJoinsTheOuterOne) {
    {
        Prefs::Transaction outer;
        {
            Prefs::Transaction inner;
            Buy();
            inner.Commit();
        }
        ExpectBought();
        // outer abandoned: the inner commit did not make anything durable on its own
    }
    ExpectBefore();
    Reopen();
    ExpectBefore();
}

TEST_F(PrefsTransactionTest, AnInnerRollbackUndoesOnlyItsOwnSets) {
    {
        Prefs::Transaction outer;
        Prefs::SetInt("Cash", 400);
        {
            Prefs::Transaction inner;
            Prefs::SetInt("Cash", 0);
            Prefs::SetInt("020", 1);
        }
        // The inner rollback goes back to the value at its own start, 400, and not to the 1000
        // from before the outer transaction.
        EXPECT_EQ(Prefs::GetInt("Cash"), 400);
        EXPECT_FALSE(Prefs::HasKey("020"));
        Prefs::SetString("CurrentRimID", "030");
        outer.Commit();
    }
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Cash"), 400);
    EXPECT_FALSE(Prefs::HasKey("020"));
    EXPECT_EQ(Prefs::GetString("CurrentRimID"), "030");
}

TEST_F(PrefsTransactionTest, CommittingOutOfOrderIsRefused) {
    Prefs::Transaction outer;
    {
        Prefs::Transaction inner;
        Prefs::SetInt("Cash", 1);
        // The refused commit must leave both transactions usable: the inner one commits next, and
        // the outer one commits after it and stores the 1.
        EXPECT_THROW(outer.Commit(), std::logic_error);
        inner.Commit();
        EXPECT_THROW(inner.Commit(), std::logic_error);
    }
    outer.Commit();
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Cash"), 1);
}

TEST_F(PrefsTransactionTest, ClosingTheProfileRollsAnOpenTransactionBack) {
    Prefs::Transaction purchase;
    Buy();
    Prefs::Close();
    Prefs::Open(profile());
    ExpectBefore();
    // The transaction object outlives the profile it was opened on. Opening the same file again
    // does not revive it, so its commit fails as a write error even though a profile is open.
    EXPECT_THROW(purchase.Commit(), PrefsWriteError);
    Prefs::SetInt("Cash", 5);  // not part of the dead transaction: stored on its own
    Reopen();
    EXPECT_EQ(Prefs::GetInt("Cash"), 5);
}

}  // namespace
}  // namespace dg::test
