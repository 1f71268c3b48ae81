#include "kit_test.h"

#include "commonkit/message.h"

#include "base/winconst.h"

namespace {

using kittest::KitTest;

class MessageTest : public KitTest {};

std::wstring LastShown() {
    auto t = platform::Interaction::Instance().Transcript();
    for (auto it = t.rbegin(); it != t.rend(); ++it)
        if (it->rfind(L"[msgbox", 0) == 0) return *it;
    return {};
}

TEST_F(MessageTest, CaptionComesFromTheStringTable) {
    CString text;
    EXPECT_TRUE(KV::LoadStr(1, text));
    EXPECT_EQ(text, L"Tarvel提示！");
    EXPECT_EQ(KV::GetMsgBoxCaption(), L"Tarvel提示！");
    CString untouched = L"keep";
    EXPECT_FALSE(KV::LoadStr(54321, untouched));
    EXPECT_EQ(untouched, L"keep");
}

TEST_F(MessageTest, StyleLetters) {
    struct Case {
        const wchar_t* style;
        const wchar_t* answer;
        const wchar_t* shown; // the box's style as the transcript shows it
        int result;
    } cases[] = {
        {L"X", L"ok", L"0x00002010", IDOK},  {L"?Y", L"yes", L"0x00002024", IDYES},
        {L"yn", L"no", L"0x00002004", IDNO}, {L"", L"ok", L"0x00002000", IDOK},
        {L"!i", L"ok", L"0x00002070", IDOK}, {L"abc", L"ok", L"0x00002000", IDOK},
    };
    for (const Case& c : cases) {
        Script(c.answer);
        EXPECT_EQ(KV::ShowMessage(nullptr, L"正文", c.style), c.result) << c.style;
        EXPECT_EQ(LastShown(), std::wstring(L"[msgbox ") + c.shown + L"] Tarvel提示！: 正文") << c.style;
    }
}

TEST_F(MessageTest, MsgBoxMsgOkAndMsgYesNo) {
    Script(L"ok");
    EXPECT_EQ(KV::MsgBox(nullptr, L"a", MB_OKCANCEL), IDOK);
    EXPECT_EQ(LastShown(), L"[msgbox 0x00000001] Tarvel提示！: a");
    Script(L"ok");
    KV::MsgOk(nullptr, L"b");
    EXPECT_EQ(LastShown(), L"[msgbox 0x00000000] Tarvel提示！: b");

    Script(L""); // Enter at once: No is the default
    EXPECT_FALSE(KV::MsgYesNo(nullptr, L"删除?", false));
    Script(L"");
    EXPECT_TRUE(KV::MsgYesNo(nullptr, L"删除?", true));
    Script(L"yes");
    EXPECT_TRUE(KV::MsgYesNo(nullptr, L"删除?"));
}

} // namespace
