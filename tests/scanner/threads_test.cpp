// Threads that share one engine instance. The tsan preset runs this under ThreadSanitizer.
#include <gmock/gmock.h>

#include <filesystem>
#include <fstream>
#include <latch>
#include <sstream>
#include <thread>

#include "scanner/judge.h"
#include "scanner/lua_rules.h"
#include "tests/module/specimens.h"

namespace {

using testing::Contains;
using testing::HasSubstr;

constexpr std::size_t THREADS = 8;
constexpr int ROUNDS = 5;

// The examples add detections of the built-in rules.
std::vector<specimen> all_objects() {
  std::vector<specimen> objects = specimens();
  for (const auto& entry : std::filesystem::recursive_directory_iterator(EXAMPLES_FOLDER)) {
    if (!entry.is_regular_file()) continue;
    std::ostringstream bytes;
    bytes << std::ifstream(entry.path()).rdbuf();
    objects.push_back({"Example", CT_NONE, 0, bytes.str(), entry.path().filename()});
  }
  return objects;
}

std::string verdict_on(const specimen& object, const scanner::engine& library) {
  scanner::memory_file content(object.bytes);
  const scanner::judgement found =
      judge(library, content, object.name, {REPORT_LEVEL_WEAK, object.profile, object.parents});
  EXPECT_EQ(found.error, "") << object.title;
  return std::string(found.content.name) + " " + std::to_string(found.detection_id) + " " +
         found.detection_name;
}

// The verdicts in the order of the objects, though the work begins at `first`.
std::vector<std::string> verdicts_on(const std::vector<specimen>& objects,
                                     const scanner::engine& library, std::size_t first = 0) {
  std::vector<std::string> verdicts(objects.size());
  for (std::size_t done = 0; done < objects.size(); ++done) {
    const std::size_t index = (first + done) % objects.size();
    verdicts[index] = verdict_on(objects[index], library);
  }
  return verdicts;
}

TEST(Threads, EightOnOneEngineGiveTheVerdictsOfOne) {
  // It has no monitor, whose counters would order the threads and so hide races.
  scanner::host services;
  services.rules = scanner::lua_compile;
  const std::vector<specimen> objects = all_objects();
  const auto alone = verdicts_on(objects, scanner::engine(*module_get_api(), services));
  ASSERT_THAT(alone, Contains(HasSubstr(" 30353 ")));
  ASSERT_THAT(alone, Contains(HasSubstr(" 90014 ")));

  // A new engine, so that anything it might set up on first use is set up in the race.
  const scanner::engine shared(*module_get_api(), services);
  const std::size_t name_count = shared.detection_names().size();
  std::latch start(THREADS);
  std::vector<std::jthread> threads;
  for (std::size_t thread = 0; thread < THREADS; ++thread) {
    threads.emplace_back([&, thread] {
      start.arrive_and_wait();
      // In the first round all threads meet the same object at the same time.
      for (int round = 0; round < ROUNDS; ++round) {
        EXPECT_EQ(verdicts_on(objects, shared, round * thread), alone);
        EXPECT_EQ(shared.detection_names().size(), name_count);
      }
    });
  }
}

}  // namespace
