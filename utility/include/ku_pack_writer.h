// Writing pack archives (docs/pack-format.md): used by `kgr pack` and tests.
// The module itself only reads archives, through CxPackFile.
#pragma once

#include <cstddef>

#include "KroUty12.h"

class KUAPI PackWriter {
public:
    // Starts with the key of the KGR_PACK_KEY setting.
    PackWriter();
    ~PackWriter();
    PackWriter(const PackWriter&) = delete;
    PackWriter& operator=(const PackWriter&) = delete;

    // A null key means the current setting.
    void SetKeyCode(const char* key);
    // Compresses and keeps one entry. 0 (see GetErrorText) for an empty or
    // too long name (over 255 bytes), a name that equals an earlier one as
    // CxPackFile compares them, data over 1 GiB, or too many entries.
    int AddEntry(const char* name, const void* data, std::size_t size);
    // Writes the archive through a temporary file renamed into place, so a
    // failed write leaves no half archive. 1 on success.
    int Write(const char* archive);

    int GetEntryCount() const;
    const char* GetErrorText() const;

private:
    struct Impl;
    Impl* m_pImpl;
};
