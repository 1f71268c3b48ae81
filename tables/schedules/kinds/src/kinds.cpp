// The kinds' style and item factories.
#include "schedules/kinds/kinds.h"

#include "schedules/kinds/bcstaketable.h"
#include "schedules/kinds/ctrlpnttable.h"
#include "schedules/kinds/ewktable.h"
#include "schedules/kinds/hcurvetable.h"
#include "schedules/kinds/intercurvetable.h"
#include "schedules/kinds/landstktable.h"
#include "schedules/kinds/slopeareatable.h"
#include "schedules/kinds/slopeworkstable.h"
#include "schedules/kinds/stkcoordtable.h"
#include "schedules/kinds/subgradeewktable.h"
#include "schedules/kinds/subgradetable.h"
#include "schedules/kinds/vcurvetable.h"
#include "schedules/kinds/widentable.h"

namespace schedules::kinds {

// Ties each table type to two makers, one for its style and one for its column items, so that
// shared code can create the right class from the type alone. The type has to be the one the
// page's constructor passes to SetTableType; the horizontal curve page, for example, sets
// kHCurveTable. A new kind needs its pair here and its type in RemoveKindFactories.
void RegisterKindFactories() {
    // The style's constructor already builds the default title and columns, so a style made here
    // is usable at once. Each call makes a new object with new.
    CTableStyle::SetStyleFactory(kHCurveTable, []() -> CTableStyle* { return new CHCurveTableStyle; });
    // Type 0 is the neutral heading item. Code that wants a data column has to set the item's type
    // afterwards: a CHCurveItem made this way starts with the heading and width 18 of entry 0.
    CTableItem::SetItemFactory(kHCurveTable, []() -> CTableItem* { return new CHCurveItem(0); });
    CTableStyle::SetStyleFactory(kInterCurveTable, []() -> CTableStyle* { return new CInterCurveTableStyle; });
    // Starts as a heading of width 20, the constructor's default for types other than 5 and 7.
    CTableItem::SetItemFactory(kInterCurveTable, []() -> CTableItem* { return new CInterCurveItem(0); });
    CTableStyle::SetStyleFactory(kVCurveTable, []() -> CTableStyle* { return new CVCurveTableStyle; });
    CTableItem::SetItemFactory(kVCurveTable, []() -> CTableItem* { return new CVCurveItem(0); });
    CTableStyle::SetStyleFactory(kWidenTable, []() -> CTableStyle* { return new CWidenTableStyle; });
    CTableItem::SetItemFactory(kWidenTable, []() -> CTableItem* { return new CWidenItem(0); });
    CTableStyle::SetStyleFactory(kLandStkTable, []() -> CTableStyle* { return new CLandStkTableStyle; });
    CTableItem::SetItemFactory(kLandStkTable, []() -> CTableItem* { return new CLandStkItem(0); });
    CTableStyle::SetStyleFactory(kCtrlPntTable, []() -> CTableStyle* { return new CCtrlPntTableStyle; });
    CTableItem::SetItemFactory(kCtrlPntTable, []() -> CTableItem* { return new CCtrlPntItem(0); });
    CTableStyle::SetStyleFactory(kBCStakeTable, []() -> CTableStyle* { return new CBCStkTableStyle; });
    CTableItem::SetItemFactory(kBCStakeTable, []() -> CTableItem* { return new CBCStkItem(0); });
    CTableStyle::SetStyleFactory(kStkCoordTable, []() -> CTableStyle* { return new CStkPtTableStyle; });
    CTableItem::SetItemFactory(kStkCoordTable, []() -> CTableItem* { return new CStkPtItem(0); });
    CTableStyle::SetStyleFactory(kEwkTable, []() -> CTableStyle* { return new CEWKTableStyle; });
    CTableItem::SetItemFactory(kEwkTable, []() -> CTableItem* { return new CEWKItem(0); });
    CTableStyle::SetStyleFactory(kSlopeAreaTable, []() -> CTableStyle* { return new CSlopeAreaTableStyle; });
    CTableItem::SetItemFactory(kSlopeAreaTable, []() -> CTableItem* { return new CSlopeAreaItem(0); });
    CTableStyle::SetStyleFactory(kSlopeWorksTable, []() -> CTableStyle* { return new CSlopeWorksTableStyle; });
    CTableItem::SetItemFactory(kSlopeWorksTable, []() -> CTableItem* { return new CSlopeWorksItem(0); });
    CTableStyle::SetStyleFactory(kSubgradeEwkTable, []() -> CTableStyle* { return new CSubgradeEWKTableStyle; });
    CTableItem::SetItemFactory(kSubgradeEwkTable, []() -> CTableItem* { return new CSubgradeEWKItem(0); });
    CTableStyle::SetStyleFactory(kSubgradeTable, []() -> CTableStyle* { return new CSubgradeTableStyle; });
    CTableItem::SetItemFactory(kSubgradeTable, []() -> CTableItem* { return new CSubgradeItem(0); });
}

// Undoes RegisterKindFactories. It has to run before the module with these lambdas is unloaded, as
// a factory left behind would lead into code that is gone.
void RemoveKindFactories() {
    // The list repeats the thirteen types registered above. Their order doesn't matter, but a type
    // left out would keep its factories.
    for (TableType type : {kHCurveTable, kInterCurveTable, kVCurveTable, kWidenTable, kLandStkTable, kCtrlPntTable, kBCStakeTable,
                            kStkCoordTable, kEwkTable, kSlopeAreaTable, kSlopeWorksTable, kSubgradeEwkTable, kSubgradeTable}) {
        // Style and item factory are cleared as a pair, just as they were set.
        CTableStyle::SetStyleFactory(type, nullptr);
        CTableItem::SetItemFactory(type, nullptr);
    }
}

} // namespace schedules::kinds
