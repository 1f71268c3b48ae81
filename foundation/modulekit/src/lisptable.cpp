/*
 * Binds table rows to the host's function codes: Define and Undefine walk the codes from 1 to
 * Count(), while Dispatch and CurrentName ask the host for the running code and look its row up
 * with Find.
 */
#include "modulekit/lisptable.h"

#include "ed/aced.h"

namespace modulekit {

const LispFunction* LispTable::Find(int code) const {
    // The bounds check comes first because operator[] has none: code 0 would turn into a huge
    // unsigned index.
    if (code < 1 || code > Count()) return nullptr;
    return &(*this)[code];
}

const wchar_t* LispTable::CurrentName() const {
    const LispFunction* row = Find(acedGetFunCode());
    return row ? row->name : L"";
}

int LispTable::Define() const {
    for (int code = 1; code <= Count(); ++code) {
        const LispFunction& row = (*this)[code];
        if (acedDefun(row.name, static_cast<short>(code)) != RTNORM) {
            acutPrintf(L"\n %s: LISP函数 %s 定义失败", m_module, row.name);
            // Rows defined before the failing one stay defined.
            return RTERROR;
        }
        if (row.registerForInvoke) acedRegFunc(row.handler, code);
    }
    return RTNORM;
}

void LispTable::Undefine() const {
    for (int code = 1; code <= Count(); ++code) {
        const LispFunction& row = (*this)[code];
        acedUndef(row.name, static_cast<short>(code));
        if (row.registerForInvoke) acedRegFunc(nullptr, code);
    }
}

int LispTable::Dispatch() const {
    acedRetVoid();
    const LispFunction* row = Find(acedGetFunCode());
    if (row == nullptr || row->handler == nullptr) return RTERROR;
    return row->handler();
}

} // namespace modulekit
