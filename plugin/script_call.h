// The common shape of a script function: read every argument in order through
// the host accessors, run one operation, set its result, and hand the status
// back through ku_ConvErr.
//
//   KGR_SCRIPT_FUNCTION(vwShow) {
//       return RunScript<int>(context, [](int show) { return ShowView(show); });
//   }
//
// The operation returns the script status (int), or an IntResult / StringResult
// when the function has a result value.
#pragma once

#include <optional>
#include <tuple>
#include <type_traits>

#include <KroUty12.h>

#include "plugin/exports.h"
#include "plugin/host_accessors.h"
#include "plugin/module_api.h"

#define KGR_SCRIPT_FUNCTION(name) KGR_EXPORT int KGRCALL name(KROI_CONTEXT context)

// Script statuses.
inline constexpr int kStatusOk = 0;
inline constexpr int kStatusFailed = 1;
inline constexpr int kStatusRefused = 2;

// The status of an operation that gives 1 on success and 0 on failure.
inline int StatusOf(int result) { return result ? kStatusOk : kStatusFailed; }

// A status with an int result; an unset value leaves the host's result alone.
struct IntResult {
    int status;
    std::optional<int> value;
};

// A status with a string result; null leaves the host's result alone.
struct StringResult {
    int status;
    const char* value;
};

namespace script_detail {

template <typename T>
T ReadArg(KROI_CONTEXT context);
template <>
inline int ReadArg<int>(KROI_CONTEXT context) {
    return ArgInt(context);
}
template <>
inline const char* ReadArg<const char*>(KROI_CONTEXT context) {
    return ArgString(context);
}

inline int Finish(KROI_CONTEXT, int status) { return ku_ConvErr(status); }
inline int Finish(KROI_CONTEXT context, const IntResult& result) {
    if (result.value) RetInt(context, *result.value);
    return ku_ConvErr(result.status);
}
inline int Finish(KROI_CONTEXT context, const StringResult& result) {
    if (result.value) RetString(context, result.value);
    return ku_ConvErr(result.status);
}

}  // namespace script_detail

// Args are the argument kinds in reading order: int or const char*.
template <typename... Args, typename Op>
int RunScript(KROI_CONTEXT context, Op&& op) {
    // A braced list evaluates its elements left to right: the arguments are
    // read exactly in the order they are listed.
    std::tuple<Args...> args{script_detail::ReadArg<Args>(context)...};
    return script_detail::Finish(context, std::apply(op, args));
}
