// The rebuild module's layer standard: the rows of the table PELVALayer of
// setupdesk.mdb in four groups (3 areas, 4 lengths, 5 units, 6 general
// layers), their checks before a save and the save that replaces the four
// groups in one transaction.
#pragma once
#pragma GCC visibility push(default)

#include "mfc/cstring.h"

#include <array>
#include <vector>

class CAdoForDL;

namespace refitwork {

inline constexpr int kFirstLayerGroup = 3; // page index + 3
inline constexpr int kLayerGroups = 4;

// One row: name, meaning, colour, linetype, line weight (hundredths of a
// millimetre, -1 by layer, -2 by block, -3 default), group.
struct LAYER_INFO {
    CString name;
    CString meaning;
    CString colour;
    CString linetype;
    CString weight;
    CString group;
};
using LayerGroups = std::array<std::vector<LAYER_INFO>, kLayerGroups>;

// The line weight as the list shows it ("默认", "随层", "随块" or the
// number) and back.
CString LineWeightText(const CString& stored);
CString LineWeightValue(const CString& shown);

// The rows of one group, in table order; false when the query failed.
bool ReadLayerGroup(CAdoForDL& db, int group, std::vector<LAYER_INFO>& rows);
// The names of the suite's system layers (KvVrTcGl rows of no rebuild
// group; every row of an old table without the group column); false when
// they cannot be read.
bool SystemLayerNames(CAdoForDL& db, std::vector<CString>& names);
// The first fault of the three rebuild groups, as the user is told it;
// empty when they pass. The general layers are not checked.
CString CheckLayerGroups(const LayerGroups& groups, const std::vector<CString>& systemNames);
// Replaces the rows of the four groups in one transaction; false (every old
// row kept) when a statement failed.
bool SaveLayerGroups(CAdoForDL& db, const LayerGroups& groups);

} // namespace refitwork

#pragma GCC visibility pop
