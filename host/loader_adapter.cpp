/*
 * Carries a file name from the module to the installed policy and the answer back into the
 * module's buffer. SetPolicy keeps the policy in one static object and hands out Callback, which
 * copies the name, runs the policy on the copy and leaves the writing to ApplyLoaderAnswer. The
 * buffer changes only for an accepted rewrite.
 */
#include "loader_adapter.h"

#include <cstdio>
#include <cstring>

namespace kgr::host {

namespace {

LoaderPolicy& CurrentPolicy() {
    static LoaderPolicy policy;
    return policy;
}

}  // namespace

int ApplyLoaderAnswer(const LoaderAnswer& answer, char* buffer, std::string* problem) {
    switch (answer.verdict) {
    case LoaderAnswer::Refuse:
        return 0;
    case LoaderAnswer::Accept:
        return 1;
    case LoaderAnswer::Rewrite:
        break;
    }
    // A C string ends at the first NUL, so a name of "a", NUL, "b" would reach the module as "a",
    // another file than the policy named.
    if (answer.name.find('\0') != std::string::npos) {
        if (problem) *problem = "the new name holds a NUL byte; the file is refused";
        return 0;
    }
    // One byte is kept for the terminator: 259 bytes fit the 260-byte buffer, 260 do not.
    if (answer.name.size() > KGR_LOADER_NAME_SIZE - 1) {
        if (problem)
            *problem = "the new name is " + std::to_string(answer.name.size()) + " bytes long, the module's buffer holds " +
                       std::to_string(KGR_LOADER_NAME_SIZE - 1) + "; the file is refused";
        return 0;
    }
    std::memcpy(buffer, answer.name.c_str(), answer.name.size() + 1);
    return 1;
}

KGR_NETWORK_LOADER LoaderAdapter::SetPolicy(LoaderPolicy policy) {
    CurrentPolicy() = std::move(policy);
    return HasPolicy() ? &LoaderAdapter::Callback : nullptr;
}

bool LoaderAdapter::HasPolicy() { return static_cast<bool>(CurrentPolicy()); }

int LoaderAdapter::Callback(char* name) {
    if (!name) return 0;
    // Copy the policy: it may install another one while it runs.
    LoaderPolicy policy = CurrentPolicy();
    // Without a policy the module goes on with its own name.
    if (!policy) return 1;
    // The module's buffer is KGR_LOADER_NAME_SIZE bytes; never read beyond it.
    std::string original(name, strnlen(name, KGR_LOADER_NAME_SIZE));
    if (original.size() == KGR_LOADER_NAME_SIZE) {
        std::fprintf(stderr, "kgr: loader: the module's file name is not terminated; the file is refused\n");
        return 0;
    }
    LoaderAnswer answer = policy(original);
    // Starts with the policy's own reason; ApplyLoaderAnswer replaces it only when it turns down a
    // rewrite.
    std::string problem = answer.verdict == LoaderAnswer::Refuse ? answer.reason : std::string();
    int result = ApplyLoaderAnswer(answer, name, &problem);
    if (!problem.empty()) std::fprintf(stderr, "kgr: loader: %s: %s\n", original.c_str(), problem.c_str());
    return result;
}

}  // namespace kgr::host
