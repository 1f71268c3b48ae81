// The dynamic update as the stake dimensioner's refresh sees it.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvetools/stakedim.h"
#include "roadcore/update/dynupdate.h"

// Passes the stake dimensioner's backup, progress text and log calls on to a running CDynUpdate,
// so they land in the same update.
class CDynUpdateStakeDim : public CStakeDimUpdate {
public:
    explicit CDynUpdateStakeDim(CDynUpdate& update) : m_update(update) {}
    bool BackUpDwg() override { return m_update.BackUpDwg(); }
    void SetTipMsg(const wchar_t* text) override { m_update.SetTipMsg(text); }
    void AddUpdateLog(int kind, const wchar_t* text) override { m_update.AddUpdateLog(kind, text); }

private:
    // Not owned: the update must outlive this object.
    CDynUpdate& m_update;
};

#pragma GCC visibility pop
