// A file opened for reading only where it is a regular one: its path is looked
// at first, so that a FIFO or a device in its place is never opened (nor
// waited on), and the open file again, so that one put there in between is
// not taken either.
#pragma once

#include <cstddef>
#include <cstdint>

#include "file_descriptor.h"

namespace excel {

struct RegularFile {
  FileDescriptor descriptor{-1};  // open for reading, or -1
  std::uint64_t size = 0;
  bool notRegular = false;  // a FIFO, a folder or a device is there
  int error = 0;            // the system's error where the look or the open failed
};

RegularFile OpenRegularFile(const char* path);

// Reads `length` bytes at `offset` of the open file into `into`, going on
// after a signal or a short read; how many it read (fewer at the file's end or
// on an error).
std::size_t ReadAt(int descriptor, void* into, std::size_t length, std::uint64_t offset);

}  // namespace excel
