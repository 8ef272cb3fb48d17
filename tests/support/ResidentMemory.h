#pragma once
// The process's memory as the kernel counts it, for tests that bound what a run holds.

#include <cstdio>
#include <cstdlib>
#include <cstring>

/// A figure of /proc/self/status in KB ("VmRSS:" now, "VmHWM:" the peak so far); 0 when unknown.
inline long residentKb(const char* field) {
  std::FILE* f = std::fopen("/proc/self/status", "r");
  if (!f) return 0;
  char line[256];
  long kb = 0;
  while (std::fgets(line, sizeof line, f))
    if (std::strncmp(line, field, std::strlen(field)) == 0) kb = std::atol(line + std::strlen(field));
  std::fclose(f);
  return kb;
}
