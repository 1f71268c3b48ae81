// The cross-section ground of a road extracted from a terrain drawing: the
// natural elevation points (point entities on "PP-DX-PT" tagged "ZRBG") are
// triangulated once, the user picks the road's centre line and confirms the
// settings (CDxtTbgDlg), every stake is sampled along the normal to the
// centre line, and the samples are written as a ground file that levelsheet
// then shows for review (the hand-over of groundeditor.h). The file
// levelsheet saves becomes the road's ground file in the project and the
// dynamic update is offered.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/model/roadstake.h"
#include "roadcore/sectiondata/sesdata.h"
#include "roadstore/brokenchain.h"
#include "roadstore/groundmodel.h"

#include "mfc/collections.h"
#include "mfc/cstring.h"

class CDxtTiQuBghn {
public:
    // Offers the dynamic update of a data kind of the road (the module's
    // update choices dialog); null offers none.
    using UpdateOffer = void (*)(int kind, const CString& stakeCode, const CString& description);

    explicit CDxtTiQuBghn(UpdateOffer offer = nullptr);
    virtual ~CDxtTiQuBghn(); // removes the triangulated terrain
    CDxtTiQuBghn(const CDxtTiQuBghn&) = delete;
    CDxtTiQuBghn& operator=(const CDxtTiQuBghn&) = delete;

    // Select and set up; when that succeeds, extract; then hand over.
    void Run();

    // The sample offsets of one side up to `limit` (a side's half width plus
    // the extension): every `interval` while short of the limit by more than
    // the ground tolerance, then the limit itself, or the last offset when
    // that lies within the tolerance of the limit.
    static void SampleOffsets(double interval, double limit, CArray<double, double>& offsets);

    // The natural elevation at a plan point: the triangulated terrain's, else
    // the nearest tagged points'; false when neither gives one.
    bool TerrainElevation(double x, double y, double& elev) const;

    Bghn::HDMDataArray m_ground; // one record a stake, in stake order
    CString m_strPrjDir;
    CString m_strStakeCode;
    int m_nTinIndex = -1;
    CRoadStake m_road;
    CBrokenChain m_chain;
    double m_dInterval = 4;
    double m_dExtension = 6;
    int m_nWidthSource = 0; // CDxtTbgDlg's kWidthFrom...
    double m_dLeftWidth = 20;
    double m_dRightWidth = 20;
    CArray<double, double> m_arrStakes;
    HDM::CSesDataArray m_arrSes; // source 0 only

    // The steps of Run, public for the tests.
    bool SelectAndSetUp();
    void PrepareSamples();
    // The stakes extracted into m_ground (those not reached or without a
    // centre elevation removed); the number extracted.
    int Extract();
    void HandOver();

private:
    // The proposed stakes of the road from `start` to `end`.
    void ProposedStakes(double start, double end, const AcDbObjectIdArray& pieces);
    bool PickRoad(AcDbObjectIdArray& pieces);

    UpdateOffer m_offer = nullptr;
};

#pragma GCC visibility pop
