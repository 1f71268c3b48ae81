// The module's LISP table, codes 1 to 10 in row order.
#include "shell.h"

#include "modulekit/lisptable.h"

namespace symbolshelf::shell {
namespace {

// Ties each LISP name to the function that answers it. The code of a function is its row number
// counted from 1, so inserting or moving a row renumbers the rows after it.
constexpr modulekit::LispFunction kRows[] = {
    {L"dl_showgallery", ShowGalleryFn},
    {L"dl_symbolshelf", SymbolshelfFn},
    {L"dl_hdgallery", CrossSectionDetailsFn},
    {L"dl_hdgallery_new", CrossSectionGalleryFn},
    {L"dl_wzai_gallery", BarrierFreeGalleryFn},
    {L"dl_xiangtu_gallery", ConstructionGalleryFn},
    {L"dl_tktk_gallery", BlocksAndFramesFn},
    {L"Traffic_DaoXiangArrow", GuideArrowsFn},
    {L"Traffic_RangXingBiaoXian", GiveWayFn},
    {L"TrafficRateDrawing", TrafficRateFn},
};

const modulekit::LispTable kLisp(L"symbolshelf", kRows);

} // namespace

// The entry point takes this address during static initialisation; as it only stores the address,
// it doesn't matter whether kLisp is constructed by then.
const modulekit::LispTable& LispFunctions() {
    return kLisp;
}

} // namespace symbolshelf::shell
