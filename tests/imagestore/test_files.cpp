/*
 * Gives each test a folder of its own that disappears with the TestFolder object, and builds
 * bitmap files byte by byte for tests that need exact control over the headers. MakeRunLengthFile
 * starts from an empty picture made by MakeBitmapFile, then appends its data and patches the
 * fields that this changes. Header numbers are written low byte first at fixed offsets, so the
 * result does not depend on struct packing or the machine's byte order.
 */
#include "test_files.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <unistd.h>

TestFolder::TestFolder() {
    const char* base = std::getenv("KGR_TEMP_DIR");
    std::filesystem::path parent = base ? base : std::filesystem::temp_directory_path();
    std::filesystem::create_directories(parent);
    std::string pattern = (parent / "imagestore-XXXXXX").string();
    // mkdtemp replaces the six X characters inside the string and creates the folder, so pattern
    // holds the real name only after this call.
    if (!mkdtemp(pattern.data())) throw std::runtime_error("no test folder");
    m_root = pattern;
}

TestFolder::~TestFolder() {
    // The overload taking an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the whole test program.
    std::error_code ignored;
    std::filesystem::remove_all(m_root, ignored);
}

// An existing file of that name is truncated, so loops can reuse one name. The stream closes when
// the function returns, which puts the bytes on disk before the caller opens the path.
std::string TestFolder::Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const {
    std::string path = Path(name);
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    return path;
}

std::vector<std::uint8_t> ReadWholeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

namespace {
// Overwrites four bytes in place, so the vector must already reach at + 4.
void Put32(std::vector<std::uint8_t>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}
}  // namespace

std::vector<std::uint8_t> MakeBitmapFile(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                                         const std::vector<std::vector<std::uint8_t>>& rowsTopFirst) {
    std::size_t tableBytes = palette.size() * 4;
    // File header, info header, then 4 bytes per colour: with two colours the pixels start at 14 +
    // 40 + 8 = 62.
    std::size_t offBits = 14 + 40 + tableBytes;
    std::vector<std::uint8_t> file(offBits);
    file[0] = 'B';
    file[1] = 'M';
    Put32(file, 10, static_cast<std::uint32_t>(offBits));
    Put32(file, 14, 40);
    Put32(file, 18, static_cast<std::uint32_t>(width));
    Put32(file, 22, static_cast<std::uint32_t>(height));
    file[26] = 1;
    file[28] = static_cast<std::uint8_t>(bits);
    Put32(file, 46, static_cast<std::uint32_t>(palette.size()));
    for (std::size_t i = 0; i < palette.size(); ++i) Put32(file, 54 + 4 * i, palette[i]);
    for (auto row = rowsTopFirst.rbegin(); row != rowsTopFirst.rend(); ++row) file.insert(file.end(), row->begin(), row->end());
    // The file size can be filled in only now that the rows are appended.
    Put32(file, 2, static_cast<std::uint32_t>(file.size()));
    return file;
}

std::vector<std::uint8_t> MakeRunLengthFile(int width, int height, std::size_t dataBytes) {
    std::vector<std::uint8_t> file = MakeBitmapFile(width, height, 8, {0x000000, 0xFFFFFF}, {});
    Put32(file, 30, 1);  // BI_RLE8
    // Deltas of 255 rows down, then end of bitmap.
    for (std::size_t i = 0; i + 2 < dataBytes; i += 4) file.insert(file.end(), {0, 2, 0, 255});
    // The deltas take 4 bytes each and this end mark 2: for dataBytes = 10 the loop runs at i = 0
    // and 4, giving 8 + 2 = 10 bytes.
    file.insert(file.end(), {0, 1});
    // The data size is what follows the two headers and the 8 bytes of the two-colour table. The
    // total size below replaces the one stored before the runs were added.
    Put32(file, 34, static_cast<std::uint32_t>(file.size() - 14 - 40 - 8));
    Put32(file, 2, static_cast<std::uint32_t>(file.size()));
    return file;
}
