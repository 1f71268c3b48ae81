// The rich edit: formats on the characters, RTF streamed in and out (bold
// and colour kept), a refused RTF that changes nothing, typing.
#include "base/codepage.h"
#include "ui/driver.h"
#include "ui/richedit.h"
#include "ui/rtf.h"

#include "windowtext.h"
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Drives a rich edit control through its streaming, selection, format and typing calls, inside a
// popup host window made fresh for each test. RTF travels through a Stream, a byte string with a
// read position, which the two callbacks reach through the cookie; the StreamIn and StreamOut
// helpers set that up and hand back the control's count or bytes. Format reads a range by
// selecting it first, so it moves the selection, and some later checks rely on where it leaves it.
// The host is declared before the edit, so the edit is destroyed first.
class RichHost : public CWnd {
public:
    RichHost() { CreateEx(0, L"TestHost", L"host", WS_POPUP | WS_VISIBLE, RECT{0, 0, 300, 200}, nullptr, 0); }
    ~RichHost() override { DestroyWindow(); }
};

struct Stream {
    std::string bytes;
    std::size_t at = 0;
};

// Hands out the next piece of the string. With 5 bytes left and a buffer of 4096 it copies 5, and
// the next call reports 0, which ends the stream.
DWORD ReadCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    auto* s = reinterpret_cast<Stream*>(cookie);
    const std::size_t n = std::min<std::size_t>(static_cast<std::size_t>(size), s->bytes.size() - s->at);
    std::memcpy(buffer, s->bytes.data() + s->at, n);
    s->at += n;
    *done = static_cast<LONG>(n);
    // Zero means success. A nonzero return would stop the stream and come back in dwError.
    return 0;
}

DWORD WriteCallback(DWORD_PTR cookie, LPBYTE buffer, LONG size, LONG* done) {
    // Appends rather than assigns, since the control may deliver its output in several pieces.
    reinterpret_cast<Stream*>(cookie)->bytes.append(reinterpret_cast<const char*>(buffer),
                                                    static_cast<std::size_t>(size));
    *done = size;
    return 0;
}

long StreamIn(CRichEditCtrl& edit, const std::string& bytes, int format, DWORD* error = nullptr) {
    Stream s{bytes};
    // The cookie is the address of a local, so it is good only until this function returns.
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&s), 0, ReadCallback};
    const long n = edit.StreamIn(format, es);
    // The error is read after the call because the control writes it into es while streaming.
    if (error) *error = es.dwError;
    return n;
}

std::string StreamOut(CRichEditCtrl& edit, int format) {
    Stream s;
    EDITSTREAM es{reinterpret_cast<DWORD_PTR>(&s), 0, WriteCallback};
    edit.StreamOut(format, es);
    return s.bytes;
}

using ui::test::WindowText;

CHARFORMAT Format(CRichEditCtrl& edit, long from, long to) {
    // The control reports the format of its selection, so the range is selected first and stays
    // selected for the caller.
    edit.SetSel(from, to);
    CHARFORMAT cf{};
    cf.cbSize = sizeof cf;
    edit.GetSelectionCharFormat(cf);
    return cf;
}

// The notice the description palette streams in when an entity has nothing
// to show: three empty paragraphs, then the text centred, bold, black, 9
// points, in 宋体.
const char kNotice[] =
    "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{\\f0\\fnil\\fprq2"
    "\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}\r\n{\\colortbl ;\\red0\\green0\\blue0;}\r\n"
    "\\viewkind4\\uc1\\pard\\lang2052\\f0\\fs18\\par\r\n\\par\r\n\\par\r\n"
    "\\pard\\qc\\cf1\\b\\'ce\\'de\\'ca\\'f4\\'d0\\'d4\\'cf\\'d4\\'ca\\'be\\par\r\n}\r\n";

TEST(RichEditTest, StreamsInTheNoticeWithItsFormats) {
    RichHost host;
    CRichEditCtrl edit;
    ASSERT_TRUE(
        edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE | ES_READONLY, RECT{0, 0, 110, 91}, &host, 201));
    // The palette's interface colour behind the text.
    EXPECT_EQ(edit.SetBackgroundColor(FALSE, RGB(255, 255, 225)), 0xFFFFFFFFu);
    EXPECT_EQ(ui::RichEditBackground(edit.m_hWnd), RGB(255, 255, 225));
    EDITSTREAM none{0, 0, nullptr};
    EXPECT_EQ(edit.StreamIn(SF_RTF, none), 0); // no callback: nothing to read
    // Three empty paragraphs give three line breaks of two characters, and the notice has five: 3
    // * 2 + 5 = 11. The closing \par adds nothing.
    EXPECT_EQ(StreamIn(edit, kNotice, SF_RTF), 11);
    EXPECT_EQ(WindowText(edit), L"\r\n\r\n\r\n无属性显示");
    const CHARFORMAT cf = Format(edit, 6, 11);
    // On reading, the mask names the properties that are uniform over the selection. A value means
    // something only when its bit is set.
    EXPECT_EQ(cf.dwMask & (CFM_BOLD | CFM_COLOR | CFM_SIZE | CFM_FACE),
              CFM_BOLD | CFM_COLOR | CFM_SIZE | CFM_FACE);
    EXPECT_TRUE(cf.dwEffects & CFE_BOLD);
    // The text names colour 1 of the table, so it has an explicit colour even though that colour
    // is black.
    EXPECT_FALSE(cf.dwEffects & CFE_AUTOCOLOR);
    EXPECT_EQ(cf.crTextColor, RGB(0, 0, 0));
    // \fs18 counts half points and yHeight counts twips, 20 to the point: 9 points is 180.
    EXPECT_EQ(cf.yHeight, 180);
    EXPECT_EQ(std::wstring(cf.szFaceName), L"宋体");
    PARAFORMAT pf{};
    pf.cbSize = sizeof pf;
    // Works on the selection Format left, characters 6 to 11, which is the centred last paragraph.
    edit.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_CENTER);
    edit.SetSel(0, 0);
    edit.GetParaFormat(pf);
    EXPECT_EQ(pf.wAlignment, PFA_LEFT);
}

TEST(RichEditTest, RtfOutAndInKeepsBoldAndColour) {
    RichHost host;
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{0, 0, 200, 100}, &host, 1));
    // Positions used below: 0 to 2 are the two Chinese characters, 2 to 9 the space and the
    // chainage, 9 to 11 the line break, 11 to 13 the second line.
    edit.SetWindowText(L"桩号 K1+200\r\n红色");
    CHARFORMAT bold{};
    bold.cbSize = sizeof bold;
    // On setting, only the properties in the mask change, so the font and colour of the range stay
    // as they were.
    bold.dwMask = CFM_BOLD;
    bold.dwEffects = CFE_BOLD;
    edit.SetSel(0, 2);
    edit.SetSelectionCharFormat(bold);
    CHARFORMAT red{};
    red.cbSize = sizeof red;
    red.dwMask = CFM_COLOR;
    red.crTextColor = RGB(255, 0, 0);
    edit.SetSel(11, 13);
    edit.SetSelectionCharFormat(red);
    const std::string rtf = StreamOut(edit, SF_RTF);

    CRichEditCtrl other;
    ASSERT_TRUE(other.Create(WS_CHILD | WS_VISIBLE | ES_MULTILINE, RECT{0, 0, 200, 100}, &host, 2));
    // Without SFF_SELECTION the stream replaces the whole text, so none of this may remain.
    other.SetWindowText(L"old");
    ASSERT_EQ(StreamIn(other, rtf, SF_RTF), 13) << rtf;
    EXPECT_EQ(WindowText(other), L"桩号 K1+200\r\n红色");
    struct Row {
        long from, to;
        bool bold;
        COLORREF colour; // 0xFFFFFFFF: automatic
    } rows[] = {{0, 2, true, 0xFFFFFFFF}, {2, 9, false, 0xFFFFFFFF}, {11, 13, false, RGB(255, 0, 0)}};
    for (const Row& r : rows) {
        const CHARFORMAT cf = Format(other, r.from, r.to);
        EXPECT_EQ((cf.dwMask & (CFM_BOLD | CFM_COLOR)), CFM_BOLD | CFM_COLOR) << r.from;
        EXPECT_EQ((cf.dwEffects & CFE_BOLD) != 0, r.bold) << r.from;
        // RGB leaves the top byte zero, so 0xFFFFFFFF cannot be a real colour and can stand for
        // automatic.
        if (r.colour == 0xFFFFFFFF)
            EXPECT_TRUE(cf.dwEffects & CFE_AUTOCOLOR) << r.from;
        else
            EXPECT_EQ(cf.crTextColor, r.colour) << r.from;
    }
    // A mixed selection does not claim the property it does not share.
    EXPECT_EQ(Format(other, 0, 4).dwMask & CFM_BOLD, 0u);
    // Out as text, in the ANSI code page.
    EXPECT_EQ(StreamOut(other, SF_TEXT), platform::WideToAnsi(L"桩号 K1+200\r\n红色"));
}

TEST(RichEditTest, ARefusedRtfChangesNothing) {
    RichHost host;
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 20}, &host, 1));
    edit.SetWindowText(L"kept");
    // The three fail at different points: no RTF header, a brace still open when the bytes run
    // out, and colour 3 where the table holds only entry 0.
    for (const char* bad : {"plain text", "{\\rtf1 unclosed", "{\\rtf1{\\colortbl;}\\cf3 x}"}) {
        DWORD error = 0;
        EXPECT_EQ(StreamIn(edit, bad, SF_RTF, &error), 0) << bad;
        // The callback itself returned 0 throughout, so this error comes from the control's
        // reading of the bytes.
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_INVALID_DATA)) << bad;
        // The unclosed document fails only at its last byte, so the old text can survive only if
        // nothing is replaced before the whole input is accepted.
        EXPECT_EQ(WindowText(edit), L"kept") << bad;
        EXPECT_FALSE(ui::RichEditStreamError(edit.m_hWnd).empty()) << bad;
    }
    // A successful read also clears the message left by the last refusal in the loop.
    EXPECT_EQ(StreamIn(edit, "{\\rtf1 ok}", SF_RTF), 2);
    EXPECT_TRUE(ui::RichEditStreamError(edit.m_hWnd).empty());
}

TEST(RichEditTest, TypedAndReplacedTextTakesTheFormatAtTheCaret) {
    RichHost host;
    CRichEditCtrl edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE, RECT{0, 0, 200, 20}, &host, 1));
    ASSERT_EQ(StreamIn(edit, "{\\rtf1 a{\\b b}c}", SF_RTF), 3);
    // After the bold "b": typed text is bold.
    edit.SetSel(2, 2);
    ASSERT_TRUE(ui::ApplyStep(host, L"type 1 XY"));
    EXPECT_EQ(WindowText(edit), L"abXYc");
    // Characters 1 to 4 are the original bold b and the two typed after it.
    EXPECT_TRUE(Format(edit, 1, 4).dwEffects & CFE_BOLD);
    EXPECT_FALSE(Format(edit, 4, 5).dwEffects & CFE_BOLD);
    // A format set on an empty selection goes to what is inserted there.
    CHARFORMAT italic{};
    italic.cbSize = sizeof italic;
    italic.dwMask = CFM_ITALIC;
    italic.dwEffects = CFE_ITALIC;
    edit.SetSel(0, 0);
    edit.SetSelectionCharFormat(italic);
    edit.ReplaceSel(L"<");
    EXPECT_EQ(WindowText(edit), L"<abXYc");
    EXPECT_TRUE(Format(edit, 0, 1).dwEffects & CFE_ITALIC);
    EXPECT_FALSE(Format(edit, 1, 2).dwEffects & CFE_ITALIC);
    // Streaming into the selection keeps the text around it.
    edit.SetSel(1, 2);
    // The selection is the single a, so only that is replaced. The result counts the streamed
    // characters, not the whole text.
    ASSERT_EQ(StreamIn(edit, "{\\rtf1\\ul U}", SF_RTF | SFF_SELECTION), 1);
    EXPECT_EQ(WindowText(edit), L"<UbXYc");
    EXPECT_TRUE(Format(edit, 1, 2).dwEffects & CFE_UNDERLINE);
    EXPECT_TRUE(Format(edit, 2, 3).dwEffects & CFE_BOLD);
    // The Format calls above moved the selection. The range 0 to -1 selects the whole text.
    edit.SetSel(0, -1);
    EXPECT_EQ(edit.GetSelText(), CString(L"<UbXYc"));
}

} // namespace
