#include "standins.h"

void CStakeDimBaseSet::GetSet() {}

CString CStakeDimBaseSet::StakeToDimStr(double, const double*, const CString&, const CString&) const {
    return CString();
}

CAdUiPaletteSet* GetMessagePaletteSet(bool) {
    return nullptr;
}

void DestroyMessagePaletteSet() {}

void RDMsgWnd::ShowMsgWnd(bool) {}
