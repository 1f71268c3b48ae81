#include "scriptfixture.h"

#include "testkit/entities.h"

#include "base/codepage.h"
#include "db/dbents.h"
#include "db/dbsymtb.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace hktest {

namespace fs = std::filesystem;

void ScriptTest::Layer(const wchar_t* name, bool off, bool frozen, bool locked) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForWrite), Acad::eOk);
    auto* layer = new AcDbLayerTableRecord();
    layer->setName(name);
    layer->setIsOff(off);
    layer->setIsFrozen(frozen);
    layer->setIsLocked(locked);
    EXPECT_EQ(layers->add(layer), Acad::eOk);
    layer->close();
    layers->close();
}

void ScriptTest::SetCurrent(const wchar_t* layer) {
    AcDbLayerTable* layers = nullptr;
    ASSERT_EQ(Db()->getLayerTable(layers, AcDb::kForRead), Acad::eOk);
    AcDbObjectId id;
    EXPECT_EQ(layers->getAt(layer, id), Acad::eOk);
    layers->close();
    EXPECT_EQ(Db()->setClayer(id), Acad::eOk);
}

std::wstring ScriptTest::Append(AcDbEntity* entity, bool paperSpace) {
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(Db()->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbBlockTableRecord* space = nullptr;
    EXPECT_EQ(blocks->getAt(paperSpace ? ACDB_PAPER_SPACE : ACDB_MODEL_SPACE, space, AcDb::kForWrite), Acad::eOk);
    blocks->close();
    AcDbObjectId id;
    EXPECT_EQ(space->appendAcDbEntity(id, entity), Acad::eOk);
    space->close();
    AcDbHandle handle;
    entity->getAcDbHandle(handle);
    entity->close();
    wchar_t text[20] = {};
    handle.getIntoAsciiBuffer(text, 20);
    return text;
}

std::wstring ScriptTest::Line(const wchar_t* layer, double x0, double y0, double x1, double y1, bool paperSpace) {
    auto* line = new AcDbLine(AcGePoint3d(x0, y0, 0), AcGePoint3d(x1, y1, 0));
    line->setDatabaseDefaults(Db());
    line->setLayer(layer);
    return Append(line, paperSpace);
}

std::wstring ScriptTest::Text(const wchar_t* layer, double x, double y, const wchar_t* value) {
    auto* text = new AcDbText(AcGePoint3d(x, y, 0), value);
    text->setDatabaseDefaults(Db());
    text->setLayer(layer);
    return Append(text);
}

std::wstring ScriptTest::Circle(const wchar_t* layer, double x, double y, double radius) {
    auto* circle = new AcDbCircle(AcGePoint3d(x, y, 0), AcGeVector3d::kZAxis, radius);
    circle->setDatabaseDefaults(Db());
    circle->setLayer(layer);
    return Append(circle);
}

void ScriptTest::Block(const wchar_t* name) {
    AcDbBlockTable* blocks = nullptr;
    ASSERT_EQ(Db()->getBlockTable(blocks, AcDb::kForWrite), Acad::eOk);
    auto* block = new AcDbBlockTableRecord();
    block->setName(name);
    AcDbObjectId id;
    EXPECT_EQ(blocks->add(id, block), Acad::eOk);
    blocks->close();
    auto* line = new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(1, 0, 0));
    line->setDatabaseDefaults(Db());
    EXPECT_EQ(block->appendAcDbEntity(line), Acad::eOk);
    line->close();
    block->close();
}

std::wstring ScriptTest::Insert(const wchar_t* block, const wchar_t* layer, double x, double y) {
    AcDbBlockTable* blocks = nullptr;
    EXPECT_EQ(Db()->getBlockTable(blocks, AcDb::kForRead), Acad::eOk);
    AcDbObjectId blockId;
    EXPECT_EQ(blocks->getAt(block, blockId), Acad::eOk);
    blocks->close();
    auto* reference = new AcDbBlockReference(AcGePoint3d(x, y, 0), blockId);
    reference->setDatabaseDefaults(Db());
    reference->setLayer(layer);
    return Append(reference);
}

ScriptTest::Result ScriptTest::Run(const std::wstring& lines) {
    Result result;
    const fs::path in = m_root / "in.dxf";
    const fs::path out = m_root / "out.dxf";
    // The first run closes the test's drawing: later ones open what it saved.
    if (Db() != nullptr) {
        EXPECT_EQ(Db()->dxfOut(in.wstring().c_str()), Acad::eOk);
    }
    std::error_code ec;
    fs::remove(out, ec);
    suitetest::CommandLineText();
    result.run = suitetest::RunHostScript(
        L"OPEN in.dxf\n" + lines + L"\n(command \"_.saveas\" \"out.dxf\")\nQUIT\n", {L"housekeeping"}, m_root);
    result.printed = suitetest::CommandLineText();
    if (fs::exists(out)) {
        result.saved = std::make_unique<AcDbDatabase>(false, true);
        EXPECT_EQ(result.saved->readDwgFile(out.wstring().c_str()), Acad::eOk);
    }
    return result;
}

namespace {
AcDbObjectId ByHandle(AcDbDatabase* db, const std::wstring& handle) {
    AcDbObjectId id;
    if (db != nullptr) db->getAcDbObjectId(id, false, AcDbHandle(handle.c_str()));
    return id;
}
} // namespace

std::wstring ScriptTest::LayerOf(AcDbDatabase* db, const std::wstring& handle) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ByHandle(db, handle), AcDb::kForRead) != Acad::eOk) return L"?";
    std::wstring layer = entity->layer().kwszPtr();
    entity->close();
    return layer;
}

bool ScriptTest::Exists(AcDbDatabase* db, const std::wstring& handle) {
    AcDbEntity* entity = nullptr;
    if (acdbOpenObject(entity, ByHandle(db, handle), AcDb::kForRead) != Acad::eOk) return false;
    entity->close();
    return true;
}

std::wstring ScriptTest::Flags(AcDbDatabase* db, const wchar_t* name) {
    AcDbLayerTable* layers = nullptr;
    if (db == nullptr || db->getLayerTable(layers, AcDb::kForRead) != Acad::eOk) return L"?";
    AcDbLayerTableRecord* layer = nullptr;
    const Acad::ErrorStatus es = layers->getAt(name, layer, AcDb::kForRead);
    layers->close();
    if (es != Acad::eOk) return L"?";
    std::wstring flags;
    if (layer->isOff()) flags += L"off ";
    if (layer->isFrozen()) flags += L"frozen ";
    if (layer->isLocked()) flags += L"locked ";
    layer->close();
    if (!flags.empty()) flags.pop_back();
    return flags;
}

std::wstring ScriptTest::CurrentLayer(AcDbDatabase* db) {
    AcDbLayerTableRecord* layer = nullptr;
    if (db == nullptr || acdbOpenObject(layer, db->clayer(), AcDb::kForRead) != Acad::eOk) return L"?";
    const wchar_t* name = nullptr;
    layer->getName(name);
    std::wstring out = name != nullptr ? name : L"";
    layer->close();
    return out;
}

int ScriptTest::Count(AcDbDatabase* db, const wchar_t* layer) {
    return static_cast<int>(suitetest::Entities(db, suitetest::EntityFilter().Layer(layer)).size());
}

std::wstring ScriptTest::Preselect(const std::vector<std::wstring>& handles) {
    std::wstring groups;
    for (const std::wstring& h : handles)
        groups += L" (5 . \"" + h + L"\")";
    return L"(sssetfirst nil (ssget \"X\" '((-4 . \"<OR\")" + groups + L" (-4 . \"OR>\"))))";
}

std::wstring After(const std::wstring& text, const std::wstring& from) {
    const size_t at = text.find(from);
    return at == std::wstring::npos ? std::wstring() : text.substr(at + from.size());
}

int Occurrences(const std::wstring& text, const std::wstring& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

} // namespace hktest
