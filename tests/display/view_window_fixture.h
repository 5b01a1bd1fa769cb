// A started module on a 1024 x 768 desktop whose host window forwards its
// messages to WndFunc, as a host runs it; the view is not open yet.
#pragma once

#include <vector>

#include <kgrwin/windows.h>

#include "call_context.h"
#include "host_window.h"
#include "plugin/module_api.h"

class GraphicsSystem;

extern "C" {
int InitFunc(HWND hostWindow, HINSTANCE instance, HMODULE hostModule);
void EndFunc();
int WndFunc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int vwScreenCheck(KROI_CONTEXT context);
int vwCreate(KROI_CONTEXT context);
int vwDestroy(KROI_CONTEXT context);
int vwShow(KROI_CONTEXT context);
int vwScreenMode(KROI_CONTEXT context);
int vwGetScreenMode(KROI_CONTEXT context);
int vwGetWidth(KROI_CONTEXT context);
int vwGetHeight(KROI_CONTEXT context);
}

namespace kgrtest {

inline constexpr DWORD kDesktopWidth = 1024;
inline constexpr DWORD kDesktopHeight = 768;

class ViewWindowTest : public HostWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    GraphicsSystem& System() const;
    // Runs a script function with these arguments; the context keeps the result.
    int Run(ScriptFunction_t function, CallContext& call);
    int Run(ScriptFunction_t function, std::vector<ScriptArg> args = {});
    // vwCreate's status.
    int Create(int width, int height, int modeWord, const char* title = "view");

    KGR_DISPLAYMODE CurrentMode() const;
    SIZE ClientSize() const;
    RECT WindowRect() const;
    POINT ClientOrigin() const;
    LONG Style() const;
    // Offers only these depths, at every size of the default list.
    void OfferDepths(std::vector<DWORD> depths);

private:
    KGR_DISPLAYMODE m_savedMode{};
    std::vector<KGR_DISPLAYMODE> m_savedOffered;
};

}  // namespace kgrtest
