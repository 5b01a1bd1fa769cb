// Per-thread message queues: posted messages, messages sent from other
// threads (run while the owner looks at its queue), WM_QUIT and the WM_PAINT
// that a window with an update region gets once nothing else is waiting.
#include <unistd.h>

#include <algorithm>

#include "user_internal.h"

namespace kgr::platform::user {

namespace {

// Windows' own limit of posted messages per queue; beyond it PostMessage fails.
constexpr std::size_t kMaxPosted = 10000;

// Allocated once and never freed, so that a QueueHolder destroyed late in the process can still
// reach the map. Access needs the state lock.
std::map<DWORD, std::shared_ptr<ThreadQueue>>& Queues() {
    static auto* queues = new std::map<DWORD, std::shared_ptr<ThreadQueue>>;
    return *queues;
}

void ThreadEnded(const std::shared_ptr<ThreadQueue>& queue);

// Ends the queue with its thread: waiting senders get 0, the thread's windows go.
struct QueueHolder {
    // Null until the thread first asks for its queue; a thread that never does has nothing to end.
    std::shared_ptr<ThreadQueue> queue;
    ~QueueHolder() {
        if (queue) ThreadEnded(queue);
    }
};
thread_local QueueHolder holder;

// Runs with the lock held. A notify message came from the heap and has no waiting sender, so it is
// deleted here. Any other lives on the stack of SendMessageA, which may return once it sees
// `done`, so the message must not be touched after the lock is released.
void Finish(SentMessage* m, LRESULT result) {
    m->result = result;
    m->done = true;
    if (m->notify) {
        delete m;
        return;
    }
    if (ThreadQueue* sender = QueueOf(m->sender)) Wake(*sender);
}

void ThreadEnded(const std::shared_ptr<ThreadQueue>& queue) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    // From here on QueueOf returns null for this thread, so nothing new is queued while the rest
    // is taken down.
    queue->alive = false;
    while (!queue->sent.empty()) {
        SentMessage* m = queue->sent.front();
        queue->sent.pop_front();
        Finish(m, 0);
    }
    queue->posted.clear();
    DestroyThreadWindows(queue->thread);
    auto it = Queues().find(queue->thread);
    // Erased only if the entry is still this queue; OwnQueuePtr replaces the entry of a thread id,
    // and removing a newer queue would cut off its thread.
    if (it != Queues().end() && it->second == queue) Queues().erase(it);
}

// Creates the queue on first use and registers it under the thread id. Until then other threads
// find no queue here and cannot post to this one. The map and the holder share ownership.
std::shared_ptr<ThreadQueue> OwnQueuePtr() {
    if (!holder.queue) {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        auto q = std::make_shared<ThreadQueue>();
        q->thread = CurrentThread();
        Queues()[q->thread] = q;
        holder.queue = q;
    }
    return holder.queue;
}

// Runs what other threads sent to this one. Without the lock.
void ProcessSent(ThreadQueue& queue) {
    for (;;) {
        SentMessage* m = nullptr;
        {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            if (queue.sent.empty()) return;
            m = queue.sent.front();
            queue.sent.pop_front();
        }
        // The message is already off the list, so if the procedure looks at the queue itself, the
        // nested ProcessSent goes on with the next one instead of running this one twice.
        const LRESULT result = CallProc(m->hwnd, m->message, m->wParam, m->lParam);
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Finish(m, result);
    }
}

// Must be read before looking for work: WaitForWake compares against it to notice whatever arrived
// in between. The counter has its own mutex, apart from the state lock.
std::uint64_t WakeCount(ThreadQueue& queue) {
    std::lock_guard<std::mutex> lock(queue.wakeMutex);
    return queue.wakeCount;
}

// Sleeps only while the counter still equals `seen`. If it was 7 when read and a post made it 8
// before this call, the wait ends at once, so no wake is lost. The condition also covers spurious
// wakeups.
void WaitForWake(ThreadQueue& queue, std::uint64_t seen) {
    std::unique_lock<std::mutex> lock(queue.wakeMutex);
    queue.wake.wait(lock, [&] { return queue.wakeCount != seen; });
}

// Zero for both bounds means no filter; otherwise both ends are included.
bool InRange(UINT message, UINT filterMin, UINT filterMax) {
    if (filterMin == 0 && filterMax == 0) return true;
    return message >= filterMin && message <= filterMax;
}

// (HWND)-1 asks for thread messages only; a window also takes its children's.
bool WindowMatches(HWND messageWindow, HWND filter) {
    if (!filter) return true;
    if (filter == reinterpret_cast<HWND>(-1)) return messageWindow == nullptr;
    // A message without a window never matches a filter that names one.
    return messageWindow && IsDescendant(filter, messageWindow);
}

// The special value -1 is accepted without a lookup, since it names no window.
bool ValidFilter(HWND filter) {
    return !filter || filter == reinterpret_cast<HWND>(-1) || Find(filter) != nullptr;
}

// Posted messages first, then WM_QUIT, then WM_PAINT. Lock held.
bool Take(ThreadQueue& queue, MSG* out, HWND filter, UINT filterMin, UINT filterMax, bool remove) {
    for (auto it = queue.posted.begin(); it != queue.posted.end(); ++it) {
        // Messages that miss the filter stay where they are, so their order is kept for a later
        // call.
        if (!InRange(it->message, filterMin, filterMax) || !WindowMatches(it->hwnd, filter)) continue;
        *out = *it;
        if (remove) queue.posted.erase(it);
        return true;
    }
    // WM_QUIT comes whatever the filter asks for.
    if (queue.quit) {
        *out = MSG{nullptr, WM_QUIT, static_cast<WPARAM>(queue.quitCode), 0, timeGetTime(), POINT{0, 0}};
        // The quit request is a flag, not a queue entry: several PostQuitMessage calls before it
        // is taken give one WM_QUIT with the last exit code, and a peek without removal leaves it
        // pending.
        if (remove) queue.quit = false;
        return true;
    }
    // WM_PAINT is made up from the update region on each call and never stored, so `remove` has no
    // effect on it. It comes back until BeginPaint or ValidateRect empties the region.
    if (InRange(WM_PAINT, filterMin, filterMax)) {
        for (auto& [handle, w] : Windows()) {
            if (w->thread != queue.thread || w->destroying || w->update.empty()) continue;
            if (!IsVisibleOnScreen(*w) || !WindowMatches(handle, filter)) continue;
            *out = MSG{handle, WM_PAINT, 0, 0, timeGetTime(), POINT{0, 0}};
            return true;
        }
    }
    return false;
}

// Callers hold the state lock. A null window makes a thread message, which DispatchMessageA
// ignores.
bool Post(ThreadQueue& queue, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (queue.posted.size() >= kMaxPosted) {
        SetLastError(ERROR_NOT_ENOUGH_QUOTA);
        return false;
    }
    queue.posted.push_back(MSG{window, message, wParam, lParam, timeGetTime(), POINT{0, 0}});
    Wake(queue);
    return true;
}

}  // namespace

// The kernel's thread id serves as the Win32 thread id, so it is the key of Queues() and the value
// compared with a window's thread.
DWORD CurrentThread() { return static_cast<DWORD>(gettid()); }

ThreadQueue& OwnQueue() { return *OwnQueuePtr(); }

// Gives null for a thread that has no queue yet or is ending. The pointer is borrowed: keep the
// state lock while using it, because ThreadEnded drops the map's reference under that lock.
ThreadQueue* QueueOf(DWORD thread) {
    auto it = Queues().find(thread);
    return it == Queues().end() || !it->second->alive ? nullptr : it->second.get();
}

// The counter goes up before the notification, so a thread that is not yet waiting sees the change
// when it gets to WaitForWake.
void Wake(ThreadQueue& queue) {
    {
        std::lock_guard<std::mutex> lock(queue.wakeMutex);
        ++queue.wakeCount;
    }
    queue.wake.notify_all();
}

// Needs the state lock, as it walks every queue. Only posted messages go; one already sent to the
// window stays listed, and CallProc answers it with 0 once the window is gone.
void DropMessagesFor(HWND handle) {
    for (auto& [thread, queue] : Queues()) {
        auto& posted = queue->posted;
        posted.erase(std::remove_if(posted.begin(), posted.end(), [&](const MSG& m) { return m.hwnd == handle; }),
                     posted.end());
    }
}

// Puts a message ahead of everything posted, so that the character made from a key press comes
// before a key release already waiting. With a full queue the message is dropped without an error.
void PostToFront(const MSG& msg) {
    ThreadQueue& queue = OwnQueue();
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    if (queue.posted.size() >= kMaxPosted) return;
    queue.posted.push_front(msg);
    Wake(queue);
}

// Never waits for another thread: a window of this thread, or of thread 0, is called directly,
// while any other gets a queued message whose result nobody reads.
void SendNotify(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = Find(window);
        if (!w) return;
        if (w->thread != 0 && w->thread != CurrentThread()) {
            ThreadQueue* target = QueueOf(w->thread);
            if (!target) return;
            // Allocated on the heap because this call returns before the message is handled; the
            // notify flag makes Finish delete it.
            auto* m = new SentMessage{window, message, wParam, lParam, 0, false, true, CurrentThread()};
            target->sent.push_back(m);
            Wake(*target);
            return;
        }
    }
    CallProc(window, message, wParam, lParam);
}

// Runs the procedure on the calling thread, whoever owns the window. The procedure is copied under
// the lock and called after this function releases it. An unknown window gives 0, and a null
// procedure falls back to DefWindowProcA.
LRESULT CallProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    WNDPROC proc = nullptr;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = Find(window);
        if (!w) return 0;
        proc = w->proc;
    }
    return proc ? proc(window, message, wParam, lParam) : DefWindowProcA(window, message, wParam, lParam);
}

}  // namespace kgr::platform::user

using namespace kgr::platform;
using namespace kgr::platform::user;

void kgr::platform::SendToTopLevelWindows(UINT message, WPARAM wParam, LPARAM lParam) {
    // The handles are collected first because the procedures called below may create or destroy
    // windows, which would upset a walk over Windows(). SendNotify looks each one up again and
    // skips those that have gone.
    std::vector<HWND> targets;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        for (auto& [handle, w] : Windows())
            if (!w->parent && !w->destroying && handle != DesktopHandle()) targets.push_back(handle);
    }
    // Windows of other threads get it when they next look at their queue;
    // waiting for them here could hang on a thread that never does.
    for (HWND h : targets) SendNotify(h, message, wParam, lParam);
}

KGRAPI DWORD GetCurrentThreadId() { return CurrentThread(); }

KGRAPI BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == HWND_BROADCAST) {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        for (auto& [handle, w] : Windows()) {
            if (w->parent || w->destroying || handle == DesktopHandle()) continue;
            if (ThreadQueue* q = QueueOf(w->thread)) Post(*q, handle, message, wParam, lParam);
        }
        // A broadcast reports success even when some queue was full or missing.
        return TRUE;
    }
    if (!window) {
        // Creates the queue if needed, so a thread can post to itself before it has ever read a
        // message.
        ThreadQueue& own = OwnQueue();
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        return Post(own, nullptr, message, wParam, lParam);
    }
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    Window* w = FindChecked(window);
    if (!w) return FALSE;
    // Messages to the desktop are accepted and discarded.
    if (window == DesktopHandle()) return TRUE;
    ThreadQueue* q = QueueOf(w->thread);
    if (!q) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return Post(*q, window, message, wParam, lParam);
}

// Works only once the target thread has a queue, which it gets on its first use of OwnQueuePtr;
// before that the id counts as invalid.
KGRAPI BOOL PostThreadMessageA(DWORD threadId, UINT message, WPARAM wParam, LPARAM lParam) {
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    ThreadQueue* q = QueueOf(threadId);
    if (!q) {
        SetLastError(ERROR_INVALID_THREAD_ID);
        return FALSE;
    }
    return Post(*q, nullptr, message, wParam, lParam);
}

// Sets a flag rather than posting, so the limit on posted messages cannot block it, and Take
// delivers matching posted messages first.
KGRAPI void PostQuitMessage(int exitCode) {
    ThreadQueue& own = OwnQueue();
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    own.quit = true;
    own.quitCode = exitCode;
    Wake(own);
}

KGRAPI BOOL PeekMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    ThreadQueue& own = OwnQueue();
    // Sent messages run even if the peek then finds nothing. This comes before the lock, since
    // procedures run in it, and before the filter check, since one of them may destroy the filter
    // window.
    ProcessSent(own);
    std::lock_guard<std::recursive_mutex> lock(StateLock());
    if (!ValidFilter(window)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    return Take(own, msg, window, filterMin, filterMax, (removeFlags & PM_REMOVE) != 0) ? TRUE : FALSE;
}

// Failure is -1, which is not FALSE: a loop that only tests for zero does not stop on it.
KGRAPI BOOL GetMessageA(LPMSG msg, HWND window, UINT filterMin, UINT filterMax) {
    if (!msg) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return -1;
    }
    ThreadQueue& own = OwnQueue();
    for (;;) {
        // Read before both checks below; taken after them, a message arriving in between would go
        // unnoticed and the thread would sleep on it.
        const std::uint64_t seen = WakeCount(own);
        ProcessSent(own);
        {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            if (!ValidFilter(window)) {
                SetLastError(ERROR_INVALID_WINDOW_HANDLE);
                return -1;
            }
            if (Take(own, msg, window, filterMin, filterMax, true)) return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        WaitForWake(own, seen);
    }
}

KGRAPI LRESULT SendMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window == HWND_BROADCAST) {
        SendToTopLevelWindows(message, wParam, lParam);
        return 0;
    }
    // Lives on this stack frame while the target's queue holds a pointer to it, so once queued the
    // function must not return before `done` is set. ProcessSent sets it after the call, or
    // ThreadEnded does with result 0 if the owner ends first.
    SentMessage m{window, message, wParam, lParam, 0, false, false, CurrentThread()};
    std::shared_ptr<ThreadQueue> own;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(window);
        if (!w) return 0;
        if (w->thread == 0 || w->thread == m.sender) {
            // Same thread: a plain call.
        } else {
            ThreadQueue* target = QueueOf(w->thread);
            if (!target) return 0;
            // Made before the message is queued, because Finish wakes the sender through its
            // queue. A null `own` further down means that the call stays on this thread.
            own = OwnQueuePtr();
            target->sent.push_back(&m);
            Wake(*target);
        }
    }
    if (!own) return CallProc(window, message, wParam, lParam);
    // Wait for the owner, answering what is sent to this thread meanwhile so
    // that two threads sending to each other do not hang.
    for (;;) {
        const std::uint64_t seen = WakeCount(*own);
        ProcessSent(*own);
        {
            std::lock_guard<std::recursive_mutex> lock(StateLock());
            // Checked under the lock, which Finish also runs under, so Finish is through with the
            // message when this frame goes away.
            if (m.done) return m.result;
        }
        WaitForWake(*own, seen);
    }
}

KGRAPI LRESULT DispatchMessageA(const MSG* msg) {
    if (!msg || !msg->hwnd) return 0;
    {
        std::lock_guard<std::recursive_mutex> lock(StateLock());
        Window* w = FindChecked(msg->hwnd);
        if (!w) return 0;
        // A window may be dispatched only by its own thread; thread 0 marks one that any thread
        // may dispatch to.
        if (w->thread != 0 && w->thread != CurrentThread()) {
            SetLastError(ERROR_ACCESS_DENIED);
            return 0;
        }
    }
    return CallProc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

// Calls the given procedure without looking at the window, so a replaced procedure can pass
// messages on to the earlier one that SetWindowLongPtrA returned.
KGRAPI LRESULT CallWindowProcA(WNDPROC proc, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (!proc) return 0;
    return proc(window, message, wParam, lParam);
}
