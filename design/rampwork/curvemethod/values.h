// Values as the dialogs show and keep them.
#pragma once
#pragma GCC visibility push(default)

namespace rampwork::curvemethod {

// The value formatted with that many decimals and read back (35.12345 to
// 3 decimals is 35.123): what a dialog is handed and what it computes on.
double CutDecimals(double value, int decimals);

} // namespace rampwork::curvemethod

#pragma GCC visibility pop
