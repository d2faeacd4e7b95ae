#pragma once
// Called once per turn of a long loop. It deliberately runs nothing: letting other events run
// here would let a second walk over a shared table move its current row in the middle of the
// first. Long work has to be fast instead.
inline void backgroundTaskHook() {}
