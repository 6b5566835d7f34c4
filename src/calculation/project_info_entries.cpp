// Entry points of the project-information snapshot, the project data table
// and the sheet numbers. Flags and revision numbers are the caller's 16-bit
// variables; texts arrive as VARIANTs and become text references, all made
// before the procedure runs, and nothing is written back into them.
#include "calculation/project_snapshot.h"
#include "calculation/project_table.h"
#include "frame/entry_arguments.h"

using namespace torvane;
using calculation::kProjectInfoNumberCount;
using calculation::kProjectInfoTextCount;

namespace {

// Copies the pointers, in the order given, into a fixed array of kProjectInfoNumberCount (seven).
// Each pointer first goes through frame::Required. Both callers pass exactly the skip flag and
// then the included flag and number of each of the three revisions.
std::array<std::int16_t*, kProjectInfoNumberCount> Numbers(
    std::initializer_list<std::int16_t*> numbers) {
  std::array<std::int16_t*, kProjectInfoNumberCount> checked{};
  std::size_t i = 0;
  for (std::int16_t* number : numbers) checked[i++] = &frame::Required(number);
  return checked;
}

}  // namespace

// Fills the caller's variables from the project-information form. The parameters follow the type's
// order: the skip flag, the nine header texts, then per revision its included flag, its number and
// four texts.
TORVANE_ENTRY(void, h1as6n6r0, c1dny8c76yly,
              (std::int16_t * skipFlag, VARIANT* clientName, VARIANT* projectNumber,
               VARIANT* documentNumber, VARIANT* projectTitle, VARIANT* structureName,
               VARIANT* structureType, VARIANT* structuralMember, VARIANT* locationGrid,
               VARIANT* memberDesignation, std::int16_t* included1, std::int16_t* number1,
               VARIANT* preparedBy1, VARIANT* preparedDate1, VARIANT* checkedBy1,
               VARIANT* checkedDate1, std::int16_t* included2, std::int16_t* number2,
               VARIANT* preparedBy2, VARIANT* preparedDate2, VARIANT* checkedBy2,
               VARIANT* checkedDate2, std::int16_t* included3, std::int16_t* number3,
               VARIANT* preparedBy3, VARIANT* preparedDate3, VARIANT* checkedBy3,
               VARIANT* checkedDate3)) {
  frame::ProcedureEntry([&] {
    // The 21 text arguments are listed in parameter order. ProjectInfoFromArguments finds each
    // text by its position, so a text moved here would land in the wrong member.
    frame::TextArguments<kProjectInfoTextCount> texts(
        {clientName,    projectNumber,    documentNumber, projectTitle,      structureName,
         structureType, structuralMember, locationGrid,   memberDesignation, preparedBy1,
         preparedDate1, checkedBy1,       checkedDate1,   preparedBy2,       preparedDate2,
         checkedBy2,    checkedDate2,     preparedBy3,    preparedDate3,     checkedBy3,
         checkedDate3});
    // The numbers go in as skip flag, then included and number of each revision, matching the
    // indices 1 + 2n and 2 + 2n used by ProjectInfoFromArguments.
    calculation::ReadProjectInfoFromForm(calculation::ProjectInfoFromArguments(
        Numbers({skipFlag, included1, number1, included2, number2, included3, number3}),
        texts.all()));
  });
}

// Writes the project data table onto the sheet named by `sheetName`. It takes the same 28 values
// as the entry above, with the sheet name in front.
TORVANE_ENTRY(void, k4bxasvnb8, n3yes4l8l1rn3,
              (VARIANT * sheetName, std::int16_t* skipFlag, VARIANT* clientName,
               VARIANT* projectNumber, VARIANT* documentNumber, VARIANT* projectTitle,
               VARIANT* structureName, VARIANT* structureType, VARIANT* structuralMember,
               VARIANT* locationGrid, VARIANT* memberDesignation, std::int16_t* included1,
               std::int16_t* number1, VARIANT* preparedBy1, VARIANT* preparedDate1,
               VARIANT* checkedBy1, VARIANT* checkedDate1, std::int16_t* included2,
               std::int16_t* number2, VARIANT* preparedBy2, VARIANT* preparedDate2,
               VARIANT* checkedBy2, VARIANT* checkedDate2, std::int16_t* included3,
               std::int16_t* number3, VARIANT* preparedBy3, VARIANT* preparedDate3,
               VARIANT* checkedBy3, VARIANT* checkedDate3)) {
  frame::ProcedureEntry([&] {
    // The sheet name takes slot 0, so the remaining 21 texts sit at slots 1 to 21 in the type's
    // order.
    frame::TextArguments<kProjectInfoTextCount + 1> texts(
        {sheetName,     clientName,    projectNumber,    documentNumber, projectTitle,
         structureName, structureType, structuralMember, locationGrid,   memberDesignation,
         preparedBy1,   preparedDate1, checkedBy1,       checkedDate1,   preparedBy2,
         preparedDate2, checkedBy2,    checkedDate2,     preparedBy3,    preparedDate3,
         checkedBy3,    checkedDate3});
    // Skips slot 0 so that ProjectInfoFromArguments sees the 21 project texts starting at its own
    // index 0.
    const auto infoTexts = std::span<BSTR* const, kProjectInfoTextCount>(texts.all().data() + 1,
                                                                         kProjectInfoTextCount);
    // The sheet name is handed on as a text reference, separate from the project information.
    calculation::WriteProjectInfoToOutputSheet(
        *texts[0],
        calculation::ProjectInfoFromArguments(
            Numbers({skipFlag, included1, number1, included2, number2, included3, number3}),
            infoTexts));
  });
}

// Writes the sheet number and the total sheet count onto the named sheet.
TORVANE_ENTRY(void, a0fjtxkc8v20f9m, b2yu9393i2h4dix,
              (std::int16_t * sheetNumber, VARIANT* sheetName, std::int16_t* sheetTotal)) {
  frame::ProcedureEntry([&] {
    frame::TextArguments<1> texts({sheetName});
    // Both numbers pass through frame::Required and are handed on as references to the caller's
    // variables.
    calculation::WriteSheetNumbers(frame::Required(sheetNumber), *texts[0],
                                   frame::Required(sheetTotal));
  });
}
