// cairo's errors as std::error_code, so that a failure cairo reports and one
// the system reports reach a message alike, each in its own words.
#pragma once

#include <cairo.h>

#include <system_error>

namespace excel {

// `status` as an error in cairo's words (cairo_status_to_string); no error for
// CAIRO_STATUS_SUCCESS.
std::error_code CairoError(cairo_status_t status);

}  // namespace excel
