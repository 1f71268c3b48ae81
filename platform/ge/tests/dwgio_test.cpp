#include "ge/gedwgio.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {

// A memory filer with the members AcGeDwgIO uses; status 0 is success.
class MemoryFiler {
public:
    enum Status { kOk = 0, kEnd = 40 };
    Status writePoint2d(const AcGePoint2d& p) { return put({p.x, p.y}); }
    Status writePoint3d(const AcGePoint3d& p) { return put({p.x, p.y, p.z}); }
    Status writeVector2d(const AcGeVector2d& v) { return put({v.x, v.y}); }
    Status writeVector3d(const AcGeVector3d& v) { return put({v.x, v.y, v.z}); }
    Status writeDouble(double d) { return put({d}); }
    Status writeBool(bool b) { return put({b ? 1.0 : 0.0}); }
    Status readPoint2d(AcGePoint2d* p) { return get(&p->x, &p->y); }
    Status readPoint3d(AcGePoint3d* p) { return get(&p->x, &p->y, &p->z); }
    Status readVector2d(AcGeVector2d* v) { return get(&v->x, &v->y); }
    Status readVector3d(AcGeVector3d* v) { return get(&v->x, &v->y, &v->z); }
    Status readDouble(double* d) { return get(d); }
    Status readBool(bool* b) {
        double d = 0;
        const Status s = get(&d);
        *b = d != 0.0;
        return s;
    }
    void rewind() { mPos = 0; }
    void truncate(size_t n) { mData.resize(n); }
    size_t size() const { return mData.size(); }

private:
    Status put(std::initializer_list<double> values) {
        mData.insert(mData.end(), values);
        return kOk;
    }
    template <class... D> Status get(D*... out) {
        if (mPos + sizeof...(out) > mData.size()) return kEnd;
        ((*out = mData[mPos++]), ...);
        return kOk;
    }
    std::vector<double> mData;
    size_t mPos = 0;
};

TEST(GeDwgIO, EntitiesRoundTrip) {
    MemoryFiler f;
    const AcGeLineSeg3d seg(AcGePoint3d(1, 2, 3), AcGePoint3d(4, 5, 6));
    const AcGeCircArc2d arc(AcGePoint2d(1, 1), 5, 0.5, 2.0, AcGeVector2d(0, 1), true);
    const AcGeCircArc3d arc3(AcGePoint3d(0, 0, 1), AcGeVector3d(1, 1, 1), AcGeVector3d(1, -1, 0), 2, 0.1,
                             3.0);
    const AcGeLineSeg2d seg2(AcGePoint2d(7, 8), AcGePoint2d(9, 10));
    EXPECT_EQ(AcGeDwgIO::outFields(&f, seg), MemoryFiler::kOk);
    EXPECT_EQ(AcGeDwgIO::outFields(&f, arc), MemoryFiler::kOk);
    EXPECT_EQ(AcGeDwgIO::outFields(&f, arc3), MemoryFiler::kOk);
    EXPECT_EQ(AcGeDwgIO::outFields(&f, seg2), MemoryFiler::kOk);
    f.rewind();
    AcGeLineSeg3d seg_;
    AcGeCircArc2d arc_;
    AcGeCircArc3d arc3_;
    AcGeLineSeg2d seg2_;
    EXPECT_EQ(AcGeDwgIO::inFields(&f, seg_), MemoryFiler::kOk);
    EXPECT_EQ(AcGeDwgIO::inFields(&f, arc_), MemoryFiler::kOk);
    EXPECT_EQ(AcGeDwgIO::inFields(&f, arc3_), MemoryFiler::kOk);
    EXPECT_EQ(AcGeDwgIO::inFields(&f, seg2_), MemoryFiler::kOk);
    EXPECT_TRUE(seg_.isEqualTo(seg));
    EXPECT_TRUE(arc_.isEqualTo(arc));
    EXPECT_TRUE(arc_.isClockWise());
    EXPECT_TRUE(arc3_.isEqualTo(arc3));
    EXPECT_TRUE(seg2_.isEqualTo(seg2));
}

TEST(GeDwgIO, ShortStreamReportsAndKeepsTheEntity) {
    MemoryFiler f;
    AcGeDwgIO::outFields(&f, AcGeCircArc2d(AcGePoint2d(1, 1), 5, 0.5, 2.0));
    f.truncate(f.size() - 1);
    f.rewind();
    AcGeCircArc2d arc(AcGePoint2d(9, 9), 1);
    EXPECT_EQ(AcGeDwgIO::inFields(&f, arc), MemoryFiler::kEnd);
    EXPECT_TRUE(arc.center().isEqualTo({9, 9})); // unchanged
}

} // namespace
