/*
 * Builds a temporary folder of small pictures, a mask, a pack archive and damaged or unusual
 * files, together with the strings that script calls receive as arguments. The constructor must
 * name the folder before it writes the files or fills the list, because both build their paths on
 * that name. Restore clears out foreign files and runs the same writing step again, and the
 * destructor deletes the folder. A fixture that cannot be made ends the process instead of leaving
 * the fuzzer to run on a partial set.
 */
#include "script_fixtures.h"

#include <sys/stat.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include <KroUty12.h>
#include <ku_pack_writer.h>

namespace kgrfuzz {
namespace {

// Names that Restore leaves in place, since WriteFiles then overwrites them. The FIFO is not
// listed because it is kept, not rewritten; saved.bmp is missing so that a file saved there gets
// removed.
constexpr const char* kFixtureFiles[] = {"tiny8.bmp", "tiny24.bmp", "mask.msk", "assets.pak", "huge-rle.bmp",
                                         "cut.bmp"};

[[noreturn]] void Fail(const char* what) {
    std::fprintf(stderr, "script-call fuzzer: cannot make its fixtures: %s\n", what);
    std::abort();
}

// A file that cannot be opened gives an empty vector, not an error.
std::vector<std::uint8_t> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteBytes(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    if (!out) Fail(path.c_str());
}

// A 6 x 5 picture with a few colours, written by the utility library.
void WriteTinyBitmap(const std::string& path, unsigned short bits) {
    CxDib dib;
    if (!dib.Create(6, 5, bits, 0)) Fail("CxDib::Create");
    if (bits == 8) {
        RGBQUAD* table = DIB_GetColorTablePtr(dib.GetBMI());
        for (int i = 0; i < 256; ++i) table[i] = RGBQUAD{BYTE(i * 7), BYTE(255 - i), BYTE(i * 3), 0};
    }
    // At 8 bits the 30 pixels take palette entries 0 to 29, each a different one. At 24 bits the
    // largest sum, 5 + 4 = 9, gives 0x9121B0, which still fits in 24 bits.
    for (long y = 0; y < 5; ++y)
        for (long x = 0; x < 6; ++x) dib.PutPoint(x, y, bits == 8 ? unsigned(x + y * 6) : 0x102030u * unsigned(x + y));
    if (!dib.Save(path.c_str())) Fail("CxDib::Save");
}

// A mask file: width and height (int32), then one byte per cell.
std::vector<std::uint8_t> MaskFile() {
    const std::int32_t w = 4, h = 3;
    std::vector<std::uint8_t> bytes(8);
    std::memcpy(bytes.data(), &w, 4);
    std::memcpy(bytes.data() + 4, &h, 4);
    // The last of the 12 cells is 11 * 21 = 231, so no value wraps in its byte.
    for (int i = 0; i < w * h; ++i) bytes.push_back(std::uint8_t(i * 21));
    return bytes;
}

// An 8-bit run-length bitmap of 16384 x 16384 pixels (the surface limit)
// whose data is 127 end-of-line codes and an end-of-bitmap code: 256 bytes,
// enough to state that size.
std::vector<std::uint8_t> HugeRunLengthBitmap() {
    std::vector<std::uint8_t> data(256, 0);
    data[255] = 1;
    BITMAPINFOHEADER info{};
    info.biSize = sizeof info;
    info.biWidth = 16384;
    info.biHeight = 16384;
    info.biPlanes = 1;
    info.biBitCount = 8;
    info.biCompression = BI_RLE8;
    info.biSizeImage = DWORD(data.size());
    info.biClrUsed = 2;
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;
    // 14 + 40 + 2 * 4 = 62, which makes the whole file 62 + 256 = 318 bytes. The two palette
    // entries are never copied in and keep the 0xFF fill.
    file.bfOffBits = DWORD(sizeof file + sizeof info + 2 * sizeof(RGBQUAD));
    file.bfSize = DWORD(file.bfOffBits + data.size());
    std::vector<std::uint8_t> bytes(file.bfSize, 0xFF);
    std::memcpy(bytes.data(), &file, sizeof file);
    std::memcpy(bytes.data() + sizeof file, &info, sizeof info);
    std::memcpy(bytes.data() + file.bfOffBits, data.data(), data.size());
    return bytes;
}

}  // namespace

ScriptFixtures::ScriptFixtures(bool avoidKnown) : m_avoidKnown(avoidKnown) {
    const char* tmp = std::getenv("TMPDIR");
    std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kgr-seq-XXXXXX";
    if (!::mkdtemp(pattern.data())) Fail("mkdtemp");
    m_folder = pattern;
    WriteFiles();

    const std::string missing = Path("missing.bmp");
    // Input bytes select these by position, so inserting or reordering entries changes what saved
    // inputs mean. For the same reason avoidKnown puts the missing name in slots 9 and 10 instead
    // of dropping them.
    m_strings = {
        Path("tiny8.bmp"),
        Path("tiny24.bmp"),
        Path("mask.msk"),
        Path("assets.pak"),
        "pic8.bmp",  // entries of the pack
        "PIC24.BMP",
        "mask.msk",
        "sub\\pic8.bmp",
        missing,
        avoidKnown ? missing : Path("fifo"),
        avoidKnown ? missing : Path("huge-rle.bmp"),
        Path("cut.bmp"),
        m_folder,  // a folder, not a file
        "",
        NameOfLength(259),
        NameOfLength(260),
        NameOfLength(300),
        Path("saved.bmp"),
        "Hello, world",
        "\x82\xa0\x82\xa2\x83\x65\x83\x58\x83\x67",  // Shift-JIS text
        "abc\x82",                                   // a lead byte without its trail byte
        "line one\r\nline two and a much longer second line that wraps",
        "IPAGothic",
    };
}

ScriptFixtures::~ScriptFixtures() {
    std::error_code ignored;
    std::filesystem::remove_all(m_folder, ignored);
}

// The length counts the whole path: with a 19-character folder, 260 gives the folder, a slash and
// 240 letters. A length too short for the folder gives a bare relative name.
std::string ScriptFixtures::NameOfLength(std::size_t length) const {
    const std::size_t prefix = m_folder.size() + 1;
    if (length <= prefix) return std::string(length, 'n');
    return m_folder + "/" + std::string(length - prefix, 'n');
}

void ScriptFixtures::WriteFiles() const {
    WriteTinyBitmap(Path("tiny8.bmp"), 8);
    WriteTinyBitmap(Path("tiny24.bmp"), 24);
    WriteBytes(Path("mask.msk"), MaskFile());
    WriteBytes(Path("huge-rle.bmp"), HugeRunLengthBitmap());
    std::vector<std::uint8_t> cut = ReadFile(Path("tiny24.bmp"));
    // Ends the file inside its headers: 14 bytes of file header, then 26 of the 40 bytes of the
    // info header.
    cut.resize(40);
    WriteBytes(Path("cut.bmp"), cut);

    const std::vector<std::uint8_t> pic8 = ReadFile(Path("tiny8.bmp")), pic24 = ReadFile(Path("tiny24.bmp")),
                                     mask = MaskFile();
    // The entries are stored as pic24.bmp and sub/pic8.bmp, while the argument strings ask for
    // PIC24.BMP and sub\pic8.bmp, so lookups also meet another case and separator.
    PackWriter pack;
    if (!pack.AddEntry("pic8.bmp", pic8.data(), pic8.size()) || !pack.AddEntry("pic24.bmp", pic24.data(), pic24.size()) ||
        !pack.AddEntry("mask.msk", mask.data(), mask.size()) ||
        !pack.AddEntry("sub/pic8.bmp", pic8.data(), pic8.size()) || !pack.Write(Path("assets.pak").c_str()))
        Fail(pack.GetErrorText());

    if (!m_avoidKnown) {
        struct stat st{};
        // Restore comes here with the FIFO still present, and mkfifo fails on an existing name,
        // hence the stat first. It does not open the FIFO, which could block waiting for a writer.
        if (::stat(Path("fifo").c_str(), &st) != 0 && ::mkfifo(Path("fifo").c_str(), 0600) != 0) Fail("mkfifo");
    }
}

void ScriptFixtures::Restore() {
    std::error_code ignored;
    for (const auto& item : std::filesystem::directory_iterator(m_folder, ignored)) {
        const std::string name = item.path().filename().string();
        bool fixture = name == "fifo";
        for (const char* f : kFixtureFiles) fixture = fixture || name == f;
        if (!fixture) std::filesystem::remove_all(item.path(), ignored);
    }
    // Kept fixtures are rewritten too, since a script call may have saved over one of them.
    WriteFiles();
}

}  // namespace kgrfuzz
