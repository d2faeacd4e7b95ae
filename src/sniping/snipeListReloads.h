#pragma once
// The main window's list reloads that snipe steps ask for. Refilling a list from a long-used
// database can take a good part of a second, and a final bid must never wait behind one: the
// requests are gathered and run together on a later turn of the event loop, and held back
// while a snipe is about to post its final bid.
class snipeListReloads
{
public:
    enum list { pendingSnipes = 1, completedSnipes = 2, bidGroups = 4 };

    // Asks for the lists in `lists` (a combination of `list`) to be refilled while the main
    // window is open.
    static void request(int lists);

    // True while some live snipe's bid moment is near or just passed and its final bid has not
    // gone out yet: work that blocks the event loop waits.
    static bool finalBidNear();
};
