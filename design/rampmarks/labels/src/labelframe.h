// What the label commands share: the host state they put back on every way
// out, the pick of a road centre line and the labels' text height.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "mfc/cstring.h"

class CWnd;

namespace rampmarks {

// A typed station counts as inside its road's range, and as a station
// already labelled, within this (metres).
inline constexpr double kStationTol = 0.0001;

// Enables or disables the dialog's control.
void EnableItem(CWnd& dialog, int id, bool on);

// "cmdecho" off for a command's run and back to the value it had.
class EchoOff {
public:
    EchoOff();
    ~EchoOff();
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    short m_echo = 1;
    bool m_read = false;
};

// The drafting variables saved for a command's run (an undo mark or
// `neutral` sets them neutral) and given back at its end.
class DraftingVarsKept {
public:
    explicit DraftingVarsKept(bool neutral = false);
    ~DraftingVarsKept();
    DraftingVarsKept(const DraftingVarsKept&) = delete;
    DraftingVarsKept& operator=(const DraftingVarsKept&) = delete;
};

// Asks for a road centre line (lines, arcs and polylines on "Axis") until
// one is picked: a pick on anything else prints `retry` and asks again;
// Enter, a pick on empty space or Esc give false. With keywords, a typed
// keyword gives true with a null `road` and the word in `keyword`.
bool PickCentreLine(const wchar_t* prompt, const wchar_t* retry, AcDbObjectId& road,
                    const wchar_t* keywords = nullptr, CString* keyword = nullptr);

// The drawing's scale (1000 when it has none) and its text height at that
// scale (2.5 mm when it has none).
double ScaleFactor();
double LabelTextHeight();

} // namespace rampmarks

#pragma GCC visibility pop
