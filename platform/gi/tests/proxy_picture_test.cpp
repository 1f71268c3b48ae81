// A proxy entity made when its class leaves draws what the entity drew: the
// primitives it coloured itself keep their colour, the ones drawn in its
// own colour follow the proxy's.
#include "db/dbfiler.h"
#include "db/dbproxy.h"
#include "db/dbsymtb.h"
#include "gi/gidraw.h"

#include <gtest/gtest.h>

#include <vector>

namespace proxypicture {

class PictureMark : public AcDbEntity {
    ACRX_DECLARE_MEMBERS(PictureMark);

public:
    bool worldDraw(AcGiWorldDraw* mode) override {
        const AcGePoint3d pts[2] = {AcGePoint3d(500000.5, 3000000.25, 0), AcGePoint3d(500010.5, 3000004.25, 0)};
        mode->geometry().polyline(2, pts);
        mode->subEntityTraits().setColor(1);
        mode->geometry().circle(pts[0], 2.5, AcGeVector3d::kZAxis);
        return true;
    }
    Acad::ErrorStatus dxfOutFields(AcDbDxfFiler* f) const override {
        AcDbEntity::dxfOutFields(f);
        return f->writeItem(100, L"PictureMark");
    }
};

ACRX_DXF_DEFINE_MEMBERS(PictureMark, AcDbEntity, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0xF7D,
                        PICTUREMARK, "PictureApp")

std::vector<AcGiPrimitive> drawn(AcDbDatabase* db, AcDbObjectId id) {
    AcDbEntity* e = nullptr;
    EXPECT_EQ(acdbOpenObject(e, id, AcDb::kForRead), Acad::eOk);
    if (e == nullptr) return {};
    AcGiRecordingDraw rec(db);
    rec.drawEntity(e);
    e->close();
    return rec.primitives();
}

TEST(ProxyPicture, ProxyDrawsWhatTheEntityDrew) {
    PictureMark::rxInit();
    acrxBuildClassHierarchy();
    AcDbDatabase db(true, true);
    AcDbObjectId id;
    {
        AcDbBlockTableRecord* ms = nullptr;
        ASSERT_EQ(acdbOpenObject(ms, db.modelSpaceId(), AcDb::kForWrite), Acad::eOk);
        auto* mark = new PictureMark;
        mark->setColorIndex(3);
        ASSERT_EQ(ms->appendAcDbEntity(id, mark), Acad::eOk);
        mark->close();
        ms->close();
    }
    const std::vector<AcGiPrimitive> before = drawn(&db, id);
    ASSERT_EQ(before.size(), 2u);

    deleteAcRxClass(PictureMark::desc());
    PictureMark::gpDesc = nullptr;
    {
        AcDbProxyEntity* p = nullptr;
        ASSERT_EQ(acdbOpenObject(p, id, AcDb::kForWrite), Acad::eOk);
        EXPECT_STREQ(p->originalClassName(), L"PictureMark");
        EXPECT_EQ(p->setColorIndex(5), Acad::eOk);
        p->close();
    }
    const std::vector<AcGiPrimitive> after = drawn(&db, id);
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(after[i].kind, before[i].kind);
        EXPECT_EQ(after[i].radius, before[i].radius);
        const std::vector<AcGePoint3d> a = after[i].worldPoints(), b = before[i].worldPoints();
        ASSERT_EQ(a.size(), b.size());
        for (std::size_t k = 0; k < a.size(); ++k)
            EXPECT_TRUE(a[k].isEqualTo(b[k])) << k;
    }
    EXPECT_EQ(before[0].resolvedColor.colorIndex(), 3);
    EXPECT_EQ(after[0].resolvedColor.colorIndex(), 5); // the proxy's colour
    EXPECT_EQ(after[1].resolvedColor.colorIndex(), 1); // the entity's own
}

} // namespace proxypicture
