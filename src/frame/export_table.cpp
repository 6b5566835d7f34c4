/*
 * Lists the library's exported entries in one constant table, grouped by purpose: binding, frame
 * services, combination strings, calculation and output sheets, samples, project information, and
 * start-up. Each row holds the export name in the 64-bit build, the export name in the 32-bit
 * build, a readable name, a byte count and a kGuarded or kUnguarded flag. ExportTable hands the
 * rows out as a span. Per entry_point.h, the export test holds EntrySignatures against this table,
 * so a row must change together with the TORVANE_ENTRY that defines its entry.
 */
#include "frame/export_table.h"

#include <array>

namespace torvane::frame {
namespace {

// kGuarded and kUnguarded name the two values of each row's last field, so the rows read as words
// rather than bare true and false. Per ProcedureEntry, an unbound library makes guarded and
// unguarded entries alike return at once, so this flag does not decide that.
constexpr bool kGuarded = true;
constexpr bool kUnguarded = false;

// The number in each row follows the ArgumentBytes32 rule for the 32-bit build. SetThisWorkbook
// takes one IDispatch*, a 4-byte pointer, so its row carries 4; TearDown takes no argument, so its
// row carries 0. The two names follow TORVANE_EXPORT_NAME: the RestoreHostInterfaceAndReset row
// pairs m6f9jph5njtewu0 with w7zx2gck4891, the names binding.cpp declares that entry under,
// exported as the first in torvane64 and the second in torvane32. A row whose two names agree
// exports the same symbol in both builds.
constexpr ExportEntry kExports[] = {
    // Binding and hand-over.
    {"SetThisWorkbook", "SetThisWorkbook", "SetThisWorkbook", 4, kUnguarded},
    {"TearDown", "TearDown", "TearDown", 0, kUnguarded},
    {"l8bqmhw9j62lqd", "l8bqmhw9j62lqd", "RegisterWorkbookObject", 8, kUnguarded},
    {"z2go2evoq", "z2go2evoq", "RegisterWorkbookCallback", 8, kUnguarded},
    {"l7ixg5d4qvkbv", "l7ixg5d4qvkbv", "ForwardWorkbookEvent", 56, kUnguarded},
    {"y6ak81nhmtwt", "y6ak81nhmtwt", "HandleCloseRequest", 4, kUnguarded},
    {"c2ju4fyprfknz2m", "c2ju4fyprfknz2m", "GetRuntimeFolder", 0, kUnguarded},

    // Frame services.
    {"q4azxk6wdy8phtv", "q4azxk6wdy8phtv", "ShowOnlySheet", 4, kUnguarded},
    {"w1yhjz8cwvo", "w1yhjz8cwvo", "ShowOnlyHomeSheet", 0, kUnguarded},
    {"g5br84l48v3", "g5br84l48v3", "ShowOutputSheets", 0, kUnguarded},
    {"p5m86btbmg", "p5m86btbmg", "DeleteOutputSheets", 0, kUnguarded},
    {"f1n0xq0a6j6lr", "f1n0xq0a6j6lr", "ShowAllSheetsExcept", 8, kUnguarded},
    {"v2kpgo4h", "v2kpgo4h", "HideAllForms", 0, kUnguarded},
    {"a7h2a35cq", "a7h2a35cq", "AnyFormLoaded", 0, kUnguarded},
    {"f1gpsbi5kz", "f1gpsbi5kz", "FindLoadedForm", 4, kUnguarded},
    {"z4hvh0qd2t", "z4hvh0qd2t", "IsProjectInfoFormLoaded", 0, kUnguarded},
    {"f8faex0h", "f8faex0h", "IsAnyFormVisible", 0, kUnguarded},
    {"l0wv0ngadpmon", "l0wv0ngadpmon", "ShowFormByName", 4, kUnguarded},
    {"v8wl4z6g7qexm8", "v8wl4z6g7qexm8", "ShowFormModeless", 4, kUnguarded},
    {"n7m7oria8j", "n7m7oria8j", "LoadProjectInfoForm", 0, kUnguarded},
    {"o0wpfo8sub", "o0wpfo8sub", "OpenProjectInfoForm", 0, kGuarded},
    {"n7nfvylul1seg", "n7nfvylul1seg", "OpenProjectInfoFormModeless", 4, kGuarded},
    {"g5vc6lyp2c", "g5vc6lyp2c", "ShowProjectInfoFormIfNoneVisible", 0, kUnguarded},
    {"f5velyfy76w3", "f5velyfy76w3", "ShowHomeIfNoFormLoaded", 4, kUnguarded},
    {"e0f61bj7af5w8", "e0f61bj7af5w8", "InitialiseMessageStyles", 0, kUnguarded},
    {"n8u849geknofew4", "n8u849geknofew4", "PrepareMessageStylesA", 0, kGuarded},
    {"f6cpyks1g4kmtio", "f6cpyks1g4kmtio", "PrepareMessageStylesB", 0, kGuarded},
    {"d0m7fzr95k", "d0m7fzr95k", "ShowMessage", 8, kUnguarded},
    {"n1hwzltg8yh618s", "n1hwzltg8yh618s", "ShowNoticeA", 12, kUnguarded},
    {"o2cxo23gol6n", "o2cxo23gol6n", "ShowNoticeB", 12, kUnguarded},
    {"k2quka3v4nafhk2", "k2quka3v4nafhk2", "GuardFormClose", 8, kUnguarded},
    {"b8puqot7fmhwq", "b8puqot7fmhwq", "ConfirmThenShowForm", 20, kUnguarded},
    {"w5hgogxhn1", "w5hgogxhn1", "ShowMessageFocusDefault", 12, kUnguarded},
    {"g7m6dca2qmgp513", "g7m6dca2qmgp513", "ShowMessageFocusNextA", 12, kUnguarded},
    {"f7el8kvr0q", "f7el8kvr0q", "ShowMessageFocusNextB", 12, kUnguarded},
    {"x6d28wnrxumpdp", "x6d28wnrxumpdp", "ShowMessageThenGoToSheet", 12, kUnguarded},
    {"n5iwr4u21", "n5iwr4u21", "ConfirmOrEndAtLoadCases", 8, kUnguarded},
    {"p4zvqt8wj9xre5v", "p4zvqt8wj9xre5v", "ConfirmOrEnd", 8, kUnguarded},
    {"i5t1veigfb8lu", "i5t1veigfb8lu", "ConfirmOrCloseWorkbook", 8, kUnguarded},
    {"n3x52cpetlzj", "n3x52cpetlzj", "AskYesNo", 12, kUnguarded},
    {"y6qky5pbwo", "y6qky5pbwo", "ShowMessageAndRefocusA", 12, kUnguarded},
    {"x1x0cqufl7n", "x1x0cqufl7n", "ShowMessageAndRefocusB", 12, kUnguarded},
    {"x3exbgxa74gsz6", "x3exbgxa74gsz6", "RefocusAnyControlA", 0, kUnguarded},
    {"j5bfxa0u0", "j5bfxa0u0", "RefocusAnyControlB", 0, kUnguarded},
    {"y4qk1f4t", "y4qk1f4t", "ShowLoadCasesTips", 0, kGuarded},
    {"r5y5c6gxg", "r5y5c6gxg", "ClearFormControls", 4, kUnguarded},
    {"r8tbcor5g5tq0", "r8tbcor5g5tq0", "ClearContainerControls", 4, kUnguarded},
    {"q1i815r7b", "q1i815r7b", "ClearAllFormInputs", 0, kUnguarded},
    {"x8otg7dxb7pjy", "x8otg7dxb7pjy", "ClearAllFormComboLists", 0, kUnguarded},
    {"e8x84wtozpc2utc", "e8x84wtozpc2utc", "HandleSheetActivation", 4, kGuarded},
    {"h3kiko4m63uspd", "h3kiko4m63uspd", "PixelsToPointsX", 4, kUnguarded},
    {"n8jmn6p3efnsn7", "n8jmn6p3efnsn7", "PixelsToPointsY", 4, kUnguarded},
    {"h6pw4za2g9qj", "h6pw4za2g9qj", "FitFormToScreen", 12, kUnguarded},
    {"m6u5f7sji7hczv", "m6u5f7sji7hczv", "FixedText", 8, kUnguarded},

    // Combination strings.
    {"i2gtnaikiu1y4a", "i2gtnaikiu1y4a", "BuildSingleCaseStrings", 152, kUnguarded},
    {"s6r9tk5s4urn1r", "s6r9tk5s4urn1r", "BuildPairHeaders", 152, kUnguarded},
    {"w7f3qk374", "w7f3qk374", "BuildPairFactorStrings", 148, kUnguarded},
    {"o1jwqcj0y8", "o1jwqcj0y8", "BuildTripleHeaders", 208, kUnguarded},
    {"j1ek34g76ied", "j1ek34g76ied", "BuildTripleFactorStrings", 204, kUnguarded},
    {"w6pi54cpbeda7", "q5zoqbk6vs1wm", "BuildQuadrupleHeaders", 204, kUnguarded},
    {"a2uivrir7", "a2uivrir7", "BuildQuadrupleFactorStrings", 200, kUnguarded},
    {"m6hiv714up7l", "m6hiv714up7l", "BuildQuintupleStrings", 192, kUnguarded},
    {"v0fqyvaj3q6r", "k1lv3jysq3n", "BuildSextupleStrings", 144, kUnguarded},
    {"i2v89f3ktkw", "i2v89f3ktkw", "BuildSeptupleStrings", 104, kUnguarded},

    // Calculation and output sheets.
    {"l1w0cdld6bum", "q8of32hap4rgsf", "ClearLoadCasesTable", 0, kUnguarded},
    {"j0lsbtn3jx0s5", "e1ainom6wxd", "ClearLoadCombSheet", 0, kUnguarded},
    {"c5jtvrgf6", "k8c0tfptmlnbc5t", "CalculateLoadCombinations", 0, kGuarded},
    {"w4c95co9vkds9ew", "t8u9dzu7tb", "ClearLoadCasesSheet", 0, kGuarded},
    {"h1n6hrs4jbyt", "o7qhru02412x", "CheckAndCountCombinations", 4, kUnguarded},
    {"m4jn3r14jf4", "f2m3wl0vpb", "ReadCommentCharacter", 4, kUnguarded},
    {"h1as6n6r0", "c1dny8c76yly", "ReadProjectInfoFromForm", 112, kUnguarded},
    {"k4bxasvnb8", "n3yes4l8l1rn3", "WriteProjectInfoToOutputSheet", 116, kUnguarded},
    {"a0fjtxkc8v20f9m", "b2yu9393i2h4dix", "WriteSheetNumbers", 12, kUnguarded},
    {"n3sh1sreym2sa", "m2ma942pxs", "ApplyLogoToOutputSheets", 0, kUnguarded},
    {"a5mshr29tozw", "j0z7gle2x", "ExportOutputSheetsToPdf", 0, kUnguarded},
    {"b4cs4a9c0zv", "b7jb6pyu", "SaveWorkbook", 0, kUnguarded},

    // Sample sets and lists.
    {"a4p8k9x05genfo", "p8dqv0rp676sca", "FillOgSerSample1", 0, kUnguarded},
    {"a2v7wloc6xq", "h0w0mvmsm", "FillOgSerSample2", 0, kUnguarded},
    {"a7it031h0vd6k4", "t8ujbz6a3e", "FillOgSerSample3", 0, kUnguarded},
    {"f6yqh7a4xlwln", "k6jnab8nr", "FillOgSerSample4", 0, kUnguarded},
    {"l7fk7d8kn3lh5", "p0i5ow48yrmc", "FillOgSerSample5", 0, kUnguarded},
    {"r7lpaym10u4", "z2twoibt3", "FillOgSerSample6", 0, kUnguarded},
    {"m5oxl6qhnvbzi7", "b7tzdpy3", "FillOgSerSample7", 0, kUnguarded},
    {"p2yvq7g08sa", "f0e39gqx8k", "FillOgSerSample8", 0, kUnguarded},
    {"m7ku2vd05", "n6awyp2gj4g7qn", "FillOgStrSample1", 0, kUnguarded},
    {"q2k0qwed4q4", "x1a9jzgz", "FillOgStrSample2", 0, kUnguarded},
    {"c0kia5owhuosr", "v1sda6n8lhwfuvp", "FillOgStrSample3", 0, kUnguarded},
    {"h3prxth8", "g2dyw2k4", "FillOgStrSample4", 0, kUnguarded},
    {"k6alcqnxabwx0t", "f0rwb6sfqj5", "FillAsdSample", 0, kUnguarded},
    {"x1y0vxckn6i", "j0y60xal", "FillAsdFactorSample", 0, kUnguarded},
    {"g8m34nolujohdz", "u1hkx0fd8s73w", "FillUnitFactorSample", 0, kUnguarded},
    {"f0cq3gt85", "i3g3d53bpx", "FillLrfdSample", 0, kUnguarded},
    {"p1jmvb09xp59dj", "o3spmxr13dw756", "FillIbcAsdSample", 0, kUnguarded},
    {"b4vub4pfoio0f", "v1h0nkwdwfqpu", "FillIbcLrfdSample", 0, kUnguarded},
    {"g6gzwelsu50h", "t4di7krk", "FillIsAsdSample", 0, kUnguarded},
    {"v7embk2d7qf57", "s8qg6gjlhyq6zk", "FillIsLsmSample", 0, kUnguarded},
    {"w4reszgasik9", "e5cy95i9o", "FillSampleCombinations", 0, kUnguarded},
    {"o2hlpybmdnf5a5l", "r2lwlo5h57zap3", "FillLoadCaseDropDowns", 0, kUnguarded},

    // Project information.
    {"h7w9pfpldnsb27a", "i4cyceiwca0", "BrowseLogoFile", 4, kGuarded},
    {"i3dxlrogskfxut0", "i6upiyr2u7i8hx", "OnFormInitialize", 4, kGuarded},
    {"g6ln9fcbxe5d4nq", "r2qgq70vb4", "OnFormQueryClose", 12, kGuarded},
    {"s5aphj94l6ek", "k4v8m5laiglgilz", "OnFormTerminate", 4, kGuarded},
    {"s8g81hqjx", "c4shto7fgqcg", "SaveProjectInfo", 0, kUnguarded},
    {"n4mx4derzas3", "z0m9lxw98", "WriteProjectInfoToFormData", 0, kUnguarded},
    {"z2hv05vjxzx2", "t1rqv6sn", "RestoreProjectInfo", 0, kUnguarded},
    {"x1k7eqhbg", "u6ithb5fcpx6", "ReadProjectInfoFromFormData", 0, kUnguarded},
    {"x7lsilme5ni", "l1v6lzd0l70w5ic", "SetBuiltInDefaults", 0, kUnguarded},
    {"e3p5nixh", "d0imibpbzu9d", "SaveAsDefaults", 4, kGuarded},
    {"v7sdieb6", "n6bhe0i3wsznt0n", "LoadSavedDefaults", 4, kGuarded},
    {"i1pj0sutqevtwc1", "d1hm08js6hi", "LoadOriginalDefaults", 4, kGuarded},
    {"j2gvpneq0", "x5gx6275a", "ValidateProjectInfo", 4, kUnguarded},
    {"w2dz4jm1f8", "p1lqcglif2", "ValidateProjectInfoItself", 4, kUnguarded},
    {"w0zfymedh4vmbz", "e4zm7w1d8rco", "OnNextClick", 4, kGuarded},
    {"d4af0wq0uc24mzf", "n7uhk9zr5peuk", "ProceedIfAnyFieldFilled", 4, kUnguarded},
    {"h3a07zlzxf", "x8m4wn28sv", "ProceedIfAnyFieldFilledItself", 4, kUnguarded},
    {"j6hk9g1fyd", "j2t15g8q", "ShowProjectInfoTips", 4, kGuarded},
    {"r4abexc62a4d20", "s4fn6c1bnok9qjo", "OnSkipClick", 4, kGuarded},
    {"z3sdre8eqkhl", "t4lkp1to16", "OnRevision1Click", 4, kGuarded},
    {"h2fvz3s6hwfx5", "c2w9gdnf", "OnRevision2Click", 4, kGuarded},
    {"p2xngn63oqsrx8", "n4nvquf8g", "OnRevision3Click", 4, kGuarded},
    {"s6nquye5", "r3cyv3k7vt3", "ClearProjectInfo", 4, kGuarded},

    // Workbook start-up and interface lock.
    {"e8r1xhgp", "p1rscl20j3piw6w", "StartApplication", 0, kGuarded},
    {"f8x4th4gyd", "p8u4w9cimn", "LockHostInterface", 0, kGuarded},
    {"h2kc6woiupu8ae", "w6phpewc9tjwzf", "RestoreHostInterface", 4, kUnguarded},
    {"m6f9jph5njtewu0", "w7zx2gck4891", "RestoreHostInterfaceAndReset", 4, kGuarded},
    {"d0kx4kv7xw", "k7qtyezh8se", "RestoreHostInterfaceOnly", 0, kGuarded},
};

}  // namespace

// Returns a span over the array itself. The array has static storage, so the span stays valid for
// the whole run. Its length comes from the initialiser, so adding or removing a row needs no count
// kept in step.
std::span<const ExportEntry> ExportTable() {
  return kExports;
}

}  // namespace torvane::frame
