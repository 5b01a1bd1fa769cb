// Threads as Windows hands them out: a handle to wait on and close. The handle
// and the running thread share the thread's record, so either may go first.
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include <kgrwin/winbase.h>
#include <kgrwin/winkernel.h>

namespace {

// Runs start routines on std::thread and lets callers wait for them through handles. CreateThread
// gives the handle and the running thread a shared reference to one record, where the thread
// leaves its exit code and wakes the waiters. The record's mutex guards its other fields. The
// std::thread is moved out at most once, by a successful wait or by CloseHandle, because
// destroying a record that still holds a joinable one would end the process.
struct ThreadRecord {
    std::mutex mutex;
    std::condition_variable ended;
    bool done = false;
    DWORD exitCode = STILL_ACTIVE;
    std::thread thread;
    bool joined = false;
};

// What a handle points at: its own reference to the record.
struct ThreadHandle {
    static constexpr std::uint32_t kMagic = 0x54485244;  // "THRD"
    std::uint32_t magic = kMagic;
    std::shared_ptr<ThreadRecord> record;
};

std::atomic<DWORD> nextThreadId{0x4000};

ThreadHandle* AsThread(HANDLE handle) {
    auto* h = static_cast<ThreadHandle*>(handle);
    return h && h->magic == ThreadHandle::kMagic ? h : nullptr;
}

}  // namespace

KGRAPI HANDLE CreateThread(SECURITY_ATTRIBUTES*, std::size_t, LPTHREAD_START_ROUTINE start, LPVOID parameter,
                           DWORD creationFlags, LPDWORD threadId) {
    if (!start || creationFlags != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto record = std::make_shared<ThreadRecord>();
    auto* handle = new ThreadHandle{ThreadHandle::kMagic, record};
    const DWORD id = nextThreadId.fetch_add(1);
    try {
        // Held until the thread member is assigned, so a routine that returns at once cannot mark
        // the record done before that.
        std::lock_guard<std::mutex> lock(record->mutex);
        record->thread = std::thread([record, start, parameter] {
            const DWORD code = start(parameter);
            std::lock_guard<std::mutex> done(record->mutex);
            // Set under the same lock as the exit code, so a waiter that sees done also finds the
            // final code.
            record->done = true;
            record->exitCode = code;
            record->ended.notify_all();
        });
    } catch (...) {
        delete handle;
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if (threadId) *threadId = id;
    return handle;
}

KGRAPI DWORD WaitForSingleObject(HANDLE handle, DWORD milliseconds) {
    ThreadHandle* h = AsThread(handle);
    if (!h) {
        SetLastError(ERROR_INVALID_HANDLE);
        return WAIT_FAILED;
    }
    ThreadRecord& r = *h->record;
    std::unique_lock<std::mutex> lock(r.mutex);
    // The predicate covers spurious wake-ups and a thread that ended before the wait began; a
    // timeout of 0 just polls.
    if (milliseconds == INFINITE) {
        r.ended.wait(lock, [&] { return r.done; });
    } else if (!r.ended.wait_for(lock, std::chrono::milliseconds(milliseconds), [&] { return r.done; })) {
        return WAIT_TIMEOUT;
    }
    // The first waiter takes the std::thread and joins it after unlocking, so other waiters are
    // not held up; later waits skip this step.
    if (!r.joined && r.thread.joinable() && r.thread.get_id() != std::this_thread::get_id()) {
        r.joined = true;
        std::thread t = std::move(r.thread);
        lock.unlock();
        t.join();
    }
    return WAIT_OBJECT_0;
}

KGRAPI BOOL GetExitCodeThread(HANDLE thread, LPDWORD exitCode) {
    ThreadHandle* h = AsThread(thread);
    if (!h || !exitCode) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    // The code reads STILL_ACTIVE until the routine has returned.
    std::lock_guard<std::mutex> lock(h->record->mutex);
    *exitCode = h->record->exitCode;
    return TRUE;
}

KGRAPI BOOL CloseHandle(HANDLE handle) {
    ThreadHandle* h = AsThread(handle);
    if (!h) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    {
        // The inner scope lets go of the mutex before the handle is deleted, which may drop the
        // last reference and destroy the record.
        std::unique_lock<std::mutex> lock(h->record->mutex);
        ThreadRecord& r = *h->record;
        if (!r.joined && r.thread.joinable()) {
            r.joined = true;
            std::thread t = std::move(r.thread);
            // Read while the mutex is still held. A thread that closes its own handle is detached,
            // since it cannot join itself.
            const bool done = r.done;
            lock.unlock();
            // An ended thread is joined; a running one runs on by itself.
            if (done && t.get_id() != std::this_thread::get_id())
                t.join();
            else
                t.detach();
        }
    }
    h->magic = 0;
    delete h;
    return TRUE;
}
