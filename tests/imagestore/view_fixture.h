// A running module with its view set up at a chosen colour depth, as vwCreate
// leaves it: surfaces made, 1024 empty virtual screens attached to them.
#pragma once

#include <string>
#include <vector>

#include "call_context.h"
#include "host_window.h"

class GraphicsSystem;
class VisualStock;
class VisualStockEntry;

namespace kgrtest {

class ViewTest : public HostWindowTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // InitFunc, then the view at this depth (5-6-5 or 5-5-5 for 16 bits).
    void OpenView(int bits, bool rgb555 = false, int width = 320, int height = 240);
    // The view made again, as a second vwCreate does.
    void OpenViewAgain();

    GraphicsSystem& System() const;
    VisualStock& Stock() const;
    VisualStockEntry& Entry(int index) const;

    // Runs an exported script function; the call keeps its results.
    int Run(int (*function)(KROI_CONTEXT), CallContext& call);
    // The texts the module sent since the last call, as their bytes.
    std::vector<std::string> Texts();

    // "VisualStock::" and the message's Shift-JIS bytes.
    static std::string StockReport(int message);

private:
    KGR_DISPLAYMODE m_savedMode{};
    DWORD m_savedBudget = 0;
    BOOL m_savedRgb555 = FALSE;
    int m_bits = 0, m_width = 0, m_height = 0;
};

}  // namespace kgrtest
