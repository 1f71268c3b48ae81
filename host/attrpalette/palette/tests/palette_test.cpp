// The palette on the virtual clock, over a small drawing with a line, a
// circle and a text (no record describes the text): showing after the
// delay beside the cursor, the hide check, the lock, the edit button, the
// other buttons and colours, and the rich edit's context menu.
#include "attrpalette/palette/paletteids.h"
#include "attrpalette/palette/propertydlg.h"

#include "commonkit/regkey.h"
#include "drafting/entcreate.h"
#include "drafting/layerslide.h"
#include "modulekit/rbchain.h"
#include "testkit/drawing.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "db/dbents.h"
#include "ed/acdocman.h"
#include "ed/aced.h"
#include "ed/acedinpt.h"
#include "ui/driver.h"
#include "ui/menu.h"
#include "win/clipboard.h"
#include "win/input.h"
#include "win/window.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// Base point of the test drawing; the entities are placed relative to it.
constexpr double kX = 500000.0;
constexpr double kY = 3000000.0;

// The line prints its layer (group code 8), so on L1 it reads "line:layer=L1". The circle has a
// filter but no properties and gives only its heading "circle:". No filter names TEXT, which makes
// the text the entity without a record. The colour 255 is pure red as a COLORREF.
const wchar_t* const kConfig =
    L"<Categorys ExtendCmd=\"PROPS\" InterfaceColor=\"255\"><Category Name=\"C\"><Format>"
    L"<EntityNameStart>%s:</EntityNameStart><PropertyName>%s=</PropertyName><PropertyValue>%s</PropertyValue>"
    L"</Format><Entitys><Entity Name=\"line\"><Filter Type=\"LINE\"/><Propertys><Property Name=\"layer\">"
    L"<XData GroupCode=\"8\"/></Property></Propertys></Entity><Entity Name=\"circle\"><Filter Type=\"CIRCLE\"/>"
    L"</Entity></Entitys></Category></Categorys>";

class PaletteTest : public suitetest::DrawingTest {
protected:
    // InstallDir points at the value Install under HKCU, the same one SetUp writes, so the
    // configuration is looked for below T:\Suite.
    std::optional<std::wstring> KitInitIni() const override {
        return L"[System]\r\nCompanyName=T\r\nSoftName=Road\r\nVersion=1\r\n"
               L"[Software]\r\nInstallDir=Install,HKCU\r\n";
    }
    // The order matters: the registry value and the configuration file must exist before the
    // palette is created, because OnInitDialog loads them and takes its colours from them once.
    // The layer must exist before the line is put on it.
    void SetUp() override {
        DrawingTest::SetUp();
        KV::SetRegStr(HKEY_CURRENT_USER, KV::GetSoftRegItem(), L"Install", L"T:\\Suite");
        WriteConfig(ConfigText());
        ASSERT_TRUE(KV::CreateLayer(L"L1", L"CONTINUOUS", 1, false));
        auto* line = new AcDbLine(AcGePoint3d(kX, kY, 0), AcGePoint3d(kX + 10, kY, 0));
        line->setLayer(L"L1");
        m_line = Add(line);
        m_circle = Add(new AcDbCircle(AcGePoint3d(kX + 50, kY, 0), AcGeVector3d::kZAxis, 5.0));
        m_text = Add(new AcDbText(AcGePoint3d(kX, kY + 50, 0), L"T", AcDbObjectId::kNull, 2.5));
        ASSERT_TRUE(OZMCreatePropertyDlg());
        m_palette = OZMPropertyDlg();
        m_monitor = std::make_unique<AsdkDynViewInputPoint>(curDoc());
        OZMDisplayOn();
    }
    // The monitor goes first, so no hover can reach a palette that is already deleted.
    void TearDown() override {
        m_monitor.reset();
        OZMDestroyPropertyDlg();
        DrawingTest::TearDown();
    }
    // Called from SetUp and not from a constructor, so a derived fixture's override takes effect.
    virtual std::wstring ConfigText() const { return kConfig; }
    static void WriteConfig(const std::wstring& text) {
        suitetest::WriteBytes(L"T:\\Suite\\sys\\VorlEntProperty.xml", platform::WideToUtf8(text));
    }
    static AcDbObjectId Add(AcDbEntity* entity) {
        EXPECT_EQ(KV::addToCurrentSpace(entity), Acad::eOk);
        // The id is read while the entity is still open; after close() the pointer must not be
        // used.
        const AcDbObjectId id = entity->objectId();
        entity->close();
        return id;
    }
    // The cursor at (x, y) over the entity (null: over none), as the host
    // tells its monitors.
    static void Hover(AcDbObjectId id, int x, int y) {
        ::SetCursorPos(x, y);
        AcArray<AcDbObjectId> picked;
        if (!id.isNull()) picked.append(id);
        // The drawing point is the same for each hover. What counts as hovered comes from the
        // picked array, and where the palette opens comes from the screen cursor.
        const AcGePoint3d at(kX, kY, 0);
        curDoc()->inputPointManager()->monitor(AcEdInputPoint(curDoc(), at, at, picked));
    }
    // An entity that cannot be opened counts as not highlighted.
    static bool Highlighted(AcDbObjectId id) {
        AcDbEntityPointer entity(id, AcDb::kForRead);
        return entity.openStatus() == Acad::eOk && entity->isHighlighted();
    }
    bool Visible() const { return m_palette->IsWindowVisible() != FALSE; }
    CRect Rect() const {
        CRect rect;
        m_palette->GetWindowRect(&rect);
        return rect;
    }
    std::wstring Text() const {
        CString text;
        m_palette->m_richEdit.GetWindowText(text);
        return std::wstring(text);
    }
    // Sends the notification a button would send, straight to the dialog. The handler has run by
    // the time this returns, and the button's own mouse handling is not involved.
    void Click(UINT id) {
        m_palette->SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED),
                               reinterpret_cast<LPARAM>(m_palette->GetDlgItem(static_cast<int>(id))->GetSafeHwnd()));
    }

    AcDbObjectId m_line, m_circle, m_text;
    // Not owned here; OZMDestroyPropertyDlg deletes it in TearDown.
    COZMPropertyDlg* m_palette = nullptr;
    std::unique_ptr<AsdkDynViewInputPoint> m_monitor;
};

TEST_F(PaletteTest, AHoveredEntityIsHighlightedAndShownAfterTheDelayBesideTheCursor) {
    EXPECT_FALSE(Visible());
    Hover(m_line, 100, 100);
    EXPECT_TRUE(Highlighted(m_line));
    EXPECT_EQ(m_palette->m_idCurrent, m_line);
    // The delay is 50 ms, so one millisecond short of it nothing may show.
    platform::AdvanceClock(49);
    EXPECT_FALSE(Visible());
    platform::AdvanceClock(1);
    ASSERT_TRUE(Visible());
    // The cursor at (100,100) plus the offset of 2 pixels each way.
    EXPECT_EQ(Rect().TopLeft(), CPoint(102, 102));
    EXPECT_NE(Text().find(L"line:layer=L1"), std::wstring::npos) << platform::WideToUtf8(Text());
}

TEST_F(PaletteTest, ASecondEntityBeforeTheDelayRestartsTheTimerFromItsPoint) {
    Hover(m_line, 100, 100);
    platform::AdvanceClock(30);
    Hover(m_circle, 104, 100);
    EXPECT_FALSE(Highlighted(m_line));
    EXPECT_TRUE(Highlighted(m_circle));
    // Now 60 ms after the first hover but only 30 after the second. A timer that was not restarted
    // would have fired at 50.
    platform::AdvanceClock(30);
    EXPECT_FALSE(Visible()) << "the delay counts from the second hover";
    platform::AdvanceClock(20);
    ASSERT_TRUE(Visible());
    // Measured from the second point, (104,100).
    EXPECT_EQ(Rect().TopLeft(), CPoint(106, 102));
    EXPECT_EQ(Text().find(L"line"), std::wstring::npos);
    EXPECT_NE(Text().find(L"circle:"), std::wstring::npos);
}

TEST_F(PaletteTest, TheCursorMustRestWithinTenPixelsUntilTheDelay) {
    // The distances from (100,100) are 10, 10, 11 and about 10.6. The two diagonal cases prove
    // that the straight-line distance counts: (108,107) is less than 10 away along either axis and
    // still does not show.
    struct Case {
        int x, y;
        bool shown;
    } cases[] = {{110, 100, true}, {106, 108, true}, {111, 100, false}, {108, 107, false}};
    for (const Case& c : cases) {
        // Each case begins with the palette hidden and no entity under the cursor, so an earlier
        // case cannot make this one pass.
        m_palette->ShowWindow(SW_HIDE);
        Hover(AcDbObjectId::kNull, 0, 0);
        Hover(m_line, 100, 100);
        ::SetCursorPos(c.x, c.y);
        platform::AdvanceClock(50);
        EXPECT_EQ(Visible(), c.shown) << c.x << "," << c.y;
    }
}

TEST_F(PaletteTest, NearTheScreensRightAndBottomEdgesThePaletteOpensLeftOfOrAboveTheCursor) {
    // Taken from the window, because the dialog template is in dialog units and its pixel size
    // depends on the font.
    const int w = Rect().Width(), h = Rect().Height();
    ASSERT_GT(w, 0);
    ASSERT_GT(h, 0);
    // The screen is 1920 by 1080, with 25 pixels reserved at the bottom. In the first case cursor
    // plus size just reaches both limits and the palette still opens right and below. One pixel
    // more flips only that axis, in the second and third cases. The last case flips both.
    struct Case {
        int x, y;
        int left, top;
    } cases[] = {
        {1920 - w, 1080 - 25 - h, 1920 - w + 2, 1080 - 25 - h + 2},
        {1920 - w + 1, 100, 1920 - w + 1 - w, 102},
        {100, 1080 - 25 - h + 1, 102, 1080 - 25 - h + 1 - h},
        {1900, 1070, 1900 - w, 1070 - h},
    };
    for (const Case& c : cases) {
        m_palette->ShowWindow(SW_HIDE);
        Hover(AcDbObjectId::kNull, 0, 0);
        Hover(m_line, c.x, c.y);
        platform::AdvanceClock(50);
        ASSERT_TRUE(Visible());
        EXPECT_EQ(Rect().TopLeft(), CPoint(c.left, c.top)) << c.x << "," << c.y;
    }
}

TEST_F(PaletteTest, TheHideCheckHidesAnUnlockedPaletteOnceTheCursorLeftAnchorAndPalette) {
    Hover(m_line, 100, 100);
    platform::AdvanceClock(50);
    ASSERT_TRUE(Visible());
    // 8 pixels from the anchor at (100,100), so the coming hide check finds the cursor still near.
    Hover(AcDbObjectId::kNull, 108, 100);
    EXPECT_FALSE(Highlighted(m_line)) << "leaving all entities removes the highlight only";
    // The hide timer has a period of 200 ms and started when the palette opened, so each step of
    // 200 lands on exactly one check.
    platform::AdvanceClock(200);
    EXPECT_TRUE(Visible()) << "within 10 pixels of the anchor";
    const CRect rect = Rect();
    ::SetCursorPos(rect.right - 2, rect.bottom - 2);
    platform::AdvanceClock(200);
    EXPECT_TRUE(Visible()) << "over the palette";
    ::SetCursorPos(1000, 900);
    // The cursor is already far away, but nothing happens between two checks; the last millisecond
    // brings the next one.
    platform::AdvanceClock(199);
    EXPECT_TRUE(Visible());
    platform::AdvanceClock(1);
    EXPECT_FALSE(Visible());
}

TEST_F(PaletteTest, ALockedPaletteStaysPutAndChangesItsTextAtOnce) {
    Hover(m_line, 100, 100);
    platform::AdvanceClock(50);
    ASSERT_TRUE(Visible());
    Click(kIdcLock);
    ASSERT_TRUE(m_palette->IsLocked());
    // No clock step follows before the text is checked: ShowEntity replaces the text itself, and
    // only the opening waits.
    Hover(m_circle, 600, 500);
    EXPECT_NE(Text().find(L"circle:"), std::wstring::npos) << "at once";
    // Lets the show timer fire. On a visible palette it moves the anchor but not the window.
    platform::AdvanceClock(50);
    // Two hide checks pass with the cursor far off, and the lock makes both return early.
    platform::AdvanceClock(400);
    EXPECT_TRUE(Visible());
    EXPECT_EQ(Rect().TopLeft(), CPoint(102, 102));
    Hover(m_text, 700, 500);
    EXPECT_TRUE(m_palette->m_idCurrent.isNull());
    EXPECT_EQ(Text(), L"\r\n\r\n\r\n无属性显示");
    // Each of the three empty paragraphs counts as two characters here, so the notice's five
    // characters are at 6 to 11.
    m_palette->m_richEdit.SetSel(3 * 2, 3 * 2 + 5);
    CHARFORMAT format{};
    format.cbSize = sizeof format;
    m_palette->m_richEdit.GetSelectionCharFormat(format);
    EXPECT_TRUE(format.dwEffects & CFE_BOLD);
    // Heights are in twips, 20 to the point: 9 points are 180. The RTF says the same as \fs18, in
    // half points.
    EXPECT_EQ(format.yHeight, 180);
    EXPECT_EQ(format.crTextColor, 0u);
    EXPECT_EQ(std::wstring(format.szFaceName), L"宋体");
    PARAFORMAT paragraph{};
    paragraph.cbSize = sizeof paragraph;
    m_palette->m_richEdit.GetParaFormat(paragraph);
    EXPECT_EQ(paragraph.wAlignment, PFA_CENTER);
    // Unlocking hides nothing by itself; the hide timer was never stopped, so its next check does
    // it.
    Click(kIdcLock);
    ::SetCursorPos(1500, 900);
    platform::AdvanceClock(200);
    EXPECT_FALSE(Visible()) << "released, the cursor away";
}

TEST_F(PaletteTest, ThePaletteDragsFromAnySpotAndKeepsTheFocusUntilTheCursorLeavesIt) {
    Hover(m_line, 100, 100);
    platform::AdvanceClock(50);
    ASSERT_TRUE(Visible());
    // The point (110,110) lies inside the palette, whose corner is at (102,102).
    EXPECT_EQ(m_palette->SendMessage(WM_NCHITTEST, 0, MAKELPARAM(110, 110)), HTCAPTION);
    const CRect rect = Rect();
    ::SetCursorPos(rect.left + 5, rect.top + 5);
    EXPECT_EQ(m_palette->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), TRUE);
    ::SetCursorPos(rect.right + 5, rect.top + 5);
    EXPECT_EQ(m_palette->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), FALSE);
    ::SetCursorPos(rect.left + 5, rect.top + 5);
    EXPECT_EQ(m_palette->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), FALSE) << "until the mouse moves over it";
    MSG move{m_palette->GetSafeHwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(5, 5), 0, {rect.left + 5, rect.top + 5}};
    // Called directly, because a sent message does not pass through PreTranslateMessage; only the
    // message loop calls it.
    m_palette->PreTranslateMessage(&move);
    EXPECT_EQ(m_palette->SendMessage(WM_ACAD_KEEPFOCUS, 0, 0), TRUE);
    EXPECT_GT(m_palette->m_tooltip.RelayedCount(), 0) << "the tooltip sees the messages";
}

TEST_F(PaletteTest, AButtonFollowsTheMouseOverItWithItsCapture) {
    CMyButton& button = m_palette->m_btnEdit;
    CRect rect;
    button.GetClientRect(&rect);
    ASSERT_GT(rect.Width(), 2);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    EXPECT_TRUE(button.IsHover());
    EXPECT_EQ(::GetCapture(), button.GetSafeHwnd());
    // A point outside the client area. Without the capture a window would not receive this move,
    // so the capture is what lets the button notice that the mouse left.
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(rect.right + 3, 1));
    EXPECT_FALSE(button.IsHover());
    EXPECT_EQ(::GetCapture(), nullptr);
    button.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(1, 1));
    // The second way out of the hover, with the mouse still over the button; the capture has to be
    // released here as well.
    button.SendMessage(WM_KILLFOCUS, 0, 0);
    EXPECT_FALSE(button.IsHover()) << "losing the focus ends the hover";
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Transcript lines of the command-line window since the last reset.
std::vector<std::wstring> CommandLineKeys() {
    std::vector<std::wstring> keys;
    for (const std::wstring& line : platform::Interaction::Instance().Transcript())
        if (line.rfind(L"[command line]", 0) == 0) keys.push_back(line);
    return keys;
}

TEST_F(PaletteTest, TheEditButtonSelectsTheEntityAndTypesTheCommand) {
    // With an empty command the two escapes and the Enter still go out, with nothing typed between
    // them. For an erased entity not even the escapes are sent, because OnEdit returns before it
    // clears the command line.
    struct Case {
        const wchar_t* command;
        bool erase;
        std::vector<std::wstring> keys;
    } cases[] = {
        {L"PROPS", false,
         {L"[command line] esc", L"[command line] esc", L"[command line] typed PROPS", L"[command line] enter"}},
        {L"", false, {L"[command line] esc", L"[command line] esc", L"[command line] enter"}},
        {L"PROPS", true, {}},
    };
    for (const Case& c : cases) {
        // A fresh line for each case, since the last case erases its own.
        const AcDbObjectId id = Add(new AcDbLine(AcGePoint3d(kX, kY + 5, 0), AcGePoint3d(kX + 1, kY + 5, 0)));
        Hover(id, 100, 100);
        platform::AdvanceClock(50);
        ASSERT_TRUE(Visible());
        // Set directly in the loaded configuration, which OnEdit reads at the click, so no reload
        // is needed.
        m_palette->m_config.ExtendCmd = c.command;
        // Erased only after the palette has opened, so m_idCurrent names an entity that existed
        // when it was shown and is gone at the click.
        if (c.erase) {
            AcDbEntityPointer entity(id, AcDb::kForWrite);
            ASSERT_EQ(entity->erase(), Acad::eOk);
        }
        // The zeroed buffer sets PICKFIRST to 0. A value of 1 afterwards can then come only from
        // OnEdit, and the erased case must leave the 0 in place.
        resbuf off{};
        off.restype = RTSHORT;
        acedSetVar(L"PICKFIRST", &off);
        // Drops what was recorded so far, so the keys compared below belong to this click.
        platform::Interaction::Instance().Reset();
        Click(kIdcEdit);
        EXPECT_FALSE(Visible());
        EXPECT_EQ(CommandLineKeys(), c.keys) << platform::WideToUtf8(c.command);
        resbuf pickfirst{};
        acedGetVar(L"PICKFIRST", &pickfirst);
        EXPECT_EQ(pickfirst.resval.rint, c.erase ? 0 : 1);
        if (!c.erase) {
            resbuf* set = nullptr;
            ASSERT_EQ(acedSSGetFirst(nullptr, &set), RTNORM);
            modulekit::RbChain owned(set);
            ASSERT_NE(set, nullptr);
            ASSERT_EQ(set->restype, RTPICKS);
            // Entity names are compared with ads_name_equal, as an ads_name is an array and ==
            // would compare addresses.
            ads_name first, expected;
            ASSERT_EQ(acedSSName(set->resval.rlname, 0, first), RTNORM);
            acdbGetAdsName(expected, id);
            EXPECT_TRUE(ads_name_equal(first, expected));
        }
        Hover(AcDbObjectId::kNull, 0, 0);
    }
}

TEST_F(PaletteTest, TheButtonsSwitchHideAndLockAndShowTheirTips) {
    Hover(m_line, 100, 100);
    platform::AdvanceClock(50);
    ASSERT_TRUE(Visible());
    // Closing only hides the window: the display stays on and the next hover opens the palette
    // again. The display-off button also switches the display off, after which hovers change
    // nothing.
    Click(kIdcClose);
    EXPECT_FALSE(Visible());
    EXPECT_TRUE(OZMIsAttrShow());
    Hover(m_circle, 100, 100);
    platform::AdvanceClock(50);
    ASSERT_TRUE(Visible());
    Click(kIdcDisplayOff);
    EXPECT_FALSE(Visible());
    EXPECT_FALSE(OZMIsAttrShow());
    // The circle was highlighted when the display went off. A monitor that still listened would
    // move the highlight to the line.
    Hover(m_line, 100, 100);
    EXPECT_TRUE(Highlighted(m_circle)) << "with the display off the monitor ignores the cursor";
    EXPECT_FALSE(Highlighted(m_line));

    EXPECT_FALSE(m_palette->IsLocked());
    // The unlocked icon, kept to check that locking shows a different one and unlocking brings
    // this one back.
    const HICON flat = m_palette->m_btnLock.ShownIcon();
    ASSERT_NE(flat, nullptr);
    Click(kIdcLock);
    EXPECT_TRUE(m_palette->IsLocked());
    EXPECT_NE(m_palette->m_btnLock.ShownIcon(), flat);
    EXPECT_NE(m_palette->m_btnLock.ShownIcon(), nullptr);
    Click(kIdcLock);
    EXPECT_FALSE(m_palette->IsLocked());
    EXPECT_EQ(m_palette->m_btnLock.ShownIcon(), flat);
    EXPECT_NE(m_palette->m_btnClose.ShownIcon(), nullptr);

    struct Tip {
        CWnd* button;
        const wchar_t* text;
    } tips[] = {{&m_palette->m_btnLock, L"锁定位置"},
                {&m_palette->m_btnEdit, L"编辑"},
                {&m_palette->m_btnDisplayOff, L"关闭动态查询"},
                {&m_palette->m_btnClose, L"关闭窗口"}};
    for (const Tip& tip : tips) {
        CString text;
        // Looked up by button, so a text registered for the wrong button fails.
        m_palette->m_tooltip.GetText(text, tip.button);
        EXPECT_EQ(std::wstring(text), tip.text);
    }
}

TEST_F(PaletteTest, TheColoursAreThoseLoadedAtInitialisation) {
    for (CMyButton* button : {&m_palette->m_btnLock, &m_palette->m_btnEdit, &m_palette->m_btnDisplayOff,
                              &m_palette->m_btnClose})
        EXPECT_EQ(button->GetFaceColor(), 255u);
    EXPECT_EQ(ui::RichEditBackground(m_palette->m_richEdit.GetSafeHwnd()), 255u);
    LOGBRUSH brush{};
    m_palette->m_brush.GetLogBrush(&brush);
    EXPECT_EQ(brush.lbColor, 255u);
    // 65280 is pure green, clearly different from the red loaded in SetUp.
    WriteConfig(L"<Categorys InterfaceColor=\"65280\" ExtendCmd=\"LIST\"/>");
    // The reload replaces m_config, while the buttons, the brush and the rich edit keep what
    // OnInitDialog gave them.
    OZMReload();
    EXPECT_EQ(m_palette->m_config.InterfaceColor, 65280u);
    EXPECT_EQ(std::wstring(m_palette->m_config.ExtendCmd), L"LIST");
    EXPECT_EQ(m_palette->m_btnLock.GetFaceColor(), 255u) << "a later reload keeps the colours";
    EXPECT_EQ(ui::RichEditBackground(m_palette->m_richEdit.GetSafeHwnd()), 255u);
}

// The same fixture with a configuration that has no attributes at all, which SetUp writes before
// the palette is created.
class PaletteWithoutColourTest : public PaletteTest {
protected:
    std::wstring ConfigText() const override { return L"<Categorys/>"; }
};

TEST_F(PaletteWithoutColourTest, AFileWithoutColourGivesTheDefaultFace) {
    EXPECT_EQ(m_palette->m_btnEdit.GetFaceColor(), kOZMDefaultInterfaceColor);
    EXPECT_EQ(ui::RichEditBackground(m_palette->m_richEdit.GetSafeHwnd()), kOZMDefaultInterfaceColor);
}

// Answers the palette's menu with a command and keeps the states it showed.
struct MenuProbe : ui::ScriptedDriver {
    // Records the entries with their flags as offered, before the chosen command runs.
    UINT AskMenu(const std::vector<ui::MenuEntry>& menu) override {
        shown = menu;
        return answer;
    }
    bool Enabled(UINT id) const {
        // Either flag makes an item unavailable. An id that is not in the menu is reported as a
        // failure, so a missing item cannot pass for a disabled one.
        for (const ui::MenuEntry& e : shown)
            if (e.id == id) return (e.flags & (MF_GRAYED | MF_DISABLED)) == 0;
        ADD_FAILURE() << "no item " << id;
        return false;
    }
    std::vector<ui::MenuEntry> shown;
    // The command to choose; 0 chooses none.
    UINT answer = 0;
};

// The clipboard outlives a single test, so it is emptied before use, to make the state of Paste
// predictable, and again at the end.
void EmptyTheClipboard() {
    ::OpenClipboard(nullptr);
    ::EmptyClipboard();
    ::CloseClipboard();
}

TEST_F(PaletteTest, TheContextMenuOffersWhatTheEditCanDoAndDoesIt) {
    MenuProbe probe;
    ui::SetDriver(&probe);
    CRichEditCtrl& edit = m_palette->m_richEdit;
    const HWND hwnd = edit.GetSafeHwnd();
    // Opens the menu once and answers it. The old entries are cleared first, so a menu that never
    // opened cannot be mistaken for the previous one.
    auto open = [&](UINT answer) {
        probe.answer = answer;
        probe.shown.clear();
        ::SendMessageW(hwnd, WM_CONTEXTMENU, reinterpret_cast<WPARAM>(hwnd), MAKELPARAM(300, 200));
    };
    EmptyTheClipboard();
    edit.SetWindowText(L"");
    open(0);
    ASSERT_EQ(probe.shown.size(), 8u) << "six commands and two separators";
    EXPECT_EQ(probe.shown[0].text, L"撤销(&U)\tCtrl+Z");
    EXPECT_EQ(probe.shown[7].text, L"全选(&A)\tCtrl+A");
    // With no text, no selection, nothing to undo and an empty clipboard, not one of the commands
    // applies.
    for (UINT id : {kIdEditUndo, kIdEditCut, kIdEditCopy, kIdEditPaste, kIdEditClear, kIdEditSelectAll})
        EXPECT_FALSE(probe.Enabled(id)) << id;

    edit.SetWindowText(L"abc def");
    open(kIdEditSelectAll);
    EXPECT_TRUE(probe.Enabled(kIdEditSelectAll));
    EXPECT_FALSE(probe.Enabled(kIdEditCopy)) << "no selection yet";
    long start = 0, end = 0;
    edit.GetSel(start, end);
    EXPECT_EQ(start, 0);
    // "abc def" has 7 characters.
    EXPECT_EQ(end, 7);

    // The selection left by Select All now enables Copy, Cut and Delete. Paste was judged before
    // the copy filled the clipboard, so it is still disabled in this menu.
    open(kIdEditCopy);
    EXPECT_TRUE(probe.Enabled(kIdEditCopy));
    EXPECT_TRUE(probe.Enabled(kIdEditCut));
    EXPECT_TRUE(probe.Enabled(kIdEditClear));
    EXPECT_FALSE(probe.Enabled(kIdEditPaste)) << "the clipboard was empty";
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_TEXT));

    // Selects "abc"; deleting it leaves " def", and the undo further down brings it back.
    edit.SetSel(0, 3);
    open(kIdEditClear);
    EXPECT_TRUE(probe.Enabled(kIdEditPaste));
    CString text;
    edit.GetWindowText(text);
    EXPECT_EQ(std::wstring(text), L" def");

    open(kIdEditUndo);
    EXPECT_TRUE(probe.Enabled(kIdEditUndo));
    edit.GetWindowText(text);
    EXPECT_EQ(std::wstring(text), L"abc def");

    // An empty selection at the start, so the copied "abc def" goes in front of the existing text
    // and replaces nothing.
    edit.SetSel(0, 0);
    open(kIdEditPaste);
    edit.GetWindowText(text);
    EXPECT_EQ(std::wstring(text), L"abc defabc def");

    // Selects "abc " with its space, so cutting it from "abc defabc def" leaves "defabc def".
    edit.SetSel(0, 4);
    open(kIdEditCut);
    edit.GetWindowText(text);
    EXPECT_EQ(std::wstring(text), L"defabc def");
    // The probe lives on this function's stack, so the driver must not point at it after the
    // return.
    ui::SetDriver(nullptr);
    EmptyTheClipboard();
}

} // namespace
