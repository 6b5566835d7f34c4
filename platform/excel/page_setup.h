// The page layout of a sheet (PageSetup) that the PDF export follows.
#pragma once

#include <cstdint>
#include <optional>

#include "cells.h"
#include "host_object.h"

namespace excel {

class Worksheet;

constexpr std::int32_t kPaperLetter = 1;
constexpr std::int32_t kPaperA4 = 9;
constexpr std::int32_t kPortrait = 1;
constexpr std::int32_t kLandscape = 2;

struct PageLayout {
  std::int32_t paperSize = kPaperA4;
  std::int32_t orientation = kPortrait;
  double leftMargin = 50.4;  // points (0.7 inch)
  double rightMargin = 50.4;
  double topMargin = 54;  // 0.75 inch
  double bottomMargin = 54;
  bool centerHorizontally = false;
  bool centerVertically = false;
  // Zoom in percent (10 to 400); nothing (False) when the fit-to-pages counts rule.
  std::optional<std::int32_t> zoom = 100;
  // Pages wide and tall to fit to; nothing (False) for no limit.
  std::optional<std::int32_t> fitToPagesWide = 1;
  std::optional<std::int32_t> fitToPagesTall = 1;
  bool printGridlines = false;
  // The block that prints; nothing: the sheet's content from A1 on.
  std::optional<CellArea> printArea;
};

// The paper's width and height in points for a paper size the host knows
// (letter 1, legal 5, A3 8, A4 9, A5 11); nothing for others.
TORVANE_PLATFORM_API std::optional<std::pair<double, double>> PaperPoints(std::int32_t paperSize);

class TORVANE_PLATFORM_API PageSetup final : public HostObject {
 public:
  PageSetup(std::shared_ptr<HostContext> context, Ref<Worksheet> sheet);
  PageLayout& layout() const;

 protected:
  Variant Answer(const MemberCall& call) override;

 private:
  Ref<Worksheet> sheet_;
};

}  // namespace excel
