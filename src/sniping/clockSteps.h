#pragma once
// A setting of the computer's clock (a step against the boot clock) while snipes wait to start.
// A started snipe's moment and end are on the boot clock and never move. Once Update Time has
// measured the difference to the site's clock, the step is taken into that difference with the
// stored moments it moves, stored together as Update Time stores them, so every snipe keeps its
// moment on the site's clock; before that, the snipes follow the computer's clock. Either way
// the user is told once and each waiting snipe's log says so.
#include <QtGlobal>

namespace clockSteps
{

// Watches the computer's clock from now on.
void watch();
// What the watch does with a step of `stepMs`.
void stepped(qint64 stepMs);

} // namespace clockSteps
