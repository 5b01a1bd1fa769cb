// frames.txt: "index ms file" lines, '#' comments; the files lie in the folder.
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "png_writer.h"
#include "recorded_frames.h"

namespace kgr::host {

namespace {

// A run of up to 10 digits, then blanks; false for anything else.
bool ReadNumber(const std::string& line, std::size_t& at, unsigned long long& value) {
    // At most 10 digits keep the value far below the 64-bit limit. An eleventh digit stops the
    // loop and then fails the blank test, so a longer run is refused, not cut short.
    std::size_t start = at;
    value = 0;
    while (at < line.size() && line[at] >= '0' && line[at] <= '9' && at - start < 10) value = value * 10 + unsigned(line[at++] - '0');
    if (at == start || at == line.size() || (line[at] != ' ' && line[at] != '\t')) return false;
    while (at < line.size() && (line[at] == ' ' || line[at] == '\t')) ++at;
    return true;
}

// One line's fields: "index ms file".
bool ParseLine(const std::string& line, std::uint32_t& ms, std::string& file) {
    std::size_t at = 0;
    unsigned long long index = 0, time = 0;
    // Ten digits can reach 9999999999, so the time is held to 32 bits here, before it is narrowed
    // below. From "3 50 a.png" this reads 3 and 50 and leaves at on the "a".
    if (!ReadNumber(line, at, index) || !ReadNumber(line, at, time) || time > 0xffffffffull) return false;
    // Trimming the carriage return lets a list with CRLF line ends parse. When nothing follows the
    // time, end falls before at and the line is refused.
    std::size_t end = line.find_last_not_of(" \t\r");
    if (end == std::string::npos || end < at) return false;
    file = line.substr(at, end + 1 - at);
    // The frames are inside the folder: a plain name.
    if (file.find_first_of("/ \t") != std::string::npos || file == "." || file == "..") return false;
    ms = std::uint32_t(time);
    return true;
}

}  // namespace

bool ReadFrameFolder(const std::string& folder, const FrameVisitor& visit, std::string& error) {
    const std::filesystem::path list = std::filesystem::path(folder) / "frames.txt";
    std::ifstream in(list);
    if (!in) {
        error = list.string() + ": cannot read it (not a recorded folder)";
        return false;
    }
    std::string line;
    int number = 0;
    ClientPicture picture;
    while (std::getline(in, line)) {
        ++number;
        if (line.empty() || line[0] == '#') continue;
        std::uint32_t ms = 0;
        std::string file;
        if (line.size() > 400 || !ParseLine(line, ms, file)) {
            error = list.string() + ":" + std::to_string(number) + ": not an 'index ms file' line";
            return false;
        }
        if (!ReadPngPicture((std::filesystem::path(folder) / file).string(), picture, kMaxRecordedFramePixels, error))
            return false;
        // A visitor that returns false has seen enough: reading ends there as a success and error
        // is not set.
        if (!visit(picture, ms)) return true;
    }
    return true;
}

bool ReadRecordedFrames(const std::string& input, const FrameVisitor& visit, std::string& error) {
    // The error_code forms do not throw for a path that cannot be examined; it counts as neither
    // kind and gets the message below.
    std::error_code ec;
    if (std::filesystem::is_directory(input, ec)) return ReadFrameFolder(input, visit, error);
    if (!std::filesystem::is_regular_file(input, ec)) {
        error = input + ": no such folder or video file";
        return false;
    }
    return ReadVideoFrames(input, visit, error);
}

}  // namespace kgr::host
