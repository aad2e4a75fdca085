/*
 * Turns a rule block into Lua source, loads it and runs the function it returns once per judged
 * object. `lua_compile` loads the text on the calling thread, so that a bad one is refused at
 * once, and returns a callable that finds or builds a Lua state for the thread that runs it. The
 * globals reach the current object through a slot that `judge` fills before the call and clears
 * after it. Lua errors are caught by protected calls and leave as C++ exceptions.
 */
#include "scanner/lua_rules.h"

#include <limits>
#include <lua.hpp>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <vector>

namespace scanner {
namespace {

// ---- The rule block

constexpr std::string_view BLOCK_MAGIC = "RZQD";

// Needs at least four bytes, as the index is not checked. Bytes 01 02 00 00 give 0x0201, or 513.
// The cast to an unsigned byte keeps values from 0x80 up from spreading sign bits over the word.
uint32_t little_endian_word(std::string_view bytes) {
  uint32_t word = 0;
  for (int i = 3; i >= 0; --i) word = word << 8 | static_cast<uint8_t>(bytes[i]);
  return word;
}

std::string text_of_block(std::string_view block) {
  if (block.size() < RULE_BLOCK_HEADER_SIZE || !block.starts_with(BLOCK_MAGIC)) {
    throw std::runtime_error("the rule block has no valid header");
  }
  const uint32_t length = little_endian_word(block.substr(RULE_BLOCK_LENGTH_OFFSET));
  block.remove_prefix(RULE_BLOCK_HEADER_SIZE);
  for (int i = 0; i < RULE_BLOCK_NAMES; ++i) {
    const size_t end = block.find('\0');
    if (end == block.npos) throw std::runtime_error("the rule block ends inside its names");
    block.remove_prefix(end + 1);
  }
  // Compared with what is left after the names. Bytes beyond `length` are ignored.
  if (length > block.size()) throw std::runtime_error("the rule block ends inside its text");

  std::string text(block.substr(0, length));
  // The cast keeps the low eight bits, so the key is the index modulo 256: bytes 0 and 256 stay as
  // they are, and byte 257 is XORed with 1.
  for (size_t i = 0; i < text.size(); ++i) text[i] = static_cast<char>(text[i] ^ i);
  return text;
}

// ---- The globals
//
// A Lua error leaves these functions by longjmp, so they hold nothing that needs a destructor.

struct run {
  const rule_callbacks& callbacks;
  rule_bridge* bridge;
  bool vetoes = false;
};

// The upvalue of every global. It holds null between runs.
struct run_slot {
  run* current = nullptr;
};

run& current_run(lua_State* lua) {
  run* current = static_cast<run_slot*>(lua_touserdata(lua, lua_upvalueindex(1)))->current;
  if (current) return *current;
  // Reached when the text calls a global while it is still loading. `luaL_error` does not return,
  // though its type says int.
  luaL_error(lua, "no object is being judged");
  __builtin_unreachable();
}

uint32_t id_argument(lua_State* lua) {
  // An id of -1 raises an error here rather than wrapping to 4294967295.
  const lua_Integer id = luaL_checkinteger(lua, 1);
  luaL_argcheck(lua, id >= 0 && id <= std::numeric_limits<uint32_t>::max(), 1, "not an id");
  return static_cast<uint32_t>(id);
}

int answer_number(lua_State* lua, int32_t value, bool missing) {
  missing ? lua_pushnil(lua) : lua_pushinteger(lua, value);
  return 1;
}

int global_number(lua_State* lua) {
  const run& now = current_run(lua);
  int32_t missing = 0;
  const int32_t value = now.callbacks.get_number(now.bridge, id_argument(lua), &missing);
  return answer_number(lua, value, missing);
}

int global_text(lua_State* lua) {
  const run& now = current_run(lua);
  int32_t length = 0, missing = 0;
  const char* bytes = now.callbacks.get_string(now.bridge, id_argument(lua), &length, &missing);
  if (missing) {
    lua_pushnil(lua);
  } else {
    // A feature that is present but has no bytes becomes an empty string, not nil.
    lua_pushlstring(lua, bytes, bytes ? length : 0);
  }
  return 1;
}

int global_call(lua_State* lua) {
  const run& now = current_run(lua);
  const uint32_t id = id_argument(lua);
  const char* argument = luaL_checkstring(lua, 2);
  int32_t missing = 0;
  const int32_t value = now.callbacks.call_function(now.bridge, id, argument, 0, &missing);
  return answer_number(lua, value, missing);
}

int global_report(lua_State* lua) {
  const run& now = current_run(lua);
  const uint32_t id = id_argument(lua);
  lua_pushboolean(lua, now.callbacks.report(now.bridge, id, luaL_checkstring(lua, 2)) != 0);
  return 1;
}

int global_veto(lua_State* lua) {
  current_run(lua).vetoes = true;
  return 0;
}

// Lua does not verify compiled chunks, so a forged one could reach any memory.
constexpr const char* SANDBOX = R"(
  dofile, loadfile, print, warn = nil
  local load_any = load
  function load(chunk, name, _, ...) return load_any(chunk, name, "t", ...) end
)";

// Takes the run slot as a light userdata.
int set_up_globals(lua_State* lua) {
  constexpr luaL_Reg LIBRARIES[] = {{LUA_GNAME, luaopen_base},
                                    {LUA_MATHLIBNAME, luaopen_math},
                                    {LUA_STRLIBNAME, luaopen_string},
                                    {LUA_TABLIBNAME, luaopen_table}};
  constexpr luaL_Reg GLOBALS[] = {{"number", global_number}, {"text", global_text},
                                  {"call", global_call},     {"report", global_report},
                                  {"veto", global_veto},     {nullptr, nullptr}};
  for (const luaL_Reg& library : LIBRARIES) luaL_requiref(lua, library.name, library.func, true);
  lua_pushglobaltable(lua);
  // Index 1 still holds the slot. `luaL_setfuncs` gives each function a copy as its upvalue and
  // pops this one.
  lua_pushvalue(lua, 1);
  luaL_setfuncs(lua, GLOBALS, 1);
  return luaL_dostring(lua, SANDBOX) ? lua_error(lua) : 0;
}

// ---- One thread's Lua state

// Between runs its stack holds only the function that the text returned.
class interpreter {
 public:
  explicit interpreter(const std::string& text) {
    lua_State* lua = state_.get();
    if (!lua) throw std::bad_alloc();
    // Opening the libraries allocates and may raise, so it runs inside a protected call; an error
    // outside one would abort the process.
    lua_pushcfunction(lua, set_up_globals);
    lua_pushlightuserdata(lua, &slot_);
    check(lua_pcall(lua, 1, 0, 0));
    check(luaL_loadbufferx(lua, text.data(), text.size(), "=rules", "t"));
    check(lua_pcall(lua, 0, 1, 0));
    if (!lua_isfunction(lua, -1)) throw std::runtime_error("the rules return no function");
  }

  bool judge(const rule_callbacks& callbacks, rule_bridge* bridge) {
    run now{callbacks, bridge};
    slot_.current = &now;
    // The call consumes this copy, so the original function stays for the next object.
    lua_pushvalue(state_.get(), -1);
    const int outcome = lua_pcall(state_.get(), 0, 0, 0);
    // Cleared before `check` can throw, or the slot would point at a dead run.
    slot_.current = nullptr;
    check(outcome);
    return now.vetoes;
  }

 private:
  void check(int outcome) {
    if (outcome == LUA_OK) return;
    lua_State* lua = state_.get();
    // The error value may be a table or nil, for which `lua_tostring` gives null.
    const std::string message = lua_type(lua, -1) == LUA_TSTRING
                                    ? lua_tostring(lua, -1)
                                    : "the rules raised an error without a message";
    lua_pop(lua, 1);
    throw std::runtime_error(message);
  }

  // Declared before the state and so destroyed after it: finalizers that `lua_close` runs may
  // still call a global, which reads the slot.
  run_slot slot_;
  std::unique_ptr<lua_State, decltype(&lua_close)> state_{luaL_newstate(), lua_close};
};

// The interpreters sit behind pointers because their globals hold the address of the slot, so
// growing the vector must not move them. A text that fails to load throws before anything is
// stored.
interpreter& interpreter_of_this_thread(const std::shared_ptr<const std::string>& text) {
  struct loaded_text {
    std::weak_ptr<const std::string> text;
    const std::string* address;
    std::unique_ptr<interpreter> state;
  };
  thread_local std::vector<loaded_text> loaded;

  // Closes this thread's states for texts that no compiled rules hold any more.
  std::erase_if(loaded, [](const loaded_text& entry) { return entry.text.expired(); });
  for (const loaded_text& entry : loaded) {
    if (entry.address == text.get()) return *entry.state;
  }
  loaded.push_back({text, text.get(), std::make_unique<interpreter>(*text)});
  return *loaded.back().state;
}

}  // namespace

compiled_rules lua_compile(std::string_view block) {
  const auto text = std::make_shared<const std::string>(text_of_block(block));
  interpreter_of_this_thread(text);  // refuses a text that does not load
  return [text](const rule_callbacks& callbacks, rule_bridge* bridge) {
    return interpreter_of_this_thread(text).judge(callbacks, bridge);
  };
}

}  // namespace scanner
