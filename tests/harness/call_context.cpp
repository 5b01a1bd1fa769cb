/*
 * Plays the host's side of a script call, handing out prepared arguments in order and keeping the
 * results the module sets. The exported functions cast the opaque context back to CallContext, so
 * it must point to one. A bad read yields zero or an empty string and raises m_misreads, letting
 * the call run on.
 */
#include "call_context.h"

#define KGRTEST_EXPORT extern "C" __attribute__((visibility("default")))

namespace kgrtest {

const ScriptArg* CallContext::Take() {
    if (m_next >= m_args.size()) {
        ++m_misreads;
        return nullptr;
    }
    return &m_args[m_next++];
}

int CallContext::NextInt() {
    const ScriptArg* arg = Take();
    if (arg && std::holds_alternative<int>(*arg)) return std::get<int>(*arg);
    // Take has already counted a missing argument, so only a wrong type is counted here. That
    // argument is still used up: with ("a", 5) the first read gives 0 and the second gives 5.
    if (arg) ++m_misreads;
    return 0;
}

double CallContext::NextDouble() {
    const ScriptArg* arg = Take();
    // Nothing is converted: an int 3 read here gives 0.0 and counts as a misread.
    if (arg && std::holds_alternative<double>(*arg)) return std::get<double>(*arg);
    if (arg) ++m_misreads;
    return 0.0;
}

const char* CallContext::NextString() {
    const ScriptArg* arg = Take();
    // The pointer refers to the string inside m_args and is valid only while that element stays
    // unchanged.
    if (arg && std::holds_alternative<std::string>(*arg)) return std::get<std::string>(*arg).c_str();
    if (arg) ++m_misreads;
    return "";
}

}  // namespace kgrtest

using kgrtest::CallContext;

KGRTEST_EXPORT int KROI_GetArgInt(KROI_CONTEXT context) { return static_cast<CallContext*>(context)->NextInt(); }
KGRTEST_EXPORT double KROI_GetArgDouble(KROI_CONTEXT context) {
    return static_cast<CallContext*>(context)->NextDouble();
}
KGRTEST_EXPORT const char* KROI_GetArgString(KROI_CONTEXT context) {
    return static_cast<CallContext*>(context)->NextString();
}
KGRTEST_EXPORT void KROI_SetRetInt(KROI_CONTEXT context, int value) {
    static_cast<CallContext*>(context)->m_retInt = value;
}
KGRTEST_EXPORT void KROI_SetRetDouble(KROI_CONTEXT context, double value) {
    static_cast<CallContext*>(context)->m_retDouble = value;
}
KGRTEST_EXPORT void KROI_SetRetString(KROI_CONTEXT context, const char* value) {
    static_cast<CallContext*>(context)->m_retString = value ? std::string(value) : std::string();
}

// Callers depend on the order: the getters for int, double and string, then the setters in the
// same order.
const void* const* kgrtest::HostAccessorTable() {
    static const void* const table[] = {
        reinterpret_cast<const void*>(&KROI_GetArgInt),   reinterpret_cast<const void*>(&KROI_GetArgDouble),
        reinterpret_cast<const void*>(&KROI_GetArgString), reinterpret_cast<const void*>(&KROI_SetRetInt),
        reinterpret_cast<const void*>(&KROI_SetRetDouble), reinterpret_cast<const void*>(&KROI_SetRetString),
    };
    return table;
}
