#pragma once

#include <functional>
#include <string>

namespace dg::garage {

enum class Currency { Cash, Diamond };

enum class ChargeResult {
    Done,       // charged and stored together
    NotEnough,  // the balance is below the price: nothing changed
    Refused,    // nothing to buy (a negative price, or nothing stored): nothing changed
};

int Balance(Currency currency);
bool CanAfford(Currency currency, int price);

// The one way the garage takes money: in one profile transaction it checks the balance again, takes the
// price and runs `store` (which writes what is bought). A process killed at any point leaves either
// all of it or none of it; an exception from `store` rolls the charge back and is passed on.
ChargeResult ChargeAndStore(Currency currency, int price, const std::function<void()>& store);

// A purchase asked for and waiting for the player's Yes: what is bought is captured when asked, so the
// Yes buys exactly that, at that price, whatever the screen shows by then.
struct PendingPurchase {
    std::string what;  // for the log and the dialog
    Currency currency = Currency::Cash;
    int price = 0;
    std::function<void()> store;
    std::function<void()> after;  // the screen's response once bought (sound, celebration, back)
    bool valid() const { return static_cast<bool>(store); }
};

}  // namespace dg::garage
