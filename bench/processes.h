// Commands and bodies run in processes of their own, with what they cost the machine.
#pragma once

#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

struct cost {
  double cpu_seconds = INFINITY;  // user and system
  double wall_seconds = INFINITY;
  double resident_mib = 0;  // the peak

  // The shortest times, but the most memory.
  void include(const cost& run) {
    cpu_seconds = std::min(cpu_seconds, run.cpu_seconds);
    wall_seconds = std::min(wall_seconds, run.wall_seconds);
    resident_mib = std::max(resident_mib, run.resident_mib);
  }
};

// Runs the body in a child, which exits with the status it answers. A status above `worst_status`
// throws.
cost run_child(const std::string& name, int worst_status, const std::function<int()>& body);

// Runs a command with its output thrown away.
cost run_silently(std::vector<std::string> command, int worst_status);

// What md5sum takes for the files, as few runs of it as the length of a command line allows.
double md5sum_seconds(const std::vector<std::filesystem::path>& files);
