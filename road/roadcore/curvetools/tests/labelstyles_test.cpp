// Curve parameter label styles and the interchange dimension helpers: the
// style file read and written, the settings and drawing values the labels
// take, and the application names and searches of the dimensions.
#include "frame_test.h"

#include "modelfixture.h"

#include "roadcore/curves/curvedata.h"
#include "roadcore/curvetools/labelstyles.h"
#include "roadcore/frame/drawsettings.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/messages.h"
#include "editorkit/edutil.h"
#include "ge/getol.h"
#include "ge/planegeom.h"
#include "testkit/sandbox.h"

#include <fstream>
#include <string>
#include <vector>

namespace {

// The helpers under test take this path as it stands; the tests' own stream has to turn it into a
// native path first, as Xml does.
constexpr const wchar_t* kStyleFile = L"T:\\Home\\PCCParamDimStyle.xml";

// Numbers the cells from 0, so Cells(31, L"c") ends with c30, one cell more than a style keeps in
// a row.
std::wstring Cells(int count, const wchar_t* prefix) {
    std::wstring out;
    for (int i = 0; i < count; ++i)
        out += L"<Cell>" + std::wstring(prefix) + std::to_wstring(i) + L"</Cell>";
    return out;
}

// Gives one-cell rows, so the text r followed by the row number lands in column 0 of each row: r29
// belongs in cells[29][0].
std::wstring Rows(int count) {
    std::wstring out;
    for (int i = 0; i < count; ++i)
        out += L"<Row><Cell>r" + std::to_wstring(i) + L"</Cell></Row>";
    return out;
}

class LabelStylesTest : public frametest::RoadTest {
protected:
    // The base set-up comes first, since the steps after it build on its sandbox. The settings
    // file is written without the section of the alignment tolerance, so a test that wants the
    // default value needs no file of its own.
    void SetUp() override {
        RoadTest::SetUp();
        Install();
        OpenProject();
        StartAppInfo();
        // The system copy of the settings, without the keys read here.
        suitetest::WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini", L"[其他]\r\n");
    }
    // Writes in binary mode and converts the whole text to UTF-8, so the bytes agree with the
    // encoding named in the declaration and the line ends stay as given. The body may be broken
    // XML; nothing is checked here.
    static void Xml(const std::wstring& body) {
        std::ofstream out(suitetest::Native(kStyleFile), std::ios::binary);
        out << platform::WideToUtf8(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n" + body);
    }
    // Looks for the text as a part of any transcript line, so a message with more around it still
    // counts, and so does one shown earlier in the same test.
    static bool Shown(const std::wstring& text) {
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
};

// Covers the ends of rows, markup characters in names and cells, and reading into a list that
// already holds a style.
TEST_F(LabelStylesTest, StylesRoundTripThroughTheFile) {
    std::vector<PCCParamStyle> styles(2);
    styles[0].name = L"立交A";
    styles[0].cells[0][0] = L"R=";
    styles[0].cells[0][1] = L"%R";
    styles[0].cells[1][0] = L"A=";
    // cells[1][1] is left empty, and a row is written up to its first empty cell. This text stands
    // behind that gap and is therefore lost on the way through the file.
    styles[0].cells[1][2] = L"after a gap: not written";
    styles[1].name = L"<&\"样式\">";
    // Both the name and this cell hold characters that XML must escape; they have to come back
    // unchanged.
    styles[1].cells[0][0] = L"a & b < c";
    ASSERT_TRUE(YUXDimPub::SaveToXmlFile(kStyleFile, styles));
    // The file is read as bytes, so the expected element name is converted to UTF-8 before it is
    // searched for.
    const std::string text = suitetest::ReadBytes(kStyleFile);
    EXPECT_NE(text.find(platform::WideToUtf8(L"<平曲线标注样式 version=\"1\">")), std::string::npos) << text;
    EXPECT_NE(text.find("\n    <Style"), std::string::npos) << "indented by four blanks: " << text;

    std::vector<PCCParamStyle> read(1); // appended to
    ASSERT_TRUE(YUXDimPub::ReadFromXmlFile(kStyleFile, read));
    // One style was there before and two are read, so the file's first style stands at index 1,
    // not 0.
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[1].name, L"立交A");
    EXPECT_EQ(read[1].cells[0][1], L"%R");
    EXPECT_EQ(read[1].cells[1][0], L"A=");
    EXPECT_EQ(read[1].cells[1][2], L"");
    EXPECT_EQ(read[2].name, L"<&\"样式\">");
    EXPECT_EQ(read[2].cells[0][0], L"a & b < c");
}

// Rows are written up to the first one whose first cell is empty. Here that is row 0, so the style
// goes out with its name alone, although row 1 holds text.
TEST_F(LabelStylesTest, ATableWhoseFirstCellIsEmptyIsWrittenWithoutRows) {
    std::vector<PCCParamStyle> styles(1);
    styles[0].name = L"空表";
    styles[0].cells[1][0] = L"later rows are not reached";
    ASSERT_TRUE(YUXDimPub::SaveToXmlFile(kStyleFile, styles));
    EXPECT_EQ(suitetest::ReadBytes(kStyleFile).find("<Row"), std::string::npos);
    std::vector<PCCParamStyle> read;
    ASSERT_TRUE(YUXDimPub::ReadFromXmlFile(kStyleFile, read));
    // A style without rows is still a style: it comes back with its name and with empty cells.
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].name, L"空表");
    EXPECT_EQ(read[0].cells[1][0], L"");
}

// The root's name and version differ from those the writer gives, which must not matter to the
// reader. One style has a cell too many, one a row too many and one has no rows at all.
TEST_F(LabelStylesTest, ReadingKeepsThirtyRowsOfThirtyCellsUnderAnyRoot) {
    Xml(L"<其他根 version=\"9\"><Style Name=\"宽\"><Row>" + Cells(31, L"c") +
        L"</Row></Style>"
        L"<Style Name=\"高\">" +
        Rows(31) + L"</Style><Style Name=\"空\"/></其他根>");
    std::vector<PCCParamStyle> styles;
    ASSERT_TRUE(YUXDimPub::ReadFromXmlFile(kStyleFile, styles));
    ASSERT_EQ(styles.size(), 3u);
    // Index 29 is the last one kept. The thirty-first entries, c30 and r30, must neither take its
    // place nor stop the reading of the styles that follow.
    EXPECT_EQ(styles[0].cells[0][29], L"c29");
    EXPECT_EQ(styles[1].cells[29][0], L"r29");
    EXPECT_EQ(styles[2].name, L"空");
    EXPECT_EQ(styles[2].cells[0][0], L"");
}

// The text ends inside the second style, after the first one is complete. A file that breaks off
// is reported to the user, unlike a missing file or a null path.
TEST_F(LabelStylesTest, AFileThatBreaksOffKeepsTheStylesReadBefore) {
    Xml(L"<平曲线标注样式><Style Name=\"一\"><Row><Cell>x</Cell></Row></Style><Style Name=\"二\"><Row>");
    std::vector<PCCParamStyle> styles;
    // The answer is queued before the call, because the report of the broken file is shown while
    // the read is still running.
    Script(L"OK");
    EXPECT_FALSE(YUXDimPub::ReadFromXmlFile(kStyleFile, styles));
    EXPECT_TRUE(Shown(L"读取文件失败，请检查文件格式是否正确!"));

    // These two cases get no scripted answer: they return false and add nothing to the list.
    std::vector<PCCParamStyle> none;
    EXPECT_FALSE(YUXDimPub::ReadFromXmlFile(L"T:\\Home\\missing.xml", none));
    EXPECT_FALSE(YUXDimPub::ReadFromXmlFile(nullptr, none));
    EXPECT_TRUE(none.empty());
}

// Two saves that cannot succeed follow one that does: a folder that does not exist and a null
// path. Comparing the bytes shows that the file saved first is left as it was.
TEST_F(LabelStylesTest, AFileThatCannotBeWrittenIsReportedAndTheOldOneKept) {
    std::vector<PCCParamStyle> styles(1);
    styles[0].name = L"旧";
    ASSERT_TRUE(YUXDimPub::SaveToXmlFile(kStyleFile, styles));
    const std::string before = suitetest::ReadBytes(kStyleFile);
    EXPECT_FALSE(YUXDimPub::SaveToXmlFile(L"T:\\no such folder\\PCCParamDimStyle.xml", styles));
    EXPECT_FALSE(YUXDimPub::SaveToXmlFile(nullptr, styles));
    EXPECT_EQ(suitetest::ReadBytes(kStyleFile), before);
}

// Two names differ in case alone. The first match in list order wins, so a search for ABC gives
// index 1 (abc) and not index 2, which is spelled exactly so. Without a match the result is the
// end of the list, which a caller must test before using it.
TEST_F(LabelStylesTest, AStyleIsFoundByNameIgnoringCase) {
    std::vector<PCCParamStyle> styles(3);
    styles[0].name = L"x";
    styles[1].name = L"abc";
    styles[2].name = L"ABC";
    EXPECT_EQ(YUXDimPub::GetStyle(styles, L"ABC") - styles.begin(), 1);
    EXPECT_EQ(YUXDimPub::GetStyle(styles, L"abd"), styles.end());
}

// Without the section in the settings the tolerance falls back to a default. The second call sees
// the file written in between, so the value is read afresh and not kept from the first call.
TEST_F(LabelStylesTest, TheAlignmentToleranceComesFromTheProjectSettings) {
    // 0.05° in radians, about 8.7266e-4.
    EXPECT_NEAR(YUXDimPub::Read3PointPrec(), 0.05 * ge::kPi / 180, ge::kParamTol);
    // Degrees, minutes and seconds are added up: 1 + 30/60 + 36/3600 = 1.51 degrees, then turned
    // into radians.
    suitetest::WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[自动定线]\r\n度=1\r\n分=30\r\n秒=36\r\n");
    EXPECT_NEAR(YUXDimPub::Read3PointPrec(), 1.51 * ge::kPi / 180, ge::kParamTol);
}

// The text height set for the drawing is scaled before it is returned: 3 × 500 / 1000 = 1.5. The
// precision is handed on unscaled.
TEST_F(LabelStylesTest, DimensionValuesFollowTheDrawingScale) {
    ASSERT_TRUE(DL::SetDrawingScale(500));
    ASSERT_TRUE(DL::SetTextHeight(3));
    ASSERT_TRUE(DL::SetDimPrec(2));
    double height = 0, a = 0, c = 0, b = 0;
    int precision = 0;
    CString style;
    YUXDimPub::GetDimParam(height, precision, a, c, b, style, 0);
    EXPECT_DOUBLE_EQ(height, 1.5);
    EXPECT_EQ(precision, 2);
    EXPECT_DOUBLE_EQ(a, 0.25);
    EXPECT_DOUBLE_EQ(c, 0.25);
    EXPECT_DOUBLE_EQ(b, 0.25);
}

// Adds to the model fixture a way to draw a line that looks to the searches like a finished
// dimension.
class InterchangeDimTest : public modeltest::ModelTest {
protected:
    // A dimension is recognised by its layer and by the application name in its extended data, so
    // a plain line with both is enough. The layer is expected to be there already; the tests add
    // it first. A failed line is reported here, but the null id is still returned.
    AcDbObjectId Tagged(const wchar_t* layer, const wchar_t* app) {
        AcDbObjectId id;
        YUXDimPub::CreateLine(modeltest::P(0, 0), modeltest::P(10, 0), layer, id);
        EXPECT_FALSE(id.isNull());
        YUXDimPub::WriteXData(id, app);
        return id;
    }
};

// An asterisk is an ordinary character in a stake code. Read as a pattern, DimSpiralParam_K* would
// also match DimSpiralParam_K2, and one road's search would catch the dimensions of another.
TEST_F(InterchangeDimTest, DimensionsAreFoundByTheirExactApplication) {
    AddLayer(YUXDimPub::DimLayer(YUXDimPub::DimSpiralParam));
    AddLayer(L"VR-ZH-DIM");
    const wchar_t* layer = YUXDimPub::DimLayer(YUXDimPub::DimSpiralParam);
    const AcDbObjectId star = Tagged(layer, L"DimSpiralParam_K*");
    const AcDbObjectId other = Tagged(layer, L"DimSpiralParam_K2");
    const AcDbObjectId autoLabel = Tagged(L"VR-ZH-DIM", L"AUTO_STK_K*");
    const AcDbObjectId manual = Tagged(L"VR-ZH-DIM", L"MANU_STK_K*");
    Tagged(L"VR-ZH-DIM", L"AUTO_STK_K1");

    AcDbObjectIdArray ids;
    EXPECT_TRUE(YUXDimPub::SearchDimEntity(L"DimSpiralParam_K*", layer, ids));
    EXPECT_EQ(ids, modeltest::ModelTest::Ids({star})) << "a wildcard matches only itself";
    // Emptied so that the check below speaks for the next search alone.
    ids.setLogicalLength(0);
    EXPECT_FALSE(YUXDimPub::SearchDimEntity(L"DimSpiralParam_K2", L"0", ids)) << "another layer";
    EXPECT_TRUE(ids.isEmpty());

    // This form takes a bare stake code and finds the labels tagged AUTO_STK_ or MANU_STK_ with
    // exactly that code. The label of K1 stays out, and so do the two spiral dimensions.
    EXPECT_TRUE(YUXDimPub::SearchDimEntity(L"K*", ids));
    ASSERT_EQ(ids.length(), 2);
    EXPECT_TRUE(ids.contains(autoLabel) && ids.contains(manual));
    AcDbObjectIdArray none;
    // An empty code must not turn into a search for the bare prefixes; it finds nothing.
    EXPECT_FALSE(YUXDimPub::SearchDimEntity(L"", none));
    EXPECT_TRUE(none.isEmpty());
    (void)other;

    // The tag is one text item equal to the application.
    AcDbObjectPointer<AcDbEntity> entity(star, AcDb::kForRead);
    ASSERT_EQ(entity.openStatus(), Acad::eOk);
    // The list begins with the application's own name, so the tag itself is the second item.
    resbuf* xdata = entity->xData(L"DimSpiralParam_K*");
    ASSERT_NE(xdata, nullptr);
    ASSERT_NE(xdata->rbnext, nullptr);
    // 1000 is the group code of a text string in extended data.
    EXPECT_EQ(xdata->rbnext->restype, 1000);
    EXPECT_EQ(std::wstring(xdata->rbnext->resval.rstring), L"DimSpiralParam_K*");
    EXPECT_EQ(xdata->rbnext->rbnext, nullptr);
    // xData hands over a list that the caller owns and has to release.
    acutRelRb(xdata);
}

// The name is the kind's name, an underscore and the road's stake code, so an axis without a stake
// record has none. A kind outside the known ones gives false and a null layer, which callers have
// to check.
TEST_F(InterchangeDimTest, ARoadIsNamedByItsStakeCodeAndFoundUnderBothNames) {
    const wchar_t* layer = YUXDimPub::DimLayer(YUXDimPub::DimPCCPoint);
    AddLayer(layer);
    const AcDbObjectId axis = AxisLine(modeltest::P(0, 0), modeltest::P(100, 0));
    wchar_t name[256] = {};
    EXPECT_FALSE(YUXDimPub::GetAppName(YUXDimPub::DimPCCPoint, axis, name, false)) << "no code, no name";
    Stake(axis, 0, 100, 0, L"ZA");
    ASSERT_TRUE(YUXDimPub::GetAppName(YUXDimPub::DimPCCPoint, axis, name, true));
    EXPECT_EQ(std::wstring(name), L"DimPCCPoint_ZA");
    EXPECT_FALSE(YUXDimPub::GetAppName(4, axis, name, false)) << "no kind";
    EXPECT_EQ(YUXDimPub::DimLayer(4), nullptr);

    const AcDbObjectId dim = Tagged(layer, L"DimPCCPoint_ZA");
    AcDbObjectIdArray ids;
    EXPECT_TRUE(YUXDimPub::SearchDimEntity(YUXDimPub::DimPCCPoint, axis, ids));
    // One line is drawn but its id comes back twice: the search runs once for each form of the
    // name, and both forms are the same text here. Callers must be ready for duplicates in the
    // list.
    EXPECT_EQ(ids, modeltest::ModelTest::Ids({dim, dim})) << "listed under each name form";
    AcDbObjectIdArray none;
    // The same road has no dimension of this other kind, so the kind is part of what is matched.
    EXPECT_FALSE(YUXDimPub::SearchDimEntity(YUXDimPub::CrossWireDim, axis, none));
}

// A curve has no stake code, so the handle of an element takes its place in the name. Three cases
// differ: no element gives false, elements without an entity give the bare prefix, and otherwise
// the first element with an entity counts.
TEST_F(InterchangeDimTest, ACurveIsNamedByItsFirstDrawnElement) {
    HhQx::CQxData curve;
    wchar_t name[256] = {};
    EXPECT_FALSE(YUXDimPub::GetAppName(YUXDimPub::DimTangentInterPt, curve, name)) << "no element";
    curve.m_qxdyArr.Add(HhQx::CQxdy());
    ASSERT_TRUE(YUXDimPub::GetAppName(YUXDimPub::DimTangentInterPt, curve, name));
    EXPECT_EQ(std::wstring(name), L"DimTangentInterPt_") << "no element drawn";
    HhQx::CQxdy drawn;
    drawn.entId = AxisLine(modeltest::P(0, 0), modeltest::P(50, 0));
    // Added behind the undrawn element, so the name must come from index 1, not from index 0.
    curve.m_qxdyArr.Add(drawn);
    ASSERT_TRUE(YUXDimPub::GetAppName(YUXDimPub::CrossWireDim, curve, name));
    EXPECT_EQ(std::wstring(name), L"CrossWireDim_" + std::wstring(Tarvel::objIdToHandleStr(drawn.entId)));
    EXPECT_FALSE(YUXDimPub::GetAppName(-1, curve, name));
}

// The new style is added last and must be listed last, after the Standard style that the drawing
// already has.
TEST_F(InterchangeDimTest, TextStylesAreListedInTableOrder) {
    AcDbTextStyleTable* table = nullptr;
    ASSERT_EQ(Db()->getTextStyleTable(table, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbTextStyleTableRecord();
    record->setName(L"仿宋");
    // From here the table owns the record, which is then closed and not deleted. Record and table
    // both have to be closed before the listing opens the table itself.
    EXPECT_EQ(table->add(record), Acad::eOk);
    record->close();
    table->close();
    CStringArray names;
    ASSERT_TRUE(YUXDimPub::GetAllTextStyle(names, nullptr));
    ASSERT_GE(names.GetSize(), 2);
    EXPECT_EQ(names[0], L"Standard");
    EXPECT_EQ(names[names.GetSize() - 1], L"仿宋");
}

// Runs the selection with scripted answers on two crossing staked roads and one line that has no
// stakes.
class SelInterRoadsTest : public InterchangeDimTest {
protected:
    void SetUp() override {
        InterchangeDimTest::SetUp();
        // Road ZA runs east, road ZB north, crossing at (50, 0).
        m_east = AxisLine(modeltest::P(0, 0), modeltest::P(100, 0));
        Stake(m_east, 0, 100, 1, L"ZA"); // one piece: the record gives its direction
        // Starts 50 south of the crossing at stake 1000, so the crossing lies at stake 1050 of
        // this road.
        m_north = AxisLine(modeltest::P(50, -50), modeltest::P(50, 50));
        Stake(m_north, 1000, 1100, 1, L"ZB");
        // Gets no stake record: it can be picked but has neither a code nor stakes.
        m_loose = AxisLine(modeltest::P(0, 30), modeltest::P(100, 30));
        // Set to a known value first, so that a run which leaves the variable changed is noticed.
        Tarvel::setSysVar(L"CMDECHO", static_cast<short>(1));
    }
    static std::wstring Pick(AcDbObjectId id) {
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id));
    }
    // Starts at -1, which is not a value the tests set, so a failed read cannot pass for a
    // restored variable.
    static short Echo() {
        short value = -1;
        Tarvel::getSysVar(L"CMDECHO", value);
        return value;
    }
    // The starting values, "-" and -1, are ones the selection would not produce here. Whatever
    // still holds them after a run was left untouched.
    struct Result {
        bool ok = false;
        CString road1{L"-"}, road2{L"-"}, code1{L"-"}, code2{L"-"};
        double stake1 = -1, stake2 = -1, angle = -1, direction = -1;
        AcGePoint3d cross, label;
    };
    // The answers are queued before the call, which takes them in the order of its prompts: first
    // road, second road, crossing point, label point, direction.
    Result Run(const std::wstring& script) {
        Script(script);
        Result r;
        r.ok = YUXDimPub::SelInterRoads(r.road1, r.road2, r.stake1, r.stake2, r.angle, r.direction, r.cross,
                                        r.label, r.code1, r.code2);
        return r;
    }
    // Gives the crossing and the label point in drawing coordinates. The fixture's P shifts by
    // 500000 and 3000000, so these are P(50, 0) and P(60, 10).
    static std::wstring Cross() { return L"500050,3000000\n500060,3000010\n"; }
    AcDbObjectId m_east, m_north, m_loose;
};

// The crossing lies 50 along each road: 0 + 50 = 50 on ZA and 1000 + 50 = 1050 on ZB. The
// direction is typed in degrees and returned in radians, 30 becoming π/6.
TEST_F(SelInterRoadsTest, TwoStakedRoadsGiveTheirStakesAndTheCrossingAngle) {
    const Result r = Run(Pick(m_east) + L"\n" + Pick(m_north) + L"\n" + Cross() + L"30");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.code1, L"ZA");
    EXPECT_EQ(r.code2, L"ZB");
    EXPECT_NEAR(r.stake1, 50, modeltest::kPointTol);
    EXPECT_NEAR(r.stake2, 1050, modeltest::kPointTol);
    EXPECT_NEAR(r.angle, ge::kPi / 2, ge::kParamTol);
    EXPECT_NEAR(r.direction, ge::kPi / 6, ge::kParamTol);
    EXPECT_TRUE(r.cross.isEqualTo(modeltest::P(50, 0), ge::kCurveTol));
    EXPECT_TRUE(r.label.isEqualTo(modeltest::P(60, 10), ge::kCurveTol));
    EXPECT_EQ(Echo(), 1) << "cmdecho is put back";
}

// The second pick of the same road is refused with a message and asked again, while the first road
// stays chosen. That is why the script has three picks for two roads.
TEST_F(SelInterRoadsTest, TheSameRoadTwiceIsAskedAgain) {
    const Result r =
        Run(Pick(m_east) + L"\n" + Pick(m_east) + L"\n" + Pick(m_north) + L"\n" + Cross() + L"\n");
    ASSERT_TRUE(r.ok);
    EXPECT_NE(Printed().find(L"提示：所选的两条中心线属于同一条道路，请重新选择。"), std::wstring::npos);
    EXPECT_EQ(r.code2, L"ZB");
    EXPECT_DOUBLE_EQ(r.direction, 0) << "Enter takes the default direction";
}

// Enter skips a road without ending the command. The road names, codes, stakes and angle keep what
// the caller passed in, so a caller must give them sensible values beforehand.
TEST_F(SelInterRoadsTest, EnterToBothRoadsStillAsksThePoints) {
    const Result r = Run(L"\n\n" + Cross() + L"\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.road1, L"-");
    EXPECT_EQ(r.road2, L"-");
    EXPECT_EQ(r.code1, L"-");
    EXPECT_DOUBLE_EQ(r.stake1, -1);
    EXPECT_DOUBLE_EQ(r.angle, -1) << "no angle without two staked roads";
    EXPECT_TRUE(r.cross.isEqualTo(modeltest::P(50, 0), ge::kCurveTol));
}

// The crossing is moved to (50, 30), where the road meets the unstaked line. The first road is
// still evaluated; what needs the second road's stakes stays as passed in.
TEST_F(SelInterRoadsTest, AnUnstakedRoadLeavesItsStakeAndTheAngle) {
    const Result r =
        Run(Pick(m_east) + L"\n" + Pick(m_loose) + L"\n" + L"500050,3000030\n500060,3000040\n\n");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.code1, L"ZA");
    EXPECT_EQ(r.code2, L"-");
    EXPECT_DOUBLE_EQ(r.stake2, -1);
    EXPECT_DOUBLE_EQ(r.angle, -1);
}

TEST_F(SelInterRoadsTest, CancellingOrAWrongPickGivesFalseAndPutsCmdechoBack) {
    // Each script gets one prompt further than the one before and then cancels, so every prompt's
    // way out has to restore the variable.
    const std::wstring rows[] = {
        L"<esc>",
        Pick(m_east) + L"\n<esc>",
        Pick(m_east) + L"\n" + Pick(m_north) + L"\n<esc>",
        Pick(m_east) + L"\n" + Pick(m_north) + L"\n500050,3000000\n<esc>",
        Pick(m_east) + L"\n" + Pick(m_north) + L"\n" + Cross() + L"<esc>",
    };
    for (const std::wstring& script : rows) {
        EXPECT_FALSE(Run(script).ok) << script;
        EXPECT_EQ(Echo(), 1) << script;
    }
}

} // namespace
