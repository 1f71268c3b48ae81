// Placing one free sheet view frame (viewframejig.h).
#include "planworks/sheets/viewframejig.h"

#include "dbframe/dbutil.h"
#include "editorkit/edutil.h"
#include "editorkit/prompts.h"

#include "ed/aced.h"

#include <cmath>
#include <numbers>

namespace planworks {
namespace {

// Entry i in the keyword, name and share tables belongs to attachment code i + 1, so reordering
// one table means reordering them all.
constexpr const wchar_t* kFrameKeywords[9] = {L"TL", L"TC", L"TR", L"ML", L"MC", L"MR", L"BL", L"BC", L"BR"};
constexpr const wchar_t* kFrameAttachmentNames[9] = {L"左上(TL)", L"中上(TC)", L"右上(TR)", L"左中(ML)", L"正中(MC)",
                                                     L"右中(MR)", L"左下(BL)", L"中下(BC)", L"右下(BR)"};
constexpr int kFrameDefaultAttachment = 7;
constexpr int kFramePositiveOnly = 3; // the prompts' value type: neither zero nor negative
// A dragged length times 1000 over the scale gives the paper size: 280 drawing units are 280 on
// paper at 1:1000 and 560 at 1:500.
constexpr double kFramePaperPerDrawing = 1000.0;
// The shares of the dragged sizes from the first corner to the position of
// each attachment (1 top left ... 9 bottom right).
constexpr double kFrameShareX[9] = {0, 0.5, 1, 0, 0.5, 1, 0, 0.5, 1};
constexpr double kFrameShareY[9] = {1, 1, 1, 0.5, 0.5, 0.5, 0, 0, 0};

// A code outside 1 to 9 falls back to 7 (BL), which keeps the "- 1" table lookups within 0 to 8.
int ShownAttachment(int code) {
    return code >= 1 && code <= 9 ? code : kFrameDefaultAttachment;
}

AcGeVector3d DirectionOf(double rotation) {
    return AcGeVector3d(std::cos(rotation), std::sin(rotation), 0).normalize();
}

// The direction turned a quarter counter-clockwise in plan.
AcGeVector3d AcrossOf(const AcGeVector3d& direction) {
    return AcGeVector3d(-direction.y, direction.x, 0);
}

} // namespace

// The static lives as long as the module, so the answers given in one placement become the
// defaults of the next jig.
ViewFramePlacement& CCivilDbViewFrameJig::Shared() {
    static ViewFramePlacement shared;
    return shared;
}

// Direction, scale and attachment are copies of the shared settings. A prompt that changes one has
// to write both the member and Shared(), or the running drag and the next one disagree.
CCivilDbViewFrameJig::CCivilDbViewFrameJig(const wchar_t* message)
    : m_vDirection(DirectionOf(Shared().rotation)), m_dScale(Shared().scale), m_nAttachment(Shared().attachment),
      m_strMessage(message != nullptr ? message : L"") {}

CCivilDbViewFrameJig::~CCivilDbViewFrameJig() = default;

// Returns true with the new frame held in m_pFrame and not yet added to a database. It returns
// false when no first point is given, before a frame exists, or when the drag is cancelled.
bool CCivilDbViewFrameJig::PlaceFrame() {
    acutPrintf(L"\n当前设置: 基点 = %s, 旋转角度 = %.3f, 出图比例 = 1:%.f",
               kFrameAttachmentNames[ShownAttachment(m_nAttachment) - 1], Shared().rotation * 180 / std::numbers::pi,
               Shared().scale);
    Tarvel::CAcUiPrPoint first(m_strMessage, nullptr);
    if (first.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    // The prompt answers in user coordinates, while the jig's vectors and the frame work in world
    // coordinates.
    Tarvel::ucsToWcs(m_ptBase, first.value());
    m_ptCursor = m_ptPosition = m_ptLowerLeft = m_ptBase;
    // Without the reset, a first sample that hits an old cursor point would count as no change and
    // skip update().
    m_hasCursor = false;
    m_pFrame = new Tarvel::CCivilDbViewFrame(m_ptBase, m_vDirection, 0, 0, ShownAttachment(m_nAttachment), m_dScale);
    // A keyword ends drag(), so each option changes the settings and then starts a new drag on the
    // same frame. Enter matches no branch and also drags again.
    for (;;) {
        setDispPromptText(L"\n指定另一个角点或 [定位点(B)/尺寸(D)/旋转(R)/出图比例(S)]");
        setKeywordList(L"B D R S");
        const DragStatus status = drag();
        if (status == kNormal) return true;
        if (status == kKW1) {
            PromptAttachment();
        } else if (status == kKW2) {
            // Two typed sizes finish the placement at once. A cancelled size prompt goes back to
            // dragging.
            if (PromptSize()) return true;
        } else if (status == kKW3) {
            PromptRotation();
        } else if (status == kKW4) {
            PromptScale();
        } else if (status == kCancel) {
            // The frame belongs to no database at this point, so a plain delete is right. The
            // pointer is cleared so that entity() does not hand out a freed object.
            delete m_pFrame;
            m_pFrame = nullptr;
            return false;
        }
    }
}

AcEdJig::DragStatus CCivilDbViewFrameJig::sampler() {
    setUserInputControls(kNullResponseAccepted);
    setKeywordList(L"B D R S");
    AcGePoint3d point;
    const DragStatus status = acquirePoint(point);
    if (status != kNormal) return status;
    // Reporting no change for a resting cursor spares a needless update and redraw.
    if (m_hasCursor && point.isEqualTo(m_ptCursor)) return kNoChange;
    m_ptCursor = point;
    m_hasCursor = true;
    return kNormal;
}

// Sizes come first, since ComputePosition() reads them for the lower left corner, and the frame is
// written last from the finished values.
bool CCivilDbViewFrameJig::update() {
    const AcGeVector3d p = AcrossOf(m_vDirection);
    if (!m_bSizeFixed) {
        const AcGeVector3d d = m_ptCursor - m_ptBase;
        // The projections keep their sign: dragging back against the direction gives a negative
        // width, and dragging to its right a negative height.
        m_dWidth = d.dotProduct(m_vDirection) * kFramePaperPerDrawing / m_dScale;
        m_dHeight = d.dotProduct(p) * kFramePaperPerDrawing / m_dScale;
    }
    ComputePosition();
    if (m_pFrame != nullptr) {
        m_pFrame->SetPosition(m_ptPosition);
        m_pFrame->SetWidth(m_dWidth);
        m_pFrame->SetHeight(m_dHeight);
        m_pFrame->SetDirection(m_vDirection);
        m_pFrame->SetAttachment(ShownAttachment(m_nAttachment));
    }
    return true;
}

AcDbEntity* CCivilDbViewFrameJig::entity() const {
    return m_pFrame;
}

// Sets the attachment point from the signed drag, then the lower left corner from the quadrant the
// drag points into.
void CCivilDbViewFrameJig::ComputePosition() {
    const AcGeVector3d x = m_vDirection, y = AcrossOf(m_vDirection);
    const AcGeVector3d d = m_ptCursor - m_ptBase;
    const double dx = d.dotProduct(x), dy = d.dotProduct(y);
    const int code = ShownAttachment(m_nAttachment) - 1;
    // With the direction along x, a drag from (0,0) to (100,50) and TC, the shares 0.5 and 1 give
    // (50,50).
    m_ptPosition = m_ptBase + x * (kFrameShareX[code] * dx) + y * (kFrameShareY[code] * dy);
    // This is the clockwise angle from the direction to the drag, brought into 0 to 2 pi. A drag
    // to (100,-50) along x gives about 0.46, the first quadrant below, and the lower left corner
    // (0,-50).
    double phi = std::atan2(x.y, x.x) - std::atan2(d.y, d.x);
    phi = std::fmod(phi, 2 * std::numbers::pi);
    if (phi < 0) phi += 2 * std::numbers::pi;
    // The corner steps need plain lengths in drawing units, so the sign is dropped and the paper
    // scaling undone.
    const double w = std::fabs(m_dWidth) * m_dScale / kFramePaperPerDrawing;
    const double h = std::fabs(m_dHeight) * m_dScale / kFramePaperPerDrawing;
    if (phi < std::numbers::pi / 2) {
        m_ptLowerLeft = m_ptCursor - x * w;
        m_bRebuild = true;
    } else if (phi < std::numbers::pi) {
        m_ptLowerLeft = m_ptCursor;
        m_bRebuild = true;
    } else if (phi < 3 * std::numbers::pi / 2) {
        m_ptLowerLeft = m_ptCursor - y * h;
        m_bRebuild = true;
    } else {
        // Dragged forward and to the left of the direction, the first corner is itself the lower
        // left one, so nothing is derived from the cursor.
        m_bRebuild = false;
    }
}

void CCivilDbViewFrameJig::PromptAttachment() {
    Tarvel::CAcUiPrKeyWordDef where(
        L"\n指定定位点 [左上(TL)/中上(TC)/右上(TR)/左中(ML)/正中(MC)/右中(MR)/左下(BL)/中下(BC)/右下(BR)]",
        L"TL TC TR ML MC MR BL BC BR", kFrameKeywords[ShownAttachment(m_nAttachment) - 1]);
    if (where.go() != Tarvel::CAcUiPrBase::kNormal) return;
    int chosen = kFrameDefaultAttachment;
    // The table index plus one is the attachment code. A word found in no entry leaves the default
    // 7.
    for (int i = 0; i < 9; ++i)
        if (CString(where.keyWordPicked()) == kFrameKeywords[i]) chosen = i + 1;
    m_nAttachment = Shared().attachment = chosen;
    update();
}

// True only when both sizes were given. A length already entered stays remembered even if the
// width is then cancelled.
bool CCivilDbViewFrameJig::PromptSize() {
    Tarvel::CAcUiPrDistDef length(L"\n指定矩形的图纸长度", nullptr, kFramePositiveOnly, m_ptBase, Shared().paperLength);
    if (length.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    Shared().paperLength = length.value();
    Tarvel::CAcUiPrDistDef width(L"\n指定矩形的图纸宽度", nullptr, kFramePositiveOnly, m_ptBase, Shared().paperWidth);
    if (width.go() != Tarvel::CAcUiPrBase::kNormal) return false;
    Shared().paperWidth = width.value();
    // The length runs along the direction, the width across it.
    m_dWidth = Shared().paperLength;
    m_dHeight = Shared().paperWidth;
    // From here on update() leaves the typed sizes alone instead of taking them from the cursor.
    m_bSizeFixed = true;
    m_bRebuild = false;
    if (m_pFrame != nullptr) {
        m_pFrame->SetWidth(m_dWidth);
        m_pFrame->SetHeight(m_dHeight);
    }
    return true;
}

void CCivilDbViewFrameJig::PromptRotation() {
    double angbase = 0;
    Tarvel::getSysVar(L"ANGBASE", angbase);
    // Typed angles count from ANGBASE, so it is zero during the prompt. The user's value is put
    // back below whether or not an angle was given, so an early return must not be added between.
    Tarvel::setSysVar(L"ANGBASE", 0.0);
    AcGePoint3d base;
    Tarvel::wcsToUcs(base, m_ptBase);
    Tarvel::CAcUiPrAngleDef angle(L"\n指定旋转角度", nullptr, 0, base, Shared().rotation);
    if (angle.go() == Tarvel::CAcUiPrBase::kNormal) {
        Shared().rotation = angle.value();
        // The direction has to change before update(), which projects the drag onto it.
        m_vDirection = DirectionOf(Shared().rotation);
        update();
    }
    Tarvel::setSysVar(L"ANGBASE", angbase);
}

void CCivilDbViewFrameJig::PromptScale() {
    Tarvel::CAcUiPrDoubleDef scale(L"\n出图比例 1:?", nullptr, kFramePositiveOnly, Shared().scale);
    if (scale.go() != Tarvel::CAcUiPrBase::kNormal) return;
    m_dScale = Shared().scale = scale.value();
    // Only the scale is handed over here; dragged paper sizes follow at the next update().
    if (m_pFrame != nullptr) m_pFrame->SetScale(m_dScale);
}

} // namespace planworks
