// bench-scripts CORPUS [PREVIOUS]: scripts as an attacker writes them, plain and encoded, and the
// decoding of large objects, each against its target. PREVIOUS is the command of the release before
// this one, measured in the same run: plain hostile scripts may cost no more than they did there,
// and its other figures stand beside ours.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/corpus.h"
#include "bench/measure.h"
#include "bench/plain_scripts.h"
#include "bench/processes.h"
#include "tests/support/script_encoder.h"

namespace {

namespace fs = std::filesystem;
using std::string;

constexpr int ROUNDS = 5;
constexpr std::size_t DROPPERS = 1000;
constexpr double MAX_ENCODED_RATIO = 1.5;
constexpr double MAX_DECODE_RATIO = 3;
constexpr double MAX_RATIO_TO_PREVIOUS = 1;
// Decoding an object may take an eighth of its size, and this much besides.
constexpr double DECODE_ALLOWANCE_MIB = 16;

constexpr double MIB = 1024.0 * 1024.0;
constexpr std::size_t LARGE_SIZE = 100 * 1024 * 1024 - 1024;
constexpr int LARGE_OBJECT_BLOCKS = 20;
constexpr std::size_t LARGE_OBJECT_BLOCK_SIZE = 750'000;

// ---- The files, in a folder that is removed at the end

class scratch_folder {
 public:
  scratch_folder() {
    string pattern = (fs::temp_directory_path() / "tessalin-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    path_ = pattern;
  }
  scratch_folder(const scratch_folder&) = delete;
  scratch_folder& operator=(const scratch_folder&) = delete;
  ~scratch_folder() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
  }

  fs::path folder(const string& name) const {
    fs::create_directories(path_ / name);
    return path_ / name;
  }

  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

string read_file(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return std::move(content).str();
}

void write_file(const fs::path& path, const string& content) {
  std::ofstream file(path, std::ios::binary);
  file << content;
  if (!file) throw std::runtime_error("cannot write " + path.string());
}

bool is_script(const fs::path& path) {
  return path.extension() == ".js" || path.extension() == ".vbs";
}

// The corpus's scripts under their own names, plain in one folder and each encoded whole, as one
// block, in another.
struct script_copies {
  fs::path plain, encoded;
};

void copy_scripts(const std::vector<fs::path>& corpus, const script_copies& copies) {
  int number = 0;
  for (const fs::path& file : corpus) {
    if (!is_script(file)) continue;
    const string name = std::to_string(number++) + file.extension().string();
    const string text = read_file(file);
    write_file(copies.plain / name, text);
    write_file(copies.encoded / name, encscript_encode(text));
  }
}

void write_droppers(const fs::path& folder) {
  for (std::size_t number = 0; number < DROPPERS; ++number) {
    const plain_script script = plain_hostile_script(number);
    write_file(folder / script.name, script.text);
  }
}

// Blocks of the corpus's scripts, one after another, as a large encoded script would hold them.
string object_of_blocks(const std::vector<fs::path>& corpus) {
  string object, block;
  for (const fs::path& file : corpus) {
    if (!is_script(file)) continue;
    block += read_file(file);
    if (block.size() < LARGE_OBJECT_BLOCK_SIZE) continue;
    object += encscript_encode(block) + "\r\n";
    block.clear();
    if (object.size() >= LARGE_OBJECT_BLOCKS * LARGE_OBJECT_BLOCK_SIZE) return object;
  }
  throw std::runtime_error("the corpus holds too few scripts for a large object");
}

// A block at the first byte, then headers that each claim nearly all that is left of the object.
string headers_claiming_the_rest(const std::vector<fs::path>&) {
  string object = encscript_encode("x = 1");
  // A header's block needs its length in bytes at least, and a trailer.
  constexpr std::size_t HEADER = 12, TRAILER = 12;
  while (object.size() + HEADER + TRAILER + 1 <= LARGE_SIZE) {
    const std::size_t left = LARGE_SIZE - object.size() - HEADER;
    object += "#@~^" + encscript_length_field(static_cast<u32>(left - TRAILER - 1)) + "==";
  }
  return object + string(LARGE_SIZE - object.size(), ' ');
}

// Small blocks back to back, each of which is decoded.
string many_small_blocks(const std::vector<fs::path>&) {
  const string block = encscript_encode("x = 1\r\n");
  string object;
  while (object.size() + block.size() <= LARGE_SIZE) object += block;
  return object;
}

// ---- The commands

struct command {
  string label;
  string path;

  cost scan(const fs::path& folder) const {
    constexpr int SOMETHING_FOUND = 1;
    return run_silently({path, "--jobs", "1", folder.string()}, SOMETHING_FOUND);
  }

  cost decode(const fs::path& file) const {
    return run_silently({path, "--decode", file.string()}, 0);
  }
};

struct decoded_object {
  string name;
  fs::path file;
  string (*make)(const std::vector<fs::path>& corpus);

  double bytes() const { return static_cast<double>(fs::file_size(file)); }
};

struct results {
  cost droppers, plain, encoded;
  std::vector<cost> decodes;  // one for each decoded object
};

double allowance_mib(double bytes) { return bytes / 8 / MIB + DECODE_ALLOWANCE_MIB; }

bool measure(const string& corpus_folder, const std::optional<string>& previous_path) {
  const std::vector<fs::path> corpus = corpus_files(corpus_folder);
  const scratch_folder scratch;
  const fs::path droppers = scratch.folder("droppers");
  const script_copies scripts = {scratch.folder("plain"), scratch.folder("encoded")};
  std::vector<decoded_object> objects = {
      {"20 blocks of scripts", scratch.path() / "blocks.vbe", object_of_blocks},
      {"headers claiming the rest", scratch.path() / "headers.vbe", headers_claiming_the_rest},
      {"small blocks back to back", scratch.path() / "small.vbe", many_small_blocks},
  };
  // The texts are made in a child, so that the memory they take is not counted in the commands
  // that this process starts.
  run_child("writing the files", 0, [&] {
    write_droppers(droppers);
    copy_scripts(corpus, scripts);
    for (const decoded_object& object : objects) write_file(object.file, object.make(corpus));
    return 0;
  });
  double script_bytes = 0;
  for (const fs::directory_entry& file : fs::directory_iterator(scripts.plain)) {
    script_bytes += file.file_size();
  }
  const decoded_object& large = objects.front();

  std::vector<command> commands = {{"this build", SCAN_COMMAND}};
  if (previous_path) commands.push_back({"previous release", *previous_path});
  results empty;
  empty.decodes.resize(objects.size());
  std::vector<results> measured(commands.size(), empty);
  double md5sum = INFINITY;
  for (int round = 0; round < ROUNDS; ++round) {
    md5sum = std::min(md5sum, md5sum_seconds({large.file}));
    for (std::size_t which = 0; which < commands.size(); ++which) {
      const command& each = commands[which];
      results& result = measured[which];
      result.droppers.include(each.scan(droppers));
      result.plain.include(each.scan(scripts.plain));
      result.encoded.include(each.scan(scripts.encoded));
      for (std::size_t object = 0; object < objects.size(); ++object) {
        result.decodes[object].include(each.decode(objects[object].file));
      }
    }
  }

  std::printf(
      "%zu made-up hostile scripts; %.0f MB of the corpus's scripts, plain and encoded; best "
      "of %d runs\n",
      DROPPERS, script_bytes / 1e6, ROUNDS);
  for (std::size_t which = 0; which < commands.size(); ++which) {
    const results& result = measured[which];
    std::printf("%s: CPU of hostile scripts %.3f s, of plain scripts %.3f s, of encoded %.3f s\n",
                commands[which].label.c_str(), result.droppers.cpu_seconds,
                result.plain.cpu_seconds, result.encoded.cpu_seconds);
    std::printf("  decoding, CPU and peak resident memory:");
    for (std::size_t object = 0; object < objects.size(); ++object) {
      std::printf("%s %s (%.0f MiB) %.3f s %.1f MiB", object ? ";" : "",
                  objects[object].name.c_str(), objects[object].bytes() / MIB,
                  result.decodes[object].cpu_seconds, result.decodes[object].resident_mib);
    }
    std::printf("\n  encoded over plain %.2f, decoding over md5sum (%.3f s) %.2f\n",
                result.encoded.cpu_seconds / result.plain.cpu_seconds, md5sum,
                result.decodes.front().cpu_seconds / md5sum);
  }
  std::printf("\n");

  const results& ours = measured.front();
  double worst_memory = 0;
  for (std::size_t object = 0; object < objects.size(); ++object) {
    worst_memory = std::max(
        worst_memory, ours.decodes[object].resident_mib / allowance_mib(objects[object].bytes()));
  }
  bool met = print_figure("CPU of encoded scripts over that of plain ones",
                          ours.encoded.cpu_seconds / ours.plain.cpu_seconds, bound::at_most,
                          MAX_ENCODED_RATIO);
  met &= print_figure("CPU of --decode of 20 blocks over that of md5sum",
                      ours.decodes.front().cpu_seconds / md5sum, bound::at_most, MAX_DECODE_RATIO);
  met &= print_figure("decoding memory over size / 8 + 16 MiB, worst", worst_memory, bound::at_most,
                      1);
  if (previous_path) {
    met &= print_figure("CPU of hostile scripts over the previous release's",
                        ours.droppers.cpu_seconds / measured.back().droppers.cpu_seconds,
                        bound::at_most, MAX_RATIO_TO_PREVIOUS);
  } else {
    std::printf("hostile scripts are not compared: no previous release was given\n");
  }
  return met;
}

}  // namespace

int main(int argc, char** argv) {
  return bench_main([&] {
    if (argc != 2 && argc != 3) throw std::runtime_error("usage: bench-scripts CORPUS [PREVIOUS]");
    return measure(argv[1], argc == 3 ? std::optional<string>(argv[2]) : std::nullopt);
  });
}
