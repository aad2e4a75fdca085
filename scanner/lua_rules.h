// The command's rule engine: the text in the library's rule block is a Lua 5.4 chunk that returns
// a function, which is called once for each object.
//
// Besides the base functions, `math`, `string` and `table`, the text sees these globals. The first
// three answer nil for an id that the library does not know.
//
//   number(id)          a flag or an integer feature
//   text(id)            a string feature
//   call(id, argument)  a rule function's answer
//   report(id, name)    adds a detection; true while the rules should go on
//   veto()              silences whatever was detected
//
// Nothing in reach touches files or the system: there is no `dofile`, `loadfile`, `print` or
// `warn`, and `load` takes only text. Each thread loads the text once, into a state of its own.
#pragma once

#include <string_view>

#include "scanner/host.h"

namespace scanner {

// A `rule_engine`. It throws for a block whose header is wrong or whose text does not load.
compiled_rules lua_compile(std::string_view block);

}  // namespace scanner
