/*
 * Holds the sketch's basic services: packing the dialog settings into bytes, comparing labels and
 * designs within tolerances, handing data in and out, tagging entities, and converting between
 * stakes and drawing points. ToBytes and FromBytes share one table of offsets and must change
 * together. The conversions rest on the base point, the start stake, the lowest elevation and the
 * two scales, so these have to be loaded before a point is converted. Tagging likewise needs the
 * ruler's handle to be set. The getters replace the caller's list with a copy, so changes to it do
 * not reach the sketch.
 */
#include "gradeworks/sketch/sketchmap.h"
#include "stakeorder.h"

#include "roadcore/frame/drawsettings.h"
#include "roadstore/roadtol.h"

#include "dbframe/appxdata.h"

#include "db/dbmain.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <ctime>

namespace gradeworks::sketch {

namespace {

// Values are copied to and from the stored block without swapping bytes. On a big-endian host
// existing settings would be misread, so the build stops instead.
static_assert(std::endian::native == std::endian::little, "the stored settings are the host's bytes");

// The stored layout of the design dialog's settings.
struct DialogDataLayout {
    // The offsets are a stored format: moving one makes the settings in existing drawings
    // unreadable. Not every byte is used; the count at 44, for example, follows a flag at 41.
    std::size_t pullMode = 0, fixLength = 8, fixGrade = 16, refPoint = 24, elevDiff = 32, drawGrid = 40,
                gridH = 41, gridHCount = 44, gridV = 48, gridVCount = 52, pickMode = 56, elevBand = 57,
                newDrawing = 58, followGround = 59, minGradeLength = 64, fixPreGrade = 72;
};

// Copies as many bytes as the member's type has, so changing a member's type also changes the
// stored layout. The copy works at any offset, aligned or not, but must end within the block.
template <class T> void PutDialogField(CVSDialogData::Bytes& bytes, std::size_t at, const T& value) {
    std::memcpy(bytes.data() + at, &value, sizeof value);
}
template <class T> void TakeDialogField(const CVSDialogData::Bytes& bytes, std::size_t at, T& value) {
    std::memcpy(&value, bytes.data() + at, sizeof value);
}

} // namespace

CVSDialogData::Bytes CVSDialogData::ToBytes() const {
    const DialogDataLayout at;
    // Starting from zeros gives the unused gaps a fixed value, so equal settings produce equal
    // blocks.
    Bytes bytes{};
    PutDialogField(bytes, at.pullMode, m_nPullMode);
    PutDialogField(bytes, at.fixLength, m_dFixLength);
    PutDialogField(bytes, at.fixGrade, m_dFixGrade);
    PutDialogField(bytes, at.refPoint, m_nRefPoint);
    PutDialogField(bytes, at.elevDiff, m_dElevDiff);
    PutDialogField(bytes, at.drawGrid, m_bDrawGrid);
    PutDialogField(bytes, at.gridH, m_bGridHJM);
    PutDialogField(bytes, at.gridHCount, m_nGridHJM);
    PutDialogField(bytes, at.gridV, m_bGridSJM);
    PutDialogField(bytes, at.gridVCount, m_nGridSJM);
    PutDialogField(bytes, at.pickMode, m_bTuMianDianQuBPD);
    PutDialogField(bytes, at.elevBand, m_bBiaoGao);
    PutDialogField(bytes, at.newDrawing, m_bKaiXinTu);
    PutDialogField(bytes, at.followGround, m_bFollowGround);
    PutDialogField(bytes, at.minGradeLength, m_dRRMinPC);
    PutDialogField(bytes, at.fixPreGrade, m_bFixPreGrade);
    return bytes;
}

CVSDialogData CVSDialogData::FromBytes(const Bytes& bytes) {
    const DialogDataLayout at;
    CVSDialogData data;
    // A flag is any non-zero byte (a stored bool is read without trusting
    // its bit pattern).
    auto flag = [&bytes](std::size_t offset) { return bytes[offset] != 0; };
    TakeDialogField(bytes, at.pullMode, data.m_nPullMode);
    TakeDialogField(bytes, at.fixLength, data.m_dFixLength);
    TakeDialogField(bytes, at.fixGrade, data.m_dFixGrade);
    TakeDialogField(bytes, at.refPoint, data.m_nRefPoint);
    TakeDialogField(bytes, at.elevDiff, data.m_dElevDiff);
    data.m_bDrawGrid = flag(at.drawGrid);
    data.m_bGridHJM = flag(at.gridH);
    TakeDialogField(bytes, at.gridHCount, data.m_nGridHJM);
    data.m_bGridSJM = flag(at.gridV);
    TakeDialogField(bytes, at.gridVCount, data.m_nGridSJM);
    data.m_bTuMianDianQuBPD = flag(at.pickMode);
    data.m_bBiaoGao = flag(at.elevBand);
    data.m_bKaiXinTu = flag(at.newDrawing);
    TakeDialogField(bytes, at.followGround, data.m_bFollowGround);
    TakeDialogField(bytes, at.minGradeLength, data.m_dRRMinPC);
    data.m_bFixPreGrade = flag(at.fixPreGrade);
    return data;
}

// Two labels are the same when both stake and design elevation agree within tolerance. The ids of
// their texts are not compared.
bool IsSameLabel(const StakeLabelRecord& a, const StakeLabelRecord& b) {
    return std::fabs(a.m_dStake - b.m_dStake) < DL::GetDoublePrec(-1) &&
           std::fabs(a.m_dDesignElev - b.m_dDesignElev) < road::kSameElevation;
}

// Compares point by point in order, on stake, elevation and radius alone. A difference exactly
// equal to a tolerance still counts as the same, and two empty designs are equal.
// AddOperatorRecord uses this to avoid repeating a record.
bool IsSameBgsArray(const ZDM::CZdmSjgFile& a, const ZDM::CZdmSjgFile& b) {
    if (a.gradePoints.GetSize() != b.gradePoints.GetSize()) return false;
    for (INT_PTR i = 0; i < a.gradePoints.GetSize(); ++i) {
        const ZDM::CBgsData& p = a.gradePoints[i];
        const ZDM::CBgsData& q = b.gradePoints[i];
        if (std::fabs(p.stake - q.stake) > road::kSameStake || std::fabs(p.elevation - q.elevation) > road::kSameElevation ||
            std::fabs(p.radius - q.radius) > road::kSameRadius)
            return false;
    }
    return true;
}

// The same precision that StakeKeepsOrder demands between neighbouring points.
double StakeOrderPrecision() { return DL::GetDoublePrec(-1); }

// The time is taken at construction, so a record made in PushUndo carries the moment of the edit.
// Its width is fixed at 64 bits whatever the platform's time type.
COperatorRecord::COperatorRecord() : m_time(static_cast<std::int64_t>(std::time(nullptr))) {}

CVSectionSketchMap::CVSectionSketchMap() = default;
CVSectionSketchMap::~CVSectionSketchMap() = default;

// Changes the paths in memory; WriteDataFilePaths stores them on the ruler.
void CVSectionSketchMap::SetDataFilePaths(const CString& zrg, const CString& sjg, const CString& rfd,
                                          const CString& jd, const CStringArray& sjgPaths) {
    m_strZrgPath = zrg;
    m_strSjgPath = sjg;
    m_strRfdPath = rfd;
    m_strJdPath = jd;
    // The list is emptied before the new paths are added, so the argument must not be the sketch's
    // own list.
    m_arrSjgPath.RemoveAll();
    m_arrSjgPath.Append(sjgPaths);
}

void CVSectionSketchMap::GetDataFilePaths(CString& zrg, CString& sjg, CString& rfd, CString& jd,
                                          CStringArray& sjgPaths) const {
    zrg = m_strZrgPath;
    sjg = m_strSjgPath;
    rfd = m_strRfdPath;
    jd = m_strJdPath;
    sjgPaths.RemoveAll();
    sjgPaths.Append(m_arrSjgPath);
}

void CVSectionSketchMap::GetRfdData(ZDM::CRfdDataArray& points) const {
    points.RemoveAll();
    points.Append(m_arrRfd);
}

void CVSectionSketchMap::GetRefPointRecords(RefPointList& records) const { records.Copy(m_arrRefPoint); }

void CVSectionSketchMap::GetStakeLabels(StakeLabelList& labels) const { labels.Copy(m_arrStakeLabel); }

void CVSectionSketchMap::GetEntStakes(EntStakeArray& stakes) const {
    stakes.RemoveAll();
    stakes.Append(m_arrEntStake);
}

// The code is kept in two places, the parameters and the broken chain, and both must agree.
// Prepare passes it on in the same way after reading. The parameter record is not written here.
void CVSectionSketchMap::SetStakeCode(const CString& code) {
    m_param.m_wcStakeCode = code;
    m_brokenChain.SetStakeCode(code);
}

// Marks an entity as part of this sketch by storing the ruler's handle on it, which lets a pick of
// that entity lead back to the ruler. The entity is opened for writing, so the caller must have
// closed it. One that cannot be opened is skipped without notice.
void CVSectionSketchMap::TagEntity(const AcDbObjectId& id) const {
    AcDbObject* object = nullptr;
    if (acdbOpenObject(object, id, AcDb::kForWrite) != Acad::eOk || object == nullptr) return;
    Tarvel::CAppXdata tag(kSketchTagApp, object->database());
    tag.setStringAt(1000, m_strSketchHandle, 0);
    tag.setXdata(object);
    object->close();
}

void CVSectionSketchMap::TagEntities(const AcArray<AcDbObjectId>& ids) const {
    for (int i = 0; i < ids.length(); ++i)
        TagEntity(ids[i]);
}

// The drawing starts 10 units right of the base point. With base (1000, 500), start stake 200,
// lowest elevation 40 and scales 1 and 10, stake 250 at elevation 43 lands on x = 1000 + 10 + 50 =
// 1060 and y = 500 + 3 * 10 = 530.
void CVSectionSketchMap::StakeElevToPoint(double stake, double elevation, AcGePoint3d& point) const {
    point.set(m_ptBase.x + 10 + (stake - m_param.m_dStartStake) * m_param.m_dHScale,
              m_ptBase.y + (elevation - m_param.m_nMinElev) * m_param.m_dVScale, 0);
}

void CVSectionSketchMap::StakeElevToPoint(double stake, double elevation, AcGePoint2d& point) const {
    AcGePoint3d at;
    StakeElevToPoint(stake, elevation, at);
    point.set(at.x, at.y);
}

// The inverse of StakeElevToPoint, so the offset of 10 must be the same in both: x 1060 gives 50 /
// 1 + 200 = 250. The horizontal scale must not be zero.
double CVSectionSketchMap::XToStake(double x) const {
    return (x - (m_ptBase.x + 10)) / m_param.m_dHScale + m_param.m_dStartStake;
}

// The inverse for elevation, with no offset in y: 530 gives 30 / 10 + 40 = 43. The vertical scale
// must not be zero.
double CVSectionSketchMap::PointToElevation(const AcGePoint3d& point) const {
    return (point.y - m_ptBase.y) / m_param.m_dVScale + m_param.m_nMinElev;
}

} // namespace gradeworks::sketch
