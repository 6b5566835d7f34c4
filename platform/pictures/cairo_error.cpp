/*
 * Wraps cairo status codes in std::error_code under a category named "cairo", whose messages come
 * from cairo_status_to_string.
 */
#include "cairo_error.h"

#include <string>

namespace excel {
namespace {

class CairoCategory final : public std::error_category {
 public:
  const char* name() const noexcept override { return "cairo"; }
  std::string message(int status) const override {
    return cairo_status_to_string(static_cast<cairo_status_t>(status));
  }
};

}  // namespace

std::error_code CairoError(cairo_status_t status) {
  // One static instance, since error categories compare by address.
  static const CairoCategory category;
  return {static_cast<int>(status), category};
}

}  // namespace excel
