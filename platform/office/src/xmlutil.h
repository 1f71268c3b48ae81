// Small XML helpers over TinyXML shared by the .xlsx and .docx code.
// Internal to platform_office.
#pragma once

#include <tinyxml.h>

#include <string>
#include <string_view>

namespace platform::office::xmlu {

// Parses without condensing white space; false on malformed XML.
bool Parse(const std::string& text, TiXmlDocument& doc);
// An element and its content as compact text.
std::string Print(const TiXmlNode* node);
// A whole part: declaration and root element.
std::string PrintDocument(const TiXmlElement* root);

// The element name without its namespace prefix.
std::string_view Local(const TiXmlElement* e);
bool Is(const TiXmlElement* e, std::string_view local);
TiXmlElement* Child(TiXmlNode* parent, std::string_view local);
const TiXmlElement* Child(const TiXmlNode* parent, std::string_view local);
// An attribute by local name ("r:id" is found as "id" when prefixed).
const char* Attr(const TiXmlElement* e, const char* name);
std::string AttrStr(const TiXmlElement* e, const char* name);
// All text below the element.
std::string TextOf(const TiXmlElement* e);

// Escaping for generated XML: text and attribute values.
std::string Escape(std::string_view utf8);
std::string Num(double v);

} // namespace platform::office::xmlu
