// The host's hatch pattern palette: the standard patterns of the host's
// hatch table (db/hatchpatterns.h), the chosen one's name handed back.
//
// Like the host's other pickers (hostui/hostwnd.h) it takes its answer from
// the interaction script (consumer "dialog"):
//   pattern NAME   one of the palette's patterns, case ignored (the name
//                  handed back is the table's spelling)
//   ok             keeps the pattern the palette opened on (when it is one
//                  of the palette's)
//   cancel         dismisses the palette
// The script running dry is Esc (cancel). Another word or a name the
// palette does not offer is recorded as "[dialog error] ..." and the palette
// is cancelled. The palette is recorded as "[hatch palette] CURRENT (NAME,
// NAME ...)", its answer as "  -> NAME".
#pragma once
#pragma GCC visibility push(default)

// Opens the palette on pcurrentPattern. True when the user chose: then
// pSelectedPattern is the chosen name, a new string the caller frees with
// acutDelString (db/dbfiler.h); otherwise it is null. The host has no
// custom pattern files, so bShowCustom adds nothing; the solid fill is
// always offered.
bool acedHatchPalletteDialog(const wchar_t* pcurrentPattern, bool bShowCustom, wchar_t*& pSelectedPattern);

#pragma GCC visibility pop
