// Default boards by type and the plan layout made into a cross-section.
#include "roadcore/sectiondata/defaultblock.h"

#include "commonkit/debugtrace.h"
#include "roadcore/sectiondata/boardtypes.h"

void CDefaultBlockSet::SetDefaultBlockData(const HDM::CBlkDataArray& boards) {
    // The boards are keyed by type, so a later board of the same type replaces an earlier one.
    m_mapDefault.RemoveAll();
    for (int i = 0; i < boards.GetSize(); ++i)
        m_mapDefault.SetAt(boards[i].m_nType, boards[i]);
}

// Loads the settings only while the map is empty. The const methods below do not load them, so
// this or SetDefaultBlockData has to run first.
void CDefaultBlockSet::CheckInitStatus() {
    if (!m_mapDefault.IsEmpty()) return;
    HDM::CBlkDataArray boards;
    RoadPub::GetDefaultBlkValue(boards);
    SetDefaultBlockData(boards);
}

void CDefaultBlockSet::SetDeafultBlkValue(CBkData::BkType type, HDM::CBlkData& board, bool clear) const {
    // Plan types are one lower than the board types: plan type 0 looks up board type 1. For a type
    // out of range the lookup uses the type the board came with.
    const int planType = static_cast<int>(type);
    if (planType >= CBkData::kFast && planType <= CBkData::kWalk)
        board.m_nType = planType + 1;
    else
        DebugPrintf(L"\nUnexpect default:%d", planType);
    HDM::CBlkData found;
    if (m_mapDefault.Lookup(board.m_nType, found)) {
        // This replaces the whole board, width included, so TransByDefaultValue sets the plan
        // width after the call.
        board = found;
    } else {
        DebugPrintf(L"\n Unexpect not find type:%d", board.m_nType);
        board.SetAsDefault();
    }
    if (clear) {
        board.m_dThick = 0;
        board.m_dCurbWidth = 0;
    }
}

bool CDefaultBlockSet::TransByDefaultValue(const CRdSesData& layout, HDM::CSesData& section) const {
    section.m_LeftBlkArr.RemoveAll();
    section.m_RightBlkArr.RemoveAll();
    section.m_nRoadType = layout.m_nLayoutType;
    for (const bool left : {true, false}) {
        const CBkDataArray& from = left ? layout.m_leftBks : layout.m_rightBks;
        HDM::CBlkDataArray& to = left ? section.m_LeftBlkArr : section.m_RightBlkArr;
        for (int i = 0; i < from.GetSize(); ++i) {
            HDM::CBlkData board;
            SetDeafultBlkValue(from[i].m_nType, board, false);
            board.m_dWidth = from[i].m_dWidth;
            to.Add(board);
        }
    }
    // Symmetry can be judged only now that both sides are filled.
    section.m_nSymmetric = section.CheckSymetry(false) ? 1 : 0;
    return true;
}
