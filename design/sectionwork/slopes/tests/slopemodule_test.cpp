// The slope component model: the kinds by type code and by name, the record
// round trip, the XML element and the property grid of the simple kinds.
#include "slopetest.h"

#include "sectionwork/calc/slopefields.h"
#include "sectionwork/slopes/customslope.h"
#include "sectionwork/slopes/ditchslope.h"
#include "sectionwork/slopes/simpleslopes.h"
#include "sectionwork/slopes/stepslope.h"

#include "ui/propgrid.h"

#include <functional>
#include <typeinfo>

namespace {

using slopetest::SlopeTest;

// A record with every field set to a value of its own.
HDM::CSlpData FilledSlopeRecord(int type) {
    HDM::CSlpData r;
    r.m_nComType = static_cast<HDM::CSlpData::ComType>(type);
    r.m_nFlag = 1;
    double* values[] = {&r.m_dValue1,  &r.m_dValue2,  &r.m_dValue3,  &r.m_dValue4,  &r.m_dValue5,  &r.m_dValue6,
                        &r.m_dValue7,  &r.m_dValue8,  &r.m_dValue9,  &r.m_dValue10, &r.m_dValue11, &r.m_dValue12,
                        &r.m_dValue13, &r.m_dValue14, &r.m_dValue15, &r.m_dValue16, &r.m_dValue17, &r.m_dValue18,
                        &r.m_dValue19, &r.m_dValue20, &r.m_dValue21, &r.m_dValue22, &r.m_dValue23, &r.m_dValue24,
                        &r.m_dValue25, &r.m_dValue26, &r.m_dValue27, &r.m_dValue28, &r.m_dValue29};
    // The value is raised before it is stored: m_dValue1 gets 1.75, m_dValue2 gets 2.25, and
    // m_dValue29 gets 15.75. No two fields share a value, so a mix-up shows, and multiples of 0.25
    // are exact in binary, so records can be compared with ==.
    double v = 1.25;
    for (double* value : values)
        *value = (v += 0.5);
    r.m_bFlag2 = false;
    r.m_bFlag3 = false;
    r.m_bFlag4 = true;
    HDM::CStepSlpData platform, gully;
    slp::Ratio(platform) = 0.5;
    slp::PlatformWidth(platform) = 2.0;
    slp::PlatformGrade(platform) = 3.0;
    slp::Ratio(gully) = 0.25;
    slp::PlatformWidth(gully) = -1;
    slp::IsRect(slp::Gully(gully)) = false;
    slp::LeftDist(slp::Gully(gully)) = 0.75;
    slp::Steps(r).Add(platform);
    slp::Steps(r).Add(gully);
    HDM::CustomSlp line, arc;
    slp::Dist(line) = 2.5;
    slp::Height(line) = -1.5;
    slp::IsArc(arc) = true;
    slp::ArcRad(arc) = 3;
    slp::ArcEAng(arc) = 1.5;
    slp::CustomSlps(r).Add(line);
    slp::CustomSlps(r).Add(arc);
    // The records of all types carry this name, but the table below expects it back for code 11
    // alone; the other codes answer with a fixed name.
    slp::CustomName(r) = L"我的组件";
    return r;
}

TEST_F(SlopeTest, EveryTypeCodeMakesItsKindAndRoundTripsItsRecord) {
    // Several codes share a class: 0 and 4 are CShoulder, 3, 8 and 9 are CLimitHight, 6 and 7 are
    // CStraightUp. The class alone does not identify the code, so the name and the code written
    // back are checked as well.
    const struct {
        int code;
        const std::type_info* kind;
        const wchar_t* name;
    } rows[] = {
        {0, &typeid(CShoulder), L"路肩"},          {1, &typeid(CRectGutter), L"矩形边沟"},
        {2, &typeid(CTrapeGutter), L"梯形边沟"},   {3, &typeid(CLimitHight), L"定高放坡"},
        {4, &typeid(CShoulder), L"护坡道"},        {5, &typeid(CFreeSlope), L"自由放坡"},
        {6, &typeid(CStraightUp), L"向上直坡"},    {7, &typeid(CStraightUp), L"向下直坡"},
        {8, &typeid(CLimitHight), L"向上放坡"},    {9, &typeid(CLimitHight), L"向下放坡"},
        {10, &typeid(CLimitDist), L"定距放坡"},    {11, &typeid(CCustomSlope), L"我的组件"},
        {12, &typeid(CEarthRetainingWall), L"挡土墙"}, {13, &typeid(CRiverBank), L"河堤边坡"},
        {14, &typeid(CStepSlope), L"分级放坡"},    {15, &typeid(CIntercepWatertDitch), L"截水沟"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.code);
        SlopeModulePtr first(CreateSlopeModule(row.code));
        ASSERT_TRUE(first);
        {
            const auto& object = *first; // typeid of a named object evaluates no call
            EXPECT_TRUE(typeid(object) == *row.kind);
        }
        first->FromSlpData(FilledSlopeRecord(row.code));
        EXPECT_EQ(first->GetName(), row.name);
        EXPECT_FALSE(first->IsFree());
        const HDM::CSlpData record = first->ToSlpData();
        EXPECT_EQ(slp::Type(record), row.code);
        EXPECT_TRUE(slp::IsForced(record));
        EXPECT_NE(record, HDM::CSlpData()) << "the kind's fields";
        SlopeModulePtr second(CreateSlopeModule(row.code));
        second->FromSlpData(record);
        // The comparison is with the first component's output, not with the filled record: a kind
        // writes the fields it uses, so values meant for other kinds may be dropped on the first
        // pass. From then on nothing may change.
        EXPECT_EQ(second->ToSlpData(), record);
        EXPECT_EQ(second->GetName(), row.name);
        // For code 11 this passes the user's own name, which is none of the fixed ones, and a
        // CCustomSlope is still expected.
        SlopeModulePtr byName(CreateSlopeModuleByName(row.name));
        {
            const auto& object = *byName; // typeid of a named object evaluates no call
            EXPECT_TRUE(typeid(object) == *row.kind) << "by name";
        }
    }
    // The codes just outside 0 to 15 give a null pointer, so a caller with a code from outside has
    // to test the result.
    for (int code : {-1, 16})
        EXPECT_EQ(CreateSlopeModule(code), nullptr) << code;

    // The fields each kind uses, on a few of them.
    CShoulder berm;
    // A berm is a CShoulder in another mode: the same two values go into the berm fields of the
    // record, and the shoulder width stays 0.
    berm.SetBerm();
    berm.SetValues(1.5, 2.5);
    const HDM::CSlpData b = berm.ToSlpData();
    EXPECT_EQ(slp::Type(b), HDM::CSlpData::kBerm);
    EXPECT_EQ(slp::BermWidth(b), 1.5);
    EXPECT_EQ(slp::BermGrade(b), 2.5);
    EXPECT_EQ(slp::ShoulderWidth(b), 0.0);
    CLimitHight down;
    down.FromSlpData(FilledSlopeRecord(9));
    // The type code sets the mode of the shared class: code 9 turns a CLimitHight to mode 2.
    EXPECT_EQ(down.Mode(), 2);
}

TEST_F(SlopeTest, FreeFlagAndNumbersInRecordAndXml) {
    CShoulder shoulder;
    shoulder.SetValues(1.23456, -2);
    EXPECT_EQ(slp::IsForced(shoulder.ToSlpData()), false);
    const std::wstring text = XmlOf(shoulder);
    // rfind with position 0 can match at the very start only, so this is a starts-with test.
    EXPECT_EQ(text.rfind(L"<?xml", 0), 0u);
    EXPECT_NE(text.find(L"\n<Root>"), std::wstring::npos);
    EXPECT_NE(text.find(L"\n    <Slope "), std::wstring::npos) << "indented by four";
    const std::wstring line = SlopeLine(text);
    // The whole line is pinned: attribute names, their order, and three decimals, so 1.23456
    // becomes 1.235 and -2 becomes -2.000. IsFree is 1 for a free component.
    EXPECT_EQ(line, L"<Slope Name=\"路肩\" IsFree=\"1\" Width=\"1.235\" Grade=\"-2.000\" />");
    // An IsFree of 2 also reads as free, and the missing Grade must not stop the reading.
    SlopeModulePtr back = ReadBack(L"<Root><Slope Name=\"路肩\" IsFree=\"2\" Width=\"1.23456\"/></Root>");
    EXPECT_TRUE(back->IsFree());
    // The XML keeps three decimals, so a width of 1.23456 comes back as 1.235. Unlike the record,
    // the XML is not an exact copy of the component.
    SlopeModulePtr written = ReadBack(XmlOf(shoulder));
    EXPECT_EQ(static_cast<CShoulder&>(*written).Width, 1.235);

    // A name longer than the buffer is cut.
    CCustomSlope custom;
    custom.SetName(std::wstring(300, L'坡').c_str());
    EXPECT_EQ(custom.GetName().GetLength(), kSlopeNameMax);
}

TEST_F(SlopeTest, EachKindWritesItsAttributesInOrderAndReadsThemBack) {
    auto ditch = [] {
        auto* d = new CIntercepWatertDitch;
        d->DitchType = 1;
        return static_cast<CSlopeModule*>(d);
    };
    const struct {
        std::function<CSlopeModule*()> make;
        const wchar_t* attributes; // after Name and IsFree
    } rows[] = {
        {[] { return new CShoulder; }, L"Width Grade"},
        {[] { return new CRectGutter; }, L"InsideH OutsideH BottomW"},
        {[] { return new CTrapeGutter; }, L"InsideH OutsideH BottomW InsideGrade OutsideGrade"},
        {[] { return new CLimitHight; }, L"Hight Grade"},
        {[] { return new CFreeSlope; }, L"FillGrade DigGrade"},
        {[] { return new CStraightUp; }, L"Hight"},
        {[] { return new CLimitDist; }, L"Width"},
        {[] { return new CEarthRetainingWall; }, L""},
        {[] { return new CRiverBank; }, L"CalcByWidth Width Grade Elev"},
        {[] { return new CStepSlope; }, L"MinSlopeH"},
        {ditch, L"ExDist Grade ExpandByGrade DitchType"},
        {[] { return new CCustomSlope; }, L""},
    };
    for (const auto& row : rows) {
        SlopeModulePtr component(row.make());
        SCOPED_TRACE(component->GetName().GetString());
        const std::wstring text = XmlOf(*component);
        std::wstring names, line = SlopeLine(text);
        // Each attribute is found by the =" after its name; the name runs from the last space
        // before that mark up to it. In <Slope Name="路肩" IsFree="1" the first mark gives Name, the
        // second IsFree. SlopeLine stops at the line's end, so a child element on a line of its
        // own adds no names.
        for (std::size_t at = line.find(L"=\""); at != std::wstring::npos; at = line.find(L"=\"", at + 1)) {
            std::size_t start = line.rfind(L' ', at) + 1;
            names += (names.empty() ? L"" : L" ") + line.substr(start, at - start);
        }
        // The separating space is added only when the row lists attributes; for the wall and the
        // custom slope the expected text is just "Name IsFree".
        EXPECT_EQ(names, std::wstring(L"Name IsFree") + (*row.attributes ? L" " : L"") + row.attributes);
        SlopeModulePtr back = ReadBack(text);
        EXPECT_EQ(XmlOf(*back), text);
        // Exact equality works because the values these components start with survive being
        // written with three decimals; a width of 1.23456 would not.
        EXPECT_EQ(back->ToSlpData(), component->ToSlpData());
    }
}

TEST_F(SlopeTest, PositionalAttributesOfTheRectangularGutterAndTheDitch) {
    SlopeModulePtr gutter = ReadBack(
        L"<Root><Slope Name=\"矩形边沟\" Other=\"1\" IsFree=\"0\" InsideH=\"0.6\" BottomW=\"0.5\"/></Root>");
    // The flag is taken from index 1, right after Name. Here that is Other="1", so the gutter is
    // free although its IsFree says 0.
    EXPECT_TRUE(gutter->IsFree());
    // The added Other and the absent OutsideH cancel out: BottomW is at index 4, the place it has
    // in written files.
    EXPECT_EQ(static_cast<CRectGutter&>(*gutter).BottomW, 0.5);

    SlopeModulePtr ditch = ReadBack(L"<Root><Slope Name=\"截水沟\" IsFree=\"1\" ExDist=\"3\" Grade=\"0.5\" "
                                    L"ExpandByGrade=\"0\" DitchType=\"1\"><Slope Name=\"梯形边沟\" IsFree=\"0\" "
                                    L"BottomW=\"0.8\"/></Slope></Root>");
    auto& d = static_cast<CIntercepWatertDitch&>(*ditch);
    // The nested gutter has IsFree="0"; reading it must not overwrite the flag of the ditch around
    // it.
    EXPECT_TRUE(d.IsFree());
    EXPECT_EQ(d.ExDist, 3);
    EXPECT_EQ(d.Grade, 0.5);
    EXPECT_FALSE(d.ExpandByGrade);
    EXPECT_EQ(d.DitchType, 1);
    // In the nested element BottomW stands at index 2, while the writer puts it at index 4, so the
    // trapezoidal gutter has to find it by name.
    EXPECT_EQ(d.TrapeGutter.BottomW, 0.8);
    // Another order reads the values of the positions.
    SlopeModulePtr swapped = ReadBack(L"<Root><Slope Name=\"截水沟\" IsFree=\"0\" Grade=\"0.5\" ExDist=\"3\" "
                                      L"ExpandByGrade=\"1\" DitchType=\"0\"/></Root>");
    // Index 2 goes to ExDist and index 3 to Grade, whatever the attributes are called: Grade="0.5"
    // lands in ExDist and ExDist="3" in Grade. Changing the order in which the ditch is written
    // would therefore make existing files read wrongly.
    EXPECT_EQ(static_cast<CIntercepWatertDitch&>(*swapped).ExDist, 0.5);
    EXPECT_EQ(static_cast<CIntercepWatertDitch&>(*swapped).Grade, 3);
}

// The grid's items under the category, "caption=value", after a fill.
std::vector<std::wstring> SlopeGridItems(CXTPPropertyGrid& grid) {
    std::vector<std::wstring> items;
    // The lambda calls itself, so it needs a named std::function captured by reference. Children
    // follow their parent, indented two more spaces, which makes the nesting visible in the flat
    // list.
    std::function<void(const CXTPPropertyGridItem*, const std::wstring&)> walk =
        [&](const CXTPPropertyGridItem* parent, const std::wstring& indent) {
            for (int i = 0; i < parent->GetChildCount(); ++i) {
                const CXTPPropertyGridItem* item = parent->GetChild(i);
                items.push_back(indent + item->GetCaption().GetString() + L"=" + item->GetValue().GetString());
                walk(item, indent + L"  ");
            }
        };
    if (grid.GetCategoryCount()) walk(grid.GetCategory(0), L"");
    return items;
}

TEST_F(SlopeTest, GridItemsInOrderAndTheirSignsOnReadBack) {
    CXTPPropertyGrid grid;
    const struct {
        std::function<CSlopeModule*()> make;
        std::vector<std::wstring> items;
        std::vector<const wchar_t*> typed; // into items 1, 2 ...
        std::function<std::vector<double>(const CSlopeModule&)> read;
        std::vector<double> expected;
    } rows[] = {
        {[] { return new CShoulder; }, {L"组件类型=自由组件", L"宽度(m)=1", L"坡度(%)=0"}, {L"-1.5", L"-2"},
         [](const CSlopeModule& c) {
             // The width loses its sign on read-back, the grade keeps it: -1.5 and -2 typed give
             // 1.5 and -2.
             auto& s = static_cast<const CShoulder&>(c);
             return std::vector<double>{s.Width, s.Grade};
         },
         {1.5, -2}},
        {[] { return new CTrapeGutter; },
         {L"组件类型=强制组件", L"内边高度(m)=2", L"内边坡度(1:n)=1", L"底边宽度(m)=0.5", L"外边高度(m)=2",
          L"外边坡度(1:n)=1"},
         {L"-1", L"-2", L"-3", L"-4", L"x"},
         [](const CSlopeModule& c) {
             // The values come in the order of the grid's items, so they line up with the typed
             // texts. Signs are dropped here, and the text x, which is no number, reads as 0.
             auto& s = static_cast<const CTrapeGutter&>(c);
             return std::vector<double>{s.InsideH, s.InsideGrade, s.BottomW, s.OutsideH, s.OutsideGrade};
         },
         {1, 2, 3, 4, 0}},
        {[] { return new CLimitHight; }, {L"组件类型=自由组件", L"高度(m)=8", L"坡度(1:n)=1.5"}, {L"-8", L"-1.5"},
         [](const CSlopeModule& c) {
             auto& s = static_cast<const CLimitHight&>(c);
             return std::vector<double>{s.Hight, s.Grade};
         },
         {8, -1.5}},
        {[] {
             auto* s = new CLimitHight;
             // Set upward, the component drops the sign of the grade too: -1.5 becomes 1.5, where
             // the row before keeps it.
             s->SetUpward();
             return s;
         },
         {L"组件类型=自由组件", L"高度(m)=8", L"坡度(1:n)=1.5"}, {L"-8", L"-1.5"},
         [](const CSlopeModule& c) {
             auto& s = static_cast<const CLimitHight&>(c);
             return std::vector<double>{s.Hight, s.Grade};
         },
         {8, 1.5}},
        {[] { return new CFreeSlope; }, {L"组件类型=自由组件", L"填方坡度(1:n)=1.5", L"挖方坡度(1:n)=1"},
         {L"-1.5", L"-1"},
         [](const CSlopeModule& c) {
             auto& s = static_cast<const CFreeSlope&>(c);
             return std::vector<double>{s.FillGrade, s.DigGrade};
         },
         {-1.5, -1}},
        {[] { return new CRiverBank; },
         {L"组件类型=自由组件", L"计算方式=宽度和绝对高程", L"宽度(m)=6.5", L"坡度(1:n)=1", L"结束点绝对标高(m)=0"},
         {L"坡度和绝对高程", L"-6", L"-2", L"-3.5"},
         [](const CSlopeModule& c) {
             auto& s = static_cast<const CRiverBank&>(c);
             // The calculation choice is turned into 1 or 0 to fit among the numbers. Typing the
             // other choice gives 0; width and grade lose their sign, the elevation keeps it, as
             // it may lie below zero.
             return std::vector<double>{s.CalcByWidth ? 1.0 : 0.0, s.Width, s.Grade, s.Elev};
         },
         {0, 6, 2, -3.5}},
    };
    for (const auto& row : rows) {
        SlopeModulePtr component(row.make());
        SCOPED_TRACE(component->GetName().GetString());
        component->SetPropertyGrid(&grid);
        component->FillPropertyGrid();
        // The grid is shared by the rows, so one category also shows that a fill removes what the
        // previous component left.
        ASSERT_EQ(grid.GetCategoryCount(), 1);
        EXPECT_EQ(grid.GetCategory(0)->GetCaption(), component->GetName());
        EXPECT_TRUE(grid.GetCategory(0)->IsExpanded());
        EXPECT_EQ(SlopeGridItems(grid), row.items);
        for (std::size_t i = 0; i < row.typed.size(); ++i)
            ASSERT_TRUE(grid.GetCategory(0)->GetChild(static_cast<int>(i) + 1)->Edit(row.typed[i]));
        const bool wasFree = component->IsFree();
        // The type item is switched to the opposite of the current state, so both directions are
        // covered: the trapezoidal gutter starts forced, the other rows start free.
        grid.GetCategory(0)->GetChild(0)->Edit(wasFree ? L"强制组件" : L"自由组件");
        component->ReadPropertyGrid();
        EXPECT_EQ(row.read(*component), row.expected);
        EXPECT_NE(component->IsFree(), wasFree);
    }

    // The wall: a read-only type item, and a read-back that takes nothing.
    CEarthRetainingWall wall;
    wall.SetPropertyGrid(&grid);
    wall.FillPropertyGrid();
    CXTPPropertyGridItem* type = grid.GetCategory(0)->GetChild(0);
    EXPECT_TRUE(type->GetReadOnly());
    EXPECT_EQ(type->GetConstraints()->GetCurrent(), 0);
    // The text is set from code because the item is read-only; the read-back must ignore it and
    // leave the wall free.
    type->SetValue(L"强制组件");
    wall.ReadPropertyGrid();
    EXPECT_TRUE(wall.IsFree());
}

} // namespace
