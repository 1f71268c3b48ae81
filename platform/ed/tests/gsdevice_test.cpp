// A preview's graphics objects: a view on a device, its camera moved by the
// zoom, dolly, orbit and roll, and the matrices that map the world to it.
#include "ed/gsdevice.h"

#include "ge/getol.h"
#include "ge/planegeom.h"

#include <gtest/gtest.h>

namespace {

constexpr double kE = 500000.0, kN = 3000000.0;
const AcGeTol kSame(1e-6, 1e-9);

class GsDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        m_view = m_factory.createView();
        m_device.onSize(200, 100);
        ASSERT_TRUE(m_device.add(m_view));
        // Plan view of (kE - 100, kN - 50) to (kE + 100, kN + 50).
        m_view->setView(AcGePoint3d(kE, kN, 1), AcGePoint3d(kE, kN, 0), AcGeVector3d::kYAxis, 200, 100);
    }
    void TearDown() override { m_factory.deleteView(m_view); }
    AcGsClassFactory m_factory;
    AcGsDevice m_device{nullptr};
    AcGsDeviceView* m_view = nullptr;
};

TEST_F(GsDeviceTest, TheWorldMapsOntoTheDevicesPixelsWithTheTargetInTheMiddle) {
    const AcGeMatrix3d toDevice = m_view->worldToDeviceMatrix();
    const struct {
        AcGePoint3d world;
        AcGePoint3d device;
    } rows[] = {
        {AcGePoint3d(kE, kN, 0), AcGePoint3d(100, 50, 0)},
        {AcGePoint3d(kE - 100, kN - 50, 0), AcGePoint3d(0, 0, 0)},
        {AcGePoint3d(kE + 100, kN + 50, 0), AcGePoint3d(200, 100, 0)},
    };
    for (const auto& r : rows) {
        AcGePoint3d p = r.world;
        p.transformBy(toDevice);
        EXPECT_TRUE(p.isEqualTo(r.device, kSame)) << p.x << "," << p.y;
    }
    AcGePoint2d lo, hi;
    m_view->getViewport(lo, hi);
    EXPECT_EQ(hi.x, 199);
    EXPECT_EQ(hi.y, 99);
}

TEST_F(GsDeviceTest, ZoomDollyOrbitAndRollMoveTheCamera) {
    m_view->zoom(2);
    EXPECT_DOUBLE_EQ(m_view->fieldWidth(), 100);
    EXPECT_DOUBLE_EQ(m_view->fieldHeight(), 50);
    m_view->dolly(AcGeVector3d(10, -5, 0));
    EXPECT_TRUE(m_view->target().isEqualTo(AcGePoint3d(kE + 10, kN - 5, 0), kSame));
    EXPECT_TRUE(m_view->position().isEqualTo(AcGePoint3d(kE + 10, kN - 5, 1), kSame));
    m_view->roll(ge::kPi / 2);
    EXPECT_TRUE(m_view->upVector().isEqualTo(-AcGeVector3d::kXAxis, kSame));
    m_view->orbit(0, ge::kPi / 2); // about the up vector: the camera goes round to the side
    EXPECT_NEAR((m_view->position() - m_view->target()).length(), 1, ge::kRelTol);
    EXPECT_NEAR(m_view->position().z, m_view->target().z, 1e-9);
    EXPECT_TRUE(m_view->target().isEqualTo(AcGePoint3d(kE + 10, kN - 5, 0), kSame));
}

TEST_F(GsDeviceTest, EntitiesAreShownOnceAndTheDeviceForgetsADeletedView) {
    const auto* a = reinterpret_cast<const AcDbEntity*>(&m_device); // any address stands for an entity
    EXPECT_TRUE(m_view->add(a, nullptr));
    EXPECT_TRUE(m_view->add(a, nullptr));
    EXPECT_EQ(m_view->drawables().size(), 1u);
    EXPECT_TRUE(m_view->erase(a));
    EXPECT_FALSE(m_view->erase(a));
    AcGsDeviceView* other = m_factory.createView();
    ASSERT_TRUE(m_device.add(other));
    EXPECT_FALSE(m_device.add(other)); // on a device already
    m_factory.deleteView(other);
    EXPECT_EQ(m_device.views().size(), 1u);
}

} // namespace
