// The symbol gallery module in a drawing of the road product: survey
// coordinates, block drawings written by the case, and gallery dialogs that
// play a scripted part and record how they were asked for.
#pragma once

#include "symbolshelf/gallery/galleryshow.h"

#include "roadcore/frame/dbbasics.h"
#include "roadtest/projecttest.h"
#include "testkit/entities.h"

#include "base/interaction.h"
#include "db/dbents.h"
#include "db/dbmain.h"
#include "ed/aced.h"
#include "hostui/hostwnd.h"

#include <gtest/gtest.h>

#include <deque>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace shelftest {

inline constexpr double kEast = 500000.0;
inline constexpr double kNorth = 3000000.0;
inline constexpr double kNear = 1e-6;

inline AcGePoint3d P(double x, double y) {
    return AcGePoint3d(kEast + x, kNorth + y, 0);
}
// The point as a script answer.
inline std::wstring At(double x, double y) {
    const AcGePoint3d p = P(x, y);
    return std::to_wstring(p.x) + L"," + std::to_wstring(p.y);
}

// What one showing of a scripted dialog ends with.
struct Outcome {
    Outcome(INT_PTR r = IDCANCEL, std::wstring p = {}, bool a = false) : result(r), path(std::move(p)), added(a) {}
    INT_PTR result = IDCANCEL;
    std::wstring path;  // the browser's chosen drawing
    bool added = false; // the browser ended by adding a block
};

// The doubles' shared record: every request, every showing.
struct Record {
    std::vector<symbolshelf::BrowserRequest> browsers;
    std::vector<symbolshelf::ManagerRequest> managers;
    std::vector<const void*> shownObjects; // the dialog object of each showing
    std::vector<CWnd*> trafficOwners;
    std::deque<Outcome> outcomes; // taken one a showing; cancel when none is left
    Outcome Next() {
        if (outcomes.empty()) return {};
        Outcome next = outcomes.front();
        outcomes.pop_front();
        return next;
    }
};

class ScriptedBrowser : public symbolshelf::GalleryBrowser {
public:
    explicit ScriptedBrowser(Record& record) : m_record(record) {}
    INT_PTR DoModal() override {
        m_record.shownObjects.push_back(this);
        m_last = m_record.Next();
        return m_last.result;
    }
    CString GetSelectedPath() const override { return m_last.path.c_str(); }
    bool IsBlockAdded() const override { return m_last.added; }

private:
    Record& m_record;
    Outcome m_last;
};

class ScriptedManager : public symbolshelf::GalleryManager {
public:
    explicit ScriptedManager(Record& record) : m_record(record) {}
    INT_PTR DoModal() override {
        m_record.shownObjects.push_back(this);
        return m_record.Next().result;
    }

private:
    Record& m_record;
};

class ShelfTest : public roadtest::ProjectTest {
protected:
    std::vector<std::wstring> Modules() const override { return {L"symbolshelf"}; }

    void SetUp() override {
        ProjectTest::SetUp();
        symbolshelf::GalleryDialogs doubles;
        doubles.browser = [this](const symbolshelf::BrowserRequest& request) {
            m_record.browsers.push_back(request);
            return std::make_unique<ScriptedBrowser>(m_record);
        };
        doubles.manager = [this](const symbolshelf::ManagerRequest& request) {
            m_record.managers.push_back(request);
            return std::make_unique<ScriptedManager>(m_record);
        };
        doubles.trafficRate = [this](CWnd* owner) {
            m_record.trafficOwners.push_back(owner);
            return m_record.Next().result;
        };
        m_previous = symbolshelf::SetGalleryDialogs(std::move(doubles));
    }
    void TearDown() override {
        symbolshelf::SetGalleryDialogs(std::move(m_previous));
        ProjectTest::TearDown();
    }

    // A drawing file holding one line from its base point.
    void WriteBlock(const std::wstring& path, double length = 2.0) {
        AcDbDatabase side(true, true);
        AcDbObjectId id;
        ASSERT_EQ(DL::postToDatabase(new AcDbLine(AcGePoint3d(0, 0, 0), AcGePoint3d(length, 0, 0)), true, id, &side),
                  Acad::eOk);
        std::filesystem::create_directories(Native(path).parent_path());
        ASSERT_EQ(side.saveAs(path.c_str()), Acad::eOk);
    }

    void Steps(const std::vector<std::wstring>& steps) {
        for (const std::wstring& step : steps)
            platform::Interaction::Instance().Push(step);
    }

    struct Placed {
        AcGePoint3d position;
        AcGeScale3d scale;
        double rotation = 0;
    };
    std::vector<Placed> References() {
        std::vector<Placed> placed;
        suitetest::ForEachEntity<AcDbBlockReference>(Db(), [&](const AcDbBlockReference& reference) {
            placed.push_back({reference.position(), reference.scaleFactors(), reference.rotation()});
        });
        return placed;
    }

    // The command line (since the case began) or the transcript said it.
    bool Said(const std::wstring& text) {
        m_printed += suitetest::CommandLineText();
        if (m_printed.find(text) != std::wstring::npos) return true;
        for (const std::wstring& line : platform::Interaction::Instance().Transcript())
            if (line.find(text) != std::wstring::npos) return true;
        return false;
    }
    // Starts a case of a table: no script, no transcript, nothing printed.
    void Fresh() {
        platform::Interaction::Instance().Reset();
        suitetest::CommandLineText();
        m_printed.clear();
    }

    Record m_record;

private:
    symbolshelf::GalleryDialogs m_previous;
    std::wstring m_printed;
};

} // namespace shelftest
