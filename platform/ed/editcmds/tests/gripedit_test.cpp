// Grip editing in the grip-data form over the pickfirst selection: the
// grips listed, hovered, made hot, dragged and typed into through their
// dynamic dimensions; a completed move is one undo step.
#include "editfixture.h"

#include "db/dbdim.h"
#include "db/dbents.h"
#include "db/dbgrip.h"
#include "ed/acdocman.h"
#include "ed/acedinpt.h"
#include "base/codepage.h"
#include "ui/driver.h"

#include <algorithm>

// A line of a registered class (so that a copy is one too) whose end grip
// has one dynamic dimension: a move to the left is refused, the line kept
// and the dimension hidden; a move elsewhere shows it with the end's x
// offset. Outside the unnamed namespace: the run-time class macros define
// functions the test does not all call.
class DimLine : public AcDbLine {
public:
    ACRX_DECLARE_MEMBERS(DimLine);
    using AcDbLine::AcDbLine;
    using AcDbLine::getGripPoints;
    using AcDbLine::moveGripPointsAt;
    static inline AcDbDimDataPtrArray* sDims = nullptr; // the hot grip's, as the host holds them
    static void Dims(AcDbGripData*, const AcDbObjectId&, double, AcDbDimDataPtrArray& dims) {
        dims.append(new AcDbDimData(new AcDbRotatedDimension, nullptr, AcDbDimData::kDimEditable));
        sDims = &dims;
    }
    Acad::ErrorStatus getGripPoints(AcDbGripDataPtrArray& grips, const double, const int, const AcGeVector3d&,
                                    const int) const override {
        auto* end = new AcDbGripData(endPoint(), nullptr);
        end->setHotGripDimensionFunc(Dims);
        grips.append(end);
        return Acad::eOk;
    }
    Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray&, const AcGeVector3d& offset, const int) override {
        assertWriteEnabled();
        const bool refused = offset.x < 0;
        if (!refused) setEndPoint(endPoint() + offset);
        for (int i = 0; sDims && i < sDims->length(); ++i) {
            AcDbDimData* d = (*sDims)[i];
            d->setBitFlags(refused ? d->bitFlags() | AcDbDimData::kDimInvisible
                                   : d->bitFlags() & ~static_cast<unsigned>(AcDbDimData::kDimInvisible));
            if (!refused) d->dimension()->setDimensionText(std::to_wstring(static_cast<int>(offset.x)).c_str());
        }
        return Acad::eOk;
    }
    void gripStatus(const AcDb::GripStat status) override {
        if (status != AcDb::kDimDataToBeDeleted || !sDims) return;
        for (int i = 0; i < sDims->length(); ++i)
            delete (*sDims)[i]->dimension();
        sDims = nullptr;
    }
};
ACRX_DXF_DEFINE_MEMBERS(DimLine, AcDbLine, AcDb::kDHL_CURRENT, AcDb::kMReleaseCurrent, 0, DIMLINE, "EdGripTest")

namespace {

// Calls the test's callbacks saw.
struct Calls {
    int hovers = 0;
    std::vector<double> values;
    std::vector<bool> writable; // whether the entity was open for write
    int dimsFreed = 0;
} calls;

int startTag = 0, endTag = 1;

AcDbGripOperations::ReturnValue OnHover(AcDbGripData*, const AcDbObjectId&, int) {
    ++calls.hovers;
    return AcDbGripOperations::eOk;
}

// The value typed into a dimension moves the grip along x by twice it.
AcGeVector3d OnValue(AcDbDimData*, AcDbEntity* entity, double value, const AcGeVector3d&) {
    calls.values.push_back(value);
    calls.writable.push_back(entity->isWriteEnabled());
    return AcGeVector3d(2 * value, 0, 0);
}

void HotDims(AcDbGripData*, const AcDbObjectId&, double, AcDbDimDataPtrArray& dims) {
    dims.append(new AcDbDimData(nullptr, OnValue, AcDbDimData::kDimEditable));
    dims.append(new AcDbDimData(nullptr, OnValue, AcDbDimData::kDimEditable));
}

// A line that answers the grip-data form: two records, the end's with a
// hover function and two dynamic dimensions while hot.
class GripLine : public AcDbLine {
public:
    using AcDbLine::AcDbLine;
    using AcDbLine::getGripPoints;
    using AcDbLine::moveGripPointsAt;
    Acad::ErrorStatus getGripPoints(AcDbGripDataPtrArray& grips, const double, const int, const AcGeVector3d&,
                                    const int) const override {
        if (failQuery) return Acad::eInvalidInput;
        grips.append(new AcDbGripData(startPoint(), &startTag));
        auto* end = new AcDbGripData(endPoint(), &endTag);
        end->setHoverFunc(OnHover);
        end->setHotGripDimensionFunc(HotDims);
        grips.append(end);
        return Acad::eOk;
    }
    Acad::ErrorStatus moveGripPointsAt(const AcDbVoidPtrArray& data, const AcGeVector3d& offset,
                                       const int) override {
        assertWriteEnabled();
        for (int i = 0; i < data.length(); ++i) {
            if (data[i] == &startTag) setStartPoint(startPoint() + offset);
            if (data[i] == &endTag) setEndPoint(endPoint() + offset);
        }
        return Acad::eOk;
    }
    void gripStatus(const AcDb::GripStat status) override { calls.dimsFreed += status == AcDb::kDimDataToBeDeleted; }
    static inline bool failQuery = false;
};

class Monitor : public AcEdInputPointMonitor {
public:
    Acad::ErrorStatus monitorInputPoint(const AcEdInputPoint& input, AcEdInputPointMonitorResult&) override {
        seen.push_back(input.rawPoint());
        return Acad::eOk;
    }
    std::vector<AcGePoint3d> seen;
};

class GripEditTest : public EditTest {
protected:
    static AcDbObjectId selected(AcDbEntity* e) {
        const AcDbObjectId id = add(e);
        ads_name en, ss;
        nameOf(id, en);
        acedSSAdd(en, nullptr, ss);
        acedSSSetFirst(ss, nullptr);
        acedSSFree(ss);
        return id;
    }
    static void steps(std::initializer_list<const wchar_t*> list) {
        for (const wchar_t* step : list)
            EXPECT_TRUE(ui::ApplyHostStep(step)) << platform::WideToUtf8(step);
    }
    static AcGePoint3d endOf(const AcDbObjectId& id) {
        AcDbLine* l = nullptr;
        EXPECT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
        const AcGePoint3d p = l->endPoint();
        l->close();
        return p;
    }
    static bool recorded(const std::wstring& line) {
        const auto t = platform::Interaction::Instance().Transcript();
        return std::find(t.begin(), t.end(), line) != t.end();
    }
};

const AcGePoint3d kStart(500000, 3000000, 0), kEnd(500010, 3000000, 0);

TEST_F(GripEditTest, TheGripsAreListedHoveredAndDraggedAsOneUndoStep) {
    calls = Calls();
    const AcDbObjectId id = selected(new GripLine(kStart, kEnd));
    Monitor monitor;
    acDocManager->curDocument()->inputPointManager()->addPointMonitor(&monitor);
    steps({L"grips", L"grip hover 1"});
    EXPECT_TRUE(recorded(L"[grip] 0 500000.000000,3000000.000000,0.000000"));
    EXPECT_TRUE(recorded(L"[grip] 1 500010.000000,3000000.000000,0.000000"));
    EXPECT_EQ(calls.hovers, 1);
    steps({L"grip hot 1", L"grip drag 2,1", L"grip drag 5,0", L"grip enter"});
    EXPECT_TRUE(recorded(L"[grip hot dimension] 1"));
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd + AcGeVector3d(5, 0, 0)));
    EXPECT_EQ(monitor.seen, (std::vector<AcGePoint3d>{kEnd + AcGeVector3d(2, 1, 0), kEnd + AcGeVector3d(5, 0, 0)}));
    EXPECT_EQ(calls.dimsFreed, 1);
    EXPECT_EQ(acedCommand(RTSTR, L"_.UNDO", RTSTR, L"1", RTNONE), RTNORM);
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd));
    acDocManager->curDocument()->inputPointManager()->removePointMonitor(&monitor);
}

TEST_F(GripEditTest, ADimensionValueMovesTheHotGripByItsAnswer) {
    calls = Calls();
    const AcDbObjectId id = selected(new GripLine(kStart, kEnd));
    steps({L"grip hot 1", L"grip dim 0 12"});
    EXPECT_EQ(calls.values, std::vector<double>{12});
    EXPECT_EQ(calls.writable, std::vector<bool>{true});
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd + AcGeVector3d(24, 0, 0)));
    // Esc after a drag leaves the entity as it was.
    steps({L"grip hot 1", L"grip to 499000,3000000", L"grip esc"});
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd + AcGeVector3d(24, 0, 0)));
}

TEST_F(GripEditTest, APointFormEntityIsEditedThroughItAndAFailedQueryOffersNoGrips) {
    const AcDbObjectId line = selected(new AcDbLine(kStart, kEnd));
    // The line's grips are its start, middle and end.
    steps({L"grips", L"grip hot 2", L"grip pick 500010,3000007"});
    EXPECT_TRUE(recorded(L"[grip] 2 500010.000000,3000000.000000,0.000000"));
    EXPECT_TRUE(endOf(line).isEqualTo(AcGePoint3d(500010, 3000007, 0)));

    GripLine::failQuery = true;
    selected(new GripLine(kStart, kEnd));
    platform::Interaction::Instance().Reset();
    steps({L"grips"});
    EXPECT_FALSE(recorded(L"[grip] 0 500000.000000,3000000.000000,0.000000"));
    EXPECT_FALSE(ui::ApplyHostStep(L"grip hot 0"));
    GripLine::failQuery = false;
}

// A drag sample moves the grip on a copy: the copy is drawn with the
// dimensions as the entity leaves them, the monitors hear the point, and
// the entity itself moves only when the move completes.
TEST_F(GripEditTest, ADragSampleMovesACopyWithItsDimensionsAndTheEntityAtTheEnd) {
    static const bool registered = [] {
        DimLine::rxInit();
        acrxBuildClassHierarchy();
        return true;
    }();
    ASSERT_TRUE(registered);
    const AcDbObjectId id = selected(new DimLine(kStart, kEnd));
    Monitor monitor;
    acDocManager->curDocument()->inputPointManager()->addPointMonitor(&monitor);
    const struct {
        const wchar_t* step;
        const wchar_t* drawn; // the dimension as drawn for the sample
    } samples[] = {
        {L"grip drag 4,0", L"[grip dimension] 0 shown 4"},
        {L"grip drag -3,0", L"[grip dimension] 0 hidden"},
        {L"grip drag 6,1", L"[grip dimension] 0 shown 6"},
    };
    steps({L"grip hot 0"});
    for (const auto& sample : samples) {
        steps({sample.step});
        const auto t = platform::Interaction::Instance().Transcript();
        ASSERT_FALSE(t.empty());
        EXPECT_EQ(t.back(), sample.drawn) << platform::WideToUtf8(sample.step);
        EXPECT_TRUE(endOf(id).isEqualTo(kEnd)) << "the entity waits for the end of the move";
    }
    EXPECT_EQ(monitor.seen.size(), 3u);
    steps({L"grip enter"});
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd + AcGeVector3d(6, 1, 0)));
    acDocManager->curDocument()->inputPointManager()->removePointMonitor(&monitor);
}

TEST_F(GripEditTest, AnEntityOnALockedLayerOffersNoGrips) {
    ASSERT_EQ(eval(L"(command \"_.layer\" \"M\" \"FIXED\" \"\")"), L"nil");
    auto* line = new GripLine(kStart, kEnd);
    ASSERT_EQ(line->setLayer(L"FIXED"), Acad::eOk);
    const AcDbObjectId id = selected(line);
    ASSERT_EQ(eval(L"(command \"_.layer\" \"S\" \"0\" \"LO\" \"FIXED\" \"\")"), L"nil");
    platform::Interaction::Instance().Reset();
    steps({L"grips"});
    EXPECT_FALSE(recorded(L"[grip] 1 500010.000000,3000000.000000,0.000000"));
    EXPECT_FALSE(ui::ApplyHostStep(L"grip hot 1"));
    EXPECT_TRUE(endOf(id).isEqualTo(kEnd));
}

TEST_F(GripEditTest, AGripLeftHotWhenItsDrawingClosesIsForgotten) {
    selected(new GripLine(kStart, kEnd));
    steps({L"grip hot 1", L"grip drag 1,0"});
    acDocManager->closeAll();
    acDocManager->appContextNewDocument(nullptr);
    const AcDbObjectId id = selected(new GripLine(kStart, kEnd));
    std::wstring error;
    EXPECT_FALSE(ui::ApplyHostStep(L"grip enter", &error));
    EXPECT_EQ(error, L"no grip is hot");
    steps({L"grip hot 0", L"grip drag 0,3", L"grip pick"});
    AcDbLine* l = nullptr;
    ASSERT_EQ(acdbOpenObject(l, id, AcDb::kForRead), Acad::eOk);
    EXPECT_TRUE(l->startPoint().isEqualTo(kStart + AcGeVector3d(0, 3, 0)));
    l->close();
}

} // namespace
