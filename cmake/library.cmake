# libtessalin.so, and the same code as an archive for the tests, fuzzers and benchmarks.

file(GLOB_RECURSE library_sources CONFIGURE_DEPENDS
  module/*.cpp scan/*.cpp rules/*.cpp js/*.cpp html/*.cpp keywords/*.cpp text/*.cpp host/*.cpp)

add_library(tessalin_core STATIC ${library_sources})
target_include_directories(tessalin_core PUBLIC ${PROJECT_SOURCE_DIR} ${PROJECT_SOURCE_DIR}/include)
target_compile_options(tessalin_core PRIVATE
  -fno-exceptions -fno-rtti -fno-threadsafe-statics -fvisibility=hidden -fstack-protector-strong
  -ffunction-sections -fdata-sections)

# The built-in rules as a string literal, which scan/builtin_rules.cpp enciphers.
set(builtin_rules ${PROJECT_SOURCE_DIR}/data/builtin_rules.lua)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${builtin_rules})
file(READ ${builtin_rules} builtin_rules_text)
file(CONFIGURE OUTPUT generated/builtin_rules.lua.inc
  CONTENT "R\"lua(@builtin_rules_text@)lua\"\n" @ONLY)
target_include_directories(tessalin_core PRIVATE ${PROJECT_BINARY_DIR}/generated)

set(exports_map ${PROJECT_SOURCE_DIR}/module/exports.map)
add_library(tessalin SHARED $<TARGET_OBJECTS:tessalin_core>)
set_target_properties(tessalin PROPERTIES
  LINKER_LANGUAGE CXX LINK_DEPENDS ${exports_map} PUBLIC_HEADER include/tessalin.h)
# --as-needed drops the C++ runtime, which the compiler offers and the library never calls. The
# compiler's own helpers, such as 64-bit division on 32-bit machines, are linked in.
target_link_options(tessalin PRIVATE -static-libgcc
  LINKER:--version-script=${exports_map},--gc-sections,--as-needed,-z,relro,-z,now)
# A sanitizer's runtime comes with the program that loads the library.
if(NOT TESSALIN_SANITIZE)
  target_link_options(tessalin PRIVATE LINKER:-z,defs)
endif()

install(TARGETS tessalin LIBRARY PUBLIC_HEADER)
