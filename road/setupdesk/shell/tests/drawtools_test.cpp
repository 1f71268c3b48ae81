// The drawing tools: the document reactor, the extended-data dialog, the text
// style replacement and the rotation of the whole drawing.
#include "setupdesk/tools/drawtools.h"
#include "testkit/dialogsteps.h"

#include "settingstest.h"

#include "dbframe/messages.h"
#include "drafting/cadvar.h"
#include "drafting/oxdata.h"
#include "roadcore/frame/drawsettings.h"
#include "shell.h"

#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ge/getol.h"
#include "mfc/collections.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

namespace step = suitetest::step;

class DrawToolsTest : public settingstest::InstalledTest {
protected:
    static AcDbObjectId Add(AcDbEntity* entity) {
        AcDbBlockTableRecord* space = nullptr;
        AcDbObjectId id;
        if (acdbOpenObject(space, acdbCurDwg()->currentSpaceId(), AcDb::kForWrite) != Acad::eOk) return id;
        space->appendAcDbEntity(id, entity);
        entity->close();
        space->close();
        return id;
    }
    static std::wstring Pick(AcDbObjectId id) {
        return L"handle " + std::wstring(Tarvel::objIdToHandleStr(id));
    }
    static AcDbObjectId Style(const wchar_t* name) {
        AcDbTextStyleTable* table = nullptr;
        AcDbObjectId id;
        if (acdbCurDwg()->getTextStyleTable(table, AcDb::kForWrite) != Acad::eOk) return id;
        if (table->getAt(name, id) != Acad::eOk) {
            auto* style = new AcDbTextStyleTableRecord;
            style->setName(name);
            style->setFileName(L"txt.shx");
            table->add(id, style);
            style->close();
        }
        table->close();
        return id;
    }
    // A text at (500000 + x, 3000000).
    static AcDbObjectId Text(const wchar_t* style, bool multiline = false, double x = 0) {
        if (multiline) {
            auto* text = new AcDbMText;
            text->setContents(L"m");
            text->setTextStyle(Style(style));
            return Add(text);
        }
        auto* text = new AcDbText(AcGePoint3d(500000 + x, 3000000, 0), L"t", Style(style), 2.5);
        return Add(text);
    }
    static CString StyleName(AcDbObjectId id) {
        AcDbObjectPointer<AcDbEntity> entity(id, AcDb::kForRead);
        AcDbObjectId style;
        if (auto* text = AcDbText::cast(entity.object())) style = text->textStyle();
        if (auto* mtext = AcDbMText::cast(entity.object())) style = mtext->textStyle();
        AcDbObjectPointer<AcDbTextStyleTableRecord> record(style, AcDb::kForRead);
        const wchar_t* name = nullptr;
        if (record.openStatus() != Acad::eOk || record->getName(name) != Acad::eOk) return L"?";
        return name;
    }
    static CString ModeMacro() { return KV::GetCADStrVar(L"MODEMACRO"); }
    // The road width style's text height; -1 when the drawing lacks it.
    static double RoadWidthTextHeight() {
        AcDbDimStyleTable* table = nullptr;
        AcDbObjectId id;
        if (acdbCurDwg()->getDimStyleTable(table, AcDb::kForRead) != Acad::eOk) return -2;
        const bool found = table->getAt(L"RoadWidthDim", id) == Acad::eOk;
        table->close();
        if (!found) return -1;
        AcDbObjectPointer<AcDbDimStyleTableRecord> style(id, AcDb::kForRead);
        return style->dimtxt();
    }
};

// --- the document reactor ------------------------------------------------------

TEST_F(DrawToolsTest, ActivatingADrawingShowsItsScaleAndGivesItTheRoadWidthStyle) {
    struct Case {
        int scale; // 0: none stored
        double height;
        const wchar_t* modeMacro;
        double dimText;
    } cases[] = {
        {1000, 2.5, L"==比例 1:1000==", 2.5},
        {500, 3.0, L"==比例 1:500==", 1.5},
        {0, 0, L"before", 2.5}, // no scale: the status line is left, the defaults give 2.5
    };
    for (const Case& c : cases) {
        AcApDocument* first = curDoc();
        ASSERT_EQ(acDocManager->appContextNewDocument(nullptr), Acad::eOk);
        if (c.scale) {
            ASSERT_TRUE(DL::SetDrawingScale(c.scale));
        }
        if (c.height > 0) {
            ASSERT_TRUE(DL::SetTextHeight(c.height));
        }
        AcApDocument* second = curDoc();
        acDocManager->setCurDocument(first);
        KV::SetCADVar(L"MODEMACRO", L"before");
        DocReactor reactor;
        acedEditor->addDocManagerReactor(&reactor);
        acDocManager->activateDocument(second);
        acedEditor->removeDocManagerReactor(&reactor);
        EXPECT_EQ(ModeMacro(), CString(c.modeMacro)) << c.scale;
        EXPECT_DOUBLE_EQ(RoadWidthTextHeight(), c.dimText) << c.scale;
        acDocManager->closeDocument(second);
    }
}

TEST_F(DrawToolsTest, AnExistingRoadWidthStyleIsLeftAsItIs) {
    ASSERT_TRUE(DL::SetDrawingScale(1000));
    DocReactor reactor;
    reactor.documentToBeActivated(curDoc());
    ASSERT_DOUBLE_EQ(RoadWidthTextHeight(), 2.5);
    ASSERT_TRUE(DL::SetDrawingScale(2000));
    reactor.documentToBeActivated(curDoc());
    EXPECT_DOUBLE_EQ(RoadWidthTextHeight(), 2.5);
    EXPECT_EQ(ModeMacro(), CString(L"==比例 1:2000=="));
}

class ModuleReactorTest : public suitetest::DrawingTest {};

TEST_F(ModuleReactorTest, TheModuleAddsItsReactorAtLoadAndTakesItAwayAtUnload) {
    ASSERT_EQ(acedArxLoad(L"roadcore"), RTNORM);
    ASSERT_EQ(acedArxLoad(L"setupdesk"), RTNORM);
    EXPECT_NE(g_pDocReactor, nullptr);
    EXPECT_EQ(acedArxUnload(L"setupdesk"), RTNORM);
    acedArxUnload(L"roadcore");
    EXPECT_EQ(g_pDocReactor, nullptr);
}

// --- extended data -----------------------------------------------------------

TEST_F(DrawToolsTest, OnlyTheTickedKindsOfExtendedDataAreRemoved) {
    // The box states persist from one run to the next: each case clicks the
    // boxes that change.
    struct Case {
        std::wstring clicks;
        bool stakes, curves, road; // what is left
    } cases[] = {
        {step::Check(CEntityDataDelDlg::IDC_CURVES) + L"\n", true, false, true},
        {step::Lines(
             {step::Uncheck(CEntityDataDelDlg::IDC_CURVES), step::Check(CEntityDataDelDlg::IDC_STAKES)}) +
             L"\n",
         false, true, true},
        {step::Lines(
             {step::Uncheck(CEntityDataDelDlg::IDC_STAKES), step::Check(CEntityDataDelDlg::IDC_ROAD)}) +
             L"\n",
         true, true, false},
    };
    for (const Case& c : cases) {
        auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000000, 0));
        const AcDbObjectId id = Add(line);
        OxData data(id);
        ASSERT_TRUE(data.SetxData(L"DOZI_", 1000, L"K0"));
        ASSERT_TRUE(data.SetxData(L"KVVRHHQX-3", 1000, L"curve"));
        ASSERT_TRUE(data.SetxData(L"VORLZYXX", 1000, L"road"));
        // Boxes start off in a new store; the last run's states are read back.
        Script(std::wstring(c.clicks) + L"ok\n" + Pick(id) + L"\n\ncancel");
        CEntityDataDelDlg dialog(nullptr, Resources());
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        EXPECT_EQ(dialog.m_removedFrom, 1);
        CString value;
        EXPECT_EQ(data.GetxData(L"DOZI_", 1000, value) >= 0, c.stakes) << c.clicks;
        EXPECT_EQ(data.GetxData(L"KVVRHHQX-3", 1000, value) >= 0, c.curves) << c.clicks;
        EXPECT_EQ(data.GetxData(L"VORLZYXX", 1000, value) >= 0, c.road) << c.clicks;
        EXPECT_NE(Printed().find(L"操作成功!!!"), std::wstring::npos);
    }
}

TEST_F(DrawToolsTest, WithNoBoxTickedNothingIsSelected) {
    Script(L"ok\nOK\ncancel");
    CEntityDataDelDlg dialog(nullptr, Resources());
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_TRUE(Said(L"请选择要取消的项"));
    EXPECT_EQ(dialog.m_removedFrom, 0);
}

// --- text styles -------------------------------------------------------------

TEST_F(DrawToolsTest, TextsOfTheChosenStylesTakeTheTargetAndOthersKeepTheirs) {
    const AcDbObjectId a = Text(L"A"), b = Text(L"B"), c = Text(L"C"), m = Text(L"A", true);
    Style(L"T");
    CStringArray sources;
    sources.Add(L"A");
    sources.Add(L"B");
    EXPECT_EQ(setupdesk::ReplaceStyleOfTexts(sources, L"T"), 3);
    EXPECT_EQ(StyleName(a), CString(L"T"));
    EXPECT_EQ(StyleName(b), CString(L"T"));
    EXPECT_EQ(StyleName(m), CString(L"T"));
    EXPECT_EQ(StyleName(c), CString(L"C"));
    EXPECT_EQ(setupdesk::ReplaceStyleOfTexts(sources, L"NoSuchStyle"), 0);
}

TEST_F(DrawToolsTest, SelectedTextsTakeTheStyleOfAPickedModel) {
    const AcDbObjectId a = Text(L"A"), b = Text(L"B", false, 100);
    Text(L"M", false, 200);
    Add(new AcDbLine(AcGePoint3d(500300, 3000000, 0), AcGePoint3d(500310, 3000000, 0)));
    // The model is picked at a point; a line there is refused and asked again.
    Script(L"\n" + Pick(a) + L"\n\n500305,3000000\n500200,3000000");
    EXPECT_EQ(setupdesk::ReplaceTextStyle(Resources()), RTNORM);
    EXPECT_EQ(StyleName(a), CString(L"M"));
    EXPECT_EQ(StyleName(b), CString(L"B"));
    EXPECT_NE(Printed().find(L"没有选中实体,请重新选择."), std::wstring::npos);
}

TEST_F(DrawToolsTest, TheStyleDialogReplacesTheFirstSourceByTheChosenTarget) {
    const AcDbObjectId a = Text(L"A"), b = Text(L"B");
    Style(L"Z");
    // Sorted lists: A first; the target list's last row is "Z".
    Script(step::Lines({L"T", step::Choose(CTxtStyleDlg::IDC_TARGET, 3), L"ok"}));
    EXPECT_EQ(setupdesk::ReplaceTextStyle(Resources()), RTNORM);
    EXPECT_EQ(StyleName(a), CString(L"Z"));
    EXPECT_EQ(StyleName(b), CString(L"B"));
}

// --- rotation ----------------------------------------------------------------

class RotateTest : public DrawToolsTest {
protected:
    static AcGePoint3d Survey(const AcGePoint3d& p) {
        const double in[3] = {p.x, p.y, p.z};
        double out[3] = {};
        DL::TransCoord(in, out, 0);
        return AcGePoint3d(out[0], out[1], out[2]);
    }
    static void Ends(AcDbObjectId id, AcGePoint3d& start, AcGePoint3d& end) {
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForRead);
        start = line->startPoint();
        end = line->endPoint();
    }
    // The relation keeps its direction to the precision the two-point page
    // stores: within a millimetre for points tens of metres from the base.
    static constexpr double kSurveyTol = 1e-3;
    static void ExpectNear(const AcGePoint3d& a, const AcGePoint3d& b) {
        EXPECT_NEAR(a.x, b.x, kSurveyTol);
        EXPECT_NEAR(a.y, b.y, kSurveyTol);
    }
};

TEST_F(RotateTest, PointsKeepTheirSurveyCoordinatesAndAReferenceLineEndsAlongX) {
    struct Case {
        std::wstring answer; // the angle, or "X" and the pick
        bool alongX;
    } cases[] = {{L"30", false}, {L"X", true}};
    for (const Case& c : cases) {
        const AcDbObjectId id =
            Add(new AcDbLine(AcGePoint3d(500010, 3000020, 0), AcGePoint3d(500040, 3000060, 0)));
        AcGePoint3d start, end;
        Ends(id, start, end);
        const AcGePoint3d surveyStart = Survey(start), surveyEnd = Survey(end);
        std::wstring steps = c.answer;
        if (c.alongX) steps += L"\n" + Pick(id);
        Script(steps + L"\n500000,3000000");
        EXPECT_EQ(setupdesk::RotateDrawing(), RTNORM) << c.answer;
        AcGePoint3d newStart, newEnd;
        Ends(id, newStart, newEnd);
        EXPECT_FALSE(newStart.isEqualTo(start));
        ExpectNear(Survey(newStart), surveyStart);
        ExpectNear(Survey(newEnd), surveyEnd);
        if (c.alongX) {
            EXPECT_NEAR(newStart.y, newEnd.y, ge::kOnCurveTol);
        }
        AcDbObjectPointer<AcDbLine> line(id, AcDb::kForWrite);
        line->erase();
    }
}

TEST_F(RotateTest, AClosedReferenceIsRefusedAndACancelLeavesTheDrawing) {
    auto* circle = new AcDbCircle(AcGePoint3d(500000, 3000000, 0), AcGeVector3d::kZAxis, 5);
    const AcDbObjectId closed = Add(circle);
    const AcDbObjectId id =
        Add(new AcDbLine(AcGePoint3d(500010, 3000020, 0), AcGePoint3d(500040, 3000060, 0)));
    struct Case {
        std::wstring steps;
        const wchar_t* said;
    } cases[] = {
        {L"X\n" + Pick(closed) + L"\n<esc>", L"选择实体是闭合的，请重新选择"},
        {L"30\n<esc>", L"请输入旋转基点"},
        {L"<esc>", L"请输入旋转角度"},
    };
    for (const Case& c : cases) {
        Script(c.steps);
        EXPECT_EQ(setupdesk::RotateDrawing(), RTERROR);
        const std::wstring shown = Printed();
        EXPECT_TRUE(Said(c.said) || shown.find(c.said) != std::wstring::npos) << c.said;
        AcGePoint3d start, end;
        Ends(id, start, end);
        EXPECT_EQ(start, AcGePoint3d(500010, 3000020, 0));
        CString kind;
        EXPECT_LT(OxData::GetDWGxRecord(L"KV_VR_DATA_DICT", L"KVVR_COORD_XY", 1, kind),
                  0); // no relation made
    }
}

} // namespace
