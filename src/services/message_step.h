// The steps that every message procedure begins with: screen updating off
// (before the error mode is set, so that its failure leaves the procedure),
// resume-next, the styles when the procedure initialises them, and the box,
// whose answer lands in MessageAnswer. A box that cannot be shown is skipped
// and MessageAnswer keeps the previous answer.
#pragma once

#include "frame/procedure.h"

namespace torvane::frame {

constexpr std::int32_t kAnswerOk = 1;
constexpr std::int32_t kAnswerYes = 6;
constexpr std::int32_t kAnswerNo = 7;

enum class StylesFirst { No, Yes };

void RunMessageStep(Procedure& frame, const VARIANT& prompt, const VARIANT& style,
                    StylesFirst styles);
// MessageAnswer = the box with `prompt`, `style` read as a Long, and MessageTitle.
void ShowMessageBoxStep(const VARIANT& prompt, const VARIANT& style);

}  // namespace torvane::frame
