// Message boxes never wait for anyone: each is recorded (the newest 1000 are
// kept), shown to the hook or printed to stderr, and answered with its
// default button.
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <string>

#include <kgrwin/kgrplatform.h>
#include <kgrwin/winkernel.h>
#include <kgrwin/winuser.h>

namespace {

constexpr std::size_t kMaxRecords = 1000;

struct Record {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};

struct Boxes {
    std::mutex mutex;
    std::deque<Record> records;
    KGR_MESSAGEBOXHOOK hook = nullptr;
    void* user = nullptr;
};

Boxes& State() {
    static auto* boxes = new Boxes;
    return *boxes;
}

// The buttons of each MB_TYPEMASK value, left to right; empty: not a type.
int Button(UINT type, unsigned position) {
    static constexpr int buttons[][3] = {
        {IDOK, 0, 0},                    // MB_OK
        {IDOK, IDCANCEL, 0},             // MB_OKCANCEL
        {IDABORT, IDRETRY, IDIGNORE},    // MB_ABORTRETRYIGNORE
        {IDYES, IDNO, IDCANCEL},         // MB_YESNOCANCEL
        {IDYES, IDNO, 0},                // MB_YESNO
        {IDRETRY, IDCANCEL, 0},          // MB_RETRYCANCEL
        {IDCANCEL, IDTRYAGAIN, IDCONTINUE},  // MB_CANCELTRYCONTINUE
    };
    const UINT kind = type & MB_TYPEMASK;
    if (kind >= sizeof buttons / sizeof buttons[0]) return 0;
    // A default button past the last one falls back to the first, as Windows does.
    if (position >= 3 || buttons[kind][position] == 0) position = 0;
    return buttons[kind][position];
}

void CopyCut(const std::string& from, LPSTR to, UINT size) {
    if (!to || size == 0) return;
    const std::size_t n = std::min<std::size_t>(from.size(), size - 1);
    std::memcpy(to, from.data(), n);
    to[n] = '\0';
}

const Record* At(const Boxes& b, UINT index) { return index < b.records.size() ? &b.records[index] : nullptr; }

}  // namespace

KGRAPI int MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    const int answer = Button(type, (type & MB_DEFMASK) >> 8);
    if (answer == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // Windows titles a box without a caption "Error".
    const std::string shownCaption = caption ? caption : "Error";
    KGR_MESSAGEBOXHOOK hook = nullptr;
    void* user = nullptr;
    {
        Boxes& b = State();
        std::lock_guard<std::mutex> lock(b.mutex);
        if (b.records.size() >= kMaxRecords) b.records.pop_front();
        b.records.push_back(Record{owner, text ? text : "", shownCaption, type});
        hook = b.hook;
        user = b.user;
    }
    if (hook)
        hook(user, owner, text ? text : "", shownCaption.c_str(), type);
    else
        std::fprintf(stderr, "[message box] %s: %s\n", shownCaption.c_str(), text ? text : "");
    return answer;
}

KGRAPI void kgrSetMessageBoxHook(KGR_MESSAGEBOXHOOK hook, void* user) {
    Boxes& b = State();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.hook = hook;
    b.user = user;
}

KGRAPI UINT kgrGetMessageBoxCount() {
    Boxes& b = State();
    std::lock_guard<std::mutex> lock(b.mutex);
    return static_cast<UINT>(b.records.size());
}

KGRAPI BOOL kgrGetMessageBox(UINT index, LPSTR text, UINT size, UINT* type, HWND* owner) {
    Boxes& b = State();
    std::lock_guard<std::mutex> lock(b.mutex);
    const Record* r = At(b, index);
    if (!r) return FALSE;
    CopyCut(r->text, text, size);
    if (type) *type = r->type;
    if (owner) *owner = r->owner;
    return TRUE;
}

KGRAPI BOOL kgrGetMessageBoxCaption(UINT index, LPSTR caption, UINT size) {
    Boxes& b = State();
    std::lock_guard<std::mutex> lock(b.mutex);
    const Record* r = At(b, index);
    if (!r) return FALSE;
    CopyCut(r->caption, caption, size);
    return TRUE;
}

KGRAPI void kgrClearMessageBoxes() {
    Boxes& b = State();
    std::lock_guard<std::mutex> lock(b.mutex);
    b.records.clear();
}
