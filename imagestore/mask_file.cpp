/*
 * Loads a mask file into the inherited block and keeps a layout whose cell pointer aims into that
 * block.
 */
#include "imagestore/mask_file.h"

#include "plugin/error_report.h"

int MaskFile::Load(const char* name, const char* packName) {
    m_Layout = {};
    if (!MemoryFile::Load(name, packName)) return 0;
    if (!ReadMaskLayout(m_lpBuffer, m_dwSize, &m_Layout)) {
        Free();
        m_Layout = {};
        ReportError(m_nReportCategory, kMsgFileReadFailed);
        return 0;
    }
    return 1;
}
