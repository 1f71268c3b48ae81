// Drags: blocks placed together by their insertion point (a reference point
// first when asked, then an angle when allowed), and a block reference's copy
// dragged to show a position or answer a keyword.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "ed/jig.h"
#include "ge/acarray.h"
#include "ge/point3d.h"
#include "mfc/collections.h"
#include "mfc/cstring.h"

class AcDbIdPair;

// The prompt (none: "\n输入插入点") followed by "或" and the stage's choices.
// The blocks are dragged together and placed as one reference each in model
// space (block id -> reference id in `placed`); with `rotation` nonzero the
// angle is asked after the position. Nonzero when they were placed: then all
// of them, or none when one cannot be added.
int InsertRotateBlocks(const AcDbObjectIdArray& blocks, const wchar_t* prompt, AcArray<AcDbIdPair>& placed,
                       int rotation, double scaleX, double scaleY, double scaleZ);
// The same, with the insertion point and the angle (radians) given back.
int InsertRotateBlocksAt(const AcDbObjectIdArray& blocks, double& angle, AcGePoint3d& point,
                         const wchar_t* prompt, AcArray<AcDbIdPair>& placed, int rotation, double scaleX,
                         double scaleY, double scaleZ);

namespace roadframe {

// Drags a copy of a block reference; the drawing is left as it is. The
// drafting library's CMoveJig (drafting/movejig.h) is another jig: it moves
// the reference itself.
class CMoveJig : public AcEdJig {
public:
    CMoveJig() = default;
    ~CMoveJig() override;

    // `keywords` separated by blanks. True with the picked point, or with the
    // keyword the user chose (`keyword` set when it is one of the list);
    // false when the id is no block reference, or on Enter or Esc.
    bool doIt(const AcDbObjectId& reference, const wchar_t* keywords, const wchar_t* prompt,
              AcGePoint3d& point, CString& keyword);

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;

private:
    AcGePoint3d m_point;
    CString m_keywords;
    AcDbEntity* m_copy = nullptr;
};

} // namespace roadframe

#pragma GCC visibility pop
