// How tessalin-scan shares the descriptors it may open between the jobs that scan and the walker
// that finds the files, so that a low limit on them means fewer jobs and folders opened again more
// often, rather than files that cannot be opened.
#pragma once

#include <cstddef>

namespace scanner {

// What a job holds at most: while it opens a file, the folder the file lies in and the file; while
// it scans, the file and, for an encoded script, the decoded text it reads and the one it writes.
constexpr size_t DESCRIPTORS_PER_JOB = 3;
// What the walker opens besides the folders it keeps: while it climbs a tree or descends into a
// folder, the folder it opens and the one it opens that from. It runs only for a job that asks for
// the next file, and so has closed all of its own, one job at a time: it borrows that job's share.
constexpr size_t WALKER_DESCRIPTORS = 2;
static_assert(WALKER_DESCRIPTORS <= DESCRIPTORS_PER_JOB);
// The top folder and the 16 nearest the one listed last, enough that most trees never open one
// twice.
constexpr size_t MOST_FOLDERS_KEPT = 17;

struct descriptor_share {
  unsigned jobs;
  size_t folders;  // that the walker keeps open
};

// For `free` descriptors: no more jobs than wanted, nor than leave the walker a few folders, but
// always one. Once a single job fills them, no folder is kept.
descriptor_share share_descriptors(size_t free, unsigned jobs_wanted);

// The descriptors this process may still open: below its soft limit and not open now.
size_t free_descriptors();

}  // namespace scanner
