// One script call seen by the module: the Lua arguments it reads in order
// through the KROI_* accessors, and the result it sets. The accessors run
// inside the module, so a problem is recorded here and raised as a Lua error
// only after the export has returned (never a longjmp through the module).
#pragma once

#include <string>

struct lua_State;

namespace kgr::host {

class CallContext {
public:
    // Arguments are the count values from stack index first of L.
    CallContext(lua_State* L, const char* function, int first, int count);

    int ReadInt();
    double ReadDouble();
    const char* ReadString();
    void SetInt(int value);
    void SetDouble(double value);
    void SetString(const char* value);

    const char* Function() const { return function_; }
    lua_State* State() const { return L_; }
    int ArgumentsRead() const { return next_; }
    int ArgumentsGiven() const { return count_; }
    bool Missing() const { return next_ > count_; }
    // The first problem of the call ("argument 2: expected an integer, got string"), or empty.
    const std::string& Problem() const { return problem_; }
    // Also used for problems found outside the accessors during the call (the loader).
    void RecordProblem(const std::string& problem);

    // Pushes the result (integer, number, string) or nil; returns 1.
    int PushResult() const;

    // The innermost call in progress, or null outside script calls.
    static CallContext* Current();

private:
    friend class CallScope;
    int NextIndex();  // stack index of the next argument, 0 when there is none
    void IntProblem(int argument);  // an int read that failed

    lua_State* L_;
    const char* function_;
    int first_;
    int count_;
    int next_ = 0;
    std::string problem_;
    enum class Result { None, Int, Double, String } kind_ = Result::None;
    int intResult_ = 0;
    double doubleResult_ = 0;
    std::string stringResult_;
    CallContext* outer_ = nullptr;
};

// Makes a context the current one for the time of an export call.
class CallScope {
public:
    explicit CallScope(CallContext& context);
    ~CallScope();
    CallScope(const CallScope&) = delete;
    CallScope& operator=(const CallScope&) = delete;

private:
    CallContext& context_;
};

}  // namespace kgr::host
