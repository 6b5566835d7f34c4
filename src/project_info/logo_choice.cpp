/*
 * Opens the host's file dialog as a single-file picture picker and, once the user confirms, stores
 * the first selected item's path in LogoPath.
 */
#include "project_info/logo_choice.h"

#include "frame/procedure.h"
#include "frame/program_state.h"
#include "project_info/project_info_state.h"

namespace torvane::project_info {

using host::T;

void BrowseLogoFile(FormInstanceRecord*) {
  constexpr std::int32_t kFilePicker = 3;
  constexpr std::int32_t kLargeIcons = 6;
  constexpr std::int32_t kFileChosen = -1;
  frame::Procedure frame;
  const host::Object dialog = frame::Application()[T::FileDialog](kFilePicker).object();
  dialog[T::Title].put(T::MessageTitleText);
  dialog[T::InitialView].put(kLargeIcons);
  // Clearing first leaves the images filter as the only one the dialog offers.
  dialog[T::Filters][T::Clear].call();
  dialog[T::Filters][T::CollectionAdd](T::ImagesFilterName, T::ImagesFilterPatterns).call();
  dialog[T::AllowMultiSelect].put(false);
  // Show gives -1 only when a file was chosen. Any other result returns here, so Cancel leaves
  // LogoPath unchanged.
  if (host::ToLong(dialog[T::Show].get()) != kFileChosen) return;
  LogoPath() = host::ToText(dialog[T::SelectedItems](std::int32_t{1}).get());
}

}  // namespace torvane::project_info
