// The module's interface (GdkPixbufModule, GdkPixbufFormat), as gdk-pixbuf
// declares it for the writers of its modules.
#define GDK_PIXBUF_ENABLE_BACKEND

#include <dlfcn.h>
#include <link.h>

#include <algorithm>
#include <array>
#include <climits>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string_view>

#include "memory_shortage.h"
#include "picture_feed.h"

namespace excel {
namespace {

using ModuleLoad = GdkPixbuf* (*)(FILE* file, GError** error);

struct SharedObjectClose {
  void operator()(void* handle) const { dlclose(handle); }
};
struct FileClose {
  void operator()(FILE* file) const { std::fclose(file); }
};

// The GIF module's reader, and the reference to the module that keeps it
// loaded as long as it is held.
struct GifModule {
  std::unique_ptr<void, SharedObjectClose> object;
  ModuleLoad load = nullptr;
};

// gdk-pixbuf loads a format's module for the first loader of the format: one
// is made and closed unused (it fails then, having had no bytes).
void HaveGdkPixbufLoadTheModule() {
  const std::unique_ptr<GdkPixbufLoader, ObjectUnref> loader(
      gdk_pixbuf_loader_new_with_type("gif", nullptr));
  if (!loader) return;
  GError* error = nullptr;
  gdk_pixbuf_loader_close(loader.get(), &error);
  const std::unique_ptr<GError, ErrorFree> dropped(error);
}

using Path = std::array<char, PATH_MAX>;

// The file names a GIF module of gdk-pixbuf goes by (builds differ in the
// character before "gif").
constexpr std::string_view kModuleFiles[] = {"libpixbufloader-gif.so", "libpixbufloader_gif.so"};

// Notes the path of the loaded object that is the GIF module's file, and
// stops there.
int NoteGifModule(dl_phdr_info* object, std::size_t, void* path) {
  const std::string_view name = object->dlpi_name != nullptr ? object->dlpi_name : "";
  const std::string_view file = name.substr(name.rfind('/') + 1);
  if (std::ranges::find(kModuleFiles, file) == std::end(kModuleFiles)) return 0;
  auto& noted = *static_cast<Path*>(path);
  if (name.size() >= noted.size()) return 0;
  noted[name.copy(noted.data(), name.size())] = '\0';
  return 1;
}

template <class Function>
Function Symbol(void* object, const char* name) {
  return reinterpret_cast<Function>(dlsym(object, name));
}

// The module gdk-pixbuf loaded, found among the process's objects by its file
// name and taken for it when it calls itself "gif"; none where gdk-pixbuf has
// no GIF module (it may decode GIFs itself) or could not load it.
GifModule FindGifModule() {
  HaveGdkPixbufLoadTheModule();
  Path path{};
  if (dl_iterate_phdr(NoteGifModule, &path) == 0) return {};
  GifModule module;
  module.object.reset(dlopen(path.data(), RTLD_LAZY | RTLD_NOLOAD));
  if (!module.object) return {};
  const auto fillInfo = Symbol<GdkPixbufModuleFillInfoFunc>(module.object.get(), "fill_info");
  const auto fillVtable = Symbol<GdkPixbufModuleFillVtableFunc>(module.object.get(), "fill_vtable");
  if (fillInfo == nullptr || fillVtable == nullptr) return {};
  GdkPixbufFormat format{};
  fillInfo(&format);
  if (format.name == nullptr || std::string_view(format.name) != "gif") return {};
  GdkPixbufModule entries{};
  fillVtable(&entries);
  module.load = entries.load;
  return module;
}

// Held once found, for the life of the process; looked for again while not
// found, since a lack of memory may have kept gdk-pixbuf from loading it.
std::mutex moduleLock;
GifModule gifModule;

ModuleLoad GifModuleLoad() {
  const std::lock_guard held(moduleLock);
  if (gifModule.load == nullptr) gifModule = FindGifModule();
  return gifModule.load;
}

// The module's reader run on the file; where a test makes memory run short
// there, it gives what the reader gives without memory for the pixels.
GdkPixbuf* Load(ModuleLoad load, FILE* file, GError** error) {
  if (MemoryRunsShortAt(MemoryShortage::GifModule)) return nullptr;
  return load(file, error);
}

}  // namespace

// The module's reader is what gdk_pixbuf_new_from_file runs on a GIF's file,
// and all it runs that touches the pixels; handed the bytes in memory through
// stdio (fmemopen), it needs no file descriptor, no /proc and no room under
// the file size limit. The reader returns nothing without an error only when
// it has no memory for the pixels.
std::optional<FirstFrame> ReadGifWithModule(std::string_view input) {
  const ModuleLoad load = GifModuleLoad();
  if (load == nullptr) return std::nullopt;
  FirstFrame frame;
  // fmemopen reads the bytes where they are; it fails on them only for want of memory.
  const std::unique_ptr<FILE, FileClose> file(
      fmemopen(const_cast<char*>(input.data()), input.size(), "rb"));
  if (file) {
    GError* error = nullptr;
    frame.pixbuf.reset(Load(load, file.get(), &error));
    frame.error.reset(error);
  }
  if (frame.error) frame.pixbuf.reset();  // the part read of a frame cut short
  if (!frame.error && !frame.pixbuf) frame.error = NoMemoryError();
  return frame;
}

}  // namespace excel
