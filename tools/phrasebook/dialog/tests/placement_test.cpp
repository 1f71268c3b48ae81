// Placing the dialog's text in the drawing at drawing scale 500 and a
// standard text height of 3.5: the horizontal layout with and without its
// leader, the vertical layout grouped, a cancelled prompt, text taken from
// the drawing and a text style of fixed height.
#include "phrasefixture.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "drafting/cadvar.h"
#include "testkit/entities.h"
#include "testing/oracle.h"

#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/entdata.h"
#include "ed/aced.h"
#include "testkit/dialogsteps.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using namespace phrasetest;

// The insertion point as numbers for the checks; `kAt` is the same point as typed at the prompt,
// so the two must change together.
constexpr double kX = 500000, kY = 3000000;
constexpr const wchar_t* kAt = L"500000,3000000";

// Values copied out of a text entity while it is open, so the checks can run after the walk over
// the drawing. For justified text `alignment` is the anchor that counts; for plain left text it is
// `position`.
struct Placed {
    std::wstring text;
    AcGePoint3d position;
    AcGePoint3d alignment;
    double height;
    double rotation;
    AcDb::TextHorzMode horizontal;
    AcDb::TextVertMode vertical;
};

// Each case drives the dialog through `Run`, whose steps form one queue: dialog steps, answers to
// the drawing's prompts and the closing `cancel` are taken in that order. The drawing is then read
// back and compared.
class PhrasePlacementTest : public PhraseTest {
protected:
    void SetUp() override {
        PhraseTest::SetUp();
        // The base set-up has to come first, since it makes the user folder this file is written
        // into. Its two phrases in section O are what the list case later clicks on.
        suitetest::WriteText(kUserFile, FileText({{L"O", {L"道路", L"宽度"}}}));
        ASSERT_TRUE(DL::SetDrawingScale(500));
        ASSERT_TRUE(DL::SetTextHeight(3.5));
        // A known starting value, so that the cases can tell that CMDECHO is 1 again after a run,
        // finished or cancelled.
        KV::SetCADVar(L"CMDECHO", 1);
    }
    // The texts come in the order the walk meets them; the cases count on the upper text being at
    // index 0 and the lower at index 1.
    std::vector<Placed> Texts() {
        std::vector<Placed> texts;
        suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& t) {
            texts.push_back({t.textStringConst(), t.position(), t.alignmentPoint(), t.height(), t.rotation(),
                             t.horizontalMode(), t.verticalMode()});
        });
        return texts;
    }
    // The text box of a text entity as the host measures it: width and height.
    static std::pair<double, double> Box(const AcDbObjectId& id) {
        // The text box is measured from the entity's data list in the text's own unrotated frame,
        // so the difference of its corners is width and height whatever the rotation. The list
        // from `acdbEntGet` belongs to the caller and is released here.
        ads_name name;
        acdbGetAdsName(name, id);
        resbuf* data = acdbEntGet(name);
        ads_point lowerLeft, upperRight;
        acedTextBox(data, lowerLeft, upperRight);
        acutRelRb(data);
        return {upperRight[0] - lowerLeft[0], upperRight[1] - lowerLeft[1]};
    }
    // Compares x and y only; z is left out.
    static void ExpectAt(const AcGePoint3d& p, double x, double y, const char* what) {
        EXPECT_NEAR(p.x, x, road::kSamePoint) << what;
        EXPECT_NEAR(p.y, y, road::kSamePoint) << what;
    }
    // Puts a new entity into model space, where the database takes ownership. The entity is closed
    // before returning, so the caller goes on with the id and no longer with the pointer.
    AcDbObjectId Append(AcDbEntity* entity) {
        AcDbBlockTable* blocks = nullptr;
        AcDbObjectId id;
        EXPECT_EQ(Db()->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* model = nullptr;
        EXPECT_EQ(blocks->getAt(ACDB_MODEL_SPACE, model, AcDb::kForWrite), Acad::eOk);
        blocks->close();
        EXPECT_EQ(model->appendAcDbEntity(id, entity), Acad::eOk);
        model->close();
        entity->close();
        return id;
    }
    // The answer that picks an entity at a selection prompt: its handle in hexadecimal. The buffer
    // holds the 16 digits of a 64-bit handle and the terminator.
    static std::wstring Handle(const AcDbObjectId& id) {
        wchar_t text[17] = L"";
        id.handle().getIntoAsciiBuffer(text);
        return std::wstring(L"handle ") + text;
    }
};

// Run at 0 and 30 degrees, since at 0 alone an offset straight down could not be told from one
// square to the text's direction.
TEST_F(PhrasePlacementTest, TheHorizontalLayoutPutsTheLowerLineOneBoxBelow) {
    for (double angle : {0.0, 30.0}) {
        acedCommand(RTSTR, L"ERASE", RTSTR, L"ALL", RTSTR, L"", RTNONE);
        // Through `int`, so the field gets "30" and not "30.000000". The digits are joined to the
        // end of a step made with an empty value.
        const std::wstring degrees = std::to_wstring(static_cast<int>(angle));
        Run({step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"路基"),
             step::Set(CPHRASEBOOKDialog::IDC_LOWER, L"宽度加宽"),
             step::Set(CPHRASEBOOKDialog::IDC_HEIGHT, L"0"),
             step::Set(CPHRASEBOOKDialog::IDC_ANGLE, L"") + degrees,
             step::Click(CPHRASEBOOKDialog::IDC_APPLY), kAt, L"cancel"});
        const std::vector<Placed> texts = Texts();
        ASSERT_EQ(texts.size(), 2u) << angle;
        const double r = angle / 180 * std::numbers::pi;
        EXPECT_EQ(texts[0].text, L"路基");
        EXPECT_EQ(texts[1].text, L"宽度加宽");
        for (const Placed& t : texts) {
            // Height 0 was entered, so the height comes from the set-up: 3.5 * 500 / 1000 = 1.75
            // drawing units.
            EXPECT_NEAR(t.height, 1.75, road::kSamePoint) << "3.5 at 1:500";
            EXPECT_NEAR(t.rotation, r, road::kSameDirection);
        }
        ExpectAt(texts[0].position, kX, kY, "the upper text at the point");
        // One box height along the direction 90 degrees clockwise from the text. At 0 degrees the
        // offset is (0, -1.75); at 30 degrees it is 1.75 * (cos -60, sin -60), about (0.875,
        // -1.516).
        ExpectAt(texts[1].position, kX + 1.75 * std::cos(r - std::numbers::pi / 2),
                 kY + 1.75 * std::sin(r - std::numbers::pi / 2), "the lower one its box height below");
        EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
        EXPECT_TRUE(Said(L"[editor command] complete"));
    }
}

// The leader has three vertices: the start, the upper text's lower-left corner and the end of the
// underline, which reaches as far as the wider of the two texts.
TEST_F(PhrasePlacementTest, TheLeaderUnderlinesTheUpperTextToTheWiderEnd) {
    struct Case {
        const char* what;
        const wchar_t* upper;
        const wchar_t* lower;
        bool lowerWider;
    } cases[] = {
        {"the upper text is wider", L"桩号K0+100", L"左", false},
        {"the lower text is wider", L"路", L"道路设计中心线", true},
    };
    for (const Case& c : cases) {
        acedCommand(RTSTR, L"ERASE", RTSTR, L"ALL", RTSTR, L"", RTNONE);
        // A width other than 0, so that a leader drawn with the current setting would show it in
        // its vertices and a setting not put back would show afterwards.
        KV::SetCADVar(L"PLINEWID", 0.5);
        // With the leader on, two points are asked for: the leader's start, then the text's point.
        Run({step::Check(CPHRASEBOOKDialog::IDC_LEADER),
             std::wstring(step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"")) + c.upper,
             std::wstring(step::Set(CPHRASEBOOKDialog::IDC_LOWER, L"")) + c.lower,
             step::Set(CPHRASEBOOKDialog::IDC_HEIGHT, L"0"), step::Click(CPHRASEBOOKDialog::IDC_APPLY),
             L"499990,2999990", kAt, L"cancel"});
        EXPECT_NEAR(KV::GetCADDblVar(L"PLINEWID"), 0.5, road::kSameLength) << c.what << ": PLINEWID back";
        const auto texts = suitetest::EntitiesOf<AcDbText>(Db());
        ASSERT_EQ(texts.size(), 2u) << c.what;
        const auto [upperWidth, upperHeight] = Box(texts[0]);
        const auto [lowerWidth, lowerHeight] = Box(texts[1]);
        // Confirms by measured widths that the case is the one it claims to be, as `lowerWider`
        // decides below which end point is expected.
        EXPECT_EQ(lowerWidth > upperWidth, c.lowerWider) << c.what;
        std::vector<AcGePoint2d> vertices;
        // Starts below any real width, so the maximum comes from the vertices alone.
        double widest = -1;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& p) {
            for (unsigned i = 0; i < p.numVerts(); ++i) {
                AcGePoint2d v;
                p.getPointAt(i, v);
                vertices.push_back(v);
                double start = 0, end = 0;
                p.getWidthsAt(i, start, end);
                widest = std::max({widest, start, end});
            }
        });
        ASSERT_EQ(vertices.size(), 3u) << c.what;
        EXPECT_NEAR(widest, 0, road::kSameLength) << c.what << ": drawn with PLINEWID 0";
        ExpectAt(AcGePoint3d(vertices[0].x, vertices[0].y, 0), 499990, 2999990, "the leader's start");
        ExpectAt(AcGePoint3d(vertices[1].x, vertices[1].y, 0), kX, kY, "the upper text's lower-left corner");
        // The lower text stands one upper box height down, and its own height is added back. With
        // both boxes 1.75 high, y is kY - 1.75 + 1.75 = kY and the underline is level; unequal
        // heights would tilt it.
        if (c.lowerWider)
            ExpectAt(AcGePoint3d(vertices[2].x, vertices[2].y, 0), kX + lowerWidth, kY - upperHeight + lowerHeight,
                     "the lower text's lower-right corner raised by its height");
        else
            ExpectAt(AcGePoint3d(vertices[2].x, vertices[2].y, 0), kX + upperWidth, kY,
                     "the upper text's lower-right corner");
    }
}

// The argument 1 opens the dialog in the vertical layout. Four characters must give four texts in
// one group, checked in the drawing and again in the DXF written from it.
TEST_F(PhrasePlacementTest, TheVerticalLayoutPlacesOneCharacterUnderAnotherGrouped) {
    const Seen seen = Run({step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"道路设计"),
                           step::Set(CPHRASEBOOKDialog::IDC_HEIGHT, L"0"),
                           step::Click(CPHRASEBOOKDialog::IDC_APPLY), kAt, L"cancel"},
                          true);
    EXPECT_FALSE(seen.leaderEnabled) << "(kv_phrasebook 1) starts vertical, without the leader";
    const std::vector<Placed> texts = Texts();
    ASSERT_EQ(texts.size(), 4u);
    const wchar_t* characters[] = {L"道", L"路", L"设", L"计"};
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(texts[i].text, characters[i]);
        EXPECT_EQ(texts[i].horizontal, AcDb::kTextCenter);
        EXPECT_EQ(texts[i].vertical, AcDb::kTextTop);
        // The anchor of top-centred text is its alignment point. Each character is 1.75 below the
        // one before, so the fourth is at kY - 5.25.
        ExpectAt(texts[i].alignment, kX, kY - 1.75 * static_cast<double>(i), "top-centred one under another");
    }
    AcDbDictionary* groups = nullptr;
    ASSERT_EQ(Db()->getGroupDictionary(groups, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(groups->numEntries(), 1u);
    groups->close();

    const std::wstring path = L"T:\\Prj\\vertical.dxf";
    ASSERT_EQ(Db()->dxfOut(path.c_str()), Acad::eOk);
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    const std::string script = (Native(L"T:\\Prj") / "groups.py").string();
    // A second reader's view of the group. The stream is a temporary, closed at the end of this
    // statement, so the script is complete on disk before it runs. The characters are written as
    // Python escapes to keep the script plain ASCII, and a failed `assert` gives a non-zero exit
    // code.
    std::ofstream(script) << "import sys, ezdxf\n"
                             "doc = ezdxf.readfile(sys.argv[1])\n"
                             "groups = list(doc.groups)\n"
                             "assert len(groups) == 1, groups\n"
                             "name, group = groups[0]\n"
                             "assert name.startswith('*'), name\n"
                             "texts = sorted(e.dxf.text for e in group)\n"
                             "assert texts == sorted(['\\u9053', '\\u8def', '\\u8bbe', '\\u8ba1']), texts\n";
    const std::string command = python + " " + script + " " + Native(path).string();
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

// Esc answers the prompt for the text's point, after the leader's start was given. The last
// `cancel` is for the dialog, which has to be back to take it.
TEST_F(PhrasePlacementTest, EscAtTheSecondPointRestoresTheDialog) {
    Run({step::Check(CPHRASEBOOKDialog::IDC_LEADER), step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"路基"),
         step::Click(CPHRASEBOOKDialog::IDC_APPLY), L"499990,2999990", L"<esc>", L"cancel"});
    EXPECT_TRUE(Texts().empty());
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);
    EXPECT_TRUE(Said(L"[editor command] complete"));
    EXPECT_TRUE(Said(L"下一点:"));
}

TEST_F(PhrasePlacementTest, TextIsTakenFromTheDrawingAndFromTheLists) {
    auto* paragraph = new AcDbMText();
    paragraph->setLocation(AcGePoint3d(kX, kY, 0));
    paragraph->setTextHeight(2.5);
    // `\P` is the paragraph break in MText contents; the first case expects it to arrive as one
    // blank.
    paragraph->setContents(L"a\\Pb");
    const AcDbObjectId paragraphId = Append(paragraph);
    const AcDbObjectId textId = Append(new AcDbText(AcGePoint3d(kX, kY + 10, 0), L"K0+100", AcDbObjectId::kNull, 2.5));
    auto* line = new AcDbLine(AcGePoint3d(kX, kY + 20, 0), AcGePoint3d(kX + 10, kY + 20, 0));
    const AcDbObjectId lineId = Append(line);
    // The entities are appended before this table because its steps hold their handles. The fields
    // are compared as they stood before `cancel`. A pick adds to the text already there: "左" and
    // "K0+100" give "左K0+100". List row 1 counts from 0, so it is "宽度", the second phrase of the
    // set-up.
    struct Case {
        const char* what;
        std::vector<std::wstring> steps;
        const wchar_t* upper;
        const wchar_t* lower;
    } cases[] = {
        {"a paragraph text on one line",
         {step::Click(CPHRASEBOOKDialog::IDC_PICK), Handle(paragraphId), L"cancel"},
         L"a b",
         L""},
        {"a line is passed over",
         {step::Click(CPHRASEBOOKDialog::IDC_PICK), Handle(lineId), Handle(textId), L"cancel"},
         L"K0+100",
         L""},
        {"into the lower text after it had the focus",
         {step::Set(CPHRASEBOOKDialog::IDC_LOWER, L"左"), step::Click(CPHRASEBOOKDialog::IDC_PICK),
          Handle(textId), L"cancel"},
         L"",
         L"左K0+100"},
        {"Esc changes nothing",
         {step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"路"), step::Click(CPHRASEBOOKDialog::IDC_PICK), L"<esc>",
          L"cancel"},
         L"路",
         L""},
        {"a phrase clicked in a list",
         {step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"路"), step::Choose(CPHRASEBOOKDialog::IDC_LEFT_LIST, 1),
          L"cancel"},
         L"路宽度",
         L""},
    };
    for (const Case& c : cases) {
        const Seen seen = Run(c.steps);
        EXPECT_EQ(seen.upper, c.upper) << c.what;
        EXPECT_EQ(seen.lower, c.lower) << c.what;
    }
}

// Blanks can end an answer at the command line, so a phrase with two of them must still arrive
// whole as one text, with the style's height open or fixed.
TEST_F(PhrasePlacementTest, APhraseWithBlanksIsOneTextInAnyStyle) {
    AcDbTextStyleTable* styles = nullptr;
    ASSERT_EQ(Db()->getTextStyleTable(styles, AcDb::kForWrite), Acad::eOk);
    auto* fixed = new AcDbTextStyleTableRecord();
    fixed->setName(L"FIXED2");
    fixed->setTextSize(2.0);
    AcDbObjectId fixedId;
    ASSERT_EQ(styles->add(fixedId, fixed), Acad::eOk);
    // The record and its table are closed before the style is made current; from here on it is
    // known by `fixedId`.
    fixed->close();
    styles->close();
    // Taken before the loop changes the current style. With height 0 entered, this style leaves
    // the 1.75 of the drawing scale, while the other one's own 2.0 wins.
    const AcDbObjectId standard = Db()->textstyle();
    struct Case {
        const char* what;
        AcDbObjectId style;
        double height;
    } cases[] = {{"a style of height 0", standard, 1.75}, {"a style of fixed height", fixedId, 2.0}};
    for (const Case& c : cases) {
        acedCommand(RTSTR, L"ERASE", RTSTR, L"ALL", RTSTR, L"", RTNONE);
        ASSERT_EQ(Db()->setTextstyle(c.style), Acad::eOk);
        Run({step::Set(CPHRASEBOOKDialog::IDC_UPPER, L"K0+100 左侧 边坡"),
             step::Set(CPHRASEBOOKDialog::IDC_HEIGHT, L"0"), step::Click(CPHRASEBOOKDialog::IDC_APPLY), kAt,
             L"cancel"});
        const std::vector<Placed> texts = Texts();
        ASSERT_EQ(texts.size(), 1u) << c.what;
        EXPECT_EQ(texts[0].text, L"K0+100 左侧 边坡") << c.what;
        EXPECT_NEAR(texts[0].height, c.height, road::kSamePoint) << c.what;
        ExpectAt(texts[0].position, kX, kY, c.what);
    }
}

TEST_F(PhrasePlacementTest, AnEmptyUpperTextIsNotPlaced) {
    // `ok` answers the message about the empty text, and `cancel` then closes the dialog; no point
    // is given, as none is asked for.
    Run({step::Click(CPHRASEBOOKDialog::IDC_APPLY), L"ok", L"cancel"});
    EXPECT_TRUE(Said(L"插入字符串不能为空！"));
    EXPECT_TRUE(Texts().empty());
}

} // namespace
