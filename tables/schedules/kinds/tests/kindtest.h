// What the table kinds' tests share: a drawing with the table module
// loaded, and a stream that keeps a copy of every table a page hands it.
#pragma once

#include "schedulestest.h"

#include "schedules/tableentity/tableentity.h"

#include "dbframe/stream.h"

#include "db/dbents.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace schedulestest {

class KindTest : public SchedulesTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"schedules"}; }
};

// Keeps a copy of every table, the texts (with the traits flag they came
// with), the lines and the polylines (with the colour index pushed when
// they came) a page hands it.
class TableCatcher : public Tarvel::CStreamAcad {
public:
    struct Text {
        std::wstring text;
        AcGePoint3d point;
        double height, rotation, widthFactor;
        AcDb::TextHorzMode horizontal;
        AcDb::TextVertMode vertical;
        bool keptOwn;
    };
    struct Poly {
        std::vector<AcGePoint3d> points;
        std::vector<double> startWidths, endWidths;
        int colour;
    };
    void Entity(AcDbEntity* entity, bool keepOwn) override {
        if (const CTableEntity* table = CTableEntity::cast(entity)) {
            tables.emplace_back(new CTableEntity(*table));
            keptOwn = keepOwn;
        } else if (const AcDbText* text = AcDbText::cast(entity)) {
            const bool left = text->horizontalMode() == AcDb::kTextLeft && text->verticalMode() == AcDb::kTextBase;
            texts.push_back({text->textStringConst(), left ? text->position() : text->alignmentPoint(), text->height(),
                             text->rotation(), text->widthFactor(), text->horizontalMode(), text->verticalMode(),
                             keepOwn});
        } else if (const AcDbPolyline* pline = AcDbPolyline::cast(entity)) {
            Poly poly{{}, {}, {}, colours.empty() ? -1 : colours.back()};
            for (unsigned i = 0; i < pline->numVerts(); ++i) {
                AcGePoint3d point;
                pline->getPointAt(i, point);
                double start = 0, end = 0;
                pline->getWidthsAt(i, start, end);
                poly.points.push_back(point);
                poly.startWidths.push_back(start);
                poly.endWidths.push_back(end);
            }
            polylines.push_back(poly);
        }
    }
    void Line(const AcGePoint3d& start, const AcGePoint3d& end) override { lines.emplace_back(start, end); }
    void PushColorIndex(int index) override {
        colours.push_back(index);
        CStreamAcad::PushColorIndex(index);
    }
    void PopColor() override {
        if (!colours.empty()) colours.pop_back();
        CStreamAcad::PopColor();
    }
    std::vector<std::unique_ptr<CTableEntity>> tables;
    std::vector<Text> texts;
    std::vector<std::pair<AcGePoint3d, AcGePoint3d>> lines;
    std::vector<Poly> polylines;
    std::vector<int> colours;
    bool keptOwn = false;
};

} // namespace schedulestest
