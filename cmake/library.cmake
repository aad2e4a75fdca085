# libtessalin.so, and the same code as an archive for the tests, fuzzers and benchmarks.

file(GLOB_RECURSE library_sources CONFIGURE_DEPENDS
  module/*.cpp scan/*.cpp rules/*.cpp js/*.cpp html/*.cpp keywords/*.cpp text/*.cpp host/*.cpp)

add_library(tessalin_core STATIC ${library_sources})
target_include_directories(tessalin_core PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
target_compile_options(tessalin_core PRIVATE
  -fno-exceptions -fno-rtti -fno-threadsafe-statics -fvisibility=hidden -fstack-protector-strong
  -ffunction-sections -fdata-sections)
