// The module's LISP table: code 1 "attrsetdelaytime", 2 "attrgetdelaytime",
// 3 "attrison", 4 "attron", 5 "attroff". Each answers no value unless it
// says otherwise.
#include "shell.h"

#include "attrpalette/palette/propertydlg.h"

#include "modulekit/lispargs.h"
#include "modulekit/lisptable.h"

#include "ed/aced.h"

#include <cstdlib>

namespace inspector::shell {
namespace {

// The delay becomes the absolute value of a short integer; any other
// argument (a real, a long integer), or none, changes nothing.
int LispSetDelayTime() {
    COZMPropertyDlg* palette = OZMPropertyDlg();
    const resbuf* first = modulekit::ArgAt(acedGetArgs(), 0);
    if (palette != nullptr && first != nullptr && first->restype == RTSHORT)
        palette->m_nDelay = std::abs(static_cast<int>(first->resval.rint));
    return RTNORM;
}

int LispGetDelayTime() {
    if (COZMPropertyDlg* palette = OZMPropertyDlg())
        acedRetInt(palette->m_nDelay);
    else
        acedRetNil();
    return RTNORM;
}

int LispIsOn() {
    acedRetInt(OZMIsAttrShow() ? 1 : 0);
    return RTNORM;
}

int LispOn() {
    OZMDisplayOn();
    return RTNORM;
}

int LispOff() {
    OZMDisplayOff();
    return RTNORM;
}

constexpr modulekit::LispFunction kRows[] = {
    {L"attrsetdelaytime", LispSetDelayTime},
    {L"attrgetdelaytime", LispGetDelayTime},
    {L"attrison", LispIsOn},
    {L"attron", LispOn},
    {L"attroff", LispOff},
};

const modulekit::LispTable kLisp(L"inspector", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace inspector::shell
