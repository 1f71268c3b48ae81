// The allocation job read from its file into the model and written from it.
#include "haulplan/doc/ewhfile.h"

#include <algorithm>

namespace haulplan {

namespace {

using earthalloc::EwhBlock;
using earthalloc::EwhNumber;
using earthalloc::EwhInteger;
using earthalloc::EwhSection;

// Applies the sections to the model as each ends.
class Loader {
public:
    explicit Loader(CAllocationManager& model) : m_model(model) {}

    void Apply(EwhSection section, const std::vector<std::vector<std::wstring>>& rows) {
        if (section == EwhSection::kEarthworks) return Earthworks(rows);
        if (section == EwhSection::kSections) return Sections(rows);
        if (section == EwhSection::kCompositions) return Compositions(rows);
        // What follows works on the diagram: earthworks read so far without
        // their compositions are drawn first.
        DrawPending();
        if (section == EwhSection::kSpoilPits || section == EwhSection::kBorrowPits) {
            for (const auto& r : rows) {
                // The pit over the stakes the file gives it, as the road's
                // tables read it: the operations name it by them.
                if (section == EwhSection::kSpoilPits)
                    m_model.DefineSpoilPit(EwhNumber(r[0]), EwhNumber(r[1]), EwhNumber(r[2]));
                else
                    m_model.DefineBorrowPit(EwhNumber(r[0]), EwhNumber(r[1]), EwhNumber(r[2]));
            }
        } else if (section == EwhSection::kFactors) {
            for (const auto& r : rows) {
                ConversionFactors f;
                if (!earthalloc::ReadEwhFactors(r, f)) continue;
                const double* v = f.m_value;
                m_model.SetFactors(v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7]);
            }
        } else if (section == EwhSection::kSources) {
            for (const auto& r : rows)
                if (EwhInteger(r[1]) == 1) m_fromBorrowPit.push_back(EwhInteger(r[0]));
        } else if (section == EwhSection::kOperations) {
            Operations(rows);
        } else if (section == EwhSection::kStructures) {
            std::vector<BuildingRecord> buildings;
            for (const auto& r : rows)
                buildings.push_back({EwhNumber(r[0]), EwhNumber(r[1]), EwhInteger(r[2]) != 0, EwhInteger(r[3]),
                                     EwhInteger(r[4]) != 0});
            m_model.SetBuildings(buildings);
        }
    }

    void Finish() { DrawPending(); }
    int Skipped() const { return m_skipped; }
    int Replayed() const { return m_operation - m_skipped; }

private:
    void Earthworks(const std::vector<std::vector<std::wstring>>& rows) {
        for (const auto& r : rows) {
            StakeAllocationRecord record;
            record.start = EwhNumber(r[0]);
            record.end = EwhNumber(r[1]);
            record.availableCut = record.totalCut = EwhNumber(r[2]);
            record.fillNeeded = record.totalFill = EwhNumber(r[3]);
            record.SplitTotalCut();
            m_working.push_back(record);
        }
        m_pending = !m_working.empty();
    }

    void Sections(const std::vector<std::vector<std::wstring>>& rows) {
        // The empty job's section: nothing to load, and no diagram to make
        // (a diagram would bring its default composition with it).
        if (rows.empty()) return;
        std::vector<SectionAreaRow> sections;
        for (const auto& r : rows) sections.push_back({EwhNumber(r[0]), EwhNumber(r[1]), EwhNumber(r[2])});
        m_model.LoadSections(sections);
        m_working = m_model.GetStakeRecords();
        m_pending = false;
    }

    void Compositions(const std::vector<std::vector<std::wstring>>& rows) {
        // No range: the records keep their compositions (and the diagram,
        // when one is made, its default range).
        if (rows.empty()) return DrawPending();
        std::vector<CompositionRange> ranges;
        for (const auto& r : rows) ranges.push_back(earthalloc::EwhCompositionRow(r));
        for (StakeAllocationRecord& record : m_working) {
            const double m = record.Middle();
            for (const CompositionRange& range : ranges) {
                if (!(range.start < m && m < range.end)) continue;
                for (int k = 0; k < 6; ++k) {
                    record.composition[k] = range.pair[k][0];
                    record.utilisation[k] = range.pair[k][1];
                }
                break;
            }
            record.SplitTotalCut();
        }
        m_model.BuildScene(m_working);
        m_model.SetCompositionRanges(ranges);
        m_pending = false;
    }

    void Operations(const std::vector<std::vector<std::wstring>>& rows) {
        for (const auto& r : rows) {
            // Rows are numbered over every "操作" section of the file, as
            // "调配来源" numbers them.
            const int number = ++m_operation;
            double s0 = 0, s1 = 0, t0 = 0, t1 = 0;
            if (!earthalloc::ReadEwhRange(r[0], s0, s1) || !earthalloc::ReadEwhRange(r[1], t0, t1) || !m_model.HasSource(s0, s1) ||
                !m_model.HasTarget(t0, t1)) {
                ++m_skipped;
                continue;
            }
            const bool pit =
                std::find(m_fromBorrowPit.begin(), m_fromBorrowPit.end(), number) != m_fromBorrowPit.end();
            m_model.ReplayAllocation(s0, s1, t0, t1, EwhInteger(r[2]),
                                     pit ? CAllocationManager::kFromBorrowPit : CAllocationManager::kFromRoad);
        }
    }

    void DrawPending() {
        if (!m_pending) return;
        m_model.BuildScene(m_working);
        m_pending = false;
    }

    CAllocationManager& m_model;
    std::vector<StakeAllocationRecord> m_working;
    bool m_pending = false;
    int m_skipped = 0;
    int m_operation = 0;
    std::vector<int> m_fromBorrowPit;
};

earthalloc::EwhJob EwhJobOf(const CAllocationManager& model) {
    earthalloc::EwhJob job;
    job.sections = model.GetSectionRows();
    for (const StakeAllocationRecord& r : model.GetStakeRecords()) job.earthworks.push_back(r);
    job.compositions = model.GetCompositionRanges();
    std::vector<StakeAllocationRecord> pits;
    std::vector<double> capacities;
    model.GetSpoilPits(pits, capacities);
    for (std::size_t i = 0; i < pits.size(); ++i) job.spoilPits.push_back({pits[i].start, pits[i].end, capacities[i]});
    model.GetBorrowPits(pits, capacities);
    for (std::size_t i = 0; i < pits.size(); ++i) job.borrowPits.push_back({pits[i].start, pits[i].end, capacities[i]});
    const std::vector<StakeAllocationRecord> segments = model.GetStakeRecords();
    for (const HaulRecord& h : model.GetHaulRecords()) {
        // Only a pit that shares its range with a segment needs saying.
        bool shared = false;
        double s0 = 0, s1 = 0;
        if (h.kind == kHaulBorrowed && earthalloc::ReadEwhRange(h.source, s0, s1))
            for (const StakeAllocationRecord& r : segments) shared = shared || earthalloc::SameRange(r.start, r.end, s0, s1);
        job.operations.push_back({h.source, h.target, h.principle, shared});
    }
    job.structures = model.GetBuildings();
    job.factors = model.GetFactors();
    return job;
}

} // namespace

std::vector<std::wstring> EwhLines(const CAllocationManager& model) {
    return earthalloc::EwhLines(EwhJobOf(model));
}

EwhLoad ApplyEwhBlocks(const std::vector<earthalloc::EwhBlock>& blocks, CAllocationManager& model) {
    Loader loader(model);
    for (const EwhBlock& block : blocks) loader.Apply(block.section, block.rows);
    loader.Finish();
    return EwhLoad{loader.Skipped(), loader.Replayed()};
}

EwhLoad ApplyEwhLines(const std::vector<std::wstring>& lines, CAllocationManager& model) {
    return ApplyEwhBlocks(earthalloc::EwhBlocks(lines), model);
}

bool WriteEwhFile(const wchar_t* path, const CAllocationManager& model) {
    return earthalloc::WriteEwhFile(path, EwhLines(model));
}

} // namespace haulplan
