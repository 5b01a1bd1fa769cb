// `kgr mask`:
//
//   kgr mask make GREY.png|GREY.bmp OUT [--invert]   a picture's grey levels
//   kgr mask show MASK OUT.png                       a mask as a grey picture
//   kgr mask gradient left|right|up|down|radial|diamond|spiral W H OUT
//   kgr mask noise W H SEED OUT
//
// Lower grey values change first in a mask transition. Exit status: 0 done,
// 1 failure, 2 bad usage.
#include "mask_command.h"

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "mask_image.h"
#include "png_writer.h"

namespace {

using kgr::host::kMaxMaskSide;
using kgr::host::MaskImage;

constexpr int kOk = 0;
constexpr int kFailure = 1;
// This is the status number, not the text kgr::host::kUsage. The using declarations above bring in
// just two names from that namespace, so the two do not clash.
constexpr int kUsage = 2;
constexpr double kPi = 3.14159265358979323846;

// The kinds and the limit 16384 are written out by hand here and in the messages below; they have
// to follow kKinds and kMaxMaskSide when those change.
const char kMaskUsage[] =
    "usage: kgr mask make GREY.png|GREY.bmp OUT [--invert]\n"
    "       kgr mask show MASK OUT.png\n"
    "       kgr mask gradient left|right|up|down|radial|diamond|spiral W H OUT\n"
    "       kgr mask noise W H SEED OUT\n"
    "Lower grey values change first. A gradient is named after the way the change\n"
    "travels: right starts at the left edge, up at the bottom, radial and diamond at\n"
    "the centre, spiral along a three-turn arm from the centre. Sides are 1 to 16384.\n";

// Returns the status as well as printing, so a handler can end with `return Usage(...)`. Fail does
// the same for status 1.
int Usage(const char* why) {
    std::fprintf(stderr, "kgr mask: %s\n", why);
    std::fputs(kMaskUsage, stderr);
    return kUsage;
}

int Fail(const std::string& error) {
    std::fprintf(stderr, "kgr mask: %s\n", error.c_str());
    return kFailure;
}

// A whole decimal number in [low, high], or false.
bool ParseInt(const char* text, long long low, long long high, long long& value) {
    char* end = nullptr;
    // strtoll sets errno on overflow but does not clear it on success, so a value left by an
    // earlier call would make a good number fail.
    errno = 0;
    value = std::strtoll(text, &end, 10);
    // *text refuses an empty word, !*end refuses trailing characters as in "12px", and errno
    // refuses a number beyond long long. value is written even when the result is false, so
    // callers use it only after true.
    return *text && end && !*end && errno == 0 && value >= low && value <= high;
}

// Both sides are parsed before the mask is touched, so a false result leaves it as it was. On
// success the cells are allocated and zeroed, which lets Gradient and Noise write them by index or
// in order.
bool ParseSize(const char* w, const char* h, MaskImage& mask) {
    long long width = 0, height = 0;
    if (!ParseInt(w, 1, kMaxMaskSide, width) || !ParseInt(h, 1, kMaxMaskSide, height)) return false;
    mask.width = int(width);
    mask.height = int(height);
    mask.cells.assign(std::size_t(width) * std::size_t(height), 0);
    return true;
}

int Save(const std::string& path, const MaskImage& mask) {
    std::string error;
    return kgr::host::WriteMaskFile(path, mask, error) ? kOk : Fail(error);
}

int Make(int argc, char** argv) {
    bool invert = false;
    std::vector<const char*> names;
    for (int i = 2; i < argc; ++i) {
        if (!std::strcmp(argv[i], "--invert")) invert = true;
        else names.push_back(argv[i]);
    }
    if (names.size() != 2) return Usage("make wants a grey picture and an output file");
    MaskImage mask;
    std::string error;
    if (!kgr::host::ReadGreyPicture(names[0], mask, error)) return Fail(error);
    // Inverting reverses the order of the change: a cell of 0, which changes first, becomes 255
    // and changes last.
    if (invert)
        for (std::uint8_t& c : mask.cells) c = std::uint8_t(255 - c);
    return Save(names[1], mask);
}

int Show(int argc, char** argv) {
    if (argc != 4) return Usage("show wants a mask file and an output PNG");
    MaskImage mask;
    std::string error;
    if (!kgr::host::ReadMaskFile(argv[2], mask, error)) return Fail(error);
    std::vector<std::uint32_t> pixels(mask.cells.size());
    // Multiplying copies the grey level into the three low bytes: 0x80 becomes 0x808080. With
    // equal channels, the order of red and blue does not matter.
    for (std::size_t i = 0; i < pixels.size(); ++i) pixels[i] = std::uint32_t(mask.cells[i]) * 0x010101u;
    if (!kgr::host::WritePng(argv[3], mask.width, mask.height, pixels.data(), error)) return Fail(error);
    return kOk;
}

// 0 at the start of the change, 1 at its end.
double GradientAt(const std::string& kind, int x, int y, int w, int h) {
    // Dividing by w - 1 makes the last column exactly 1: with w = 5, x = 2 gives 0.5 and x = 4
    // gives 1. A side of one pixel would divide by zero, so its position is 0.
    const double fx = w > 1 ? double(x) / (w - 1) : 0.0, fy = h > 1 ? double(y) / (h - 1) : 0.0;
    const double dx = fx - 0.5, dy = fy - 0.5;
    if (kind == "right") return fx;
    if (kind == "left") return 1.0 - fx;
    if (kind == "down") return fy;
    if (kind == "up") return 1.0 - fy;
    // A corner lies sqrt(0.5) from the centre, so the division brings corners to 1 and the middle
    // of an edge to about 0.71. For the diamond the corners reach 0.5 + 0.5 = 1 without scaling.
    if (kind == "radial") return std::sqrt(dx * dx + dy * dy) / std::sqrt(0.5);
    if (kind == "diamond") return std::fabs(dx) + std::fabs(dy);
    // spiral: the distance along an arm that turns three times around the centre.
    constexpr double kTurns = 3.0;
    // radius runs from 0 at the centre to 1 at a corner, and angle is the direction as a fraction
    // of a full turn.
    const double radius = std::sqrt(dx * dx + dy * dy) / std::sqrt(0.5);
    const double angle = (std::atan2(dy, dx) + kPi) / (2 * kPi);
    // Finds the first point above radius * 3 whose fractional part is the angle, which ties each
    // direction to its place on the arm. Radius 0.5 and angle 0.25 give floor(2.25) + 0.25 = 2.25,
    // and 2.25 / 4 = 0.5625. The arm can run up to one turn past radius * 3, hence the division by
    // kTurns + 1.
    const double arm = std::floor(radius * kTurns - angle + 1.0) + angle;
    return std::fmin(arm / (kTurns + 1.0), 1.0);
}

int Gradient(int argc, char** argv) {
    if (argc != 6) return Usage("gradient wants a kind, a width, a height and an output file");
    const std::string kind = argv[2];
    static const char* const kKinds[] = {"left", "right", "up", "down", "radial", "diamond", "spiral"};
    bool known = false;
    // GradientAt treats any name it does not recognise as the spiral, so the kind has to be
    // checked here first.
    for (const char* k : kKinds) known = known || kind == k;
    if (!known) return Usage(("no gradient is called '" + kind + "'").c_str());
    MaskImage mask;
    if (!ParseSize(argv[3], argv[4], mask)) return Usage("width and height are whole numbers from 1 to 16384");
    for (int y = 0; y < mask.height; ++y)
        for (int x = 0; x < mask.width; ++x) {
            // The clamp keeps rounding errors from leaving 0 to 1, where the conversion to a byte
            // would wrap. After it 0 gives 0, 0.5 gives 128 and 1 gives 255.
            const double v = std::fmin(std::fmax(GradientAt(kind, x, y, mask.width, mask.height), 0.0), 1.0);
            mask.cells[std::size_t(y) * std::size_t(mask.width) + std::size_t(x)] = std::uint8_t(std::lround(v * 255));
        }
    return Save(argv[5], mask);
}

int Noise(int argc, char** argv) {
    if (argc != 6) return Usage("noise wants a width, a height, a seed and an output file");
    MaskImage mask;
    if (!ParseSize(argv[2], argv[3], mask)) return Usage("width and height are whole numbers from 1 to 16384");
    long long seed = 0;
    if (!ParseInt(argv[4], 0, 0xFFFFFFFFLL, seed)) return Usage("the seed is a whole number from 0 to 4294967295");
    // xorshift32: the same seed gives the same mask everywhere.
    std::uint32_t state = std::uint32_t(seed) ? std::uint32_t(seed) : 0x9E3779B9u;
    // Shifts and xors turn a zero state into zero again, which is why seed 0 gets a substitute
    // above. The cells take the top byte of successive states in row order, so the same seed with
    // another width gives the same bytes, broken into rows elsewhere.
    for (std::uint8_t& c : mask.cells) {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        c = std::uint8_t(state >> 24);
    }
    return Save(argv[5], mask);
}

}  // namespace

// The handlers receive argv unshifted: argv[1] is still the action and their own arguments start
// at argv[2]. Each one checks its argument count before it reads them.
int RunMaskCommand(int argc, char** argv) {
    if (argc < 2) return Usage("an action is needed");
    const char* action = argv[1];
    if (!std::strcmp(action, "help") || !std::strcmp(action, "--help") || !std::strcmp(action, "-h")) {
        std::fputs(kMaskUsage, stdout);
        return kOk;
    }
    if (!std::strcmp(action, "make")) return Make(argc, argv);
    if (!std::strcmp(action, "show")) return Show(argc, argv);
    if (!std::strcmp(action, "gradient")) return Gradient(argc, argv);
    if (!std::strcmp(action, "noise")) return Noise(argc, argv);
    // The temporary string lives until the whole expression ends, so the pointer from c_str()
    // stays valid while Usage prints it.
    return Usage((std::string("unknown action '") + action + "'").c_str());
}
