/*
 * Carries one script call between Lua and the module. The module calls the KROI accessors, which
 * cast the opaque context back to a CallContext; reads advance a shared position through the Lua
 * arguments, and setters keep a result until PushResult puts it on the stack. Bad arguments yield
 * 0 or an empty string and record a problem, so the module runs on to its return. CallScope keeps
 * the chain of nested calls that Current looks at.
 */
#include "call_context.h"

#include <cmath>
#include <cstdint>

#include <lua.hpp>

#include "plugin/module_api.h"

namespace kgr::host {

namespace {

// Returns a reference so that CallScope can both read the slot and assign to it.
CallContext*& CurrentSlot() {
    static CallContext* current = nullptr;
    return current;
}

// Ints travel as signed 32-bit values; unsigned 32-bit values (colours such as
// 0xFFFFFFFF) are taken too and keep their bits.
bool FitsInt(long long value) { return value >= INT32_MIN && value <= static_cast<long long>(UINT32_MAX); }

}  // namespace

CallContext::CallContext(lua_State* L, const char* function, int first, int count)
    : L_(L), function_(function), first_(first), count_(count) {}

CallContext* CallContext::Current() { return CurrentSlot(); }

void CallContext::RecordProblem(const std::string& problem) {
    // Later problems are often consequences of the first, so the first one is kept.
    if (problem_.empty()) problem_ = problem;
}

// The position advances even when no argument is left, which is what Missing detects: with a count
// of 2, the third read returns 0 and leaves next_ at 3. Zero is never a valid stack index.
int CallContext::NextIndex() {
    int index = next_++;
    return index < count_ ? first_ + index : 0;
}

void CallContext::IntProblem(int argument) {
    // The argument number counts from 1: with first_ at 2, argument 3 lies at stack index 4.
    int index = first_ + argument - 1;
    std::string got = luaL_typename(L_, index);
    if (lua_type(L_, index) == LUA_TNUMBER) {
        lua_Number number = lua_tonumber(L_, index);
        std::string shown = lua_isinteger(L_, index) ? std::to_string(lua_tointeger(L_, index)) : std::to_string(number);
        // A value like 1e10 is whole and so reported as out of range, while 2.5 is reported as not
        // integral.
        if (lua_isinteger(L_, index) || number == std::floor(number))
            got = shown + " (outside the 32-bit range)";
        else
            got = shown + " (not an integral number)";
    }
    RecordProblem("argument " + std::to_string(argument) + ": expected an integer, got " + got);
}

int CallContext::ReadInt() {
    int index = NextIndex();
    if (!index) return 0;
    // The type is tested first because lua_tointegerx would also convert a string such as "12".
    if (lua_type(L_, index) == LUA_TNUMBER) {
        int isInteger = 0;
        lua_Integer integer = lua_tointegerx(L_, index, &isInteger);
        // Floats with a whole value, such as 3.0, pass too. 4294967295 becomes 0xFFFFFFFF and
        // reaches the module as -1.
        if (isInteger && FitsInt(integer)) return static_cast<int>(static_cast<std::uint32_t>(integer));
    }
    // NextIndex has already advanced next_, so it now equals the 1-based number of this argument.
    IntProblem(next_);
    return 0;
}

double CallContext::ReadDouble() {
    int index = NextIndex();
    if (!index) return 0;
    if (lua_type(L_, index) == LUA_TNUMBER) return lua_tonumber(L_, index);
    RecordProblem("argument " + std::to_string(next_) + ": expected a number, got " + luaL_typename(L_, index));
    return 0;
}

const char* CallContext::ReadString() {
    int index = NextIndex();
    if (!index) return "";
    // The string stays on the Lua stack, so the pointer lives until the export returns.
    if (lua_type(L_, index) == LUA_TSTRING) return lua_tostring(L_, index);
    RecordProblem("argument " + std::to_string(next_) + ": expected a string, got " + luaL_typename(L_, index));
    return "";
}

void CallContext::SetInt(int value) {
    kind_ = Result::Int;
    intResult_ = value;
}

void CallContext::SetDouble(double value) {
    kind_ = Result::Double;
    doubleResult_ = value;
}

void CallContext::SetString(const char* value) {
    kind_ = Result::String;
    // The text is copied, so the module's buffer need not outlive the call; null becomes an empty
    // string.
    stringResult_ = value ? value : "";
}

int CallContext::PushResult() const {
    // The setter called last decides the type, and a call that set nothing gives nil.
    switch (kind_) {
    case Result::None: lua_pushnil(L_); break;
    case Result::Int: lua_pushinteger(L_, intResult_); break;
    case Result::Double: lua_pushnumber(L_, doubleResult_); break;
    case Result::String: lua_pushlstring(L_, stringResult_.data(), stringResult_.size()); break;
    }
    return 1;
}

// The previous context is stored in the new one, so nested calls form a chain without allocation.
// Scopes must end in reverse order of their creation, as local variables do.
CallScope::CallScope(CallContext& context) : context_(context) {
    context_.outer_ = CurrentSlot();
    CurrentSlot() = &context_;
}

CallScope::~CallScope() { CurrentSlot() = context_.outer_; }

}  // namespace kgr::host

// The six accessors the module looks up by name in the program. The context is
// the CallContext of the call in progress; a null one reads nothing.
using kgr::host::CallContext;

extern "C" {

__attribute__((visibility("default"))) int KROI_GetArgInt(KROI_CONTEXT context) {
    return context ? static_cast<CallContext*>(context)->ReadInt() : 0;
}

__attribute__((visibility("default"))) double KROI_GetArgDouble(KROI_CONTEXT context) {
    return context ? static_cast<CallContext*>(context)->ReadDouble() : 0;
}

__attribute__((visibility("default"))) const char* KROI_GetArgString(KROI_CONTEXT context) {
    return context ? static_cast<CallContext*>(context)->ReadString() : "";
}

__attribute__((visibility("default"))) void KROI_SetRetInt(KROI_CONTEXT context, int value) {
    if (context) static_cast<CallContext*>(context)->SetInt(value);
}

__attribute__((visibility("default"))) void KROI_SetRetDouble(KROI_CONTEXT context, double value) {
    if (context) static_cast<CallContext*>(context)->SetDouble(value);
}

__attribute__((visibility("default"))) void KROI_SetRetString(KROI_CONTEXT context, const char* value) {
    if (context) static_cast<CallContext*>(context)->SetString(value);
}

}  // extern "C"
