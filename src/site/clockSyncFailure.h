#pragma once

// Tells the user that the clock could not be synchronised with the site's official time;
// nothing has changed.
void clockSyncFailed();
