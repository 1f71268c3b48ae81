// The road library in the host: its commands, the drafting defaults every
// drawing gets as it loads, the user settings files copied at start-up and
// the unload.
#include "frame_test.h"

#include "testkit/sandbox.h"

#include "roadcore/curves/alignchoice.h"
#include "roadcore/frame/appinfo.h"
#include "roadcore/frame/blinker.h"
#include "roadcore/frame/drawsettings.h"
#include "roadcore/frame/mousetip.h"
#include "roadcore/frame/startup.h"

#include "roadcore/frame/aboutdlg.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbdict.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "dbframe/dbutil.h"
#include "drafting/arxutil.h"
#include "drafting/cadvar.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedcmd.h"
#include "ed/grdraw.h"
#include "hostui/hostwnd.h"
#include "mfc/collections.h"
#include "rx/dynlinker.h"
#include "testing/oracle.h"
#include "ui/gdi.h"
#include "win/cursor.h"
#include "win/window.h"

#include <fstream>
#include <string>

namespace {

using suitetest::ReadText;
using suitetest::WriteText;

// The order matters to the session test below, which expects the library to load after drafting.
// The missing-file case passes drafting alone and loads roadcore by hand.
const std::vector<std::wstring> kModules = {L"drafting", L"roadcore"};
// Looked up twice: each name must be there after a load and gone after an unload. A command added
// here is covered by both checks.
constexpr const wchar_t* kCommands[] = {L"KVVRABOUT", L"VRHTBL",     L"VRWZDX", L"VRBZWS",
                                        L"DATAUNDO",  L"SHOWRECORD", L"KZJL"};

// The nine drafting settings of the current drawing, as text.
std::wstring Settings() {
    // A getter that fails gives "-", so a setting that is not stored can be told from a stored 0.
    // Doubles come out of to_wstring with six decimals: 2.5 reads "2.500000", while the integer
    // settings print plain.
    int scale = 0, decimals = 0, form = 0, precision = 0;
    double height = 0, factor = 0, left = 0, right = 0;
    std::wstring out;
    out += DL::GetDrawingScale(scale) ? std::to_wstring(scale) : L"-";
    out += L" ";
    out += DL::GetTextHeight(height) ? std::to_wstring(height) : L"-";
    out += L" ";
    out += DL::GetTextWidthFactor(factor) ? std::to_wstring(factor) : L"-";
    out += L" ";
    out += DL::GetDimPrec(decimals) ? std::to_wstring(decimals) : L"-";
    out += L" ";
    out += DL::GetAngForm(form) ? std::to_wstring(form) : L"-";
    out += L" ";
    out += DL::GetAngPrec(precision) ? std::to_wstring(precision) : L"-";
    out += L" ";
    // The style name is read straight from its record. The group code is tested first because
    // resval is a union, and rstring is valid only for a string code such as 300.
    resbuf* style = nullptr;
    KV::GetXRecord(L"KV_VR_DATA_DICT", L"TEXT_STYLE", style);
    out += style != nullptr && style->restype == 300 ? style->resval.rstring : L"-";
    // Released only after the string has been copied into out.
    acutRelRb(style);
    out += L" ";
    out += DL::GetLRoadWidRange(left) ? std::to_wstring(left) : L"-";
    out += L" ";
    out += DL::GetRRoadWidRange(right) ? std::to_wstring(right) : L"-";
    return out;
}

// m_drawing starts empty so that each test chooses the moment the library loads. Settings files
// and scripted answers must be in place before that, as loading reads the files and may open
// boxes.
class ShellTest : public frametest::RoadTest {
protected:
    // Returns void because the ASSERT macros need it; a failure here leaves this helper but not
    // the calling test.
    static void AddTextStyle(const wchar_t* name) {
        auto* style = new AcDbTextStyleTableRecord();
        style->setName(name);
        AcDbTextStyleTable* table = nullptr;
        ASSERT_EQ(acdbHostApplicationServices()->workingDatabase()->getTextStyleTable(table, AcDb::kForWrite),
                  Acad::eOk);
        ASSERT_EQ(table->add(style), Acad::eOk);
        // The table owns the record once add succeeds, so it is closed and not deleted. Record and
        // table are both closed so that later code can open them.
        style->close();
        table->close();
    }
    // A drawing saved with these settings records, opened again with the
    // library loaded.
    void OpenDrawingWith(const std::function<void()>& write) {
        const std::wstring file = (m_root / "held.dxf").wstring();
        {
            // This session has no modules, so the file holds only what write stores. The block
            // ends it before the session with the library starts.
            suitetest::Drawing plain;
            ASSERT_TRUE(plain.Ok()) << plain.Error();
            write();
            ASSERT_EQ(plain.Db()->saveAs(file.c_str()), Acad::eOk);
        }
        // The session starts before the file is opened, so the library meets the file as a drawing
        // opened later. Settings() then reads that drawing as the current one.
        m_drawing = std::make_unique<suitetest::Drawing>(kModules);
        ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
        ASSERT_EQ(acDocManager->appContextOpenDocument(file.c_str()), Acad::eOk);
    }
    void TearDown() override {
        // As a member, the session would outlive TearDown. Ending it here lets it close before the
        // base class clears up.
        m_drawing.reset();
        RoadTest::TearDown();
    }
    std::unique_ptr<suitetest::Drawing> m_drawing;
};

// Install() is not called, so every value checked here is the library's own default and not one
// from a settings file.
TEST_F(ShellTest, ANewDrawingGetsTheDefaultsAndCommandsAreThere) {
    // Created before the session, because the expected line is traced while the library loads.
    frametest::TraceLines trace;
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    // No installation: traced once, and nothing is looked for at the root.
    EXPECT_TRUE(trace.Has(L"Unexpect roadcore: no application information"));
    EXPECT_EQ(CString(g_pVorlAppInfo->SysSettingsDir()), L"");
    CMDIFrameWnd* frame = acedGetAcadFrame();
    ASSERT_NE(frame, nullptr);
    // The library's own 16 by 16 icon (the host's is of the system size).
    ICONINFO icon{};
    // GetIconInfo hands out new bitmaps that the caller owns, hence the two DeleteObject calls
    // below. The icon itself stays with the frame.
    ASSERT_TRUE(GetIconInfo(frame->GetIcon(TRUE), &icon));
    EXPECT_EQ(ui::BitmapSize(icon.hbmColor).cx, 16);
    DeleteObject(icon.hbmColor);
    DeleteObject(icon.hbmMask);
    EXPECT_EQ(frame->GetIcon(FALSE), frame->GetIcon(TRUE));
    for (const wchar_t* name : kCommands)
        EXPECT_NE(acedRegCmds->lookupGlobalCmd(name), nullptr) << platform::WideToUtf8(name);
    // In the order of Settings(): scale 1000, text height 2.5, width factor 1, 3 decimals, angle
    // form 0, angle precision 0, style hz, and 50 on each side.
    EXPECT_EQ(Settings(), L"1000 2.500000 1.000000 3 0 0 hz 50.000000 50.000000");
    EXPECT_EQ(KV::GetCADStrVar(L"MODEMACRO"), L"==比例 1:1000==");
    EXPECT_EQ(g_nVerticalCurveFormula, 1);
    ASSERT_NE(g_pVorlAppInfo, nullptr);
}

TEST_F(ShellTest, SettingsComeFromTheProjectCopyAndAZeroScaleIsNone) {
    Install();
    OpenProject();
    // Written to the system folder only. The file expected in T:\Prj at the end can therefore only
    // be a copy made during the load.
    WriteText(L"T:\\Road\\Sys\\kvvrcfg.ini",
              L"[全局出图设置]\r\n绘图比例=0\r\n文字大小=3.5mm\r\n标注位数=2\r\n"
              L"文字样式=kvvrtext\r\n[路宽范围]\r\n中线右侧=abc\r\n"
              L"[竖曲线公式]\r\n竖曲线公式=0\r\n");
    // "3.5mm" and "abc" are no numbers: each named once, its default used.
    Script(L"ok\nok");
    // Both answers are already queued, as the two boxes open inside this call.
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    // The decimals (2) and the style come from the file. Scale 0, "3.5mm" and "abc" fall back to
    // 1000, 2.5 and 50, and the keys left out get their defaults too.
    EXPECT_EQ(Settings(), L"1000 2.500000 1.000000 2 0 0 kvvrtext 50.000000 50.000000");
    // Unlike the scale, a 0 is a real value here: it must replace the default of 1.
    EXPECT_EQ(g_nVerticalCurveFormula, 0);
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Prj\\kvvrcfg.ini"));
}

TEST_F(ShellTest, AMissingSettingsFileIsReportedOnceADrawing) {
    Install();
    OpenProject();
    // Started without roadcore, so that the open drawings can be counted and one answer queued for
    // each before the library sees them.
    m_drawing = std::make_unique<suitetest::Drawing>(std::vector<std::wstring>{L"drafting"});
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    const int drawings = acDocManager->documentCount();
    for (int i = 0; i < drawings; ++i)
        Script(L"ok"); // one box a drawing; one more would run the script dry
    ASSERT_EQ(acedArxLoad(L"roadcore"), RTNORM);
    EXPECT_EQ(Settings(), L"1000 2.500000 1.000000 3 0 0 hz 50.000000 50.000000");
    // Both marks must stand on the same transcript line, so other boxes and other mentions of the
    // message are not counted.
    int boxes = 0;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.find(L"[msgbox") != std::wstring::npos &&
            line.find(L"查找系统文件失败") != std::wstring::npos)
            ++boxes;
    EXPECT_EQ(boxes, drawings);
    EXPECT_EQ(acedArxUnload(L"roadcore"), RTNORM);
}

TEST_F(ShellTest, ADrawingHoldingAllNineIsLeftAlone) {
    Install();
    OpenProject();
    // These values differ from the ones stored in the drawing. If the load overwrote the scale or
    // the height, 200 or 9 would show up in Settings().
    WriteText(L"T:\\Prj\\kvvrcfg.ini", L"[全局出图设置]\r\n绘图比例=200\r\n文字大小=9\r\n");
    OpenDrawingWith([] {
        // The style is added first, so that the name stored by SetTextStyle below belongs to a
        // style the drawing has.
        AddTextStyle(L"song");
        DL::SetDrawingScale(500);
        DL::SetTextHeight(3.0);
        DL::SetTextWidthFactor(0.7);
        DL::SetDimPrec(4);
        DL::SetAngForm(1);
        DL::SetAngPrec(2);
        DL::SetTextStyle(L"song");
        DL::SetLRoadWidRange(20);
        DL::SetRRoadWidRange(25);
    });
    EXPECT_EQ(Settings(), L"500 3.000000 0.700000 4 1 2 song 20.000000 25.000000");
}

TEST_F(ShellTest, ADrawingWithOnlyTheLeftWidthGetsTheRightOne) {
    // Missing settings are filled one by one: the stored 30 stays, while the right width and the
    // other seven get their defaults.
    OpenDrawingWith([] { DL::SetLRoadWidRange(30); });
    EXPECT_EQ(Settings(), L"1000 2.500000 1.000000 3 0 0 hz 30.000000 50.000000");
}

TEST_F(ShellTest, UserSettingsFilesAreCopiedOnceAndOnlyFromTheSettingsFolder) {
    Install();
    // The list mixes a comment, a file the user already has, a missing file, a plain new one, a
    // path that climbs out of the folder and an absolute path. Only the plain new one may be
    // copied.
    WriteText(
        L"T:\\Road\\User\\CopyFileList.txt",
        L"// the files every user gets\r\nUser.ini\r\nmissing.ini\r\nWindowPos.ini\r\n..\\Sys\\INIT.ini\r\n"
        L"T:\\Road\\Sys\\secret.ini\r\n");
    WriteText(L"T:\\Road\\User\\User.ini", L"[a]\r\nb=system\r\n");
    WriteText(L"T:\\Road\\User\\WindowPos.ini", L"[w]\r\nx=1\r\n");
    // This file and secret.ini really exist, so their absence from the targets shows that the
    // entries were refused and not merely not found.
    WriteText(L"T:\\Road\\Sys\\INIT.ini", L"[System]\r\n");
    WriteText(L"T:\\Road\\Sys\\secret.ini", L"[s]\r\n");
    // The user's own copy is there before the load and must keep "mine" over the system's text.
    WriteText(L"T:\\Home\\User.ini", L"[a]\r\nb=mine\r\n");
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    EXPECT_EQ(ReadText(L"T:\\Home\\User.ini"), L"[a]\r\nb=mine\r\n");
    EXPECT_EQ(ReadText(L"T:\\Home\\WindowPos.ini"), L"[w]\r\nx=1\r\n");
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Home\\missing.ini"));
    // Joined to T:\Home, the entry ..\Sys\INIT.ini would end up at this path.
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Sys\\INIT.ini"));
    EXPECT_FALSE(suitetest::NativeExists(L"T:\\Home\\secret.ini"));
}

TEST_F(ShellTest, ScaleCommandStoresTheShownValueOnEnterAndNothingOnEsc) {
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    // Emptied so that the text found after the command must have been written by the command, not
    // left from the load.
    KV::SetCADVar(L"MODEMACRO", L"");
    KV::SetCADVar(L"CMDECHO", 1);
    // An empty answer is Enter, which accepts the value shown in the prompt, here the default
    // 1000.
    Script(L"");
    Eval(L"(command \"VRHTBL\")");
    EXPECT_EQ(KV::GetCADStrVar(L"MODEMACRO"), L"==比例 1:1000==");
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);

    Script(L"500");
    Eval(L"(command \"VRHTBL\")");
    int scale = 0;
    ASSERT_TRUE(DL::GetDrawingScale(scale));
    EXPECT_EQ(scale, 500);

    // Emptied again before Esc: a cancelled command must leave this text, the stored scale and
    // CMDECHO as they were.
    KV::SetCADVar(L"MODEMACRO", L"");
    Script(L"<esc>");
    Eval(L"(command \"VRHTBL\")");
    EXPECT_EQ(KV::GetCADStrVar(L"MODEMACRO"), L"");
    ASSERT_TRUE(DL::GetDrawingScale(scale));
    EXPECT_EQ(scale, 500);
    EXPECT_EQ(KV::GetCADIntVar(L"CMDECHO"), 1);

    Script(L"0.35");
    Eval(L"(command \"VRWZDX\")");
    double height = 0;
    ASSERT_TRUE(DL::GetTextHeight(height));
    // Compared exactly: the typed 0.35 must come back without any rounding on the way into the
    // drawing.
    EXPECT_EQ(height, 0.35);
    Script(L"5");
    Eval(L"(command \"VRBZWS\")");
    int decimals = 0;
    ASSERT_TRUE(DL::GetDimPrec(decimals));
    EXPECT_EQ(decimals, 5);
}

TEST_F(ShellTest, RecordListingAsksAgainAfterAnEntityWithoutRecords) {
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    // The lines lie 10 units apart, so the point picked later on the first one cannot catch the
    // second.
    Eval(L"(command \"LINE\" '(500000 3000000) '(500010 3000000) \"\")");
    Eval(L"(command \"LINE\" '(500000 3000010) '(500010 3000010) \"\")");
    // The second line carries one extended record.
    ads_name last;
    // The last entity is the one drawn most recently, so this is the second line.
    ASSERT_EQ(acdbEntLast(last), RTNORM);
    AcDbObjectId id;
    ASSERT_EQ(acdbGetObjectId(id, last), Acad::eOk);
    AcDbObject* line = nullptr;
    ASSERT_EQ(acdbOpenObject(line, id, AcDb::kForWrite), Acad::eOk);
    // An entity has no extension dictionary until one is created, which needs the line open for
    // write. Only the dictionary's id is kept past the close.
    ASSERT_EQ(line->createExtensionDictionary(), Acad::eOk);
    const AcDbObjectId dictId = line->extensionDictionary();
    line->close();
    AcDbDictionary* dict = nullptr;
    ASSERT_EQ(acdbOpenObject(dict, dictId, AcDb::kForWrite), Acad::eOk);
    auto* record = new AcDbXrecord();
    AcDbObjectId recordId;
    // The dictionary owns the record from here on; the record stays open so that its data can be
    // set.
    ASSERT_EQ(dict->setAt(L"STAKE", record, recordId), Acad::eOk);
    // Pairs of group code and value, ended by 0: a string under 1 and a real under 40. The
    // arguments are variadic, so the real must be written as a double.
    resbuf* data = acutBuildList(1, L"K1+200", 40, 2.5, 0);
    record->setFromRbChain(*data);
    acutRelRb(data);
    record->close();
    dict->close();
    // Reads and drops what the setup printed, so that the searches below see only the output of
    // the command.
    suitetest::CommandLineText();

    // The point is the middle of the first line, which has no records. L then takes the last
    // entity, the line with STAKE, and Esc ends the asking.
    Script(L"500005,3000000\nL\n<esc>");
    Eval(L"(command \"KZJL\")");
    const std::wstring printed = suitetest::CommandLineText();
    const size_t none = printed.find(L"\n实体没有扩展记录!");
    const size_t listed = printed.find(L"\n(\"扩展记录名:STAKE\")");
    ASSERT_NE(none, std::wstring::npos) << platform::WideToUtf8(printed);
    ASSERT_NE(listed, std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_LT(none, listed) << "asked again after the first entity";
    EXPECT_NE(printed.find(L"K1+200"), std::wstring::npos);
    EXPECT_NE(printed.find(L"\n---------------------"), std::wstring::npos);
}

// Reset before the command is run, so the count of 1 belongs to that single call.
int g_otherRuns = 0;
void OtherKvCommand() {
    ++g_otherRuns;
}

TEST_F(ShellTest, UnloadingKeepsOtherModulesCommandsOfTheSharedGroup) {
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    // Goes into the group KV beside the library's commands. An unload that removed the whole group
    // instead of its own commands would take this one too.
    ASSERT_EQ(acedRegCmds->addCommand(L"KV", L"KVOTHER", L"KVOTHER", ACRX_CMD_MODAL, &OtherKvCommand),
              Acad::eOk);
    ASSERT_EQ(acedArxUnload(L"roadcore"), RTNORM);
    EXPECT_EQ(g_pVorlAppInfo, nullptr);
    for (const wchar_t* name : kCommands)
        EXPECT_EQ(acedRegCmds->lookupGlobalCmd(name), nullptr) << platform::WideToUtf8(name);
    g_otherRuns = 0;
    Eval(L"(command \"KVOTHER\")");
    EXPECT_EQ(g_otherRuns, 1);
    // The test removes its own command before the library is loaded again.
    acedRegCmds->removeGroup(L"KV");
    EXPECT_EQ(acedArxLoad(L"roadcore"), RTNORM) << "loaded again for the end of the case";
}

// The folded switch kept by the host for the about box.
DWORD StoredShowRecord() {
    // Never shown: giving it the about box's name is enough to reach the data stored under that
    // name.
    CAcUiDialog probe;
    probe.SetDialogName(L"roadcore:CAboutDlg");
    // Neither 0 nor 1, so a value that was never stored shows up as 99 in the checks.
    DWORD value = 99;
    probe.GetDialogData(L"ShowRecord", value);
    return value;
}

// A chooser whose -1 cannot be mistaken for an index from the library's dialog.
int NoAlignment(const CStringArray&) {
    return -1;
}

TEST_F(ShellTest, TheLibraryAsksForAlignmentsWhileLoadedAndLeavesNoBlinkingOrTipBehind) {
    // Set before the load so that the unload has a known chooser to put back. The earlier one is
    // kept in before and restored at the end, as the setting outlives this test.
    HhQx::AlignmentChooser before = HhQx::SetAlignmentChooser(&NoAlignment);
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    CStringArray names;
    names.Add(L"K1");
    names.Add(L"K2");
    // Picks entry 1 in control 320. Counting starts at 0, so this is K2, and the expected result
    // is 1.
    Script(L"choose 320 1\nok");
    EXPECT_EQ(HhQx::ChooseAlignment(names), 1); // the library's dialog

    auto* line = new AcDbLine(AcGePoint3d(500000, 3000000, 0), AcGePoint3d(500010, 3000010, 0));
    // A colour set by hand lets the test see, after the unload, that blinking left no other colour
    // on the line.
    line->setColorIndex(3);
    AcDbObjectId id;
    ASSERT_EQ(Tarvel::addToModelSpaceAndClose(line, id, m_drawing->Db()), Acad::eOk);
    ads_name name;
    ASSERT_EQ(acdbGetAdsName(name, id), Acad::eOk);
    ASSERT_GE(KVTwinkle(name, 0, 1, nullptr, 0, kTwinkleForever), 1);
    ShowFollowMouseTip(L"K0+100", 10, nullptr);
    ASSERT_NE(g_pFollowMouseTip, nullptr);

    // Unloaded while the line is still blinking and the tip is still shown; the unload has to end
    // both.
    ASSERT_EQ(acedArxUnload(L"roadcore"), RTNORM);
    EXPECT_EQ(g_pFollowMouseTip, nullptr) << "the tip's timer would tick into the unloaded library";
    EXPECT_EQ(HhQx::ChooseAlignment(names), -1); // the chooser from before
    AcDbEntity* entity = nullptr;
    ASSERT_EQ(acdbOpenObject(entity, id, AcDb::kForRead), Acad::eOk);
    EXPECT_EQ(entity->colorIndex(), 3);
    entity->close();
    // Clears what was drawn before the clock moves on, so that any entry in the log must come from
    // a tick after the unload.
    ed::ClearTransientGraphics();
    platform::AdvanceClock(2000);
    EXPECT_TRUE(ed::TransientLog().empty()) << "no tick after the unload";
    HhQx::SetAlignmentChooser(before);
    EXPECT_EQ(acedArxLoad(L"roadcore"), RTNORM) << "loaded again for the end of the case";
}

TEST_F(ShellTest, TheAboutBoxOpensWithoutARecordAndRemembersItFolded) {
    Install();
    SetProductValue(L"Release", L"9.0");
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    {
        // No update record: an empty field, folded until the user unfolds it.
        roadframe::CAboutDlg about;
        // Queued before DoModal, which returns only once the box is closed. The click switches the
        // fold, so the box opens folded and closes unfolded, storing 1.
        Script(L"click 212\nok");
        EXPECT_EQ(about.DoModal(), IDOK);
        EXPECT_EQ(about.RecordText(), L"");
        EXPECT_TRUE(about.RecordShown());
        EXPECT_EQ(StoredShowRecord(), 1u);
    }
    WriteText(L"T:\\Road\\Sys\\Update.Txt", L"// history\r\n9.0 首次发布\r\n  9.0(SP1) 修正  \r\n");
    {
        roadframe::CAboutDlg about;
        // The stored 1 makes this box open unfolded, so the same click now folds it and 0 is
        // stored.
        Script(L"click 212\nok");
        EXPECT_EQ(about.DoModal(), IDOK);
        // The // line is dropped, the spaces around the second entry are trimmed and each line
        // ends in CR LF.
        EXPECT_EQ(about.RecordText(), L"9.0 首次发布\r\n9.0(SP1) 修正\r\n");
        EXPECT_FALSE(about.RecordShown());
        EXPECT_EQ(StoredShowRecord(), 0u);
    }
    // Through the command: opened folded, closed as it was.
    Script(L"ok");
    Eval(L"(command \"KVVRABOUT\")");
    EXPECT_EQ(StoredShowRecord(), 0u);
}

// The box's height when it closed, and what it showed.
class ProbeAboutBox : public roadframe::CAboutDlg {
public:
    using roadframe::CAboutDlg::CAboutDlg;
    int height = 0;
    CString release;
    // Measured before the base call closes the box, since the window can no longer be asked once
    // DoModal has returned.
    void OnOK() override {
        RECT client{};
        GetClientRect(&client);
        height = client.bottom - client.top;
        GetDlgItemText(IDC_RELEASE, release);
        roadframe::CAboutDlg::OnOK();
    }
};

TEST_F(ShellTest, TheAboutBoxUnfoldsToItsFullHeightAfterClosingFoldedAndShowsTheContentItIsGiven) {
    Install();
    m_drawing = std::make_unique<suitetest::Drawing>(kModules);
    ASSERT_TRUE(m_drawing->Ok()) << m_drawing->Error();
    // Unfolded, then folded and closed: the host keeps the folded placement,
    // which the next box must not take for its full size.
    int unfolded = 0, folded = 0;
    {
        ProbeAboutBox about;
        // With nothing stored the box opens folded, so this click unfolds it. The second box opens
        // unfolded and is folded by its click, and the third is unfolded again.
        Script(L"click 212\nok");
        ASSERT_EQ(about.DoModal(), IDOK);
        unfolded = about.height;
    }
    {
        ProbeAboutBox about;
        Script(L"click 212\nok");
        ASSERT_EQ(about.DoModal(), IDOK);
        folded = about.height;
    }
    EXPECT_LT(folded, unfolded);
    ProbeAboutBox again;
    Script(L"click 212\nok");
    ASSERT_EQ(again.DoModal(), IDOK);
    EXPECT_EQ(again.height, unfolded) << "unfolded after a folded close";

    // A module's content: its picture file, release and record, its own name.
    const std::string bitmap = {
        0x42, 0x4D, 70, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0, 40, 0, 0, 0, 2, 0, 0, 0, 2, 0, 0, 0, 1, 0, 24, 0,
        0,    0,    0,  0, 16, 0, 0, 0, 0, 0, 0, 0, 0, 0,  0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0,    0,    0,  0, 0,  0, 0, 0, 0, 0};
    suitetest::WriteBytes(L"T:\\Road\\Module\\About.bmp", bitmap);
    WriteText(L"T:\\Road\\Module\\Update.Txt", L"2.0 模块\r\n");
    // The content has its own dialog name, so its folded switch is stored apart from that of the
    // library's about box.
    ProbeAboutBox module(nullptr, nullptr,
                         {.dialogName = L"roadcore:ModuleAbout",
                          .picturePath = L"T:\\Road\\Module\\About.bmp",
                          .release = L"2.0",
                          .historyPath = L"T:\\Road\\Module\\Update.Txt"});
    Script(L"ok");
    ASSERT_EQ(module.DoModal(), IDOK);
    EXPECT_TRUE(module.PictureShown());
    EXPECT_EQ(module.release, L"2.0");
    EXPECT_EQ(module.RecordText(), L"2.0 模块\r\n");
    CAcUiDialog probe;
    probe.SetDialogName(L"roadcore:ModuleAbout");
    DWORD stored = 99;
    // The return value and the 99 together show that a 0 was really stored, not that the entry is
    // missing.
    EXPECT_TRUE(probe.GetDialogData(L"ShowRecord", stored));
    EXPECT_EQ(stored, 0u);
}

TEST(ShellSessionTest, TheConsoleHostLoadsTheLibraryAfterDrafting) {
    suitetest::Sandbox sandbox("roadcore-session");
    // The blank line accepts the shown scale, getvar prints the text it produced, and 4 answers
    // the decimals prompt. The unknown function is there to fail, and QUIT ends the session.
    const std::wstring script = L"VRHTBL\n\n(getvar \"MODEMACRO\")\nVRBZWS\n4\n(dl_nosuchfunction)\nQUIT\n";
    suitetest::CommandLineText();
    suitetest::HostRun run = suitetest::RunHostScript(script, kModules, sandbox.Root());
    const std::wstring printed = suitetest::CommandLineText();
    EXPECT_NE(printed.find(L"\"==比例 1:1000==\""), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"输入小数点后保留位数<3>:"), std::wstring::npos) << platform::WideToUtf8(printed);
    EXPECT_NE(printed.find(L"\n欢迎您使用Tarvel市政道路!"), std::wstring::npos)
        << platform::WideToUtf8(printed);
    EXPECT_EQ(run.failures.size(), 1u) << "only the unknown function fails";
    // Checked after the run: the host must have unloaded the library when its session ended.
    EXPECT_FALSE(acrxDynamicLinker->isModuleLoaded(L"roadcore.arx"));
}

// The settings the library writes into a new drawing are where the drawing
// starts: U on it has nothing to undo, also when a chain of U's runs back
// past the script's first step, and the save keeps every setting (read by
// ezdxf, as in a save with no U).
TEST(ShellSessionTest, UOnANewDrawingLeavesTheLibrarysSettingsWhole) {
    const std::string python = platform::test::EzdxfPython();
    if (python.empty()) SUITE_ORACLE_MISSING("python3-ezdxf");
    suitetest::Sandbox sandbox("roadcore-undo");
    // The temporary stream is closed at the end of the statement, so the script is complete on
    // disk before Python reads it. It sorts the records so that two saves can be compared as text.
    std::ofstream(sandbox.Root() / "settings.py")
        << "import sys, ezdxf\n"
           "doc = ezdxf.readfile(sys.argv[1])\n"
           "settings = doc.rootdict.get('KV_VR_DATA_DICT')\n"
           "for name, record in sorted(settings.items() if settings else []):\n"
           "    print(name, [(tag.code, tag.value) for tag in record.tags])\n";
    int saves = 0;
    // Runs a whole host session with the given steps, saves, and returns the settings as Python
    // prints them. It uses EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    const auto saved = [&](const std::wstring& steps) {
        // The counter gives each run its own file, so no run can read the save of an earlier one.
        const std::wstring path = (sandbox.Root() / ("saved" + std::to_string(++saves) + ".dxf")).wstring();
        suitetest::HostRun run = suitetest::RunHostScript(
            steps + L"(command \"saveas\" \"" + path + L"\")\nQUIT\n", kModules, sandbox.Root());
        EXPECT_EQ(run.status, 0);
        for (const std::wstring& failure : run.failures)
            ADD_FAILURE() << platform::WideToUtf8(failure);
        std::string out;
        EXPECT_EQ(platform::test::RunPython(python, sandbox.Root() / "settings.py",
                                            platform::WideToUtf8(path), out),
                  0)
            << out;
        return out;
    };
    const std::string whole = saved(L"");
    // Without these two checks, saves that had all lost their settings would still compare equal.
    EXPECT_NE(whole.find("ENV_SCALE"), std::string::npos) << whole;
    EXPECT_NE(whole.find("LROADWID_RANGE"), std::string::npos) << whole;
    const struct {
        const char* what;
        const wchar_t* steps;
        size_t nothingToUndo;
    } rows[] = {
        {"U three times on a new drawing", L"U\nU\nU\n", 3},
        {"U past the script's first step", L"CIRCLE 500000,3000000 2\nU\nU\nU\n", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Drops the output of earlier runs, so that only the messages of this row are counted.
        suitetest::CommandLineText();
        EXPECT_EQ(saved(row.steps), whole);
        const std::wstring printed = suitetest::CommandLineText();
        size_t nothing = 0;
        // Each search starts one past the last match, so every message is counted once and the
        // loop ends.
        for (size_t at = printed.find(L"Nothing to undo"); at != std::wstring::npos;
             at = printed.find(L"Nothing to undo", at + 1))
            ++nothing;
        EXPECT_EQ(nothing, row.nothingToUndo) << platform::WideToUtf8(printed);
    }
}

} // namespace
