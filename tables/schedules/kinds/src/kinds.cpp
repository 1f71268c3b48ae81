// The kinds' style and item factories.
#include "schedules/kinds/kinds.h"

#include "schedules/kinds/hcurvetable.h"
#include "schedules/kinds/intercurvetable.h"
#include "schedules/kinds/stkcoordtable.h"

namespace schedules::kinds {

void RegisterKindFactories() {
    CTableStyle::SetStyleFactory(kHCurveTable, []() -> CTableStyle* { return new CHCurveTableStyle; });
    CTableItem::SetItemFactory(kHCurveTable, []() -> CTableItem* { return new CHCurveItem(0); });
    CTableStyle::SetStyleFactory(kInterCurveTable, []() -> CTableStyle* { return new CInterCurveTableStyle; });
    CTableItem::SetItemFactory(kInterCurveTable, []() -> CTableItem* { return new CInterCurveItem(0); });
    CTableStyle::SetStyleFactory(kStkCoordTable, []() -> CTableStyle* { return new CStkPtTableStyle; });
    CTableItem::SetItemFactory(kStkCoordTable, []() -> CTableItem* { return new CStkPtItem(0); });
}

void RemoveKindFactories() {
    for (TableType type : {kHCurveTable, kInterCurveTable, kStkCoordTable}) {
        CTableStyle::SetStyleFactory(type, nullptr);
        CTableItem::SetItemFactory(type, nullptr);
    }
}

} // namespace schedules::kinds
