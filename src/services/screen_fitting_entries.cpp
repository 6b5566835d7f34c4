// Entry point of fitting a form to the screen: the form (a reference to a
// place whose first field holds the form object: an object variable or the
// form's instance record) and the height and width limits, by reference.
#include "frame/entry_arguments.h"
#include "services/screen_fitting.h"

using namespace torvane;
using frame::Required;

TORVANE_ENTRY(void, h6pw4za2g9qj, h6pw4za2g9qj,
              (IDispatch * *form, std::int32_t* heightLimit, std::int32_t* widthLimit)) {
  frame::ProcedureEntry([&] {
    frame::FitFormToScreen(frame::ObjectArgument(form), Required(heightLimit),
                           Required(widthLimit));
  });
}
