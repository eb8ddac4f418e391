// Resident memory of the benchmark process, read from /proc, for the memory figures benchmarks
// report beside their times.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace vantre::bench {

// A field of /proc/self/status in megabytes ("VmRSS", "VmHWM").
inline double StatusMegabytes(const char* field) {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (!status) return 0;
  char line[256];
  double megabytes = 0;
  const size_t length = std::strlen(field);
  while (std::fgets(line, sizeof line, status)) {
    if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
      megabytes = std::strtod(line + length + 1, nullptr) / 1024.0;
      break;
    }
  }
  std::fclose(status);
  return megabytes;
}

// Starts the peak of resident memory ("VmHWM") again from what is resident now.
inline void ResetPeak() {
  if (FILE* refs = std::fopen("/proc/self/clear_refs", "w")) {
    std::fputs("5", refs);
    std::fclose(refs);
  }
}

}  // namespace vantre::bench
