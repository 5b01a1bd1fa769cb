// KroUty12: the utility library the module imports — script status conversion,
// pack archives and the bitmap writer.
//
// Pack archives (format: docs/pack-format.md) are read with CxPackFile. The key
// that scrambles them is a setting:
//
//   KGR_PACK_KEY   the pack archive key      default KU_DEFAULT_PACK_KEY
//
// read by ku_GetEncodeKey at each call; unset or empty means the default.
#pragma once

#include <kgrwin/windows.h>

// What the library exports: ELF default visibility in libKroUty12.so; in
// KroUty12.dll dllexport (only these are exported), dllimport for its users.
// The C functions are cdecl, the class methods thiscall: on 32-bit Windows
// both are the compilers' defaults for free functions and members.
#if defined(_WIN32) && defined(KGR_BUILDING_UTILITY)
#define KUAPI __declspec(dllexport)
#elif defined(_WIN32)
#define KUAPI __declspec(dllimport)
#elif defined(KGR_BUILDING_UTILITY)
#define KUAPI __attribute__((visibility("default")))
#else
#define KUAPI
#endif

// The key used when KGR_PACK_KEY is unset or empty.
#define KU_DEFAULT_PACK_KEY "KroUty12-pack-key-1"

// The value a script function hands back to the host for a script status
// (0 success, 1 failure, 2 refused by the network loader): the status itself.
extern "C" KUAPI int ku_ConvErr(int status);

// Points *key at the archive key from KGR_PACK_KEY (or the default). The text
// stays valid until the next call on the same thread; SetKeyCode copies it.
// Returns 1, or 0 when key is null.
extern "C" KUAPI int ku_GetEncodeKey(char** key);

// ---- pack archive reader ----------------------------------------------------
// Open reads the header and the entry table only; Expand reads one entry.
// Every failure is clean: a result of 0 / -1, never a read past a buffer.
class KUAPI CxPackFile {
public:
    CxPackFile();
    ~CxPackFile();
    CxPackFile(const CxPackFile&) = delete;
    CxPackFile& operator=(const CxPackFile&) = delete;

    // Copies the key (a null key means the current KGR_PACK_KEY setting).
    // Without a call the setting at construction is used.
    void SetKeyCode(const char* key);
    // mode 0 reads; no other mode exists. 1 = open, 0 = cannot open (missing,
    // not a regular file, not a pack, other key, damaged header or table).
    int Open(const char* archive, int mode);
    // Entry names match as Windows does: ASCII case ignored, '\' equals '/'.
    // -1 when there is no such entry or no archive is open.
    int GetFileIndex(const char* entry);
    // Unpacked size of an entry; 0 for an empty entry or a bad index.
    long GetOrgSize(int index);
    // Unpacks entry `index` into `buffer` of GetOrgSize(index) bytes, writing
    // exactly that many and never more. 1 on success; 0 when the entry's data
    // is damaged or was packed with another key, the buffer then holds zeros.
    int Expand(int index, void* buffer);
    // The same with the buffer's capacity: 0 without writing when it is
    // smaller than the entry.
    int Expand(int index, void* buffer, long bufferSize);
    void Close();

    // Listing (used by tools): entry count, stored name, packed size.
    int GetFileCount() const;
    const char* GetFileName(int index) const;  // null for a bad index
    long GetPackSize(int index) const;          // 0 for a bad index
    // Why the last Open or Expand failed, for messages ("" after success).
    const char* GetErrorText() const;

private:
    struct Impl;
    Impl* m_pImpl;
};

// ---- bitmaps --------------------------------------------------------------------
// A device-independent pixel buffer of 1, 4, 8, 16, 24 or 32 bits per pixel:
// bottom row first, every row padded to 4 bytes, pixels zero after Create.
class KUAPI CxImage {
public:
    CxImage();
    virtual ~CxImage();
    CxImage(const CxImage&) = delete;
    CxImage& operator=(const CxImage&) = delete;

    // 1 on success. 0 for a bit count not listed above, a width or height
    // below 1, or a pixel buffer over 1 GiB or that cannot be allocated.
    // flags is reserved (pass 0).
    virtual int Create(long width, long height, unsigned short bitsPerPixel, int flags);
    // Frees the pixels; the image is empty again.
    virtual void Release();

    // Pixel (x, y) with y = 0 the top row. value is a palette index for up to
    // 8 bits, else the pixel as stored (16 bits: the 16-bit word; 24 bits:
    // 0xRRGGBB; 32 bits: the 32-bit word). Points outside are ignored.
    void PutPoint(long x, long y, unsigned long value);
    // The stored value at (x, y); 0 outside.
    unsigned long GetPoint(long x, long y) const;

    void* GetBits() const { return m_lpBits; }
    long GetWidth() const { return m_nWidth; }
    long GetHeight() const { return m_nHeight; }
    unsigned short GetBitCount() const { return m_wBitCount; }
    long GetStride() const { return m_nStride; }  // bytes per row
    unsigned long GetImageSize() const { return m_dwImageSize; }

protected:
    long m_nWidth = 0;
    long m_nHeight = 0;
    unsigned short m_wBitCount = 0;
    long m_nStride = 0;
    unsigned long m_dwImageSize = 0;
    BYTE* m_lpBits = nullptr;
};

// A CxImage with its BITMAPINFO (header plus 2^bpp colour entries for up to
// 8 bits, a grey ramp after Create; 16 bits are 5-5-5 until SetBitFields) and
// a writer of Windows bitmap files.
class KUAPI CxDib : public CxImage {
public:
    CxDib();
    ~CxDib() override;

    int Create(long width, long height, unsigned short bitsPerPixel, int flags) override;
    void Release() override;

    // Null before Create. The caller may fill the colour table and change
    // biClrUsed (0 = the whole table), biClrImportant and the resolutions.
    BITMAPINFO* GetBMI() const { return m_lpBMI; }
    // Channel masks of a 16- or 32-bit DIB, e.g. 0xF800, 0x07E0, 0x001F for
    // 5-6-5. The default layouts (5-5-5, 8-8-8) stay BI_RGB, others become
    // BI_BITFIELDS. 0 for other bit counts or masks that are empty, overlap,
    // are not contiguous or do not fit the pixel.
    int SetBitFields(DWORD redMask, DWORD greenMask, DWORD blueMask);
    // Writes a Windows bitmap file: file header, info header, then the colour
    // table (biClrUsed entries, all when 0) or the three masks, then the rows.
    // 1 on success, 0 when empty or the file cannot be written.
    int Save(const char* fileName);

private:
    BITMAPINFO* m_lpBMI = nullptr;
    DWORD m_dwCompression = BI_RGB;  // what Save writes, whatever the caller did to the header
};

// The colour table (or masks) behind a BITMAPINFO's header, found by biSize.
extern "C" KUAPI RGBQUAD* DIB_GetColorTablePtr(BITMAPINFO* bmi);
