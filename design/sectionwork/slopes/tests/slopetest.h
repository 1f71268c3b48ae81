// The slope component tests' drawing, with the helpers they share: a
// component's XML element as text, a component read back from such text,
// the message boxes shown, and a preview view of the host's graphics system.
#pragma once

#include "sectionwork/slopes/slopemodule.h"

#include "testkit/drawing.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"
#include "ed/acgs.h"
#include "xml/markupio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>
#include <memory>
#include <string>
#include <vector>

namespace slopetest {

inline constexpr const wchar_t* kSlopeXml = L"T:\\slope.xml";

class SlopeTest : public suitetest::DrawingTest {
protected:
    void TearDown() override {
        if (m_view) acgsGetGsManager()->getGSClassFactory()->deleteView(m_view);
        DrawingTest::TearDown();
    }
    // The file's text with the component written in a root element.
    static std::wstring XmlOf(const CSlopeModule& component) {
        {
            XmlWriter writer(kSlopeXml);
            writer.SetIndent(1);
            writer.SetIndentation(4);
            writer.WriteStartDocument(1);
            writer.WriteStartElement(L"Root");
            component.WriteXml(&writer);
            writer.WriteEndElement();
            writer.WriteEndDocument();
            writer.Flush();
            writer.Close();
        }
        return ReadUtf8(kSlopeXml);
    }
    // A file's text in UTF-8, and the text written so.
    static std::wstring ReadUtf8(const std::wstring& path) {
        std::ifstream in(suitetest::Native(path), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        return platform::Utf8ToWide(bytes.str());
    }
    static void WriteUtf8(const std::wstring& path, const std::wstring& text) {
        std::ofstream(suitetest::Native(path), std::ios::binary) << platform::WideToUtf8(text);
    }
    // The element "Slope" of the text: from its start to the end of its line.
    static std::wstring SlopeLine(const std::wstring& text) {
        std::size_t at = text.find(L"<Slope");
        return at == std::wstring::npos ? std::wstring() : text.substr(at, text.find(L'\n', at) - at);
    }
    // The first record element of the text, made by its "Name" and read.
    static SlopeModulePtr ReadBack(const std::wstring& text) {
        WriteUtf8(kSlopeXml, text);
        XmlReader reader(kSlopeXml);
        while (reader.Read()) {
            if (reader.AttributeCount() == 0) continue;
            SlopeModulePtr component(CreateSlopeModuleByName(reader.GetAttribute(L"Name")));
            component->ReadXml(&reader);
            return component;
        }
        return nullptr;
    }
    // The message boxes shown so far, "caption: text".
    static std::vector<std::wstring> Boxes() {
        std::vector<std::wstring> boxes;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox 0x", 0) == 0) boxes.push_back(line.substr(line.find(L"] ") + 2));
        return boxes;
    }
    AcGsView* View() {
        if (!m_view) m_view = acgsGetGsManager()->getGSClassFactory()->createView();
        return m_view;
    }

private:
    AcGsView* m_view = nullptr;
};

} // namespace slopetest
