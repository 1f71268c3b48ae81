#include "routeplan/sectionforms/boarddefaults.h"

#include "roadcore/frame/settingsfile.h"
#include "roadcore/model/boardtypes.h"

#include "commonkit/inisetting.h"

#include "base/crt.h"

namespace BoardDefaults {

namespace {

constexpr const wchar_t* kSection = L"默认板块形式";

CString Three(double value) {
    CString text;
    text.Format(L"%.3f", value);
    return text;
}

CString Cell(const CStringArray& cells, INT_PTR i) {
    return i < cells.GetSize() ? cells[i] : CString();
}

} // namespace

void FillWhenEmpty(HDM::CBlkDataArray& boards) {
    if (boards.GetSize() != 0) return;
    for (int kind = HDM::kFastLane; kind <= HDM::kShoulder; ++kind) {
        HDM::CBlkData board;
        board.m_nType = kind;
        board.m_dCrossSlope = -1.5;
        board.m_dThick = 0.5;
        board.m_dCurbHeight = 0.18;
        boards.Add(board);
    }
}

void BoardToRow(const HDM::CBlkData& board, CStringArray& cells) {
    cells.RemoveAll();
    cells.Add(board.GetStrBkType());
    cells.Add(Three(board.m_dCrossSlope));
    cells.Add(board.m_bTwoWay ? L"双坡" : L"单坡");
    cells.Add(Three(board.m_dThick));
    cells.Add(Three(board.m_dCurbWidth));
    cells.Add(Three(board.m_dCurbHeight));
    cells.Add(board.m_nWiden != 0 ? L"是" : L"否");
}

HDM::CBlkData RowToBoard(const CStringArray& cells) {
    HDM::CBlkData board;
    board.m_nType = RoadPub::GetBkLx(Cell(cells, 0));
    board.m_dCrossSlope = _wtof(Cell(cells, 1));
    board.m_bTwoWay = Cell(cells, 2).CompareNoCase(L"双坡") == 0;
    board.m_dThick = _wtof(Cell(cells, 3));
    board.m_dCurbWidth = _wtof(Cell(cells, 4));
    board.m_dCurbHeight = _wtof(Cell(cells, 5));
    board.m_nWiden = Cell(cells, 6).CompareNoCase(L"是") == 0 ? 1 : 0;
    board.m_dWidth = 0;
    return board;
}

CString ValueText(const HDM::CBlkData& board) {
    CString text;
    text.Format(L"%.3f %d %.3f %.3f %.3f %d", board.m_dCrossSlope, board.m_bTwoWay ? 1 : 0, board.m_dThick,
                board.m_dCurbHeight, board.m_dCurbWidth, board.m_nWiden);
    return text;
}

bool Save(const HDM::CBlkDataArray& boards) {
    CString path;
    if (!DL::CheckKvvrcfgIni(path) || path.IsEmpty()) return false;
    INISetting ini;
    ini.SetFilePath(path.GetString());
    bool written = true;
    for (INT_PTR i = 0; i < boards.GetSize(); ++i) {
        const CString name = RoadPub::GetBkName(boards[i].m_nType);
        if (name.IsEmpty()) continue;
        written = ini.SetSetting(name.GetString(), ValueText(boards[i]).GetString(), kSection) && written;
    }
    return written;
}

} // namespace BoardDefaults
