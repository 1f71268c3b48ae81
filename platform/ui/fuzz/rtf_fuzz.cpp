// RTF for the rich edit: bytes either read or are refused with a reason; a
// document that read writes RTF that reads back to the same document and
// writes the same bytes again.
#include "fuzzseeds.h"
#include "ui/rtf.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

// Documents our writer makes, and one in the shape a word processor writes.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (fuzzseeds::Folder().empty()) return 0;
    ui::rtf::Document doc;
    ui::rtf::CharFormat bold;
    bold.bold = true;
    bold.face = L"宋体";
    bold.halfPoints = 18;
    ui::rtf::CharFormat red;
    red.autoColor = false;
    red.color = 0x0000FF;
    red.underline = true;
    for (const auto& [text, format] : {std::pair<std::wstring, ui::rtf::CharFormat>{L"\r\n无属性显示", bold},
                                       {L"\r\nred {x}\\\t\u00e9\U0001F600", red}}) {
        doc.text += text;
        doc.formats.insert(doc.formats.end(), text.size(), format);
    }
    doc.alignments = {ui::rtf::kLeft, ui::rtf::kCenter, ui::rtf::kRight};
    fuzzseeds::Write("ours.rtf", ui::rtf::Write(doc));
    fuzzseeds::Write(
        "wordpad.rtf",
        "{\\rtf1\\ansi\\ansicpg936\\deff0{\\fonttbl{\\f0\\fnil\\fcharset134 \\'cb\\'ce\\'cc\\'e5;}}"
        "{\\colortbl ;\\red255\\green0\\blue0;}{\\*\\generator Msftedit 5.41;}\\viewkind4\\uc1"
        "\\pard\\qc\\f0\\fs22\\'d6\\'d0\\b\\cf1 x\\u20013?{\\pict\\bin2 ab}\\par}");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    ui::rtf::Document doc;
    std::wstring error;
    if (!ui::rtf::Read(bytes, doc, error)) {
        if (error.empty()) std::abort();
        return 0;
    }
    if (doc.formats.size() != doc.text.size() ||
        doc.alignments.size() != ui::rtf::ParagraphStarts(doc.text).size())
        std::abort();
    const std::string saved = ui::rtf::Write(doc);
    ui::rtf::Document back;
    if (!ui::rtf::Read(saved, back, error) || !(back == doc)) {
        fuzzseeds::Dump("first-save.rtf", saved);
        std::abort();
    }
    if (ui::rtf::Write(back) != saved) std::abort();
    return 0;
}
