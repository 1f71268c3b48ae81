// A module for modulekit's tests: its LISP functions read arguments, build
// lists and throw; MKTEST_INIT_THROW makes its init throw after it
// registered its command.
#include "modulekit/entry.h"
#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"
#include "modulekit/rbchain.h"

#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "mfc/exceptions.h"
#include "rx/dynlinker.h"

#include <cstdlib>
#include <stdexcept>

namespace {

int g_commandRuns = 0;

void Command() {
    ++g_commandRuns;
    acutPrintf(L"\nmktest command %d", g_commandRuns);
}

// (mk_read int real number string point [tail...]): the values read, as a list.
int LispRead() {
    modulekit::LispArgs in(acedGetArgs(), L"mk_read");
    int i = in.Int(L"int");
    double r = in.Real(L"real");
    double n = in.Number(L"number");
    const wchar_t* s = in.String(L"string");
    AcGePoint3d p = in.Point(L"point");
    if (!in) return RTNORM;
    modulekit::RbList out;
    out.Add(acutBuildList(RTLONG, i, RTREAL, r, RTREAL, n, RTSTR, s, 0));
    resbuf* point = acutNewRb(RT3DPOINT);
    point->resval.rpoint[0] = p.x;
    point->resval.rpoint[1] = p.y;
    point->resval.rpoint[2] = p.z;
    out.Add(point);
    int tail = 0;
    for (const resbuf* rb = in.Rest(); rb; rb = rb->rbnext)
        ++tail;
    out.Add(acutBuildList(RTSHORT, tail, 0));
    modulekit::RetList(out.Take());
    return RTNORM;
}

// (mk_count n): (0 1 ... n-1), nil for 0.
int LispCount() {
    modulekit::LispArgs in(acedGetArgs());
    int n = in.Int({L"\nmk_count: n must be an integer", L"\nmk_count: n is missing"});
    if (!in) return RTNORM;
    modulekit::RbList out;
    for (int i = 0; i < n; ++i)
        out.Add(acutBuildList(RTSHORT, i, 0));
    modulekit::RetList(out.Take());
    return RTNORM;
}

int LispThrowCException() {
    AfxThrowInvalidArgException();
}
int LispThrowStd() {
    throw std::runtime_error("broken pipe");
}
int LispThrowInt() {
    throw 42;
}
// (mk_fail): a wrong call that fails the expression; (mk_fail x): T.
int LispFail() {
    if (acedGetArgs() == nullptr) {
        modulekit::FailCall();
        return RTERROR;
    }
    acedRetT();
    return RTNORM;
}
int LispInvoked() {
    acedRetInt(acedGetFunCode());
    return RTNORM;
}

constexpr modulekit::LispFunction kRows[] = {
    {L"mk_read", LispRead},
    {L"mk_count", LispCount},
    {L"mk_throw_cexception", LispThrowCException},
    {L"mk_throw_std", LispThrowStd},
    {L"mk_throw_int", LispThrowInt},
    {L"mk_invoked", LispInvoked, true},
    {L"mk_fail", LispFail},
};
const modulekit::LispTable kLisp(L"mktest", kRows);

void Init(void*) {
    acedRegCmds->addCommand(L"mktest", L"MKTESTCMD", L"MKTESTCMD", ACRX_CMD_MODAL, &Command);
    if (std::getenv("MKTEST_INIT_THROW")) throw std::runtime_error("no settings");
}

void Unload() {
    acedRegCmds->removeGroup(L"mktest");
}

const modulekit::Module kModule{.name = L"mktest", .lisp = &kLisp, .init = Init, .unload = Unload};

} // namespace

ACRX_ENTRY_POINT(msg, appId) {
    return modulekit::EntryPoint(kModule, msg, appId);
}
