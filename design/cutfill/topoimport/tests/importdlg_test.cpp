// The topographic data import: the layers of a survey drawing made by the
// test, the import types set by the in-place list and the context menu, the
// elevation range, the X and Y swap, the layers the copies land on, and the
// messages of a refused range, an empty choice and a cancel.
#include "cutfill/topoimport/importdlg.h"

#include "earthworktest.h"

#include "drafting/entcreate.h"
#include "roadstore/htmlview.h"
#include "roadstore/progressbar.h"
#include "testkit/dialoghooks.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents2.h"
#include "db/dbsymtb.h"
#include "hostui/acui.h"
#include "testkit/dialogsteps.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

namespace step = suitetest::step;

using Dlg = CImportTopographyDataDlg;
// Drives the import command through its dialog, with a survey drawing that the fixture writes to
// disk before each case. A case hooks the dialog's opening to load the survey and set the layers'
// types, queues scripted steps for the controls, evaluates the command, and then inspects the
// current drawing, the balloon tip or the stored settings. The driver and the script must both be
// in place before Eval, since the dialog opens and closes within that call. The expected numbers
// all go back to the coordinates and elevations in WriteSurvey.
constexpr const wchar_t* kSurvey = L"T:\\survey\\site.dwg";

// The fixture holds the survey writer, the Import helper that runs the whole command, and readers
// that copy what arrived into plain values, so that the cases compare numbers and names rather
// than open entities.
class ImportTest : public earthworktest::EarthworkTest {
protected:
    void SetUp() override {
        EarthworkTest::SetUp();
        std::filesystem::create_directories(Native(L"T:\\survey"));
        WriteSurvey(kSurvey);
        // Each case starts from the dialog's defaults.
        CImportTopographyDataDlg dialog;
        for (const wchar_t* key : {L"m_bElevCheck", L"strMinElev", L"strMaxElev"})
            dialog.SetDialogData(key, L"");
    }
    // The survey: points on "GCD" at z 5, 100 and 500.5 (and a line),
    // contours on "DGX" (lightweight at 100 and 600, an old-style one at
    // 200), a text on "TXT", a point at z 0 on "LOW".
    void WriteSurvey(const wchar_t* path) {
        // Unlike the database the import reads into, this one is built with the default contents,
        // so layer "0" and model space exist before anything is added.
        AcDbDatabase survey(true, true);
        AcDbLayerTable* layers = nullptr;
        ASSERT_EQ(survey.getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
        const std::pair<const wchar_t*, int> named[] = {{L"GCD", 1}, {L"DGX", 3}, {L"TXT", 5}, {L"LOW", 2}};
        for (const auto& [name, colour] : named) {
            auto* record = new AcDbLayerTableRecord();
            record->setName(name);
            AcCmColor c;
            c.setColorIndex(static_cast<Adesk::UInt16>(colour));
            record->setColor(c);
            AcDbObjectId id;
            ASSERT_EQ(layers->add(id, record), Acad::eOk);
            record->close();
        }
        layers->close();
        AcDbBlockTable* blocks = nullptr;
        ASSERT_EQ(survey.getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
        AcDbBlockTableRecord* space = nullptr;
        blocks->getAt(ACDB_MODEL_SPACE, space, AcDb::kForWrite);
        blocks->close();
        auto add = [&](AcDbEntity* entity, const wchar_t* layer) {
            AcDbObjectId id;
            // The entity joins the survey before its layer is set, because a layer name is looked
            // up in the database the entity belongs to. The other way round, "GCD" would be sought
            // in the current drawing.
            ASSERT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
            ASSERT_EQ(entity->setLayer(layer), Acad::eOk);
            entity->close();
        };
        add(new AcDbPoint(AcGePoint3d(10, 20, 5)), L"GCD");
        add(new AcDbPoint(AcGePoint3d(30, 40, 100)), L"GCD");
        add(new AcDbPoint(AcGePoint3d(50, 10, 500.5)), L"GCD");
        add(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 1, 0)), L"GCD");
        for (double z : {100.0, 600.0}) {
            auto* contour = new AcDbPolyline();
            // The vertices are two-dimensional; the elevation alone gives the contour its z, and
            // that is what the range test sees at the start point.
            contour->addVertexAt(0, AcGePoint2d(10, 20));
            contour->addVertexAt(1, AcGePoint2d(40, 20));
            contour->setElevation(z);
            add(contour, L"DGX");
        }
        AcGePoint3dArray vertices;
        vertices.append(AcGePoint3d(10, 20, 0));
        vertices.append(AcGePoint3d(10, 50, 0));
        // The vertices carry z 0 and the height comes from the elevation argument, 200. This is
        // the one contour that reaches the drawing by way of a conversion.
        add(new AcDb2dPolyline(AcDb::k2dSimplePoly, vertices, 200), L"DGX");
        add(new AcDbText(AcGePoint3d(5, 5, 0), L"说明"), L"TXT");
        add(new AcDbPoint(AcGePoint3d(70, 80, 0)), L"LOW");
        space->close();
        ASSERT_EQ(survey.saveAs(path), Acad::eOk);
    }

    // Runs ImportTopographyData: on opening the dialog reads the survey,
    // the types are given, `more` acts on the open dialog, then the steps.
    void Import(const std::map<std::wstring, const wchar_t*>& types, const std::wstring& steps,
                const std::function<void(Dlg&)>& more = nullptr) {
        // The types are set while the dialog is open and before the scripted steps work its
        // controls, so an "ok" step already finds the chosen rows. A layer missing from `types`
        // keeps the type it was listed with.
        suitetest::OnOpenDriver<Dlg> driver;
        driver.onOpen = [&](Dlg& open) {
            ASSERT_TRUE(open.LoadLayers(kSurvey));
            open.GetDlgItem(Dlg::IDC_PATH)->SetWindowText(kSurvey);
            for (int row = 0; row < open.m_list.GetItemCount(); ++row) {
                auto at = types.find(open.m_list.GetItemText(row, Dlg::kColName).GetString());
                if (at != types.end()) open.m_list.SetItemText(row, Dlg::kColType, at->second);
            }
            if (more) more(open);
        };
        // The driver is a local object, so it must be unset again before this function returns, or
        // the pointer would outlive it.
        ui::SetDriver(&driver);
        Script(steps);
        Eval(L"(ImportTopographyData)");
        ui::SetDriver(nullptr);
    }

    // One imported entity as plain values. `natural` separates a point without the "ZRBG" value
    // from one whose value is 0, which a point at z 0 rightly has.
    struct Seen {
        std::wstring layer;
        AcGePoint3d at;
        bool natural = false; // carries "ZRBG"
        double zrbg = 0;
    };
    std::vector<Seen> Points() {
        std::vector<Seen> seen;
        suitetest::ForEachEntity<AcDbPoint>(Db(), [&](const AcDbPoint& point) {
            Seen s{point.layer().kwszPtr(), point.position()};
            if (auto v = Real(point.objectId(), L"ZRBG")) {
                s.natural = true;
                s.zrbg = *v;
            }
            seen.push_back(s);
        });
        return seen;
    }
    // Only lightweight polylines are visited, so an old-style contour shows up here just when it
    // was converted.
    std::vector<Seen> Contours() {
        std::vector<Seen> seen;
        suitetest::ForEachEntity<AcDbPolyline>(Db(), [&](const AcDbPolyline& line) {
            AcGePoint3d start;
            line.getPointAt(0, start);
            Seen s{line.layer().kwszPtr(), start};
            seen.push_back(s);
        });
        return seen;
    }
    // Sorted, so that the comparisons do not depend on the order in which the entities were
    // brought in.
    static std::vector<double> Zs(const std::vector<Seen>& seen) {
        std::vector<double> z;
        for (const Seen& s : seen)
            z.push_back(s.at.z);
        std::sort(z.begin(), z.end());
        return z;
    }
};

// The list is filled and edited inside the dialog, while its texts are copied out and compared
// after the command has ended. "GCD" gets its type from the menu, "DGX" gets one and loses it
// again, and "TXT" is set through the in-place list.
TEST_F(ImportTest, TheLayersAreListedWithColoursAndTheTypesComeFromTheListAndTheMenu) {
    suitetest::OnOpenDriver<Dlg> driver;
    std::vector<std::wstring> names, colours, types;
    driver.onOpen = [&](Dlg& open) {
        ASSERT_TRUE(open.LoadLayers(kSurvey));
        for (int row = 0; row < open.m_list.GetItemCount(); ++row) {
            names.push_back(open.m_list.GetItemText(row, Dlg::kColName).GetString());
            colours.push_back(open.m_list.GetItemText(row, Dlg::kColColour).GetString());
        }
        auto rowOf = [&](const wchar_t* name) {
            for (int row = 0; row < open.m_list.GetItemCount(); ++row)
                if (open.m_list.GetItemText(row, Dlg::kColName) == name) return row;
            return -1;
        };
        // Every row is deselected first, because setting the state of one row leaves the others as
        // they were and the menu acts on the whole selection.
        auto select = [&](std::vector<int> rows) {
            for (int row = 0; row < open.m_list.GetItemCount(); ++row)
                open.m_list.SetItemState(row, 0, LVIS_SELECTED);
            for (int row : rows)
                open.m_list.SetItemState(row, LVIS_SELECTED, LVIS_SELECTED);
        };
        const int gcd = rowOf(L"GCD"), dgx = rowOf(L"DGX"), txt = rowOf(L"TXT");
        // The menu on two rows, then "置空" on one of them.
        select({gcd, dgx});
        // The right click is sent as the notification the list would give its parent. Each one
        // opens the menu once and uses up one "menu" step of the script, so the order of the
        // clicks must match the order of the steps.
        NMHDR click{open.m_list.m_hWnd, Dlg::IDC_LAYERS, NM_RCLICK};
        open.SendMessage(WM_NOTIFY, Dlg::IDC_LAYERS, reinterpret_cast<LPARAM>(&click));
        select({dgx});
        open.SendMessage(WM_NOTIFY, Dlg::IDC_LAYERS, reinterpret_cast<LPARAM>(&click));
        // The in-place list on the type cell of a third.
        select({txt});
        // The click needs a point inside the type cell, so the cell's rectangle is asked for and
        // the point taken 5 pixels in from its corner.
        CRect cell;
        ASSERT_TRUE(open.m_list.GetSubItemRect(txt, Dlg::kColType, LVIR_BOUNDS, cell));
        open.m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(cell.left + 5, cell.top + 5));
        auto* combo = dynamic_cast<CComboBox*>(open.m_list.GetEditWnd());
        ASSERT_NE(combo, nullptr);
        ASSERT_EQ(combo->GetCount(), 3);
        combo->SetCurSel(combo->FindStringExact(-1, Dlg::kDirect));
        // Ending the edit puts the combo's choice into the cell, so the types are read only after
        // it.
        open.m_list.EndEdit();
        for (int row = 0; row < open.m_list.GetItemCount(); ++row)
            types.push_back(open.m_list.GetItemText(row, Dlg::kColType).GetString());
        CArray<int, int> chosen;
        open.CollectChosenRows(chosen);
        // "GCD" and "TXT" have a type at this point; "DGX" was emptied again, and "LOW" and "0"
        // were never given one.
        EXPECT_EQ(chosen.GetSize(), 2);
    };
    ui::SetDriver(&driver);
    Script(L"menu 32771\nmenu 32776\ncancel");
    Eval(L"(ImportTopographyData)");
    ui::SetDriver(nullptr);
    ASSERT_GE(names.size(), 5u); // "0" and the four
    // Keyed by layer name, so the check does not rely on the order in which the layers are listed.
    std::map<std::wstring, std::pair<std::wstring, std::wstring>> rows;
    for (size_t i = 0; i < names.size(); ++i)
        rows[names[i]] = {colours[i], types[i]};
    EXPECT_EQ(rows[L"GCD"], (std::pair<std::wstring, std::wstring>{L"1", Dlg::kPoints}));
    EXPECT_EQ(rows[L"DGX"], (std::pair<std::wstring, std::wstring>{L"3", L""}));
    EXPECT_EQ(rows[L"TXT"], (std::pair<std::wstring, std::wstring>{L"5", Dlg::kDirect}));
}

// Each row imports the same survey under another range. With 0 to 500 the point at 500.5 and the
// contour at 600 drop out; with 5 to 100 the points at exactly 5 and 100 stay, while the contour
// at 200 goes.
TEST_F(ImportTest, PointsAndContoursArriveOnTheTerrainLayersWithinTheRange) {
    const struct {
        const char* label;
        std::wstring steps;
        std::vector<double> points, contours;
    } rows[] = {
        {"no check: everything", L"ok", {5, 100, 500.5}, {100, 200, 600}},
        {"0 to 500",
         step::Lines({step::Check(CImportTopographyDataDlg::IDC_ELEV_CHECK),
                      step::Set(CImportTopographyDataDlg::IDC_MIN_ELEV, L"0"),
                      step::Set(CImportTopographyDataDlg::IDC_MAX_ELEV, L"500"), L"ok"}),
         {5, 100},
         {100, 200}},
        {"the limits are inside",
         step::Lines({step::Check(CImportTopographyDataDlg::IDC_ELEV_CHECK),
                      step::Set(CImportTopographyDataDlg::IDC_MIN_ELEV, L"5"),
                      step::Set(CImportTopographyDataDlg::IDC_MAX_ELEV, L"100"), L"ok"}),
         {5, 100},
         {100}},
    };
    for (const auto& row : rows) {
        Import({{L"GCD", Dlg::kPoints}, {L"DGX", Dlg::kContours}}, row.steps);
        const std::vector<Seen> points = Points(), contours = Contours();
        EXPECT_EQ(Zs(points), row.points) << row.label;
        EXPECT_EQ(Zs(contours), row.contours) << row.label;
        for (const Seen& p : points) {
            EXPECT_EQ(p.layer, L"PP-DX-PT") << row.label;
            EXPECT_TRUE(p.natural) << row.label;
            // The stored value must be the point's own elevation, exactly, since both come from
            // the same number.
            EXPECT_EQ(p.zrbg, p.at.z) << row.label;
        }
        for (const Seen& c : contours)
            EXPECT_EQ(c.layer, L"PP-DX-DGXZ") << row.label;
        // The drawing is emptied between the rows, otherwise the next one would count these
        // entities too. The ids are gathered first and erased afterwards, so the drawing does not
        // change while it is being walked.
        AcDbObjectIdArray all;
        suitetest::ForEachEntity<AcDbEntity>(Db(), [&](const AcDbEntity& e) { all.append(e.objectId()); });
        EXPECT_EQ(KV::Erase(all), 0) << row.label;
    }
}

// Listed entities and converted contours are handed over by separate routes, so the swap is
// checked on both: the point (10, 20, 5) must become (20, 10, 5), and all three contours must
// start at (20, 10).
TEST_F(ImportTest, TheSwapExchangesXAndYOfPointsAndConvertedContoursAlike) {
    Import({{L"GCD", Dlg::kPoints}, {L"DGX", Dlg::kContours}},
           step::Lines({step::Check(CImportTopographyDataDlg::IDC_SWAP_XY), L"ok"}));
    // Starts as false, so the check also fails when no point at z 5 arrives at all.
    bool swappedPoint = false;
    for (const Seen& p : Points())
        if (p.at.z == 5) swappedPoint = p.at.isEqualTo(AcGePoint3d(20, 10, 5));
    EXPECT_TRUE(swappedPoint);
    std::vector<Seen> contours = Contours();
    // The count is settled first, since the loop below would pass on an empty list without
    // checking anything.
    ASSERT_EQ(contours.size(), 3u);
    for (const Seen& c : contours) {
        EXPECT_NEAR(c.at.x, 20, 1e-9); // every contour starts at (10, 20)
        EXPECT_NEAR(c.at.y, 10, 1e-9);
    }
}

// A point already in the drawing sits on a layer with the same name as a survey layer. It must
// stay there while the imported points move to the terrain layer, which would fail if the import
// picked its points by layer name after copying.
TEST_F(ImportTest, OnlyTheImportsOwnEntitiesAreMovedAndDirectOnesKeepTheirLayer) {
    // The layer has to exist before setLayer can find it by name.
    AddLayer(L"GCD");
    auto* before = new AcDbPoint(AcGePoint3d(1, 2, 3));
    before->setLayer(L"GCD");
    const AcDbObjectId kept = Append(before);
    Import({{L"GCD", Dlg::kPoints}, {L"TXT", Dlg::kDirect}}, L"ok");
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, kept, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(std::wstring(entity->layer()), L"GCD");
    entity->close();
    int texts = 0;
    suitetest::ForEachEntity<AcDbText>(Db(), [&](const AcDbText& text) {
        ++texts;
        EXPECT_EQ(std::wstring(text.layer()), L"TXT");
    });
    // The layer check runs once for each text found, so the count is what proves that the text
    // came at all.
    EXPECT_EQ(texts, 1);
}

// Each refused import must leave no points, no contours and no stored maximum. The first and the
// last import bracket the smallest width allowed: 0 to 0.00005 is refused, 0 to 0.0001 is taken. A
// refusal leaves the dialog open, hence the "cancel" after the "ok".
TEST_F(ImportTest, ARefusedRangeAnEmptyChoiceAndACancelBringNothingAndKeepTheSettings) {
    const struct {
        const char* label;
        std::map<std::wstring, const wchar_t*> types;
        std::wstring steps;
        const wchar_t* tip; // null: none
        bool cancelFirst;
    } rows[] = {
        {"0 to 0.00005",
         {{L"GCD", Dlg::kPoints}},
         step::Lines({step::Check(CImportTopographyDataDlg::IDC_ELEV_CHECK),
                      step::Set(CImportTopographyDataDlg::IDC_MIN_ELEV, L"0"),
                      step::Set(CImportTopographyDataDlg::IDC_MAX_ELEV, L"0.00005"), L"ok", L"cancel"}),
         L"最小高程必须小于最大高程",
         false},
        {"nothing on the layer",
         {{L"TXT", Dlg::kPoints}},
         L"ok\ncancel",
         L"在选定的图层上没有找到任何实体",
         false},
        {"a cancel in the progress window", {{L"DGX", Dlg::kContours}}, L"ok\ncancel", nullptr, true},
    };
    for (const auto& row : rows) {
        // The balloon is shared between the rows, so it is taken down before each import and an
        // earlier message cannot pass for this row's.
        DL::HideToolTip();
        Import(row.types, row.steps, [&](Dlg&) {
            if (!row.cancelFirst) return;
            // The cancel is given while the dialog is still opening, before the scripted "ok"
            // starts the import. The button message is posted, not sent, so it waits in the queue;
            // the assertion after SetPos makes sure that it has been handled.
            CProgressBar::Init(nullptr, true);
            ::PostMessage(CProgressBar::Window(), WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
            CProgressBar::SetPos(1);
            ASSERT_TRUE(CProgressBar::IsCanceled());
        });
        if (row.tip != nullptr) {
            EXPECT_NE(DL::BalloonToolTip().ShownText().Find(row.tip), -1) << row.label;
        }
        EXPECT_TRUE(Points().empty()) << row.label;
        EXPECT_TRUE(Contours().empty()) << row.label;
        CImportTopographyDataDlg dialog;
        CString kept;
        // A missing value and an empty one both pass, as either means that no maximum was kept.
        EXPECT_FALSE(dialog.GetDialogData(L"strMaxElev", kept) && !kept.IsEmpty()) << row.label;
    }
    // A range 0.0001 wide is taken: the import runs and the settings are kept.
    Import({{L"LOW", Dlg::kPoints}},
           step::Lines({step::Check(CImportTopographyDataDlg::IDC_ELEV_CHECK),
                        step::Set(CImportTopographyDataDlg::IDC_MIN_ELEV, L"0"),
                        step::Set(CImportTopographyDataDlg::IDC_MAX_ELEV, L"0.0001"), L"ok"}));
    // The point on "LOW" lies at z 0, exactly on the lower limit, so it is taken.
    EXPECT_EQ(Zs(Points()), (std::vector<double>{0}));
    // A new dialog object reads the values back, which shows that they outlast the dialog that
    // stored them.
    CImportTopographyDataDlg dialog;
    CString minimum, maximum, check;
    ASSERT_TRUE(dialog.GetDialogData(L"strMaxElev", maximum));
    dialog.GetDialogData(L"strMinElev", minimum);
    dialog.GetDialogData(L"m_bElevCheck", check);
    EXPECT_EQ(maximum, CString(L"0.0001"));
    EXPECT_EQ(minimum, CString(L"0"));
    EXPECT_EQ(check, CString(L"1"));
}

// The two failures are told in different places: the newer file's message is looked for in the
// interaction transcript, the missing file's in the balloon tip. Neither may leave rows in the
// list.
TEST_F(ImportTest, ANewerFileAndAMissingOneAreToldAndListNothing) {
    {
        std::ofstream newer(Native(L"T:\\survey\\newer.dwg"), std::ios::binary);
        // A bare text header with nothing in it but the version, so there are no layers that could
        // be listed by mistake.
        newer << "  0\nSECTION\n  2\nHEADER\n  9\n$ACADVER\n  1\nAC1040\n  0\nENDSEC\n  0\nEOF\n";
    }
    suitetest::OnOpenDriver<Dlg> driver;
    // Both start as true, so the checks below fail if the dialog never opened and the loads were
    // never tried.
    bool newerRead = true, missingRead = true;
    CString tip;
    driver.onOpen = [&](Dlg& open) {
        newerRead = open.LoadLayers(L"T:\\survey\\newer.dwg");
        missingRead = open.LoadLayers(L"T:\\survey\\none.dwg");
        tip = DL::BalloonToolTip().ShownText();
        EXPECT_EQ(open.m_list.GetItemCount(), 0);
    };
    ui::SetDriver(&driver);
    Script(L"OK\ncancel");
    Eval(L"(ImportTopographyData)");
    ui::SetDriver(nullptr);
    EXPECT_FALSE(newerRead);
    EXPECT_FALSE(missingRead);
    bool told = false;
    // The message may stand in any line of the transcript, so `told` keeps its value once a line
    // has matched.
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        told =
            told || line.find(L"该DWG文件与当前版本的AutoCAD不兼容，请使用更高版本的AutoCAD来打开该文件。") !=
                        std::wstring::npos;
    EXPECT_TRUE(told);
    EXPECT_NE(tip.Find(L"选择的dwg文件不存在，请重新选择！"), -1);
}

// The three points of "GCD" do not lie on one straight line, so triangulating them must give
// exactly one face. The line on the same layer is not a point and adds nothing to the count of 3.
TEST_F(ImportTest, ImportedPointsEnterTheNaturalNetwork) {
    Import({{L"GCD", Dlg::kPoints}}, L"ok");
    ASSERT_EQ(Points().size(), 3u);
    // Takes the output printed so far, so that the text searched below comes from make_tin.
    Printed();
    Eval(L"(make_tin \"ZR\")");
    EXPECT_NE(Printed().find(L"\n共有3个离散点构造三角网!"), std::wstring::npos);
    int faces = 0;
    suitetest::ForEachEntity<AcDbFace>(Db(), [&](const AcDbFace&) { ++faces; });
    EXPECT_EQ(faces, 1);
}

} // namespace
