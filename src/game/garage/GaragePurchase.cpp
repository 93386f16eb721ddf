/*
 * Reads the player's balances and sells against them. A charge reads the balance inside an open
 * transaction, writes the reduced amount, runs the caller's own writes and commits last.
 */
#include "game/garage/GaragePurchase.h"

#include <string>

#include "engine/prefs/Prefs.h"
#include "game/core/ProfileKeys.h"

namespace dg::garage {
namespace {
std::string BalanceKey(Currency c) {
    return keys::PerPlayer(c == Currency::Diamond ? keys::kDiamond : keys::kCash);
}
}  // namespace

int Balance(Currency currency) {
    return Prefs::GetInt(BalanceKey(currency));
}

bool CanAfford(Currency currency, int price) {
    return price >= 0 && Balance(currency) >= price;
}

ChargeResult ChargeAndStore(Currency currency, int price, const std::function<void()>& store) {
    if (price < 0 || !store) return ChargeResult::Refused;
    Prefs::Transaction transaction;
    const std::string key = BalanceKey(currency);
    const int balance = Prefs::GetInt(key);
    // This leaves before the first write. A balance equal to the price is enough: 500 at a price
    // of 500 leaves 0.
    if (balance < price) return ChargeResult::NotEnough;
    Prefs::SetInt(key, balance - price);
    store();
    transaction.Commit();
    return ChargeResult::Done;
}

}  // namespace dg::garage
