// The superelevation diagram (超高图): the heights of the left and right
// subgrade edges and of the centre line above the rotation axis along a
// stake range, with the cross slopes at every change point, read from the
// road's superelevation diagram file (.cgt) and drawn as ordinary entities.
#pragma once
#pragma GCC visibility push(default)

#include "gradeworks/profilesheet/zdmdraw.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"
#include "mfc/object.h"

#include <vector>

// One row of the file (and the closing node): its continuous stake, its
// three plotted points (x the position, y the height) and its texts.
struct CgtDiagramNode {
    double stake = 0;
    AcGePoint3d left, right, centre;
    CString stakeText, leftHeightText, rightHeightText, centreHeightText, leftSlopeText, rightSlopeText;
};

class CListNode : public CObject {
public:
    // Drawing units per metre of stake and of height (the latter unused: the
    // heights fill 0.4 × the band height above and below the axis), the
    // band height, zero fill (1: on) and the decimals shown.
    CListNode(double horizontalFactor, double verticalFactor, double bandHeight, int zeroFill, int decimals);
    ~CListNode() override = default;

    // Draws the range at the base point (the axis' left end), appending
    // every entity's id to `ids`: RTNORM, also with nothing to draw; RTERROR
    // when the file cannot be found or read or the range misses the rows.
    int DrawCgtMap(const AcGePoint3d& basePoint, double startStake, double endStake, AcDbObjectIdArray& ids);

    // The number text cut (or filled with zeros) to the decimals, and with
    // zero fill off its fraction's trailing zeros and point removed; other
    // texts unchanged.
    void FormatValueText(CString& text, int decimals) const;

    // Non-zero: m_strPath is the file; 0: the main road's file in the
    // project index (found into m_strPath).
    int m_bUseGivenPath = 0;
    CString m_strPath;

    // The nodes as read and cut (a test's view).
    const std::vector<CgtDiagramNode>& Nodes() const { return m_nodes; }
    int ReadCgtFile();
    int TrimToStart(double stake);
    int TrimToEnd(double stake);

private:
    void SortRows(CStringArray& rows) const;
    int CompareRowStakes(const CString& a, const CString& b) const;
    AcDbObjectId AddDiagramText(CString text, const AcGePoint3d& position, double height, int justify,
                                double rotation) const;
    void DrawNodeTexts(const CgtDiagramNode& node, AcDbObjectIdArray& ids) const;

    AcGePoint3d m_ptBase;
    std::vector<CgtDiagramNode> m_nodes;
    double m_dBandHeight;
    double m_dHorizontal;
    [[maybe_unused]] double m_dVertical;
    double m_dTextHeight = 2.5;
    bool m_bZeroFill;
    int m_nDecimals;
};

namespace gradeworks {

// The diagram of a profile sheet's superelevation band (the profile sheet's
// superelevation diagram drawer, set by the module at load).
void DrawSuperelevationBandDiagram(const SuperelevationBandRequest& request, AcDbObjectIdArray& ids);

} // namespace gradeworks

#pragma GCC visibility pop
