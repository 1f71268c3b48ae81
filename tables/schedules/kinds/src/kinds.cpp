// The kinds' style and item factories.
#include "schedules/kinds/kinds.h"

#include "schedules/kinds/hcurvetable.h"

namespace schedules::kinds {

void RegisterKindFactories() {
    CTableStyle::SetStyleFactory(kHCurveTable, []() -> CTableStyle* { return new CHCurveTableStyle; });
    CTableItem::SetItemFactory(kHCurveTable, []() -> CTableItem* { return new CHCurveItem(0); });
}

void RemoveKindFactories() {
    for (TableType type : {kHCurveTable}) {
        CTableStyle::SetStyleFactory(type, nullptr);
        CTableItem::SetItemFactory(type, nullptr);
    }
}

} // namespace schedules::kinds
