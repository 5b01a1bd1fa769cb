// CxDib: a CxImage with its BITMAPINFO, and the bitmap file writer.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <unistd.h>

#include <kgr/channel_mask.h>
#include <kgrwin/kgrplatform.h>

#include "KroUty12.h"

namespace {

constexpr DWORD kFileHeaderSize = 14;
constexpr DWORD kInfoHeaderSize = 40;

struct DefaultMasks {
    DWORD red, green, blue;
};

// Any width other than 16 gets the 8-8-8 masks; the callers ask only for 16 or 32.
DefaultMasks DefaultMasksFor(unsigned bits) {
    return bits == 16 ? DefaultMasks{0x7C00, 0x03E0, 0x001F} : DefaultMasks{0x00FF0000, 0x0000FF00, 0x000000FF};
}

// Our own table always sits right after our 40-byte header, whatever biSize says.
BYTE* TableOf(BITMAPINFO* bmi) { return reinterpret_cast<BYTE*>(bmi) + kInfoHeaderSize; }
DWORD* MaskSlots(BITMAPINFO* bmi) { return reinterpret_cast<DWORD*>(TableOf(bmi)); }

bool IsContiguous(DWORD mask) { return kgr::IsContiguousMask(mask); }

void Put16(std::string& out, unsigned v) {
    out.push_back(static_cast<char>(v & 0xFF));
    out.push_back(static_cast<char>((v >> 8) & 0xFF));
}

void Put32(std::string& out, DWORD v) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}

}  // namespace

CxDib::CxDib() = default;

CxDib::~CxDib() { CxDib::Release(); }

int CxDib::Create(long width, long height, unsigned short bitsPerPixel, int flags) {
    // The old pixels and header go first, so a failure further down leaves an empty image and not
    // a mix of two.
    Release();
    if (!CxImage::Create(width, height, bitsPerPixel, flags)) return 0;
    // Above 8 bits there is room for the three masks, which 24 bits leaves at zero. An 8-bit image
    // gets 40 + 256 * 4 = 1064 bytes.
    const unsigned slots = bitsPerPixel <= 8 ? (1u << bitsPerPixel) : 3u;
    m_lpBMI = static_cast<BITMAPINFO*>(std::calloc(1, kInfoHeaderSize + slots * sizeof(RGBQUAD)));
    if (!m_lpBMI) {
        Release();
        return 0;
    }
    BITMAPINFOHEADER& h = m_lpBMI->bmiHeader;
    h.biSize = kInfoHeaderSize;
    h.biWidth = static_cast<LONG>(width);
    h.biHeight = static_cast<LONG>(height);
    h.biPlanes = 1;
    h.biBitCount = bitsPerPixel;
    h.biCompression = BI_RGB;
    h.biSizeImage = static_cast<DWORD>(m_dwImageSize);
    m_dwCompression = BI_RGB;
    if (bitsPerPixel <= 8) {
        // A grey ramp until the caller puts its palette in.
        auto* table = reinterpret_cast<RGBQUAD*>(TableOf(m_lpBMI));
        for (unsigned i = 0; i < slots; ++i) {
            // Spreads 0 to 255 evenly over the table: with 16 slots entry 5 is 5 * 255 / 15 = 85,
            // with 2 slots the entries are 0 and 255.
            const BYTE v = static_cast<BYTE>(i * 255 / (slots - 1));
            table[i] = RGBQUAD{v, v, v, 0};
        }
    } else if (bitsPerPixel != 24) {
        const DefaultMasks d = DefaultMasksFor(bitsPerPixel);
        DWORD* masks = MaskSlots(m_lpBMI);
        masks[0] = d.red;
        masks[1] = d.green;
        masks[2] = d.blue;
    }
    return 1;
}

void CxDib::Release() {
    std::free(m_lpBMI);
    m_lpBMI = nullptr;
    m_dwCompression = BI_RGB;
    CxImage::Release();
}

int CxDib::SetBitFields(DWORD redMask, DWORD greenMask, DWORD blueMask) {
    if (!m_lpBMI || (m_wBitCount != 16 && m_wBitCount != 32)) return 0;
    const DWORD limit = m_wBitCount == 16 ? 0xFFFFu : 0xFFFFFFFFu;
    for (DWORD m : {redMask, greenMask, blueMask})
        if (!IsContiguous(m) || (m & ~limit) != 0) return 0;
    if ((redMask & greenMask) || (redMask & blueMask) || (greenMask & blueMask)) return 0;
    // Nothing is stored until the checks have passed, so refused masks leave the earlier layout in
    // force.
    DWORD* masks = MaskSlots(m_lpBMI);
    masks[0] = redMask;
    masks[1] = greenMask;
    masks[2] = blueMask;
    const DefaultMasks d = DefaultMasksFor(m_wBitCount);
    m_dwCompression = (redMask == d.red && greenMask == d.green && blueMask == d.blue) ? BI_RGB : BI_BITFIELDS;
    m_lpBMI->bmiHeader.biCompression = m_dwCompression;
    return 1;
}

int CxDib::Save(const char* fileName) {
    if (!fileName || !m_lpBits || !m_lpBMI) return 0;
    const BITMAPINFOHEADER& src = m_lpBMI->bmiHeader;

    // What follows the header: the colour table, the three masks, or nothing.
    DWORD tableEntries = 0, clrUsed = 0, clrImportant = 0;
    if (m_wBitCount <= 8) {
        const DWORD full = 1u << m_wBitCount;
        tableEntries = (src.biClrUsed == 0 || src.biClrUsed > full) ? full : src.biClrUsed;
        clrUsed = src.biClrUsed == 0 ? 0 : tableEntries;
        clrImportant = src.biClrImportant <= tableEntries ? src.biClrImportant : 0;
    } else if (m_dwCompression == BI_BITFIELDS) {
        tableEntries = 3;
    }
    const DWORD offBits = kFileHeaderSize + kInfoHeaderSize + tableEntries * 4;
    const DWORD imageSize = static_cast<DWORD>(m_dwImageSize);

    std::string head;
    head.reserve(offBits);
    head += "BM";
    Put32(head, offBits + imageSize);
    Put16(head, 0);
    Put16(head, 0);
    Put32(head, offBits);
    Put32(head, kInfoHeaderSize);
    Put32(head, static_cast<DWORD>(m_nWidth));
    Put32(head, static_cast<DWORD>(m_nHeight));
    Put16(head, 1);
    Put16(head, m_wBitCount);
    Put32(head, m_dwCompression);
    Put32(head, imageSize);
    Put32(head, static_cast<DWORD>(src.biXPelsPerMeter));
    Put32(head, static_cast<DWORD>(src.biYPelsPerMeter));
    Put32(head, clrUsed);
    Put32(head, clrImportant);
    const BYTE* table = TableOf(m_lpBMI);
    head.append(reinterpret_cast<const char*>(table), tableEntries * 4);

    // The platform's open: a FIFO, a device or a folder is refused, never waited on.
    const int fd = fileName ? kgrOpenFile(fileName, KGR_FILE_WRITE) : -1;
    std::FILE* f = fd >= 0 ? ::fdopen(fd, "wb") : nullptr;
    if (!f) {
        if (fd >= 0) ::close(fd);
        return 0;
    }
    bool ok = std::fwrite(head.data(), 1, head.size(), f) == head.size() &&
              std::fwrite(m_lpBits, 1, m_dwImageSize, f) == m_dwImageSize;
    ok = (std::fclose(f) == 0) && ok;
    if (!ok) std::remove(fileName);  // a half-written bitmap is worse than none
    return ok ? 1 : 0;
}

// Goes by biSize, unlike TableOf, so a longer header is stepped over as well. For a header as
// CxDib::Create fills it, with biSize 40, both give the same address.
extern "C" KUAPI RGBQUAD* DIB_GetColorTablePtr(BITMAPINFO* bmi) {
    if (!bmi) return nullptr;
    return reinterpret_cast<RGBQUAD*>(reinterpret_cast<BYTE*>(bmi) + bmi->bmiHeader.biSize);
}
