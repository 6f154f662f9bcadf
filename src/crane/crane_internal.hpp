// crane_internal.hpp: what the crane's own files share and no caller needs.
#pragma once
#ifndef ZEVIEW_SEES_CRANE
#error "crane_internal.hpp belongs to zeview_crane, which this library does not link"
#endif

namespace zeview::crane {

// A fixed crane unit that another file holds (open, or handed out by the pool) is refused
// with a message on `msgunit` (false); otherwise it is kept from the pool until released.
bool claim_crane_unit(int msgunit, int unit);
void release_crane_unit(int unit);

}  // namespace zeview::crane
