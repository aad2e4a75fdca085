# Checks what the library offers, needs and gives away.
#
#   cmake -DLIBRARY=libtessalin.so -DNM=nm -DREADELF=readelf -P check_library.cmake

cmake_minimum_required(VERSION 3.25)

# The first group of every match in what the command prints.
function(collect out pattern)
  execute_process(COMMAND ${ARGN} ${LIBRARY} OUTPUT_VARIABLE output COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX MATCHALL "${pattern}" matches "${output}")
  list(TRANSFORM matches REPLACE "${pattern}" "\\1")
  list(SORT matches)
  set(${out} "${matches}" PARENT_SCOPE)
endfunction()

set(symbol " [A-Za-z] ([^@\n]+)")

collect(exports "${symbol}" ${NM} --dynamic --defined-only)
if(NOT exports STREQUAL "module_get_abi_version;module_get_api;module_get_info")
  message(SEND_ERROR "The library exports: ${exports}")
endif()

collect(imports "${symbol}" ${NM} --dynamic --undefined-only)
if(NOT "memmem" IN_LIST imports)
  message(SEND_ERROR "The imports were not read: ${imports}")
endif()
# bcmp is what clang makes of a memcmp that only tests for equality.
list(FILTER imports EXCLUDE REGEX "^(__)?mem(chr|rchr|cmp|cpy|move|set|mem)(_chk)?$|^bcmp$")
list(FILTER imports EXCLUDE REGEX "^str(n?len|n?cmp|n?casecmp|r?chr|str)$")
list(FILTER imports EXCLUDE REGEX "^(__stack_chk_|_ITM_|__gmon_start__$|__cxa_finalize$)")
if(imports)
  message(SEND_ERROR "The library imports: ${imports}")
endif()

collect(libraries "Shared library: .([a-z0-9_+-]+)" ${READELF} --dynamic)
list(FILTER libraries EXCLUDE REGEX "^(libc$|ld-linux)")
if(libraries)
  message(SEND_ERROR "The library needs: ${libraries}")
endif()

collect(constructors "(_GLOBAL__sub_I[^\n]*)" ${NM})
if(constructors)
  message(SEND_ERROR "The library has static constructors: ${constructors}")
endif()

file(STRINGS ${LIBRARY} description REGEX "script detection module")
if(NOT description)
  message(SEND_ERROR "The library's texts were not read")
endif()
# Keywords, a placeholder of each set, and two phrases of the built-in rules.
foreach(secret adodb.stream activexobject wscript.shell z00_unset y00_unset "local function"
               ordinary_words)
  file(STRINGS ${LIBRARY} found REGEX "${secret}")
  if(found)
    message(SEND_ERROR "The library holds \"${secret}\" in plain text")
  endif()
endforeach()
