// The drag that places blocks together (see jigs.h): its stages, the
// temporary block that is dragged, and the placing.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbid.h"
#include "db/dbidmap.h"
#include "ed/jig.h"
#include "ge/matrix3d.h"
#include "ge/point3d.h"
#include "mfc/cstring.h"

class AcDbBlockReference;

class BlockJig : public AcEdJig {
public:
    enum Stage { kInsertion = 0, kReference = 1, kAngle = 2, kRelative = 3 };

    BlockJig(const wchar_t* prompt, int rotation, double scaleX, double scaleY, double scaleZ,
             const AcDbObjectIdArray& blocks);
    ~BlockJig() override;

    // The prompt loop; the result (nonzero when the blocks were placed).
    int Run();

    DragStatus sampler() override;
    bool update() override;
    AcDbEntity* entity() const override;
    virtual int PlaceBlocks();

    AcGePoint3d BasePoint() const { return m_base; }
    double Angle() const { return m_angle; }
    const AcArray<AcDbIdPair>& Placed() const { return m_placed; }
    AcDbObjectId TemporaryBlock() const { return m_tempBlock; }

protected:
    // Adds one reference to model space (left open on success).
    virtual Acad::ErrorStatus Append(AcDbBlockReference* reference, AcDbObjectId& id);

private:
    AcGePoint3d m_base;
    double m_angle = 0;
    AcArray<AcDbIdPair> m_placed;
    int m_result = 0;
    AcGePoint3d m_last;
    AcGePoint3d m_reference;
    AcGeMatrix3d m_total;
    AcGeMatrix3d m_step;
    AcDbBlockReference* m_dragged = nullptr;
    AcDbObjectId m_tempBlock;
    AcDbObjectIdArray m_shown; // the references of the temporary block
    AcDbObjectIdArray m_blocks;
    double m_scale[3] = {1, 1, 1};
    CString m_prompt;
    int m_rotation = 0;
    double m_defaultAngle = 0;
    int m_stage = kInsertion;
};

// Builds the jig, runs it and, when the blocks were placed, gives back the
// base point, the angle and the pairs. The jig's result.
int RunBlockJig(const wchar_t* prompt, AcArray<AcDbIdPair>& placed, int rotation, double scaleX,
                double scaleY, double scaleZ, const AcDbObjectIdArray& blocks, AcGePoint3d& point,
                double& angle);

#pragma GCC visibility pop
