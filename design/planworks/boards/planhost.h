// What the module's commands set in the host for their run: the layers they
// draw on and CMDECHO off while they ask.
#pragma once
#pragma GCC visibility push(default)

namespace planworks {

// The layer from the layer standard (its line type, colour and weight), or
// made plain (continuous, colour 7) where the standard lacks it, so that
// nothing falls onto the current layer; current when asked.
void MakePlanLayer(const wchar_t* name, bool current);

// CMDECHO 0 while it lives, the user's value back when it goes.
class CmdEchoOff {
public:
    CmdEchoOff();
    ~CmdEchoOff();
    CmdEchoOff(const CmdEchoOff&) = delete;
    CmdEchoOff& operator=(const CmdEchoOff&) = delete;

private:
    int m_echo;
};

} // namespace planworks

#pragma GCC visibility pop
