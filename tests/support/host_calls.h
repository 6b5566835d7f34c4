// Calls into the object model the way the runtime makes them: by member name
// through IDispatch::Invoke, with VARIANT arguments (named ones first).
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/excel/excel.h"
#include "support/temp_folder.h"

namespace excel::testing {

using automation::Variant;

struct Named {
  std::u16string name;
  Variant value;
};

struct Outcome {
  HRESULT status = S_OK;
  Variant value;
  std::int32_t number = 0;
  std::u16string description;
  bool failed() const { return status < 0; }
};

inline Outcome Try(IDispatch* object, std::u16string_view member, InvokeKind kind,
                   const std::vector<Variant>& positional, const std::vector<Named>& named = {}) {
  std::vector<VARIANT> values;
  std::vector<automation::Text> names;
  std::vector<BSTR> namePointers;
  for (const Named& argument : named) {
    values.push_back(argument.value.get());
    names.emplace_back(argument.name);
    namePointers.push_back(names.back().get());
  }
  for (const Variant& argument : positional) values.push_back(argument.get());
  const std::u16string name(member);
  Outcome outcome;
  ExceptionInfo error{0, nullptr};
  outcome.status = object->Invoke(
      name.c_str(), kind,
      DispatchArguments{values.data(), static_cast<std::uint32_t>(values.size()),
                        namePointers.data(), static_cast<std::uint32_t>(named.size())},
      outcome.value.address(), &error);
  if (outcome.failed()) {
    outcome.number = error.number;
    outcome.description = std::u16string(automation::Text::Adopt(error.description).view());
  }
  return outcome;
}

// A property read or method call that must succeed.
inline Variant Get(IDispatch* object, std::u16string_view member,
                   const std::vector<Variant>& arguments = {},
                   const std::vector<Named>& named = {}) {
  Outcome outcome = Try(object, member, InvokeKind::PropertyGet, arguments, named);
  EXPECT_FALSE(outcome.failed()) << automation::Narrow(member) << ": "
                                 << automation::Narrow(outcome.description);
  return std::move(outcome.value);
}

// A property assignment that must succeed; indices come before the value.
inline void Put(IDispatch* object, std::u16string_view member, Variant value,
                std::vector<Variant> indices = {}) {
  indices.push_back(std::move(value));
  const Outcome outcome = Try(object, member, InvokeKind::PropertyPut, indices);
  EXPECT_FALSE(outcome.failed()) << automation::Narrow(member) << ": "
                                 << automation::Narrow(outcome.description);
}

// An object a call returned, held for as long as the test keeps it: many
// objects (ranges, fonts, dialogs) live only while someone refers to them.
class Held {
 public:
  explicit Held(IDispatch* object) : object_(object) {}
  operator IDispatch*() const { return object_.get(); }
  IDispatch* get() const { return object_.get(); }
  friend bool operator==(const Held& held, const IDispatch* other) { return held.get() == other; }
  friend bool operator==(const Held& a, const Held& b) { return a.get() == b.get(); }
  friend void PrintTo(const Held& held, std::ostream* out) { *out << held.get(); }

 private:
  Ref<> object_;
};

inline Held Object(const Variant& value) {
  EXPECT_EQ(value.type(), VT_DISPATCH);
  return Held(value.type() == VT_DISPATCH ? value.get().pdispVal : nullptr);
}

inline Variant Text(std::u16string_view text) {
  return Variant::FromText(text);
}
inline Variant Integer(std::int16_t n) {
  return Variant::FromInteger(n);
}
inline Variant Boolean(bool b) {
  return Variant::FromBoolean(b);
}
inline Variant Double(double d) {
  return Variant::FromDouble(d);
}
inline Variant ObjectArgument(IDispatch* object) {
  return Variant::FromObject(object);
}

inline std::u16string TextOf(const Variant& value) {
  return automation::TextOf(value.get());
}

// A 1-based array of texts, as Array("a", "b") makes it (lower bound 0).
inline Variant NameArray(const std::vector<std::u16string>& names) {
  const SAFEARRAYBOUND bound{static_cast<std::uint32_t>(names.size()), 0};
  SAFEARRAY* array = SafeArrayCreate(VT_VARIANT, 1, &bound);
  auto* elements = static_cast<VARIANT*>(array->pvData);
  for (std::size_t i = 0; i < names.size(); ++i) elements[i] = automation::MakeText(names[i]);
  VARIANT value = automation::MakeEmpty();
  value.vt = VT_ARRAY | VT_VARIANT;
  value.parray = array;
  return Variant::Adopt(value);
}

// The objects of a "_NewEnum" answer.
inline std::vector<Held> Enumerate(IDispatch* collection) {
  const Variant items = Get(collection, u"_NewEnum");
  std::vector<Held> objects;
  if (items.type() != (VT_ARRAY | VT_VARIANT)) {
    ADD_FAILURE() << "_NewEnum gave type " << items.type();
    return objects;
  }
  const SAFEARRAY* array = items.get().parray;
  const auto* elements = static_cast<const VARIANT*>(array->pvData);
  for (std::uint32_t i = 0; i < array->rgsabound[0].cElements; ++i)
    objects.emplace_back(elements[i].pdispVal);
  return objects;
}

// A folder of its own for a test, removed at its end.
class TemporaryFolder : public test_support::TempFolder {
 public:
  TemporaryFolder() : TempFolder("torvane-excel") {}
  std::u16string text(const std::string& name) const {
    return automation::Widen((path() / name).string());
  }
};

// A workbook like the host workbook's start: sheets "Torvane", "Load Cases",
// "Master" (with a text box and the shape picLogo) and "FormData".
struct HostFixture : ::testing::Test {
  HostFixture() {
    application = Application::Create();
    application->setEventSink(&sink);
    application->setUser(&user);
    book = application->addWorkbook(u"Torvane.xlsm");
    for (const char16_t* name : {u"Torvane", u"Load Cases", u"Master", u"FormData"})
      book->addSheet(name);
    master = book->sheet(u"Master");
    master->addControl(ControlType::TextBox, u"txtSheNum", {300, 20, 60, 18});
    master->addShape(u"picLogo", {10, 10, 80, 40});
  }

  IDispatch* app() const { return application.get(); }
  IDispatch* sheetObject(std::u16string_view name) const { return book->sheet(name); }
  std::vector<std::u16string> sheetNames() const {
    std::vector<std::u16string> names;
    for (const auto& sheet : book->sheets()) names.push_back(sheet->name());
    return names;
  }

  EventSink sink;
  ScriptedUser user;
  Ref<Application> application;
  Ref<Workbook> book;
  Worksheet* master = nullptr;
};

}  // namespace excel::testing
