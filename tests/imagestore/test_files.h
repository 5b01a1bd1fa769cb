// Small files written into a private folder for one test.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class TestFolder {
public:
    TestFolder();
    ~TestFolder();
    std::string Write(const std::string& name, const std::vector<std::uint8_t>& bytes) const;
    std::string Path(const std::string& name) const { return (m_root / name).string(); }

private:
    std::filesystem::path m_root;
};

std::vector<std::uint8_t> ReadWholeFile(const std::string& path);

// An uncompressed Windows bitmap file: `bits` per pixel, rows given top row
// first (stored bottom-up as files do), each row already padded to 4 bytes.
std::vector<std::uint8_t> MakeBitmapFile(int width, int height, int bits, const std::vector<std::uint32_t>& palette,
                                         const std::vector<std::vector<std::uint8_t>>& rowsTopFirst);

// An 8-bit run-length bitmap that states width x height but holds only about
// dataBytes of runs (row skips, then the end of the bitmap): a few bytes can
// describe a picture of any size.
std::vector<std::uint8_t> MakeRunLengthFile(int width, int height, std::size_t dataBytes);
