// The calling thread's last error code.
#include <kgrwin/winkernel.h>

namespace {
thread_local DWORD lastError = ERROR_SUCCESS;
}

KGRAPI DWORD GetLastError() { return lastError; }

KGRAPI void SetLastError(DWORD error) { lastError = error; }
