// graphics.hpp: the graphics layer. For now the graph library's axis services, which
// keep no state of their own.
#pragma once
#ifndef ZEVIEW_SEES_GRAPHICS
#error "graphics.hpp belongs to zeview_graphics, which this library does not link"
#endif

namespace zeview::graphics {

// Widens the range MIN..MAX to whole multiples of a nice STEP for an axis of LENGTH page
// units with DENSITY ticks per unit: the raw step range / trunc(LENGTH * DENSITY) (at
// least 1 division) is raised to the next of 10, 7.5, 5, 4, 3, 2.5, 2, 1, 0.75, 0.5, 0.4,
// 0.3, 0.25, 0.2, 0.1 times its power of ten; the ends move out to multiples of the step
// unless they lie within 1e-4 step of one. A range narrower than 1e-4 of its mid value
// becomes mid +- that tolerance (step the tolerance; -1e-4..1e-4 around 0). A reversed
// range (MAX < MIN) is worked on negated and comes back in its order with a negative step.
void dgNiceScale(float& min, float& step, float& max, float length, float density);

// Raises STEP to the next nice number of the table above (at least 1e-12).
void dgNiceStep(float& step);

// Raises a value in 1e-5 .. 7500 to the next entry of 7500, 6000, 5000, 4000, 3000, 2500,
// 2000, 1000 and the same per lower decade down to 0.00001; others are left as they are.
void dgSnapStep(float& value);

}  // namespace zeview::graphics
