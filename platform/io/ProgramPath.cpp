/*
 * Follows the Linux link /proc/self/exe and drops the program's own file name.
 */
#include "platform/io/ProgramPath.h"

#include <system_error>

std::filesystem::path programFolder() {
  std::error_code ec;
  std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  return ec ? std::filesystem::path() : exe.parent_path();
}
