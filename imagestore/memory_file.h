// A whole file (from disk or one pack entry) held in one owned heap block; also
// the plain memory block behind the module's tables.
#pragma once

#include <kgrwin/windows.h>

class MemoryFile {
public:
    MemoryFile() = default;
    MemoryFile(const MemoryFile&) = delete;
    MemoryFile& operator=(const MemoryFile&) = delete;
    virtual ~MemoryFile();

    // Fills the block from the disk file `name` (packName null) or from the
    // entry `name` of the pack archive `packName`. 1 on success.
    virtual int Load(const char* name, const char* packName);
    // Writes the block to a disk file (an empty file when there is none). 1 on success.
    virtual int Save(const char* name);
    virtual void OnLoaded() {}
    virtual void OnSaving() {}

    int Alloc(DWORD size);
    // Keeps the block and its contents when it already has this size.
    int EnsureSize(DWORD size);
    void Free();

    BYTE* m_lpBuffer = nullptr;
    DWORD m_dwSize = 0;

private:
    int LoadFromDisk(const char* name);
    int LoadFromPack(const char* name, const char* packName);
};
