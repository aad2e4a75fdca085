# Installs a build into a prefix of its own, builds the C host of the documents against that twice,
# by find_package and by pkg-config, and runs both.
#
#   cmake -DBUILD=build/release -DWORK=folder -DHOST_SOURCE=docs/minimal_host.c -DLIBDIR=lib
#         -DGENERATOR=Ninja -DC_COMPILER=gcc -DC_FLAGS= -DPKG_CONFIG=pkg-config -DEMULATOR=
#         -P build_hosts.cmake

cmake_minimum_required(VERSION 3.25)

set(prefix ${WORK}/prefix)
separate_arguments(c_flags UNIX_COMMAND "${C_FLAGS}")
separate_arguments(emulator UNIX_COMMAND "${EMULATOR}")

function(run_host program)
  execute_process(COMMAND ${emulator} ${program} OUTPUT_VARIABLE output ERROR_VARIABLE errors
    RESULT_VARIABLE status)
  if(NOT status EQUAL 0 OR NOT output STREQUAL "Page.Heuristic.A (id 10213)\n")
    message(SEND_ERROR "${program} answered ${status}:\n${output}${errors}")
  endif()
endfunction()

file(REMOVE_RECURSE ${WORK})
execute_process(COMMAND ${CMAKE_COMMAND} --install ${BUILD} --prefix ${prefix}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)

# The build finds the library by its run path.
execute_process(COMMAND ${CMAKE_COMMAND} -S ${CMAKE_CURRENT_LIST_DIR} -B ${WORK}/cmake
  -G ${GENERATOR} -DCMAKE_C_COMPILER=${C_COMPILER} -DCMAKE_C_FLAGS=${C_FLAGS}
  -DCMAKE_PREFIX_PATH=${prefix} -DCMAKE_FIND_USE_PACKAGE_REGISTRY=OFF -DHOST_SOURCE=${HOST_SOURCE}
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK}/cmake
  OUTPUT_QUIET COMMAND_ERROR_IS_FATAL ANY)
run_host(${WORK}/cmake/host)

# pkg-config reads only the installed file.
unset(ENV{PKG_CONFIG_PATH})
set(ENV{PKG_CONFIG_LIBDIR} ${prefix}/${LIBDIR}/pkgconfig)
execute_process(COMMAND ${PKG_CONFIG} --cflags --libs tessalin OUTPUT_VARIABLE flags
  OUTPUT_STRIP_TRAILING_WHITESPACE COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(flags UNIX_COMMAND "${flags}")
execute_process(COMMAND ${C_COMPILER} ${c_flags} ${HOST_SOURCE} ${flags} -o ${WORK}/pkg-config-host
  COMMAND_ERROR_IS_FATAL ANY)
set(ENV{LD_LIBRARY_PATH} ${prefix}/${LIBDIR})
run_host(${WORK}/pkg-config-host)
