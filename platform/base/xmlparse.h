// The one way into the XML parser (TinyXML): every parse of the platform goes
// through ParseXml, which
// - refuses text the parser cannot safely read in its encoding: not valid
//   UTF-8 where the parser reads UTF-8 (it steps over the end of text that
//   ends inside a sequence), or holding a zero byte;
// - refuses elements nested deeper than kXmlMaxNesting (the parser recurses
//   once per level);
// - holds the one lock around the parser's process-wide white-space setting,
//   which it sets for the parse and restores after;
// - keeps text of white space only, which the parser drops, where white space
//   is preserved: inside an element that says xml:space="preserve" (until one
//   below says xml:space="default"), or everywhere when `preserveEverywhere`;
//   there text is also kept as written when the parse condenses white space.
// A refused text leaves `doc` in the error state (Error() true).
#pragma once
#pragma GCC visibility push(default)

#include <string>

class TiXmlDocument;

namespace platform {

inline constexpr int kXmlMaxNesting = 256;

enum class XmlParse {
    ok,
    invalidText, // not valid in its encoding, or a zero byte
    tooDeep,     // elements nested deeper than kXmlMaxNesting
    malformed,   // the parser's own error (doc.ErrorDesc() says which)
    noRoot,      // well-formed, but no root element
};

// How the parser reads the text's bytes (TinyXML's TiXmlEncoding values).
enum class XmlEncoding {
    detect = 0, // by the byte-order mark and the declaration, as TinyXML does
    utf8 = 1,
    legacy = 2, // bytes as they are (the ANSI code page's text)
};

XmlParse ParseXml(const std::string& text, TiXmlDocument& doc, XmlEncoding encoding = XmlEncoding::utf8,
                  bool condenseWhiteSpace = false, bool preserveEverywhere = false);

// A short description of a refusal or error, for messages.
const wchar_t* XmlParseText(XmlParse result);

} // namespace platform

#pragma GCC visibility pop
