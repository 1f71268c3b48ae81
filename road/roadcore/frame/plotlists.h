// The lists the plot dialogs offer: the host's plot devices, the paper sizes
// of a device and the plot style tables, each asked of the host's plot
// settings validator for the active layout. Failures go to the debug trace.
#pragma once
#pragma GCC visibility push(default)

class CStringArray;

namespace DL {

// The plot devices (the array's content replaced; empty when the host
// refuses the list). True.
bool EnumAllPrinters(CStringArray& names);
// The paper sizes of a device: canonical names and their local names, in
// the same order. The device is set on the active layout only for the
// query: the layout keeps the device it had. False (both arrays empty) for a
// device the host does not know or whose sizes it does not list.
bool EnumAllForms(const wchar_t* device, CStringArray& canonicalNames, CStringArray& localNames);
// The plot style tables, as `EnumAllPrinters`. True.
bool EnumAllPlotStyles(CStringArray& names);

} // namespace DL

#pragma GCC visibility pop
