// The title-block and countersign-block drawings that the suite installs
// (foundation/drafting/data/user/...), made here so that they can be written
// again when their content changes: run the test
// TitleFrameData.ShippedDrawingsMatchTheGenerator with
// DRAFTING_WRITE_DATA=1 in the environment to rewrite them.
//
// Every block is drawn around its insertion point as the frame drawing puts
// it: the general title block and the lower strips extend left and up from
// the lower right inner corner, the upper strips left and down from the upper
// right corner, the countersign block left and down from the upper left
// inner corner (into the binding margin).
#pragma once

#include "base/pathmap.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "db/dbsymtb.h"
#include "db/dxffile.h"
#include "ed/aced.h"

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace titleframedata {

struct Drawing {
    std::wstring name; // file title, without ".dwg"
    std::function<void(AcDbBlockTableRecord*)> draw;
};

inline void Add(AcDbBlockTableRecord* space, AcDbEntity* e) {
    if (space->appendAcDbEntity(e) == Acad::eOk)
        e->close();
    else
        delete e;
}

inline void Line(AcDbBlockTableRecord* space, double x1, double y1, double x2, double y2) {
    Add(space, new AcDbLine(AcGePoint3d(x1, y1, 0), AcGePoint3d(x2, y2, 0)));
}

inline void Rect(AcDbBlockTableRecord* space, double x1, double y1, double x2, double y2) {
    auto* p = new AcDbPolyline(4);
    p->addVertexAt(0, AcGePoint2d(x1, y1));
    p->addVertexAt(1, AcGePoint2d(x2, y1));
    p->addVertexAt(2, AcGePoint2d(x2, y2));
    p->addVertexAt(3, AcGePoint2d(x1, y2));
    p->setClosed(true);
    Add(space, p);
}

// A text centred on (x, y).
inline void Text(AcDbBlockTableRecord* space, double x, double y, double height, const wchar_t* text,
                 double rotation = 0) {
    auto* t = new AcDbText(AcGePoint3d(x, y, 0), text, AcDbObjectId::kNull, height, rotation);
    t->setHorizontalMode(AcDb::kTextCenter);
    t->setVerticalMode(AcDb::kTextVertMid);
    t->setAlignmentPoint(AcGePoint3d(x, y, 0));
    t->setWidthFactor(0.7);
    Add(space, t);
}

// A strip title block `width` long and 20 high; `down` draws it below the
// insertion point (an upper strip).
inline void Strip(AcDbBlockTableRecord* s, double width, bool down) {
    const double y0 = down ? -20 : 0, y1 = down ? 0 : 20;
    Rect(s, -width, y0, 0, y1);
    const wchar_t* cells[] = {L"设计单位", L"工程名称", L"图名", L"设计", L"复核", L"审核", L"图号", L"日期"};
    const int n = 8;
    for (int i = 1; i < n; ++i)
        Line(s, -width + i * width / n, y0, -width + i * width / n, y1);
    for (int i = 0; i < n; ++i)
        Text(s, -width + (i + 0.5) * width / n, (y0 + y1) / 2, 3.5, cells[i]);
}

// The widths of the strips of A0 to A4: they fit the inner frame of the
// landscape sheet of that size and of the portrait sheet one size larger.
inline const double kStripWidth[5] = {1154, 806, 559, 390, 287};

inline std::vector<Drawing> TitleBlocks() {
    std::vector<Drawing> out;
    out.push_back({L"vrtq_0", [](AcDbBlockTableRecord* s) {
                       Rect(s, -180, 0, 0, 56);
                       Line(s, -180, 14, 0, 14);
                       Line(s, -180, 28, -50, 28);
                       Line(s, -180, 42, -50, 42);
                       Line(s, -50, 0, -50, 56);
                       Line(s, -150, 0, -150, 42);
                       Text(s, -115, 49, 5, L"设计单位");
                       Text(s, -25, 35, 5, L"工程名称");
                       Text(s, -165, 35, 3.5, L"设计");
                       Text(s, -165, 21, 3.5, L"复核");
                       Text(s, -165, 7, 3.5, L"审核");
                       Text(s, -25, 7, 3.5, L"图号");
                   }});
    for (int size = 0; size < 5; ++size) {
        for (int kind = 1; kind <= 2; ++kind) {
            double width = kStripWidth[size];
            bool down = kind == 2;
            out.push_back({L"vrtq_A" + std::to_wstring(size) + L"_" + std::to_wstring(kind),
                           [width, down](AcDbBlockTableRecord* s) { Strip(s, width, down); }});
        }
    }
    out.push_back({L"vrtq_3u", [](AcDbBlockTableRecord* s) {
                       Rect(s, -30, -80, 0, 0);
                       Line(s, -30, -40, 0, -40);
                       Text(s, -15, -20, 3.5, L"设计单位");
                       Text(s, -15, -60, 3.5, L"工程名称");
                   }});
    out.push_back({L"vrtq_3l", [](AcDbBlockTableRecord* s) {
                       Rect(s, -30, 0, 0, 60);
                       Line(s, -30, 30, 0, 30);
                       Text(s, -15, 45, 3.5, L"图名");
                       Text(s, -15, 15, 3.5, L"图号");
                   }});
    return out;
}

inline Drawing Countersign() {
    return {L"vrhql", [](AcDbBlockTableRecord* s) {
                Rect(s, -20, -100, 0, 0);
                Line(s, -10, -100, -10, 0);
                const wchar_t* cells[] = {L"专业", L"姓名", L"日期", L"签字"};
                for (int i = 1; i < 4; ++i)
                    Line(s, -20, -25.0 * i, 0, -25.0 * i);
                for (int i = 0; i < 4; ++i)
                    Text(s, -15, -12.5 - 25.0 * i, 3, cells[i], 1.5707963267948966);
            }};
}

// Writes one drawing as DXF text under the name "<folder>\<name>.dwg" (the
// host's INSERT adds ".dwg"; drawings are DXF text in this suite).
inline bool WriteDrawing(const std::wstring& folder, const Drawing& d) {
    auto db = std::make_unique<AcDbDatabase>(true, true);
    AcDbBlockTableRecord* space = nullptr;
    if (acdbOpenObject(space, db->modelSpaceId(), AcDb::kForWrite) != Acad::eOk) return false;
    d.draw(space);
    space->close();
    std::filesystem::create_directories(platform::MapPath(folder));
    return acdbDxfOutDatabase(db.get(), (folder + L"\\" + d.name + L".dwg").c_str()) == Acad::eOk;
}

// Writes the whole set below an installation folder ("...\user\vrtq" and so
// on, with the delivered copies in the "_default" folders).
inline bool WriteAll(const std::wstring& install) {
    bool ok = true;
    for (const wchar_t* sub : {L"user\\vrtq", L"user\\vrtq_default"})
        for (const Drawing& d : TitleBlocks())
            ok = WriteDrawing(install + L"\\" + sub, d) && ok;
    for (const wchar_t* sub : {L"user\\vrhql", L"user\\vrhql_default"})
        ok = WriteDrawing(install + L"\\" + sub, Countersign()) && ok;
    return ok;
}

} // namespace titleframedata
