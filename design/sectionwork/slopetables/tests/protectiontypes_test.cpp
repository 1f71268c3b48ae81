// The slope protection types file: the template copied once, the reader's
// rules (type marks in any case, attributes by position, the later type of a
// name) and the writer's round trip, a failed save and an entity that is
// never resolved.
#include "sectionwork/slopetables/protectiontypes.h"

#include "roadtest/projecttest.h"
#include "testkit/sandbox.h"

#include "base/codepage.h"
#include "base/interaction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

using sectionwork::HuPoCaiLiao;
using sectionwork::HuPoCaiLiaoArray;
using sectionwork::ProtectionTypesFile;

class ProtectionTypesTest : public roadtest::ProjectTest {
protected:
    const wchar_t* UserSettingsDir() const override { return roadtest::kUserDir; }

    static void WriteXml(const CString& path, const std::wstring& body) {
        suitetest::WriteBytes(path.GetString(), platform::WideToUtf8(L"<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n" + body));
    }
    static std::wstring Materials(const ProtectionTypesFile& file, const wchar_t* type) {
        const HuPoCaiLiaoArray* list = file.Types().Lookup(type);
        if (list == nullptr) return L"<none>";
        std::wstring text;
        for (INT_PTR i = 0; i < list->GetSize(); ++i) {
            const HuPoCaiLiao& m = list->GetAt(i);
            CString usage;
            usage.Format(L"%g", m.usage);
            text += std::wstring(m.name.GetString()) + L"|" + m.unit.GetString() + L"|" + usage.GetString() + L";";
        }
        return text;
    }
    static int ReadFailures() {
        int count = 0;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.rfind(L"[msgbox", 0) == 0 && line.find(L"读取文件失败，请检查文件格式是否正确!") != std::wstring::npos)
                ++count;
        return count;
    }
};

TEST_F(ProtectionTypesTest, TheTemplateIsCopiedOnceAndLaterRunsReadTheUserCopy) {
    EXPECT_EQ(std::wstring(sectionwork::ProtectionTypesUserPath().GetString()), L"T:\\Road\\User\\bpfhlx.xml");
    EXPECT_EQ(std::wstring(sectionwork::ProtectionTypesTemplatePath().GetString()), L"T:\\Road\\Sys\\bpfhlx.xml");
    WriteXml(sectionwork::ProtectionTypesTemplatePath(),
             L"<边坡防护类型 ver=\"1\"><草皮 type=\"HP\"><序号0 材料名称=\"草皮\" 材料单位=\"m2\" 每平米用量=\"1.000\"/>"
             L"</草皮></边坡防护类型>");
    ProtectionTypesFile first;
    ASSERT_TRUE(first.LoadProtectionTypes());
    EXPECT_EQ(Materials(first, L"草皮"), L"草皮|m2|1;");
    EXPECT_TRUE(suitetest::NativeExists(L"T:\\Road\\User\\bpfhlx.xml"));

    WriteXml(sectionwork::ProtectionTypesTemplatePath(),
             L"<边坡防护类型 ver=\"1\"><框格 type=\"HP\"></框格></边坡防护类型>");
    ProtectionTypesFile second;
    ASSERT_TRUE(second.LoadProtectionTypes());
    EXPECT_EQ(Materials(second, L"草皮"), L"草皮|m2|1;");
    EXPECT_EQ(Materials(second, L"框格"), L"<none>");
}

TEST_F(ProtectionTypesTest, TheShippedTemplateReads) {
    const auto shipped = suitetest::SourceRoot() / "design" / "sectionwork" / "data" / "Sys" / "bpfhlx.xml";
    std::filesystem::copy_file(shipped, Native(sectionwork::ProtectionTypesTemplatePath().GetString()));
    ProtectionTypesFile file;
    ASSERT_TRUE(file.LoadProtectionTypes());
    EXPECT_EQ(file.Types().GetCount(), 3);
    EXPECT_NE(file.Types().Lookup(L"框格"), nullptr);
}

TEST_F(ProtectionTypesTest, TheReaderTakesMarksInAnyCaseAttributesByPositionAndTheLaterTypeOfAName) {
    WriteXml(sectionwork::ProtectionTypesUserPath(),
             L"<边坡防护类型 ver=\"1\">"
             L"<Turf type=\"hp\"><序号0 材料名称=\"sod\" 材料单位=\"m2\" 每平米用量=\"1.25\"/></Turf>"
             L"<Frame type=\"Hp\"><序号0 材料单位=\"m3\" 材料名称=\"concrete\" 每平米用量=\"0.08\"/></Frame>"
             L"<Note type=\"HPX\"><序号0 材料名称=\"x\" 材料单位=\"y\" 每平米用量=\"1\"/></Note>"
             L"<Stone type=\"HP\"><序号0 材料名称=\"old\" 材料单位=\"m3\" 每平米用量=\"9\"/></Stone>"
             L"<Stone type=\"HP\"><序号0 材料名称=\"new\" 材料单位=\"m3\" 每平米用量=\"0.3abc\"/>"
             L"<序号1 材料名称=\"none\" 材料单位=\"t\" 每平米用量=\"abc\"/></Stone>"
             L"<Grass type=\"HP\"><序号0 材料名称=\"seed\" 材料单位=\"kg\" 每平米用量=\"0.02\"/>"
             L"<grass/><序号1 材料名称=\"late\" 材料单位=\"kg\" 每平米用量=\"1\"/></Grass>"
             L"</边坡防护类型>");
    ProtectionTypesFile file;
    ASSERT_TRUE(file.LoadProtectionTypes());
    EXPECT_EQ(Materials(file, L"Turf"), L"sod|m2|1.25;");
    // The first attribute is the name, whatever it is called.
    EXPECT_EQ(Materials(file, L"Frame"), L"m3|concrete|0.08;");
    EXPECT_EQ(Materials(file, L"Note"), L"<none>");
    EXPECT_EQ(Materials(file, L"Stone"), L"new|m3|0.3;none|t|0;");
    // An element named after the type in another case ends the type at its
    // end; it counts as a material on the way.
    EXPECT_EQ(Materials(file, L"Grass"), L"seed|kg|0.02;||0;");
    EXPECT_EQ(Materials(file, L"grass"), L"<none>");
    EXPECT_EQ(ReadFailures(), 0);
}

TEST_F(ProtectionTypesTest, WhatIsSavedReadsBackATypeWithoutMaterialsIncluded) {
    ProtectionTypesFile file;
    auto* masonry = new HuPoCaiLiaoArray;
    masonry->Add(HuPoCaiLiao{L"M7.5浆砌片石 \"<&>\"", L"m3", 1.5});
    masonry->Add(HuPoCaiLiao{L"砂砾", L"m3", 0.1});
    file.Types().SetAt(L"浆砌片石", masonry);
    file.Types().SetAt(L"草皮", new HuPoCaiLiaoArray);
    const CString path = sectionwork::ProtectionTypesUserPath();
    ASSERT_TRUE(file.SaveProtectionTypes(path));
    const std::string bytes = suitetest::ReadBytes(path.GetString());
    EXPECT_NE(bytes.find(platform::WideToUtf8(L"每平米用量=\"1.500\"")), std::string::npos);

    ProtectionTypesFile read;
    ASSERT_TRUE(read.LoadProtectionTypes());
    EXPECT_EQ(Materials(read, L"浆砌片石"), L"M7.5浆砌片石 \"<&>\"|m3|1.5;砂砾|m3|0.1;");
    EXPECT_EQ(Materials(read, L"草皮"), L"");
    EXPECT_EQ(read.Types().GetCount(), 2);
}

TEST_F(ProtectionTypesTest, ASaveThatFailsSaysSoAndKeepsTheFile) {
    const CString path = sectionwork::ProtectionTypesUserPath();
    WriteXml(path, L"<边坡防护类型 ver=\"1\"/>");
    const std::string before = suitetest::ReadBytes(path.GetString());
    ProtectionTypesFile file;
    file.Types().SetAt(L"草皮", new HuPoCaiLiaoArray);
    EXPECT_FALSE(file.SaveProtectionTypes(L"T:\\Road\\NoSuchFolder\\bpfhlx.xml"));
    std::filesystem::create_directories(Native(std::wstring(path.GetString()) + L".dir"));
    EXPECT_FALSE(file.SaveProtectionTypes(path + L".dir"));
    EXPECT_EQ(suitetest::ReadBytes(path.GetString()), before);
}

TEST_F(ProtectionTypesTest, ADamagedFileSaysSoAndKeepsTheTypesReadBeforeTheFault) {
    m_checkMessageBoxes = false;
    WriteXml(sectionwork::ProtectionTypesUserPath(),
             L"<边坡防护类型 ver=\"1\"><草皮 type=\"HP\"><序号0 材料名称=\"草皮\" 材料单位=\"m2\" 每平米用量=\"1\"/></草皮>"
             L"<框格 type=\"HP\"><序号0 材料名称=\"砼\"");
    Script(L"OK");
    ProtectionTypesFile file;
    EXPECT_FALSE(file.LoadProtectionTypes());
    EXPECT_EQ(ReadFailures(), 1);
    EXPECT_EQ(Materials(file, L"草皮"), L"草皮|m2|1;");
}

TEST_F(ProtectionTypesTest, AnExternalEntityIsNeverResolved) {
    m_checkMessageBoxes = false;
    suitetest::WriteText(L"T:\\secret.txt", L"SECRET");
    WriteXml(sectionwork::ProtectionTypesUserPath(),
             L"<!DOCTYPE 边坡防护类型 [<!ENTITY leak SYSTEM \"" +
                 std::wstring(Native(L"T:\\secret.txt").wstring()) +
                 L"\">]><边坡防护类型 ver=\"1\"><草皮 type=\"HP\"><序号0 材料名称=\"&leak;\" 材料单位=\"m2\" "
                 L"每平米用量=\"1\"/></草皮></边坡防护类型>");
    m_expectDry = true; // a reader that refuses the document type says so
    ProtectionTypesFile file;
    file.LoadProtectionTypes();
    EXPECT_EQ(Materials(file, L"草皮").find(L"SECRET"), std::wstring::npos) << Materials(file, L"草皮");
}

} // namespace
