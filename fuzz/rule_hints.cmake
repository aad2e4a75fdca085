# Collects for the mutator the keyword ids and the lengths that the rules in SOURCES name, in the
# order of the code. They are hints: a number that is missed, or is no keyword, does no harm.

set(keyword_pattern "{[0-9]+(,[ \n]+[0-9]+)*}|\\.(has|first|next|last|count)[a-z_]*\\([0-9]+")
set(length_pattern "(len|size|length)(, [0-9]+,| [<>=!]=?) [0-9]+")

# Appends every number within a match of the pattern to the named list.
function(collect numbers pattern code)
  string(REGEX MATCHALL "${pattern}" matches "${code}")
  string(REGEX MATCHALL "[1-9][0-9]*" found "${matches}")
  set(${numbers} ${${numbers}} ${found} PARENT_SCOPE)
endfunction()

foreach(source IN LISTS SOURCES)
  file(READ ${source} code)
  collect(keywords "${keyword_pattern}" "${code}")
  collect(lengths "${length_pattern}" "${code}")
endforeach()

list(JOIN keywords ",\n" keywords)
list(JOIN lengths ",\n" lengths)
file(WRITE ${OUTPUT} "constexpr keyword_id RULE_KEYWORDS[] = {${keywords}};
constexpr i64 RULE_LENGTHS[] = {${lengths}};
")
