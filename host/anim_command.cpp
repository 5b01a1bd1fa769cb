// `kgr anim`: animation files from and to their text form.
//
//   kgr anim make DESC OUT            the description DESC as an animation file
//   kgr anim show FILE                the file as a description (make reads it back)
//   kgr anim sheet FILE PICTURE OUT   the cells of PICTURE (.bmp) in play order, as PNG
//
// The text form is in docs/animation-format.md. Exit status: 0 done, 1 failure, 2 bad usage.
#include "anim_command.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "anim_description.h"
#include "anim_sheet.h"

namespace {

constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;
// Animation files are small; a bigger input is not one.
constexpr std::streamoff kMaxInput = 64ll << 20;

void PrintUsage(std::FILE* out) {
    std::fputs("usage: kgr anim make DESC OUT          text description -> animation file\n"
               "       kgr anim show FILE              animation file -> text description\n"
               "       kgr anim sheet FILE PICTURE OUT.png\n"
               "                                       the cells of PICTURE (.bmp) in play order\n"
               "Description lines: 'size W H' first, then 'cell N', 'wait MS', 'random BASE SPREAD',\n"
               "'record KIND VALUE SPREAD ...'; '#' starts a comment (docs/animation-format.md).\n",
               out);
}

bool ReadWhole(const std::string& path, std::string& bytes, std::string& error) {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = path + ": cannot be read";
        return false;
    }
    const std::streamoff size = in.tellg();
    if (size < 0 || size > kMaxInput) {
        error = path + ": not a file of at most 64 MiB";
        return false;
    }
    in.seekg(0);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    return true;
}

bool ReadAnimation(const std::string& path, kgr::host::AnimDescription& d, std::string& error) {
    std::string bytes;
    if (!ReadWhole(path, bytes, error)) return false;
    if (!kgr::host::ReadAnimFileBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end()), d, error)) {
        error = path + ": " + error;
        return false;
    }
    return true;
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "kgr anim: %s\n", error.c_str());
    return kFailure;
}

int Make(const std::string& in, const std::string& out) {
    std::string text, error;
    if (!ReadWhole(in, text, error)) return Fail(error);
    kgr::host::AnimDescription d;
    if (!kgr::host::ParseAnimDescription(text, d, error)) return Fail(in + ": " + error);
    const std::vector<std::uint8_t> bytes = kgr::host::AnimFileBytes(d);
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
    file.close();
    if (!file) return Fail(out + ": cannot be written");
    return kOk;
}

}  // namespace

int RunAnimCommand(int argc, char** argv) {
    const std::string action = argc > 1 ? argv[1] : "";
    if (action == "help" || action == "--help" || action == "-h") {
        PrintUsage(stdout);
        return kOk;
    }
    std::string error;
    if (action == "make" && argc == 4) return Make(argv[2], argv[3]);
    if (action == "show" && argc == 3) {
        kgr::host::AnimDescription d;
        if (!ReadAnimation(argv[2], d, error)) return Fail(error);
        std::fputs(kgr::host::FormatAnimDescription(d).c_str(), stdout);
        return kOk;
    }
    if (action == "sheet" && argc == 5) {
        kgr::host::AnimDescription d;
        if (!ReadAnimation(argv[2], d, error)) return Fail(error);
        if (!kgr::host::WriteAnimSheet(d, argv[3], argv[4], error)) return Fail(error);
        return kOk;
    }
    PrintUsage(stderr);
    return kUsage;
}
