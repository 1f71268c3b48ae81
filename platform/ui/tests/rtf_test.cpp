// The RTF reader and writer: documents in the shapes other programs write,
// the refusals, and our own output read back (and by LibreOffice).
#include "base/codepage.h"
#include "testing/oracle.h"
#include "ui/rtf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using ui::rtf::CharFormat;
using ui::rtf::Document;

// The text of `doc` with every character's format as a letter code: b bold,
// i italic, u underline, c<rrggbb> colour, the size and the face.
std::wstring Describe(const Document& doc, std::size_t at) {
    // Uses at, so a format list shorter than the text throws instead of reading past its end.
    const CharFormat& f = doc.formats.at(at);
    wchar_t colour[16] = L"";
    // Red sits in the low byte of the value, so pure red prints as c0000ff and pure blue as
    // cff0000. Automatic colour prints nothing.
    if (!f.autoColor) swprintf(colour, 16, L"c%06x", static_cast<unsigned>(f.color));
    // Plain 11-point text in Arial therefore reads "/22/Arial", and the same in bold "b/22/Arial".
    return std::wstring(f.bold ? L"b" : L"") + (f.italic ? L"i" : L"") + (f.underline ? L"u" : L"") + colour +
           L"/" + std::to_wstring(f.halfPoints) + L"/" + f.face;
}

// Reads each document and compares its whole text, the formats at chosen characters and the
// alignment of each paragraph. In code page 936 two hex escapes make one character, so in the
// WordPad case the bold character is at 1 and the red word starts at 2.
TEST(RtfTest, ReadsTheShapesOtherProgramsWrite) {
    struct Case {
        const char* what;
        // In the picture case \bin3 takes the next three bytes raw, an opening brace, a closing
        // brace and a backslash. The brace after them closes the picture, and the e belongs to the
        // text again.
        const char* rtf;
        const wchar_t* text;
        std::vector<std::pair<std::size_t, const wchar_t*>> formats; // character, Describe
        // One entry per paragraph. A closing \par opens no further one, so "a\par\qr\par" has two:
        // the left-aligned a and an empty right-aligned one.
        std::vector<int> alignments;
    } cases[] = {
        {"a WordPad document in code page 936",
         "{\\rtf1\\ansi\\ansicpg936\\deff0\\deflang1033\\deflangfe2052{\\fonttbl{"
         "\\f0\\fnil\\fprq2\\fcharset134 "
         "\\'cb\\'ce\\'cc\\'e5;}{\\f1\\fswiss\\fcharset0 Arial;}}\r\n{\\colortbl "
         ";\\red255\\green0\\blue0;}\r\n"
         "{\\*\\generator Msftedit "
         "5.41.21.2510;}\\viewkind4\\uc1\\pard\\sa200\\sl276\\slmult1\\lang2052\\f0\\fs22"
         "\\'d6\\'d0\\b\\'ce\\'c4\\b0\\cf1\\f1 red\\cf0\\par\r\n}\r\n",
         L"中文red",
         {{0, L"/22/宋体"}, {1, L"b/22/宋体"}, {2, L"c0000ff/22/Arial"}},
         {ui::rtf::kLeft}},
        {"a LibreOffice document: a style sheet, \\u with its fallback, a font's alternative name",
         "{\\rtf1\\ansi\\deff3\\adeflang1025\n{\\fonttbl{\\f0\\froman\\fprq2\\fcharset0 Times New Roman;}"
         "{\\f3\\froman\\fprq2\\fcharset0 Liberation Serif{\\*\\falt Times New Roman};}}\n"
         "{\\colortbl;\\red0\\green0\\blue0;\\red0\\green0\\blue255;}\n"
         "{\\stylesheet{\\s0\\snext0\\ql\\widctlpar\\cf0\\kerning1\\loch\\f3\\fs24\\lang2052 Default "
         "Paragraph "
         "Style;}}\n{\\*\\generator LibreOffice/7.4$Linux_X86_64}{\\info{\\creatim\\yr2024\\mo5\\dy31}}\n"
         "\\pard\\plain \\s0\\qc\\cf0\\kerning1\\loch\\f3\\fs24 {\\b\\cf2 Blue "
         "bold}\\u36335\\'3f\\u21495\\'3f\\par "
         "\\pard\\plain \\s0\\ql\\i\\ul x\\ulnone y\\par }",
         L"Blue bold路号\r\nxy",
         {{0, L"bcff0000/24/Liberation Serif"},
          {9, L"/24/Liberation Serif"},
          {13, L"iu/24/Liberation Serif"},
          {14, L"i/24/Liberation Serif"}},
         {ui::rtf::kCenter, ui::rtf::kLeft}},
        {"a font table without inner groups, unknown words and symbols",
         "{\\rtf1\\ansi\\ansicpg1252\\cocoartf2639{\\fonttbl\\f0\\fswiss\\fcharset0 Helvetica;}\n"
         "\\f0\\fs28 \\cf0 a\\tab b\\line c\\~d\\emdash e\\lquote f\\rquote\\'e9\\unknownword12 g}",
         L"a\tb\vc\u00a0d\u2014e\u2018f\u2019\u00e9g",
         {{0, L"/28/Helvetica"}},
         {ui::rtf::kLeft}},
        {"\\uc2 skips a two-byte fallback; a surrogate pair makes one character",
         "{\\rtf1\\ansi\\ansicpg936{\\uc2\\u20013\\'d6\\'d0}x\\u-10179?\\u-8704?}",
         L"中x\U0001F600",
         {},
         {ui::rtf::kLeft}},
        {"escaped braces and backslash, a picture's binary data skipped",
         "{\\rtf1 a\\{b\\}c\\\\d{\\pict\\wmetafile8\\bin3 {}\\}e}",
         L"a{b}c\\de",
         {},
         {ui::rtf::kLeft}},
        {"the last \\par is the final paragraph mark; one before it is an empty paragraph",
         "{\\rtf1 a\\par\\qr\\par}",
         L"a\r\n",
         {},
         {ui::rtf::kLeft, ui::rtf::kRight}},
    };
    for (const Case& c : cases) {
        Document doc;
        std::wstring error;
        // A refused document ends the test here, since the comparisons below need a filled one.
        ASSERT_TRUE(ui::rtf::Read(c.rtf, doc, error)) << c.what << ": " << platform::WideToUtf8(error);
        EXPECT_EQ(doc.text, c.text) << c.what;
        // Every character, including both halves of a line break, has its own format. Describe
        // looks formats up by text position, so the sizes are checked first.
        ASSERT_EQ(doc.formats.size(), doc.text.size()) << c.what;
        for (const auto& [at, expected] : c.formats)
            EXPECT_EQ(Describe(doc, at), expected) << c.what << " at " << at;
        EXPECT_EQ(doc.alignments, c.alignments) << c.what;
    }
}

// Each input must fail with its own reason and leave the caller's document alone. The colour case
// has entries 0 and 1 only, so \cf5 is out of range; the nesting case opens 300 groups against a
// limit of 256.
TEST(RtfTest, RefusesWhatItCannotReadWithTheReason) {
    struct Case {
        // A std::string, unlike the table above, because the nesting case is built at run time.
        std::string rtf;
        // Only a part of the message; the check searches for it, so the reader may add detail
        // around it.
        const wchar_t* reason;
    } cases[] = {
        {"plain text", L"does not begin with {\\rtf"},
        {"{\\rtf1 unclosed", L"a closing brace is missing"},
        {"{\\rtf1 a}}", L"text after the end of the document"},
        {"{\\rtf1 \\'4g}", L"a hex escape needs two hex digits"},
        {"{\\rtf1{\\colortbl;\\red1\\green2\\blue3;}\\cf5 x}", L"colour 5 is not in the colour table"},
        {"{\\rtf1{\\colortbl;\\red300\\green0\\blue0;}}", L"a colour component outside 0 to 255"},
        {"{\\rtf1\\ansicpg4242 x}", L"code page 4242 is not supported"},
        {"{\\rtf1" + std::string(300, '{'), L"nested deeper than 256"},
        {"{\\rtf1\\bin99 ab}", L"\\bin runs past the end"},
        {"{\\rtf1\\fs99999999999 x}", L"is too long"},
        {"{\\rtf1 x\\", L"ends after a backslash"},
    };
    for (const Case& c : cases) {
        Document doc;
        doc.text = L"kept";
        std::wstring error;
        EXPECT_FALSE(ui::rtf::Read(c.rtf, doc, error)) << c.rtf;
        EXPECT_NE(error.find(c.reason), std::wstring::npos) << c.rtf << ": " << platform::WideToUtf8(error);
        // Some inputs, such as the one with an extra closing brace, fail after good text has been
        // read, so a partial result must not reach doc.
        EXPECT_EQ(doc.text, L"kept") << c.rtf;
    }
}

// A document with formats, alignments and characters the code page lacks.
Document Sample() {
    Document doc;
    CharFormat plain;
    CharFormat bold = plain;
    bold.bold = true;
    bold.face = L"宋体";
    bold.halfPoints = 18;
    CharFormat red = plain;
    red.autoColor = false;
    // The low byte is red, so this is pure red, not blue.
    red.color = 0x0000FF;
    red.italic = true;
    red.underline = true;
    // The semicolon and braces are RTF syntax inside a font table, so this name survives only if
    // the writer escapes it.
    red.face = L"A;b{c}";
    const std::pair<std::wstring, CharFormat> runs[] = {
        {L"无属性显示", bold}, {L"\r\n", bold}, {L"red {x}\\ ", red}, {L"\t\u00e9\u20ac\U0001F600", plain}};
    for (const auto& [text, format] : runs) {
        doc.text += text;
        // Adds one format per character of the run, which keeps formats as long as text.
        doc.formats.insert(doc.formats.end(), text.size(), format);
    }
    // The runs contain one line break and so make two paragraphs, each needing its alignment.
    doc.alignments = {ui::rtf::kCenter, ui::rtf::kJustify};
    return doc;
}

TEST(RtfTest, WhatItWritesReadsBackTheSame) {
    const Document doc = Sample();
    const std::string bytes = ui::rtf::Write(doc);
    // A search with rfind from position 0 can match only at the very start, so this is a prefix
    // check.
    EXPECT_EQ(bytes.rfind("{\\rtf1\\ansi\\ansicpg936", 0), 0u) << bytes;
    EXPECT_NE(bytes.find("\\'ce\\'de"), std::string::npos) << bytes; // 无 as a code-page escape
    EXPECT_NE(bytes.find("\\u-10179?\\u-8704?"), std::string::npos) << bytes;
    Document back;
    std::wstring error;
    ASSERT_TRUE(ui::rtf::Read(bytes, back, error)) << platform::WideToUtf8(error) << "\n" << bytes;
    EXPECT_EQ(back.text, doc.text);
    EXPECT_EQ(back.alignments, doc.alignments);
    for (std::size_t i = 0; i < doc.text.size(); ++i)
        EXPECT_EQ(Describe(back, i), Describe(doc, i)) << i;
    // Writing the document just read must give the same bytes, so a second round trip changes
    // nothing.
    EXPECT_EQ(ui::rtf::Write(back), bytes);
}

// LibreOffice reads what the writer makes: the text, the bold run and the colour.
TEST(RtfTest, LibreOfficeReadsWhatItWrites) {
    // The shell's command -v exits with a nonzero status when soffice is not on the path.
    if (std::system("command -v soffice >/dev/null 2>&1") != 0) SUITE_ORACLE_MISSING("LibreOffice (soffice)");
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time out of each other's directory.
    const fs::path dir = fs::temp_directory_path() / ("rtf_lo_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    Document doc;
    CharFormat bold;
    bold.bold = true;
    CharFormat red;
    red.autoColor = false;
    red.color = 0x0000FF;
    // The first pair spells out its type because the list's element type is deduced from it; the
    // second can then be a bare brace list.
    for (const auto& [text, format] : {std::pair<std::wstring, CharFormat>{L"粗体", bold}, {L"红字", red}}) {
        doc.text += text;
        doc.formats.insert(doc.formats.end(), text.size(), format);
    }
    doc.alignments = {ui::rtf::kLeft};
    // The stream is a temporary, destroyed at the end of this statement, so the file is flushed
    // and closed before soffice opens it.
    std::ofstream(dir / "doc.rtf", std::ios::binary) << ui::rtf::Write(doc);
    // HOME points into the temporary directory so that LibreOffice keeps its profile there and not
    // in the user's. The cd makes doc.html land there too.
    const std::string cmd = "cd " + dir.string() + " && HOME=" + dir.string() +
                            " soffice --headless --convert-to html doc.rtf >/dev/null 2>&1";
    ASSERT_EQ(std::system(cmd.c_str()), 0);
    std::ifstream in(dir / "doc.html", std::ios::binary);
    std::stringstream html;
    html << in.rdbuf();
    // The page is held in memory by now, so the directory can go before the checks.
    const std::string page = html.str();
    fs::remove_all(dir);
    EXPECT_NE(page.find("<b>粗体</b>"), std::string::npos) << page;
    // HTML writes red first, so the value 0x0000FF set above appears as ff0000.
    EXPECT_NE(page.find("#ff0000"), std::string::npos) << page;
    EXPECT_NE(page.find("红字"), std::string::npos) << page;
}

} // namespace
