// The traffic-rate diagram of a four-arm junction: the dialog
// CTrafficRateDrawingDlg with its four direction records and their shared
// turning movements, the blinking preview CShowTrafficRatePicture, and the
// drawing CTrafficRateDiagram (bands, texts, legend and sixteen arcs in
// model space). The part uses only commonkit, drafting and roadcore, so
// that another module can build the same sources in (one blink phase
// counter per module).
#pragma once
#pragma GCC visibility push(default)

#include "hostui/acui.h"
#include "ui/controls.h"

#include "ge/point3d.h"
#include "mfc/cstring.h"

#include <array>

// The directions of travel: 0 east to west, 1 west to east, 2 south to
// north, 3 north to south.
inline constexpr int kTrafficDirections = 4;
namespace traffic {
enum Direction : int { kEW = 0, kWE = 1, kSN = 2, kNS = 3 };
} // namespace traffic

// One direction's volumes (vehicles). The code is 4 until first stored.
struct TrafficRecord {
    int code = kTrafficDirections;
    double totalIn = 0;
    double leftOut = 0;
    double rightOut = 0;
    double leftIn = 0;
    double rightIn = 0;
    double totalOut = 0;

    // totalIn - leftOut - rightOut + leftIn + rightIn.
    double WorkedOut() const { return totalIn - leftOut - rightOut + leftIn + rightIn; }
};

using TrafficRecords = std::array<TrafficRecord, kTrafficDirections>;

// Stores one direction's values and writes its turning volumes into the
// records that share them; every total out is worked out again.
void StoreDirection(TrafficRecords& records, const TrafficRecord& values);

class CShowTrafficRatePicture : public CStatic {
public:
    enum { IDB_JUNCTION = 112, kTimer = 0, kTimerElapse = 300, kOverlayTicks = 3 };
    CShowTrafficRatePicture() = default;
    // The record shown and the highlighted item (0 totals, 1 left out, 2
    // right out, 3 left in, 4 right in).
    void SetRecord(const TrafficRecord& record, int item);
    int Item() const { return m_item; }
    // The module's blink phase counter.
    static int& Phase();

protected:
    void OnPaint() override;
    void OnTimer(UINT_PTR id) override;
    DECLARE_MESSAGE_MAP()

private:
    void DrawOverlay(CDC& dc) const;
    TrafficRecord m_record;
    int m_item = 0;
};

class CTrafficRateDrawingDlg : public CAcUiDialog {
public:
    enum {
        IDD = 110,
        IDC_PICTURE = 101,
        IDC_DIRECTION = 103,
        IDC_GROUP = 104,
        IDC_TOTAL_IN = 106,
        IDC_LEFT_OUT = 107,
        IDC_RIGHT_OUT = 108,
        IDC_LEFT_IN = 110,
        IDC_RIGHT_IN = 111,
        IDC_TOTAL_OUT = 112,
        IDC_PER_THOUSAND = 113,
        IDC_HALF_WIDTH = 114,
    };
    explicit CTrafficRateDrawingDlg(CWnd* parent = nullptr, HINSTANCE resources = nullptr);

    const TrafficRecords& Records() const { return m_records; }

    double m_dTotalIn = 0;
    double m_dLeftOut = 0;
    double m_dRightOut = 0;
    double m_dLeftIn = 0;
    double m_dRightIn = 0;
    double m_dTotalOut = 0;
    double m_dPerThousand = 10.0;
    double m_dHalfWidth = 50.0;
    CComboBox m_comDirection;
    CShowTrafficRatePicture m_picture;

protected:
    void DoDataExchange(CDataExchange* dx) override;
    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnDirectionChanged();
    void OnValueChanged(UINT id);
    void OnTotalOutChanged();
    void OnValueFocus(UINT id);
    LRESULT OnAcadKeepFocus(WPARAM, LPARAM) override;
    DECLARE_MESSAGE_MAP()

private:
    void LoadRecords();
    void SaveRecords();
    void ShowDirection();
    void Highlight(int item);
    bool EditsHoldNumbers() const;

    TrafficRecords m_records{};
    bool m_showing = false;
};

class CTrafficRateDiagram {
public:
    // Widths in paper millimetres; the drawing's scale (1000 without one).
    CTrafficRateDiagram(const TrafficRecords& records, double perThousand, double halfWidth);
    // Draws at P into model space of the current drawing.
    void Draw(const AcGePoint3d& p) const;

    double h = 0;
    double u = 0;
    int S = 0;

private:
    double TextHeight() const;
    TrafficRecords m_records;
};

namespace workbench {

// Runs the traffic-rate dialog modally without an owner (the shell's tool).
INT_PTR RunTrafficRate();

} // namespace workbench

#pragma GCC visibility pop
