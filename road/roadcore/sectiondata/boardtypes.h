// Board types of the cross-section records and the default board layouts:
// the names of the five board types, the standard road form a section
// follows, each type's default values kept in the project's kvvrcfg.ini
// (section "默认板块形式"), and the reader of the user's default layouts
// file DLbkxx.dat that the plan modules offer as standard road forms.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/sectiondata/sesdata.h"

#include "roadstore/hdmboards.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

namespace RoadPub {

// The standard road forms, as GetBklxIndex numbers them: 0 a plain road
// (lane), 1 one board (lane, sidewalk), 2 two boards (green belt, lane,
// sidewalk), 3 three boards (lane, green belt, lane, sidewalk), 4 four
// boards (green belt, lane, green belt, lane, sidewalk), each side from the
// centre line outwards ("lane" a fast or a slow lane); 5 anything else.
inline constexpr int kCustomForm = 5;

// "快车道" 1, "慢车道" 2, "绿化带" 3, "人行道" 4 (compared with case); any other
// text is a shoulder (5).
HDM::BlkType GetBkLx(const CString& name);
// The name of types 1 to 5; "" and a trace line for any other value.
CString GetBkName(int type);
// The form index of the section's boards (kCustomForm when the sides differ
// in count or follow no standard form).
int GetBklxIndex(const HDM::CSesData& section);
// Five boards, types 1 to 5 in order, with the default values of the
// project's kvvrcfg.ini (made from the system copy when the project has
// none; the built-in defaults for missing keys). A value that is not six
// numbers keeps the previous type's values (a new board's for type 1).
void GetDefaultBlkValue(HDM::CBlkDataArray& boards);
// The default layouts of DLbkxx.dat in the user settings folder, each form
// index taken from its section's name (the custom one from the right
// custom section, with the last left side read before it), symmetric but
// for the custom one, both design-line positions 3 and every board's values
// from `defaults` by its type. A section without its end line ends at the
// end of the file. False, `layouts` empty, when the file is missing.
bool ReadDefaultBKXS(HDM::CSesDataArray& layouts, const HDM::CBlkDataArray& defaults);

} // namespace RoadPub

#pragma GCC visibility pop
