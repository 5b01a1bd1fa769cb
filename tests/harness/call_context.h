// One script call as the test host sees it: the arguments in order, with
// their types, and the result the module sets through the accessors.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "plugin/module_api.h"

namespace kgrtest {

using ScriptArg = std::variant<int, double, std::string>;

class CallContext {
public:
    CallContext() = default;
    explicit CallContext(std::vector<ScriptArg> args) : m_args(std::move(args)) {}

    KROI_CONTEXT Handle() { return this; }

    // What the accessors do with it.
    int NextInt();
    double NextDouble();
    const char* NextString();

    std::vector<ScriptArg> m_args;
    std::size_t m_next = 0;
    // Reads of the wrong type or past the last argument.
    int m_misreads = 0;
    std::optional<int> m_retInt;
    std::optional<double> m_retDouble;
    std::optional<std::string> m_retString;

private:
    const ScriptArg* Take();
};

// Address of the program's own accessor functions, so that a test program
// that uses the harness always carries (and exports) them.
const void* const* HostAccessorTable();

}  // namespace kgrtest
