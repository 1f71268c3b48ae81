/*
 * Drives property sheets with scripted user steps and checks the data, calls and windows that
 * result. Dialog templates registered at start-up supply the controls, and the page classes copy
 * control text to members in DoDataExchange. Steps are queued before DoModal, which takes them one
 * by one until a step, or a failed step, closes the dialog. What a test needs from a window is
 * therefore copied to members while the window still exists. The step queue and the list of script
 * errors are shared by the whole process.
 */
#include "base/interaction.h"
#include "base/resources.h"
#include "testing/scriptguard.h"
#include "ui/driver.h"
#include "ui/propsheet.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Script steps spell these ids as digits: "set 1201 8" types into the radius edit, and "3103/1201"
// names a control through its page's template. Changing a value here means changing the step
// strings too.
enum : UINT {
    IDD_PAGE_PLAN = 3101,
    IDD_PAGE_PROFILE = 3102,
    IDD_PAGE_TWIN = 3103,
    IDD_SHEET_HOST = 3104,
    IDD_SHEET_HOST_OWN_RADIUS = 3105,
    IDC_SHEET_FRAME = 1204,
    IDC_RADIUS = 1201,
    IDC_GRADE = 1202,
    IDC_AUTO = 1203
};

constexpr DWORD kPage = WS_CHILD | WS_CAPTION;
constexpr DWORD kEdit = WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL;

// A namespace-scope object, so the templates are registered before the tests run and the dialogs
// can find them by id.
const platform::ResourceRegistration kPages({
    .dialogs =
        {{.id = IDD_PAGE_PLAN,
          .caption = L"平面",
          .style = kPage,
          .rect = {0, 0, 200, 100},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls = {{IDC_RADIUS, L"Edit", L"", kEdit, {10, 10, 60, 14}}}},
         {.id = IDD_PAGE_PROFILE,
          .caption = L"纵断面",
          .style = kPage,
          .rect = {0, 0, 200, 100},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls = {{IDC_GRADE, L"Edit", L"", kEdit, {10, 10, 60, 14}},
                       {IDC_AUTO, L"Button", L"自动", WS_VISIBLE | BS_AUTOCHECKBOX, {10, 30, 60, 10}}}},
         // A page with the plan page's control id, and a dialog that holds a sheet.
         {.id = IDD_PAGE_TWIN,
          .caption = L"横断面",
          .style = kPage,
          .rect = {0, 0, 200, 100},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls = {{IDC_RADIUS, L"Edit", L"", kEdit, {10, 10, 60, 14}}}},
         {.id = IDD_SHEET_HOST,
          .caption = L"参数",
          .style = WS_POPUP | WS_CAPTION,
          .rect = {0, 0, 220, 140},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls = {{IDC_SHEET_FRAME, L"Button", L"", WS_VISIBLE | BS_GROUPBOX, {5, 5, 210, 110}},
                       {IDOK, L"Button", L"确定", WS_VISIBLE | WS_TABSTOP, {80, 120, 50, 14}}}},
         // A dialog with a sheet whose pages hold the id of the dialog's own edit.
         {.id = IDD_SHEET_HOST_OWN_RADIUS,
          .caption = L"参数",
          .style = WS_POPUP | WS_CAPTION,
          .rect = {0, 0, 220, 160},
          .fontName = L"新宋体",
          .fontSize = 9,
          .controls = {{IDC_RADIUS, L"Edit", L"", kEdit, {5, 120, 60, 14}},
                       {IDOK, L"Button", L"确定", WS_VISIBLE | WS_TABSTOP, {80, 140, 50, 14}}}}},
});

class PlanPage : public CPropertyPage {
public:
    PlanPage() : CPropertyPage(IDD_PAGE_PLAN) {}
    double m_radius = 250;
    int applied = 0;
    // The range check must come directly after the exchange of the same value, because it applies
    // to the control exchanged last. It accepts 15 to 10000, so 250 and 300 pass and 8 is refused.
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_RADIUS, m_radius);
        DDV_MinMaxDouble(dx, m_radius, 15, 10000);
    }
    BOOL OnApply() override {
        // Counts the call, then leaves the answer to the base class so the sheet goes on as usual.
        ++applied;
        return CPropertyPage::OnApply();
    }
};

class ProfilePage : public CPropertyPage {
public:
    ProfilePage() : CPropertyPage(IDD_PAGE_PROFILE) {}
    double m_grade = 0.5;
    int m_auto = 0;
    int resets = 0;
    void DoDataExchange(CDataExchange* dx) override {
        DDX_Text(dx, IDC_GRADE, m_grade);
        DDX_Check(dx, IDC_AUTO, m_auto);
    }
    // Reached through the message map when the box is clicked. Marking the page as modified is
    // what makes the sheet's Apply button available.
    void OnChanged() { SetModified(); }
    void OnReset() override { ++resets; }
    DECLARE_MESSAGE_MAP()
};
BEGIN_MESSAGE_MAP(ProfilePage, CPropertyPage)
ON_BN_CLICKED(IDC_AUTO, &ProfilePage::OnChanged)
END_MESSAGE_MAP()

TEST(PropertySheet, PagesExchangeTheirDataOnOk) {
    // The pages are declared before the sheet, which is given only their addresses, so they
    // outlive it.
    PlanPage plan;
    ProfilePage profile;
    CPropertySheet sheet(L"设计参数");
    sheet.AddPage(&plan);
    sheet.AddPage(&profile);
    {
        // The value 8 lies below the minimum, so the first "page 1" leaves the plan page in place.
        // With 300 the second one succeeds, and the profile page's controls 1202 and 1203 can then
        // be reached. Checking 1203 marks the page modified before 12321, the Apply button, is
        // clicked.
        ui::ScriptGuard guard({L"set 1201 8", L"page 1", L"OK", L"set 1201 300", L"page 1", L"set 1202 2.5",
                               L"check 1203", L"click 12321", L"ok"});
        EXPECT_EQ(sheet.DoModal(), IDOK);
        auto t = platform::Interaction::Instance().Transcript();
        EXPECT_NE(std::find(t.begin(), t.end(), L"[sheet] 设计参数"), t.end());
    }
    EXPECT_DOUBLE_EQ(plan.m_radius, 300); // 8 was refused when leaving the page
    EXPECT_DOUBLE_EQ(profile.m_grade, 2.5);
    EXPECT_EQ(profile.m_auto, 1);
    // The plan page gets both calls although the profile page is the one on display at that time.
    EXPECT_EQ(plan.applied, 2); // Apply, then OK
    // The window is gone after DoModal, but the sheet object and its pages can still be read.
    EXPECT_EQ(sheet.m_hWnd, nullptr);
}

TEST(PropertySheet, CancelResetsTheShownPagesOnly) {
    PlanPage plan;
    ProfilePage profile;
    CPropertySheet sheet(L"设计参数");
    sheet.AddPage(&plan);
    sheet.AddPage(&profile);
    {
        ui::ScriptGuard guard({L"set 1201 500", L"cancel"});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    // The typed 500 stayed in the edit: cancelling does not copy control text to the member.
    EXPECT_DOUBLE_EQ(plan.m_radius, 250);
    EXPECT_EQ(profile.resets, 0); // never shown
    EXPECT_EQ(plan.applied, 0);
}

// Shares its edit id with the plan page, so a search by id alone could find either page's control.
class TwinPage : public CPropertyPage {
public:
    TwinPage() : CPropertyPage(IDD_PAGE_TWIN) {}
    double m_value = 1;
    void DoDataExchange(CDataExchange* dx) override { DDX_Text(dx, IDC_RADIUS, m_value); }
};

// Holds the twin page (shown) and the plan page (made first, then hidden).
class SheetHost : public CDialog {
public:
    explicit SheetHost(UINT templateId = IDD_SHEET_HOST) : CDialog(templateId) {}
    TwinPage twin;
    PlanPage plan;
    // Declared after the pages and so destroyed before them, while the pages it points to still
    // exist.
    CPropertySheet sheet;
    BOOL created = FALSE;
    CString planText;
    BOOL OnInitDialog() override {
        CDialog::OnInitDialog();
        sheet.AddPage(&twin);
        sheet.AddPage(&plan);
        // Starting on page 1 and switching to page 0 after Create gives both pages a window.
        // Without this the plan page would have no hidden edit for the script to confuse with the
        // twin's.
        sheet.SetActivePage(1);
        created = sheet.Create(this, WS_CHILD | WS_VISIBLE, WS_EX_CONTROLPARENT);
        sheet.SetActivePage(0);
        return TRUE;
    }
    void OnOK() override {
        // The child sheet has no OK of its own here, so the dialog fetches the active page's data
        // itself. Both reads must come before CDialog::OnOK, which ends the dialog.
        sheet.GetActivePage()->UpdateData(TRUE);
        plan.GetDlgItemText(IDC_RADIUS, planText);
        CDialog::OnOK();
    }
};

TEST(PropertySheet, AChildSheetInADialogGivesTheShownPagesControlToTheScript) {
    SheetHost host;
    ui::ScriptGuard guard({L"set 1201 7", L"ok"});
    EXPECT_EQ(host.DoModal(), IDOK);
    EXPECT_TRUE(host.created);
    // The 7 went to the shown twin page, while the plan page's edit still shows its initial 250.
    EXPECT_DOUBLE_EQ(host.twin.m_value, 7);
    EXPECT_EQ(host.planText, CString(L"250")); // the hidden page's edit with the same id was not typed into
    CPropertySheet empty;
    EXPECT_FALSE(empty.Create(&host)); // no pages, no window
}

// The dialog's own edit holds the id of the pages' edits: a plain id is the
// dialog's, a page's is reached through the page's template, the shown page
// of two with one template (12320: the sheet's tab control).
class SheetHostOwnRadius : public SheetHost {
public:
    SheetHostOwnRadius() : SheetHost(IDD_SHEET_HOST_OWN_RADIUS) {}
    CString ownText, twinText;
    void OnOK() override {
        // Reads both edits before the base handler closes the dialog. The twin page is hidden by
        // then, but its window still holds its text.
        GetDlgItemText(IDC_RADIUS, ownText);
        twin.GetDlgItemText(IDC_RADIUS, twinText);
        SheetHost::OnOK();
    }
};

TEST(PropertySheet, APathReachesAPagesControlWhereTheDialogHoldsTheSameId) {
    SheetHostOwnRadius host;
    // The plain id types 5 into the dialog's own edit and the path types 7 into the twin page.
    // Choosing tab 1 then shows the plan page; without that step the path through 3101 would fail
    // as hidden.
    ui::ScriptGuard guard(
        {L"set 1201 5", L"set 3103/1201 7", L"choose 12320 1", L"set 3101/1201 300", L"ok"});
    EXPECT_EQ(host.DoModal(), IDOK);
    EXPECT_EQ(host.ownText, CString(L"5"));
    EXPECT_EQ(host.twinText, CString(L"7"));
    EXPECT_EQ(host.planText, CString(L"300"));
}

TEST(PropertySheet, APathToAHiddenPageOrNoWindowIsAStepError) {
    // Each row pairs a step with a part of the message it must cause. The part before the slash is
    // resolved to a window first, and only then is the control looked for inside it.
    const std::pair<const wchar_t*, const wchar_t*> rows[] = {
        {L"set 3101/1201 300", L"control 3101/1201 is hidden"}, // the plan page is not shown
        {L"set 3199/1201 1", L"no window 3199"},
        {L"set 3103/1299 1", L"no control 3103/1299"},
        {L"set 3103/ 1", L"no control id \"\""},
    };
    for (const auto& [step, error] : rows) {
        SheetHostOwnRadius host;
        // The previous row left an error behind, and the check below wants exactly one, so errors
        // and queue are emptied for each row.
        ui::ClearScriptErrors();
        platform::Interaction::Instance().Reset();
        // No closing step is queued: the failed step itself ends the dialog with IDCANCEL.
        platform::Interaction::Instance().Push(step);
        EXPECT_EQ(host.DoModal(), IDCANCEL) << step;
        const std::vector<std::wstring> errors = ui::ScriptErrors();
        ASSERT_EQ(errors.size(), 1u) << step;
        EXPECT_NE(errors[0].find(error), std::wstring::npos) << errors[0];
        EXPECT_EQ(host.twin.m_value, 1) << step;
    }
    // Keeps the last row's error and queue from reaching the tests that follow.
    ui::ClearScriptErrors();
    platform::Interaction::Instance().Reset();
}

// A Wizard97 sheet with a header: each page, as it is shown, finds the
// sheet's header texts and their visibility as its flags ask.
class HeaderPage : public CPropertyPage {
public:
    // Adds to the flags the base constructor set. The texts are stored as bare pointers, so they
    // must live as long as the page; the tests pass string literals.
    HeaderPage(UINT id, DWORD flags, LPCTSTR title, LPCTSTR subtitle) : CPropertyPage(id) {
        m_psp.dwFlags |= flags;
        m_psp.pszHeaderTitle = title;
        m_psp.pszHeaderSubTitle = subtitle;
    }
    // Looks at the sheet at the moment the page becomes active, so the sheet must have updated its
    // header before this call. The findings are kept in members because the window is gone after
    // DoModal.
    BOOL OnSetActive() override {
        CPropertySheet* sheet = GetSheet();
        icon = sheet->GetIcon(FALSE);
        hasHeader = sheet->GetDlgItem(CPropertySheet::IDC_HEADER_TITLE) != nullptr;
        if (!hasHeader) return CPropertyPage::OnSetActive();
        CString text;
        sheet->GetDlgItemText(CPropertySheet::IDC_HEADER_TITLE, text);
        title = text.GetString();
        sheet->GetDlgItemText(CPropertySheet::IDC_HEADER_SUBTITLE, text);
        subtitle = text.GetString();
        shown = sheet->GetDlgItem(CPropertySheet::IDC_HEADER_TITLE)->IsWindowVisible() &&
                sheet->GetDlgItem(CPropertySheet::IDC_HEADER_SUBTITLE)->IsWindowVisible() &&
                sheet->GetDlgItem(CPropertySheet::IDC_HEADER_LINE)->IsWindowVisible();
        return CPropertyPage::OnSetActive();
    }
    // The question marks stand for "never read", which keeps a page that was not shown apart from
    // one that found an empty header.
    std::wstring title = L"?", subtitle = L"?";
    bool shown = false;
    bool hasHeader = false;
    HICON icon = nullptr;
};

TEST(PropertySheet, AWizard97HeaderShowsTheInteriorPagesTitlesAndHidesOverExteriorOnes) {
    struct Row {
        UINT id;
        DWORD flags;
        const wchar_t* title;
        const wchar_t* subtitle;
        bool shown;
        const wchar_t* shownTitle;
        const wchar_t* shownSubtitle;
    };
    // The third row passes a subtitle without its flag and must find an empty one, so the second
    // page's subtitle may not linger either. The last row returns to a hidden header, with both
    // texts empty again.
    const Row rows[] = {
        {IDD_PAGE_PLAN, PSP_HIDEHEADER, L"不显示", L"不显示", false, L"", L""},
        {IDD_PAGE_PROFILE, PSP_USEHEADERTITLE | PSP_USEHEADERSUBTITLE, L"选择更新", L"选择要下载的更新", true,
         L"选择更新", L"选择要下载的更新"},
        {IDD_PAGE_TWIN, PSP_USEHEADERTITLE, L"下载文件", L"未用", true, L"下载文件", L""}, // no subtitle flag
        {IDD_PAGE_PLAN, PSP_HIDEHEADER, nullptr, nullptr, false, L"", L""}, // hidden again after a header
    };
    // Held by pointer so that each page keeps its address while the vector grows; the sheet stores
    // those addresses.
    std::vector<std::unique_ptr<HeaderPage>> pages;
    CPropertySheet sheet(L"向导");
    sheet.SetWizardMode();
    sheet.m_psh.dwFlags |= PSH_WIZARD97 | PSH_HEADER | PSH_USEHICON;
    sheet.m_psh.hIcon = reinterpret_cast<HICON>(static_cast<ULONG_PTR>(0x5A5A));
    for (const Row& row : rows) {
        pages.push_back(std::make_unique<HeaderPage>(row.id, row.flags, row.title, row.subtitle));
        sheet.AddPage(pages.back().get());
    }
    {
        // Three clicks on Next, 12324, take the wizard through all four pages, so each one records
        // its findings before the cancel.
        ui::ScriptGuard guard({L"click 12324", L"click 12324", L"click 12324", L"cancel"});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    for (std::size_t i = 0; i < pages.size(); ++i) {
        EXPECT_TRUE(pages[i]->hasHeader) << i;
        EXPECT_EQ(pages[i]->shown, rows[i].shown) << i;
        EXPECT_EQ(pages[i]->title, rows[i].shownTitle) << i;
        EXPECT_EQ(pages[i]->subtitle, rows[i].shownSubtitle) << i;
        EXPECT_EQ(pages[i]->icon, sheet.m_psh.hIcon) << i;
    }
}

TEST(PropertySheet, AWizardWithoutTheWizard97HeaderHasNoHeaderControls) {
    // The page asks for a header title, but the sheet lacks the header flags, and the sheet's
    // flags decide whether the controls exist.
    HeaderPage page(IDD_PAGE_PROFILE, PSP_USEHEADERTITLE, L"标题", nullptr);
    CPropertySheet sheet(L"向导");
    sheet.SetWizardMode();
    sheet.AddPage(&page);
    {
        ui::ScriptGuard guard({L"cancel"});
        EXPECT_EQ(sheet.DoModal(), IDCANCEL);
    }
    EXPECT_FALSE(page.hasHeader);
    EXPECT_EQ(page.icon, nullptr) << "no PSH_USEHICON";
}

} // namespace
