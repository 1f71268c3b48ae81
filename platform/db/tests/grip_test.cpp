// Grip and dynamic-dimension records carry the module's data and callbacks
// to the host and back.
#include "db/dbgrip.h"

#include <gtest/gtest.h>

namespace {

int g_hotCalls = 0;

// The answer depends on the int behind appData: 7 against flags 7 gives eGripHotToWarm, 7 against
// 0 gives eFailure. So a lost data pointer shows up in the result.
AcDbGripOperations::ReturnValue Hot(AcDbGripData* grip, const AcDbObjectId&, int flags) {
    ++g_hotCalls;
    return *static_cast<int*>(grip->appData()) == flags ? AcDbGripOperations::eGripHotToWarm
                                                        : AcDbGripOperations::eFailure;
}

// Uses nothing but the offset, which is why the call below can pass a null entity.
AcGeVector3d Halved(AcDbDimData*, AcDbEntity*, double, const AcGeVector3d& offset) {
    return offset / 2;
}

TEST(GripRecords, TheHostCallsBackWithTheModulesData) {
    int data = 7;
    // The grip holds the address of data, not its value, so data has to outlive it.
    AcDbGripData grip(AcGePoint3d(500000, 3000000, 0), &data);
    EXPECT_EQ(grip.hotGripFunc(), nullptr);
    grip.setHotGripFunc(Hot);
    EXPECT_EQ(grip.hotGripFunc()(&grip, AcDbObjectId(), 7), AcDbGripOperations::eGripHotToWarm);
    EXPECT_EQ(grip.hotGripFunc()(&grip, AcDbObjectId(), 0), AcDbGripOperations::eFailure);
    EXPECT_EQ(g_hotCalls, 2);
    // gripPoint returns a reference, so this moves the grip itself.
    grip.gripPoint().x += 1;
    EXPECT_EQ(grip.gripPoint().x, 500001);

    AcDbDimData dim(nullptr, Halved, AcDbDimData::kDimEditable, &data);
    EXPECT_EQ(dim.appData(), &data);
    EXPECT_EQ(dim.bitFlags(), unsigned(AcDbDimData::kDimEditable));
    EXPECT_TRUE(
        dim.dimValueFunc()(&dim, nullptr, 3.0, AcGeVector3d(2, 4, 0)).isEqualTo(AcGeVector3d(1, 2, 0)));
}

} // namespace
