// Small XML helpers over TinyXML shared by the .xlsx and .docx code.
// Internal to platform_office.
#pragma once
#pragma GCC visibility push(default)

#include <tinyxml.h>

#include <string>
#include <string_view>

namespace platform::office::xmlu {

// Parses through the platform's guarded entry (base/xmlparse.h), white space
// kept; false on text it refuses, malformed XML or no root element.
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
// Whole numbers in attribute text, read as atoi reads them (leading digits;
// no digits or no text gives `fallback`) but held within int's range instead
// of overflowing.
int ToInt(const char* text, int fallback = 0);
int AttrInt(const TiXmlElement* e, const char* name, int fallback = 0);
// All text below the element.
std::string TextOf(const TiXmlElement* e);

// Escaping for generated XML: text and attribute values.
std::string Escape(std::string_view utf8);
std::string Num(double v);

} // namespace platform::office::xmlu

#pragma GCC visibility pop
