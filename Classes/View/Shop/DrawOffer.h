#pragma once

class AlertBoxDelegate;
class ShopItemData;

/// How the card-draw shop's rows and draw boxes offer a draw: a box whose
/// free timer has run out with free draws left offers the free draw; any
/// other offer its buy text, with two buttons, or with one and no delegate
/// when it cannot be bought now (nothing to confirm). The confirmed draw is
/// request 290. Static operations only; main thread.
class DrawOffer {
public:
    /// The draw boxes are these shop items.
    static constexpr int kFirstBox = 100;
    static constexpr int kLastBox = 103;

    /// The box (1 to 4) of shop item `item`; 0 when it is none.
    static int boxOf(int item);
    /// Whether box `box` (1 to 4) has a free draw to take now.
    static bool freeDrawReady(int box);
    /// The free draw's alert for a ready box, else as askToBuy.
    static void ask(ShopItemData* item, AlertBoxDelegate* delegate);
    /// The buy text: two buttons with `delegate`, or one without it when the
    /// price is 0 or less.
    static void askToBuy(ShopItemData* item, AlertBoxDelegate* delegate);
    /// Remembers `item` as the purchase under way and sends request 290.
    static void buy(int item);
};
