// Asking for a station on one road: the user moves the cursor near the
// centre line (a rubber line joins the road point at the station to the
// cursor and the station follows the cursor in the tip window) or types the
// stake in the road's broken-chain notation (the caller loads the model's
// m_brokenChain for that).
#pragma once
#pragma GCC visibility push(default)

#include "ed/jig.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbLine;
class CRoadStake;
struct CStakeRange;

class GetStationJig : public AcEdJig {
public:
    // The road and range stay the caller's. With `acceptExit` the word E
    // ends the input as Esc does.
    GetStationJig(CRoadStake* road, bool acceptExit);
    ~GetStationJig() override;

    // Limits the station to the range (null: none).
    void SetRange(CStakeRange* range) { m_pRange = range; }
    // GetStationEx without keywords, typed stakes accepted; true with a station.
    bool GetStation(double& station, const wchar_t* prompt);
    // 0 with a station, k + 1 for the k-th of the blank-separated keywords
    // (compared without case), -1 for Esc, an empty Enter or (when accepted)
    // the exit word. `station` is set only with 0. Without a prompt,
    // "\n输入桩号:". An unusable typed stake says "\n无效的桩号,请重新输入."
    // and asks again.
    int GetStationEx(double& station, const wchar_t* prompt, const wchar_t* keywords, bool acceptTyped);
    // The last cursor point taken; false after a typed stake (and before any).
    bool GetLastPoint(AcGePoint3d& point) const;

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

private:
    // The road's station nearest the point, held in the range.
    bool StationAt(const AcGePoint3d& point, double& station) const;
    // Zooms to the road when none of it is in view.
    void ShowRoad() const;
    bool TypedStake(const CString& text, double& station) const;

    CRoadStake* m_pRoadStake = nullptr;
    AcDbLine* m_pLine = nullptr;
    AcGePoint3d m_ptLast;
    double m_dStation = 0.0;
    bool m_bAcceptExit = false;
    CStakeRange* m_pRange = nullptr;
};

#pragma GCC visibility pop
