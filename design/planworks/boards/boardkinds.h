// The plan drawing's board kinds and section types: their names as they are
// shown, stored and parsed, the kinds the board editor offers at a position
// of a side, and the board it appends or inserts there.
#pragma once
#pragma GCC visibility push(default)

#include "roadstore/hdmboards.h"

#include "mfc/cstring.h"

#include <vector>

// The section types, in the order of the dialogs' section-type box; a new
// road's first layout is kThreeBoardSes.
enum PlanSesType : int {
    kSketchSes = 0,     // "简绘道路"
    kOneBoardSes = 1,   // "单块板路"
    kTwoBoardSes = 2,   // "两块板路"
    kThreeBoardSes = 3, // "三块板路"
    kFourBoardSes = 4,  // "四块板路"
    kCustomSes = 5,     // "自定义"
};
inline constexpr int kPlanSesTypeCount = 6;

// "快车道", "慢车道", "绿化带", "人行道" for the kinds 0 to 3; any other value
// gives "" and the trace line "\nUnexpect type:%d".
CString BkTypeName(int kind);
// The kind of a board name, trimmed and compared without regard to case:
// "快车道" 0, "慢车道" 1, "人行道" 3; every other text, "" included, a green
// belt (2).
CBkData::BkType BkTypeFromName(const CString& text);
// The name of a section type 0 to 5; "" for any other value.
CString SesTypeName(int type);

// Lanes are fast and slow lanes; green belts are the separators.
inline bool IsLane(CBkData::BkType kind) {
    return kind == CBkData::kFast || kind == CBkData::kSlow;
}

// One row of a board list: "板块名称" and "宽度(m)" (the line-to-road and the
// road drawing dialogs list boards so).
struct BoardListRow {
    CString m_strName;
    CString m_strWidth;
};

// The kinds offered for board `index` of the side (0 the board at the
// centre line), by the board just inside it: none "快车道", "慢车道",
// "绿化带"; a lane "人行道", "绿化带"; a sidewalk "绿化带"; a green belt with a
// sidewalk just inside it "人行道"; another green belt "快车道", "慢车道",
// "人行道".
std::vector<CBkData::BkType> OfferedBkTypes(const CBkDataArray& side, int index);
// The board the editor puts at `index` of the side: the first board a fast
// lane; after a green belt a fast lane, or a sidewalk when a sidewalk lies
// just inside that green belt; after any other board a green belt. Width 3,
// the default slope.
CBkData NewBoardAt(const CBkDataArray& side, int index);

#pragma GCC visibility pop
