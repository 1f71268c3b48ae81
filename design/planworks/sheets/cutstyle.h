// The settings of one sheet cut (CCutStyle: paper, margins, extensions,
// which edge marks to draw, scale and text height) and the marks it draws at
// a sheet's two edges from a CutStakeDraw: a stake mark (a line across the
// road with the stake at both ends), a break symbol (a line across the road
// with a zigzag in the middle) and road width labels (dimension lines with
// the width of every board and the total width). Each mark comes in two
// forms of the same geometry: appended to model space (their ids added to a
// list), or made as entities outside any database (added to a list the
// caller then owns).
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/frame/roadrecords.h"
#include "roadstore/brokenchain.h"

#include "db/dbid.h"
#include "db/dbmain.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <vector>

namespace planworks {

// One sheet edge: the stake, the road direction there, the centre-line
// point and the road's edges near it with their offsets, left and right,
// nearest first.
class CutStakeDraw {
public:
    virtual ~CutStakeDraw() = default;

    double m_dStake = 0;
    double m_dAngle = 0;
    AcGePoint3d m_ptStake;
    Road m_Road;
};

// The settings of one cut. Lengths of the paper are multiplied by m_dScale
// (drawing scale / 1000) where they are used in the drawing.
class CCutStyle {
public:
    CCutStyle();
    virtual ~CCutStyle();

    void SetPaperName(const CString& text) { m_strPaper = text; }
    void SetStakeCode(const CString& text) { m_strStakeCode = text; }
    CString GetPaperName() const { return m_strPaper; }
    CString GetStakeCode() const { return m_strStakeCode; }
    void SetBrokenChain(CBrokenChain* chain) { m_pBrokenChain = chain; }
    // The fence gap, first reset to 1 when below 0.001.
    double GetFenceGap();

    // The stake mark: one line on "VORL_FGZH" and the stake text at both
    // its ends; `roadWidth` spans a side without edges by half of it.
    void DrawStakeMarks(const CutStakeDraw& edge, double roadWidth, AcDbObjectIdArray& ids) const;
    void DrawStakeMarks(const CutStakeDraw& edge, double roadWidth, std::vector<AcDbEntity*>& ents) const;
    // The break symbol: a six-vertex polyline on "VORL_FGZH".
    void DrawBreakSymbol(const CutStakeDraw& edge, double roadWidth, AcDbObjectIdArray& ids) const;
    void DrawBreakSymbol(const CutStakeDraw& edge, double roadWidth, std::vector<AcDbEntity*>& ents) const;
    // The road width labels on "pp-dl-lkbz", before the sheet's start edge
    // or after its end edge; nothing (and a note) where a side has no edge.
    void DrawWidthLabels(const CutStakeDraw& edge, bool isStart, AcDbObjectIdArray& ids) const;
    void DrawWidthLabels(const CutStakeDraw& edge, bool isStart, std::vector<AcDbEntity*>& ents) const;

    bool m_bStakeMark = true;
    int m_nCutLineOut = 0;     // "裁图线路外", paper
    bool m_bBreakLine = true;  // "标打断线"
    int m_nBreakLen = 0;       // "打断符长度", paper
    int m_nBreakLineOut = 0;   // "打断线路外", paper
    bool m_bRoadWidth = true;  // "标路宽"
    double m_dPreLength = 1.0; // "首桩延伸长度", paper
    double m_dLastLength = 1.0; // "尾桩延伸长度", paper
    double m_dExtWidth = 0;    // "道路两侧宽度", paper; trim method
    double m_dLeftWidth = 0;   // outline left of the centre line, paper; region method
    double m_dRightWidth = 0;  // outline right of the centre line, paper; region method
    CString m_strPaper = L"A3"; // "A%d": the digit is the border kind
    int m_nPaperLength = 420;  // "图幅长"
    int m_nPaperWidth = 297;   // "图幅宽"
    double m_dSheetLength = 280; // "固定分图长度"
    double m_dWrapLen = 0;     // "每幅重叠长度"
    int m_nCutMode = 1;        // 0 fixed length, 1 by cut lines, 2 by frames
    double m_dScale = 1.0;     // drawing scale / 1000
    double m_dTextHeight = 0;  // drawing units
    double m_dFenceGap = 1.0;  // trim fence outside a boundary, drawing units
    CString m_strStakeCode;
    double m_dStartStake = 0;
    double m_dEndStake = 0;
    CBrokenChain* m_pBrokenChain = nullptr; // not owned; null: plain stakes

private:
    std::vector<AcDbEntity*> StakeMarkEntities(const CutStakeDraw& edge, double roadWidth) const;
    std::vector<AcDbEntity*> BreakSymbolEntities(const CutStakeDraw& edge, double roadWidth) const;
    std::vector<AcDbEntity*> WidthLabelEntities(const CutStakeDraw& edge, bool isStart, bool trimForm) const;
};

} // namespace planworks

#pragma GCC visibility pop
