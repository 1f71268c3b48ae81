// The survey origin the tests lay their terrains out from.
#pragma once

inline constexpr double kX0 = 500000.0, kY0 = 3000000.0;
