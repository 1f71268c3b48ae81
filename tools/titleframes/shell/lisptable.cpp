// The module's LISP table.
#include "shell.h"

#include "titleframes/fill/tqfilldlg.h"
#include "titleframes/frames/tkdraw.h"
#include "titleframes/frames/tkdrawdlg.h"
#include "titleframes/settings/tksettingdlg.h"

#include "modulekit/lisptable.h"

namespace titleframes::shell {
namespace {

// The order matters: a function's code is its position counted from 1, so settitleframes is 1 and
// drawtk is 4. Inserting a row before others would shift the codes menus call.
constexpr modulekit::LispFunction kRows[] = {
    {L"settitleframes", SetTitleframesFn},
    {L"filltuqian", FillTuqianFn},
    {L"drawtitleframes", DrawTitleframesFn},
    {L"drawtk", DrawTkFn},
};

const modulekit::LispTable kLisp(L"titleframes", kRows);

} // namespace

const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace titleframes::shell
