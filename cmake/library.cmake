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

# Installed, the library comes with what other builds find it by: a CMake package that gives the
# target tessalin::tessalin, and a file for pkg-config. Both carry the version that the module
# reports.
set(version_header ${PROJECT_SOURCE_DIR}/module/version.h)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${version_header})
file(STRINGS ${version_header} version_line REGEX "MODULE_VERSION{")
set(number "= ([0-9]+)")
string(REGEX REPLACE ".*major ${number}, .minor ${number}, .build ${number}, .revision ${number}.*"
  "\\1.\\2.\\3.\\4" tessalin_version "${version_line}")
if(NOT tessalin_version MATCHES "^[0-9]+\\.[0-9]+\\.[0-9]+\\.[0-9]+$")
  message(FATAL_ERROR "No version in ${version_header}")
endif()

target_include_directories(tessalin INTERFACE $<INSTALL_INTERFACE:${CMAKE_INSTALL_INCLUDEDIR}>)
install(TARGETS tessalin EXPORT tessalin-targets LIBRARY PUBLIC_HEADER)

include(CMakePackageConfigHelpers)
set(package_dir ${CMAKE_INSTALL_LIBDIR}/cmake/tessalin)
install(EXPORT tessalin-targets NAMESPACE tessalin:: DESTINATION ${package_dir})
configure_package_config_file(${PROJECT_SOURCE_DIR}/cmake/tessalin-config.cmake.in
  ${PROJECT_BINARY_DIR}/generated/tessalin-config.cmake INSTALL_DESTINATION ${package_dir})
write_basic_package_version_file(${PROJECT_BINARY_DIR}/generated/tessalin-config-version.cmake
  VERSION ${tessalin_version} COMPATIBILITY SameMajorVersion)
install(FILES ${PROJECT_BINARY_DIR}/generated/tessalin-config.cmake
  ${PROJECT_BINARY_DIR}/generated/tessalin-config-version.cmake DESTINATION ${package_dir})

# The file finds the installation by its own place, so that --prefix and moving it both work.
set(pkgconfig_dir ${CMAKE_INSTALL_LIBDIR}/pkgconfig)
file(RELATIVE_PATH prefix_from_pkgconfig
  ${CMAKE_INSTALL_FULL_LIBDIR}/pkgconfig ${CMAKE_INSTALL_PREFIX})
string(REGEX REPLACE "/$" "" prefix_from_pkgconfig ${prefix_from_pkgconfig})
file(RELATIVE_PATH libdir_from_prefix ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_LIBDIR})
file(RELATIVE_PATH includedir_from_prefix ${CMAKE_INSTALL_PREFIX} ${CMAKE_INSTALL_FULL_INCLUDEDIR})
configure_file(${PROJECT_SOURCE_DIR}/cmake/tessalin.pc.in
  ${PROJECT_BINARY_DIR}/generated/tessalin.pc @ONLY)
install(FILES ${PROJECT_BINARY_DIR}/generated/tessalin.pc DESTINATION ${pkgconfig_dir})
