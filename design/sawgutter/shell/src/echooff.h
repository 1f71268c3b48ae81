// The command echo off while a handler asks, and back on every way out.
#pragma once
#pragma GCC visibility push(default)

#include "editorkit/edutil.h"

#include "db/adsdef.h"

namespace sawgutter::shell {

class EchoOff {
public:
    EchoOff() {
        m_saved = Tarvel::getSysVar(L"cmdecho", m_value) == Tarvel::kSysVarOk;
        Tarvel::setSysVar(L"cmdecho", static_cast<short>(0));
    }
    ~EchoOff() {
        if (m_saved) Tarvel::setSysVar(L"cmdecho", m_value);
    }
    EchoOff(const EchoOff&) = delete;
    EchoOff& operator=(const EchoOff&) = delete;

private:
    short m_value = 0;
    bool m_saved = false;
};

} // namespace sawgutter::shell

#pragma GCC visibility pop
