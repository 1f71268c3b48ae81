// Sub-entity selection: the user picks parts of one of the framework's
// entities (CDbEntity or CCivilDbEntity) one by one, all at once, or inside
// or crossing a window or polygon, adding to or removing from a running set
// of part identifiers, as in the host's own object selection.
//
// A click on empty space at the pick prompt starts a rectangle there (the
// selector's window-message watcher captures the click): a second corner to
// the right of the first selects the parts inside, to the left those
// crossing it.
//
// SelectSubentity: one part of one entity, picked on the command line.
#pragma once
#pragma GCC visibility push(default)

#include "db/dbmain.h"
#include "db/dbsubent.h"
#include "editorkit/prompts.h"
#include "ge/acarray.h"
#include "ge/point3d.h"

struct MSG;

namespace Tarvel {

class CSubentSelector {
public:
    // The selection-mode keywords, in the order of the keyword list.
    enum Mode {
        kSingle = 0,
        kAll,
        kBox,
        kWindow,
        kCrossing,
        kWPolygon,
        kCPolygon,
        kAdd,
        kRemove,
    };

    // Clears the remove mode and installs the window-message watcher.
    explicit CSubentSelector(const AcDbObjectId& entity);
    CSubentSelector(const CSubentSelector& other);
    // Copies the entity and the stored mode.
    CSubentSelector& operator=(const CSubentSelector& other);
    ~CSubentSelector();

    // The prompt loop: 0 when the user cancelled or abandoned a polygon, 1
    // when the selection was ended (Enter, or a pick that hit nothing with
    // no click captured). Every part in the set is unhighlighted on leaving.
    int select(const wchar_t* addPrompt, const wchar_t* removePrompt, AcArray<int> types,
               AcArray<AcDbSubentId>* subents);
    // One pick: 0 cancelled, 2 a keyword, 1 nothing of the entity hit, 3 a hit
    // (the parts crossing the pick box about the pick point are taken).
    int pickSingle(const wchar_t* addPrompt, const wchar_t* removePrompt, AcArray<int> types,
                   AcArray<AcDbSubentId>* subents);
    // One step each; false when the entity cannot be opened.
    bool selectAll(AcArray<int> types, AcArray<AcDbSubentId>* subents);
    bool selectRectangle(const AcGePoint3d& first, const AcGePoint3d& second, bool crossing,
                         AcArray<int> types, AcArray<AcDbSubentId>* subents);
    bool selectPolygon(const AcGePoint3dArray& points, bool crossing, AcArray<int> types,
                       AcArray<AcDbSubentId>* subents);
    // Adds the found parts to the set (or removes them in remove mode) and
    // prints the count report.
    void mergeSubents(const AcArray<AcDbSubentId>& found, AcArray<AcDbSubentId>* subents);
    // The corners of a rectangle in the world: a CAcUiPrBase::Status value
    // (kNormal, kNone for Enter at the second corner, kCancel).
    int getRectangle(AcGePoint3d& first, AcGePoint3d& second, bool useCapturedPoint);
    // A simple polygon: kNormal with at least three points, else kCancel.
    int getPolygon(AcGePoint3dArray& points);

    const AcDbObjectId& entity() const { return m_entity; }
    int mode() const { return m_mode; }

    // Shared by every selector of the process.
    static bool s_removeMode;
    static bool s_clickCaptured;
    static AcGePoint3d s_capturedPoint; // user coordinates

    // The watcher: a left button press captures the drawing point under the
    // cursor; a right button press, Enter or space forgets it.
    static void watchMessage(const MSG* msg);

private:
    // Runs the part query of each type on the entity (open for read),
    // highlights or unhighlights what it finds and merges it.
    template <class Query> bool collect(AcArray<int>& types, AcArray<AcDbSubentId>* subents, Query query);

    AcDbObjectId m_entity;
    int m_mode = kSingle;
};

// One part of the entity: the user picks until a pick on the entity hits a
// part of one of the types (tried in order; the first path of the first
// type that has one). A pick elsewhere, on another entity or between the
// parts asks again. kNormal with the part and the pick point (world);
// kNone for Enter or an empty pick, kCancel for Esc or an entity that
// cannot be opened, kModeless.
bool selectSubentity(const wchar_t* prompt, const AcDbObjectId& entity, AcArray<int> types,
                     AcDbSubentId& subent);

} // namespace Tarvel

namespace AcUiUtils {
Tarvel::CAcUiPrBase::Status SelectSubentity(const wchar_t* prompt, const AcDbObjectId& entity,
                                            AcArray<int> types, AcDbSubentId& subent, AcGePoint3d& pickPoint);
} // namespace AcUiUtils

#pragma GCC visibility pop
