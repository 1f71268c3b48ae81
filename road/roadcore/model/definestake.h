// Stake definition on centre lines: writing and removing the stake-definition
// record (stakedef.h) on every piece of a road, interactively (the user
// selects the centre line, picks the base point, types its stake and the
// direction and names the stake code) or for the ordered pieces a design
// module hands over; and the two stake-code dialogs of the project's roads.
//
// The junction switch works on junction ridge lines instead: records
// "JCKZH_" + code on layer "RRoad" instead of "DOZI_" + code on "Axis".
//
// The project's stake-code database follows the drawing: an interactive
// definition deletes the codes of the definitions it replaced and adds the
// new code only once the records are written, so abandoning it leaves the
// database as it was.
#pragma once
#pragma GCC visibility push(default)

#include "roadcore/curvepub/sptidept.h"

#include "db/dbid.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

#include <functional>

class CDefineStake {
public:
    CDefineStake();
    // Erases the direction arrow when one is shown.
    ~CDefineStake();
    CDefineStake(const CDefineStake&) = delete;
    CDefineStake& operator=(const CDefineStake&) = delete;

    // The interactive definition; true when the records were written.
    bool Define(bool junction);
    // Defines the ordered pieces with stakes growing from `startStake` at the
    // chain's start; earlier definitions on them are removed without asking
    // and without touching the database; a road that had stake labels has
    // its curve feature stakes labelled again. False without pieces.
    static bool Define(const CArray<SptIdEpt, SptIdEpt&>& pieces, double startStake, CString stakeCode,
                       CString roadName, bool junction);

    // Removes every definition found on the pieces (each once, from the
    // whole drawing); false when the user keeps one.
    static bool UnDefine(const CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction, bool ask, bool deleteCode);
    // Removes the definition of the full application name ("DOZI_A") from
    // every centre-line piece of the drawing, with its stake labels; with
    // `deleteCode` (never for a junction) the code leaves the database.
    // False only when the user answers no.
    static bool UnDefine(CString appName, bool junction, bool ask, bool deleteCode);
    // The user picks one defined piece whose definition is removed.
    static bool UnDefine(bool junction, bool deleteCode);

    // The main-stake and clear-stake-code dialogs over the host's window.
    static void DefineMainStake();
    static void ClearStakeCode();

    static CString GetStakeAppHead(bool junction); // "JCKZH_" or "DOZI_"
    static CString GetLayer(bool junction);        // "RRoad" or "Axis"
    static CString GetStakeAppName(CString stakeCode, bool junction);
    // The name without its first 6 (junction) or 5 characters.
    static CString GetStakeCode(CString appName, bool junction);

    CArray<SptIdEpt, SptIdEpt&> m_arrSptIdEpt; // the chain; index 0 is its start
    CString m_strRoadName;
    CString m_strStakeCode;
    AcGePoint3d m_ptBase;    // the chain's point nearest to the pick
    double m_dBaseStake = 0; // the stake at the base point
    int m_nBaseIndex = -1;   // the piece holding the base point
    bool m_bIncrease = true; // stakes grow along the arrow
    AcDbObjectId m_idArrow;  // the direction arrow while shown

private:
    bool For_Define();
    bool WriteStakeXdata(bool junction);
    // The database after the records are written: the replaced codes
    // deleted, the new list stored.
    void UpdateStakeCodes() const;
    // Flattens lines, arcs and polylines (also heavy ones) to elevation 0;
    // an entity that cannot be opened is skipped with a trace.
    static void ModiZTo0(const AcDbObjectIdArray& ids);
    static bool GetBasePt(const CArray<SptIdEpt, SptIdEpt&>& pieces, AcGePoint3d& point, int& index);
    static bool SortRingRoad(CArray<SptIdEpt, SptIdEpt&>& pieces, int index);
    // The definitions on the pieces removed from the drawing (asking once a
    // code when asked); their codes collected, the database untouched.
    static bool RemoveDefinitions(const CArray<SptIdEpt, SptIdEpt&>& pieces, bool junction, bool ask,
                                  CStringArray* removedCodes);
    static bool RemoveByName(const CString& appName, bool junction, bool ask);

public:
    // The direction arrow: seven lines of colour 211 in an anonymous block,
    // its tip the view height / 7 from the point, referenced at the point.
    static AcDbObjectId InsetArrowBlock(AcDbObjectId curve, AcGePoint3d point);
    static AcDbObjectId InsetArrowBlock(const SptIdEpt& piece, AcGePoint3d point);
    static AcDbObjectId InsetArrowBlock(const AcGePoint3d& point, double angle);

private:
    CStringArray m_arrRemovedCodes; // codes of the replaced definitions
    CStringArray m_arrNewPairs;     // the list the stake-code dialog made
};

namespace roadmodel {

// The stake labelling a definition calls (it belongs to the stake labels,
// which come later): `autoDim` labels a road right after an interactive
// definition when the labelling settings ask for it, `dimCurveStakes`
// labels a road's curve feature stakes again after a programmatic
// definition; each is given the pieces' ids and the junction switch and is
// false when the labeller cannot be set up on them. Unset: nothing labelled.
struct StakeLabeller {
    std::function<bool(const AcDbObjectIdArray&, bool)> autoDim;
    std::function<bool(const AcDbObjectIdArray&, bool)> dimCurveStakes;
};
// Installs the labeller; the previous one comes back.
StakeLabeller SetStakeLabeller(StakeLabeller labeller);

} // namespace roadmodel

#pragma GCC visibility pop
