// Entry points of the sample sets and the lists. None tests whether the
// runtime is bound; an error ends the call quietly.
#include "frame/entry_point.h"
#include "samples/sample_procedures.h"

using namespace torvane;
using samples::DesignCodeSet;

namespace {

// Every entry below hands its body to frame::ProcedureEntry through this one wrapper. The lambda
// is passed on as an lvalue, so ProcedureEntry gets no ownership of it.
template <class Procedure>
void RunSampleEntry(Procedure&& procedure) {
  frame::ProcedureEntry(procedure);
}

}  // namespace

// The twelve oil-and-gas entries pass the part numbers 1 to 8 and 1 to 4, which are exactly the
// ranges OgServiceabilityPart and OgStressPart accept. Any other number would give an empty row
// list and write no cell.
TORVANE_ENTRY(void, a4p8k9x05genfo, p8dqv0rp676sca, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(1); });
}
TORVANE_ENTRY(void, a2v7wloc6xq, h0w0mvmsm, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(2); });
}
TORVANE_ENTRY(void, a7it031h0vd6k4, t8ujbz6a3e, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(3); });
}
TORVANE_ENTRY(void, f6yqh7a4xlwln, k6jnab8nr, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(4); });
}
TORVANE_ENTRY(void, l7fk7d8kn3lh5, p0i5ow48yrmc, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(5); });
}
TORVANE_ENTRY(void, r7lpaym10u4, z2twoibt3, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(6); });
}
TORVANE_ENTRY(void, m5oxl6qhnvbzi7, b7tzdpy3, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(7); });
}
TORVANE_ENTRY(void, p2yvq7g08sa, f0e39gqx8k, ()) {
  RunSampleEntry([] { samples::FillOgSerSample(8); });
}
TORVANE_ENTRY(void, m7ku2vd05, n6awyp2gj4g7qn, ()) {
  RunSampleEntry([] { samples::FillOgStrSample(1); });
}
TORVANE_ENTRY(void, q2k0qwed4q4, x1a9jzgz, ()) {
  RunSampleEntry([] { samples::FillOgStrSample(2); });
}
TORVANE_ENTRY(void, c0kia5owhuosr, v1sda6n8lhwfuvp, ()) {
  RunSampleEntry([] { samples::FillOgStrSample(3); });
}
TORVANE_ENTRY(void, h3prxth8, g2dyw2k4, ()) {
  RunSampleEntry([] { samples::FillOgStrSample(4); });
}
// There is one entry for each of the eight DesignCodeSet values. The factor and unit-factor sets
// are reached only through their own entries, because the design-code list never selects them.
TORVANE_ENTRY(void, k6alcqnxabwx0t, f0rwb6sfqj5, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillAsdSample); });
}
TORVANE_ENTRY(void, x1y0vxckn6i, j0y60xal, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillAsdFactorSample); });
}
TORVANE_ENTRY(void, g8m34nolujohdz, u1hkx0fd8s73w, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillUnitFactorSample); });
}
TORVANE_ENTRY(void, f0cq3gt85, i3g3d53bpx, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillLrfdSample); });
}
TORVANE_ENTRY(void, p1jmvb09xp59dj, o3spmxr13dw756, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillIbcAsdSample); });
}
TORVANE_ENTRY(void, b4vub4pfoio0f, v1h0nkwdwfqpu, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillIbcLrfdSample); });
}
TORVANE_ENTRY(void, g6gzwelsu50h, t4di7krk, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillIsAsdSample); });
}
TORVANE_ENTRY(void, v7embk2d7qf57, s8qg6gjlhyq6zk, ()) {
  RunSampleEntry([] { samples::FillDesignCodeSample(DesignCodeSet::FillIsLsmSample); });
}
// This entry empties the input table and fills the set chosen in the list.
TORVANE_ENTRY(void, w4reszgasik9, e5cy95i9o, ()) {
  RunSampleEntry([] { samples::FillSampleCombinations(); });
}
// This entry appends both lists' items. Nothing shown here empties the lists first.
TORVANE_ENTRY(void, o2hlpybmdnf5a5l, r2lwlo5h57zap3, ()) {
  RunSampleEntry([] { samples::FillLoadCaseDropDowns(); });
}
