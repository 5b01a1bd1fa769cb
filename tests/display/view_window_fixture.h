// The shared view fixture with the module started on a 1024 x 768 desktop
// whose host window forwards its messages to WndFunc, as a host runs it; the
// view is not open yet.
#pragma once

#include <vector>

#include <kgrwin/windows.h>

#include "view_fixture.h"

extern "C" {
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

class ViewWindowTest : public ViewTest {
protected:
    void SetUp() override;

    // vwCreate's status.
    int Create(int width, int height, int modeWord, const char* title = "view");

    SIZE ClientSize() const;
    RECT WindowRect() const;
    POINT ClientOrigin() const;
    LONG Style() const;
};

}  // namespace kgrtest
