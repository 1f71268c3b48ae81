// kv_changetextheight: the text height dialog, its choice handed back to the
// calling LISP program.
#include "lispargs.h"
#include "lisptable.h"

#include "drafting/textheightdlg.h"

#include "base/resources.h"
#include "ed/acdocman.h"

namespace drafting::shell {

namespace {

// drafting's resources are current while the dialog is shown.
class ResourceScope {
public:
    ResourceScope() { acDocManager->pushResourceHandle(platform::ThisModule()); }
    ~ResourceScope() { acDocManager->popResourceHandle(); }
    ResourceScope(const ResourceScope&) = delete;
    ResourceScope& operator=(const ResourceScope&) = delete;
};

} // namespace

// (kv_changetextheight [height]) -> (basepoint T|nil "value" T|nil), nil when cancelled.
int lsp_kv_changetextheight() {
    const resbuf* first = ArgAt(acedGetArgs(), 0);
    CString initial =
        first && first->restype == RTSTR && first->resval.rstring ? first->resval.rstring : L"0";
    CString basePoint, value;
    bool byHeight = false, withMText = false;
    {
        ResourceScope resources;
        DlgChangeTextHeight dialog;
        dialog.m_strInitHeight = initial;
        if (dialog.DoModal() != IDOK) {
            acedRetNil();
            return RTNORM;
        }
        basePoint = dialog.m_strBasePoint;
        byHeight = dialog.m_nMode == 0;
        withMText = dialog.m_bIncludeMText != 0;
        value.Format(L"%f", byHeight ? dialog.m_dHeight : dialog.m_dScale);
    }
    RetList(RbChain(acutBuildList(RTSTR, basePoint.GetString(), byHeight ? RTT : RTNIL, RTSTR,
                                  value.GetString(), withMText ? RTT : RTNIL, 0)));
    return RTNORM;
}

} // namespace drafting::shell
