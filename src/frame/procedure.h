// The frame of one procedure call and its error mode.
//
//   mode 0  an error ends the procedure and is raised in its caller;
//   mode 1  an error switches to mode 0 and runs the procedure's handler;
//   mode 2  an error skips the failing statement and the next one runs.
//
// A procedure runs each statement through its frame:
//   Procedure frame;
//   frame.resumeNext();
//   frame.step([&] { ... });                       // one statement
//   frame.when([&] { return ...; }, [&] { ... });  // If: an error in the
//                                                  // condition runs the Then part
//   frame.whenKnown(...);  // an If whose Then part deletes or empties what the
//                          // user made: an error in the condition skips it
// A StopExecution passes through every frame untouched.
#pragma once

#include <cstdint>

#include "host/host.h"

namespace torvane::frame {

class Procedure {
 public:
  Procedure();
  Procedure(const Procedure&) = delete;
  Procedure& operator=(const Procedure&) = delete;
  ~Procedure();

  void noTrap() { setMode(0); }
  void resumeNext() { setMode(2); }
  std::int32_t mode() const;

  // One statement.
  template <class Statement>
  void step(Statement&& statement) {
    try {
      statement();
    } catch (const host::HostError&) {
      if (mode() != 2) throw;
    }
  }

  // An If statement: the condition and the Then part (statements of their own,
  // each through step()), and optionally the Else part.
  template <class Condition, class Then>
  void when(Condition&& condition, Then&& thenPart) {
    if (evaluate(condition)) thenPart();
  }
  template <class Condition, class Then, class Else>
  void when(Condition&& condition, Then&& thenPart, Else&& elsePart) {
    if (evaluate(condition)) {
      thenPart();
    } else {
      elsePart();
    }
  }

  // An If statement whose Then part deletes or empties something the user
  // made: the Then part runs only when the condition was evaluated and holds,
  // so that a failing read never destroys data. Mode 0 and 1 as when().
  template <class Condition, class Then>
  void whenKnown(Condition&& condition, Then&& thenPart) {
    bool holds = false;
    try {
      holds = static_cast<bool>(condition());
    } catch (const host::HostError&) {
      if (mode() != 2) throw;
    }
    if (holds) thenPart();
  }

  // For index = first To last, the body's statements each through step(). An
  // error while the bounds are evaluated (mode 2) runs the body with the index
  // as it was, and the Next line compares with the bound as far as computed.
  template <class Integer, class First, class Last, class Body>
  void forLoop(Integer& index, First&& first, Last&& last, Body&& body) {
    Integer bound = 0;
    try {
      const Integer start = static_cast<Integer>(first());
      bound = static_cast<Integer>(last());
      index = start;
      if (index > bound) return;
    } catch (const host::HostError&) {
      if (mode() != 2) throw;
    }
    do {
      body();
    } while (++index <= bound);
  }

  // For Each element In collection. An error while the collection is fetched or
  // the enumeration starts (mode 2) runs the body once with an Empty element;
  // the Next line then finds nothing left.
  template <class Collection, class Body>
  void forEach(Collection&& collection, Body&& body) {
    host::Enumeration enumeration;
    host::Value element;
    bool more = false;
    try {
      more = enumeration.start(collection(), element);
    } catch (const host::HostError&) {
      if (mode() != 2) throw;
      more = true;
    }
    while (more) {
      body(element);
      more = nextElement(enumeration, element);
    }
  }

  // Mode 1: runs `body`; an error in it switches to mode 0 and runs `handler`.
  template <class Body, class Handler>
  void handled(Body&& body, Handler&& handler) {
    setMode(1);
    try {
      body();
    } catch (const host::HostError&) {
      if (mode() != 1) throw;
      setMode(0);
      handler();
    }
  }

 private:
  void setMode(std::int32_t mode);
  bool nextElement(host::Enumeration& enumeration, host::Value& element);
  template <class Condition>
  bool evaluate(Condition& condition) {
    try {
      return static_cast<bool>(condition());
    } catch (const host::HostError&) {
      if (mode() != 2) throw;
      return true;  // resuming after a failed condition runs the Then part
    }
  }
};

}  // namespace torvane::frame
