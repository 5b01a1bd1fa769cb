// `kgr pack`: makes, lists and unpacks the pack archives the module reads.
//
//   kgr pack create ARCHIVE FILE|DIR...      DIRs are walked, names relative to them
//   kgr pack list ARCHIVE                    name, original size, packed size
//   kgr pack extract ARCHIVE [ENTRY...] [-C DIR]
//
// The archive key is the KGR_PACK_KEY setting, as for the module.
// Exit status: 0 done, 1 failure, 2 bad usage.
#include "pack_command.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iterator>
#include <string>
#include <system_error>
#include <unistd.h>
#include <vector>

#include "KroUty12.h"
#include "ku_pack_writer.h"

namespace {

namespace fs = std::filesystem;

constexpr int kOk = 0;
constexpr int kFailure = 1;
constexpr int kUsage = 2;
// One input file may have exactly this size, since ReadWholeFile rejects only what is larger:
// 1073741824 bytes pass, one more is refused. The limit also bounds the buffer allocated for a
// file.
constexpr std::uintmax_t kMaxEntrySize = 1u << 30;

// The caller picks the stream: stdout when help was asked for, so it can be piped, and stderr when
// Usage reports a mistake.
void PrintUsage(std::FILE* out) {
    std::fputs("usage: kgr pack create ARCHIVE FILE|DIR...\n"
               "       kgr pack list ARCHIVE\n"
               "       kgr pack extract ARCHIVE [ENTRY...] [-C DIR]\n"
               "A FILE is stored under its own name; the files below a DIR under their path\n"
               "relative to it, with '/' between folders. The key is KGR_PACK_KEY.\n",
               out);
}

// Hands back the exit status, so a command can leave with a single return before it has opened or
// written an archive.
int Usage(const char* why) {
    std::fprintf(stderr, "kgr pack: %s\n", why);
    PrintUsage(stderr);
    return kUsage;
}

// The arguments go straight into fprintf's variable list, so strings must be passed as char
// pointers, not as std::string, and must match the format. An argument such as strerror(errno) is
// evaluated before the first fputs here could change errno.
template <typename... Args>
void Error(const char* format, Args... args) {
    std::fputs("kgr pack: ", stderr);
    std::fprintf(stderr, format, args...);
    std::fputc('\n', stderr);
}

// Names come from archives that may be hostile: control bytes are shown escaped
// so they cannot drive the terminal.
std::string Printable(const char* name) {
    std::string out;
    // The bytes must be unsigned: with a signed char, each byte from 0x80 up would compare below
    // 0x20 and Shift-JIS names would come out escaped. Byte 0x1B becomes the four characters \x1B,
    // which fit buf with their terminating zero.
    for (const unsigned char c : std::string(name ? name : "")) {
        if (c < 0x20 || c == 0x7F) {
            char buf[8];
            std::snprintf(buf, sizeof buf, "\\x%02X", c);
            out += buf;
        } else {
            out.push_back(static_cast<char>(c));
        }
    }
    return out;
}

// '\' as '/'. Names are Shift-JIS bytes: the second byte of a double-byte
// character (it may be 0x5C) is not a separator.
std::string Slashes(std::string name) {
    for (std::size_t i = 0; i < name.size(); ++i) {
        const auto c = static_cast<unsigned char>(name[i]);
        // A lead byte makes the loop step over its trail byte: in 0x83 0x5C the 0x5C stays, while
        // a 0x5C after a plain letter turns into '/'. Bytes 0xA0 to 0xDF are not lead bytes, so
        // the byte after them is examined as usual. A lead byte at the very end just ends the
        // loop.
        if ((c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC)) ++i;
        else if (c == '\\') name[i] = '/';
    }
    return name;
}

// Replaces data with the file's contents. On false the reason has been printed and data may be
// partly filled, so it must not be used.
bool ReadWholeFile(const fs::path& path, std::string& data) {
    std::error_code ec;
    const std::uintmax_t size = fs::file_size(path, ec);
    if (ec) {
        Error("%s: %s", path.c_str(), ec.message().c_str());
        return false;
    }
    if (size > kMaxEntrySize) {
        Error("%s: larger than 1 GiB, cannot be packed", path.c_str());
        return false;
    }
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        Error("%s: %s", path.c_str(), std::strerror(errno));
        return false;
    }
    data.resize(static_cast<std::size_t>(size));
    // The size was taken before the file was opened. A short fread shows that the file shrank
    // since then, and a byte still readable afterwards shows that it grew. An empty file passes:
    // zero bytes are wanted and zero are read.
    const bool ok = std::fread(data.data(), 1, data.size(), f) == data.size() && std::fgetc(f) == EOF;
    std::fclose(f);
    if (!ok) Error("%s: cannot read the whole file (changed while packing?)", path.c_str());
    return ok;
}

// The name is what the archive stores and the path is where the bytes are read from; they differ
// for files found below a folder.
struct Input {
    std::string name;
    fs::path path;
};

// The archive being written is never packed into itself.
bool IsArchive(const fs::path& path, const fs::path& archive) {
    // The comparison is by file identity, not spelling, so "a.pack" and "./a.pack" match. An
    // archive that does not exist yet gives an error in ec, and the answer is then false.
    std::error_code ec;
    return fs::equivalent(path, archive, ec);
}

// Turns the command line into the list of entries, keeping the order of the arguments. The first
// argument that cannot be used ends the collection with false.
bool CollectInputs(const std::vector<std::string>& args, const fs::path& archive, std::vector<Input>& inputs) {
    for (const std::string& arg : args) {
        const fs::path root(arg);
        std::error_code ec;
        if (fs::is_directory(root, ec)) {
            std::vector<Input> found;
            // The error_code forms keep the walk from throwing. A folder that cannot be read ends
            // the loop and fails the command below, so no archive is made with part of the tree
            // left out.
            for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
                // An error from the type check only skips this item, because increment sets ec
                // anew before the loop tests it.
                if (!it->is_regular_file(ec) || IsArchive(it->path(), archive)) continue;
                // For the argument "data", the file "data/img/a.bmp" is stored as "img/a.bmp".
                found.push_back({Slashes(it->path().lexically_relative(root).generic_string()), it->path()});
            }
            if (ec) {
                Error("%s: %s", arg.c_str(), ec.message().c_str());
                return false;
            }
            // Directory iteration has no defined order; sorting by name gives the same entry order
            // for the same tree on each run.
            std::sort(found.begin(), found.end(), [](const Input& a, const Input& b) { return a.name < b.name; });
            inputs.insert(inputs.end(), found.begin(), found.end());
        } else if (fs::is_regular_file(root, ec)) {
            inputs.push_back({Slashes(root.filename().string()), root});
        } else {
            Error("%s: no such file or directory", arg.c_str());
            return false;
        }
    }
    return true;
}

// The inputs are collected and read before Write is given the archive path, so a failure up to
// that point returns without having called it.
int Create(const std::vector<std::string>& args) {
    if (args.size() < 2) return Usage("create needs an archive and at least one file or folder");
    std::vector<Input> inputs;
    if (!CollectInputs(std::vector<std::string>(args.begin() + 1, args.end()), args[0], inputs)) return kFailure;
    PackWriter writer;
    std::string data;
    for (const Input& in : inputs) {
        // The same buffer serves each file in turn, so the bytes passed to AddEntry are
        // overwritten when the next file is read.
        if (!ReadWholeFile(in.path, data)) return kFailure;
        if (!writer.AddEntry(in.name.c_str(), data.data(), data.size())) {
            Error("%s: %s", in.path.c_str(), writer.GetErrorText());
            return kFailure;
        }
    }
    if (!writer.Write(args[0].c_str())) {
        Error("%s", writer.GetErrorText());
        return kFailure;
    }
    return kOk;
}

bool OpenArchive(CxPackFile& pack, const std::string& archive) {
    char* key = nullptr;
    ku_GetEncodeKey(&key);
    // The key has to be set before Open, which is where the archive is first read with it.
    pack.SetKeyCode(key);
    if (pack.Open(archive.c_str(), 0)) return true;
    Error("%s: %s", archive.c_str(), pack.GetErrorText());
    return false;
}

int List(const std::vector<std::string>& args) {
    if (args.size() != 1) return Usage("list needs exactly one archive");
    CxPackFile pack;
    if (!OpenArchive(pack, args[0])) return kFailure;
    for (int i = 0; i < pack.GetFileCount(); ++i)
        std::printf("%s\t%ld\t%ld\n", Printable(pack.GetFileName(i)).c_str(), pack.GetOrgSize(i), pack.GetPackSize(i));
    // Output is buffered, so a full disk or a closed pipe may show only at the flush; checking it
    // keeps a cut-off list from ending with status 0.
    return std::fflush(stdout) == 0 ? kOk : kFailure;
}

// The relative path an entry is written to, or empty when the name could
// reach outside the target folder (absolute, drive letter, '..').
fs::path SafeRelativePath(const char* name) {
    // Backslashes are converted first, so the checks below see "..\x" as "../x" and refuse it too.
    const std::string s = Slashes(name);
    if (s.empty() || s[0] == '/') return {};
    if (s.size() >= 2 && s[1] == ':' && std::isalpha(static_cast<unsigned char>(s[0]))) return {};
    fs::path out;
    std::size_t start = 0;
    // Splits at '/' and drops empty and "." parts: "a//b/./c" becomes a/b/c. A name made of
    // nothing else, such as ".", leaves the path empty and is refused by ExtractOne.
    while (start <= s.size()) {
        // When no '/' is left, find returns npos, which min turns into the end of the name. The
        // last part is then taken and start moves past the size, ending the loop.
        const std::size_t slash = std::min(s.find('/', start), s.size());
        const std::string part = s.substr(start, slash - start);
        if (part == "..") return {};
        if (!part.empty() && part != ".") out /= part;
        start = slash + 1;
    }
    return out;
}

// Makes the folders of `rel` (all but its last part) below `dir`, one by one.
// An existing part that is a symbolic link is refused: it could carry the
// entry outside `dir`.
bool MakeEntryFolders(const fs::path& dir, const fs::path& rel, const char* name) {
    fs::path current = dir;
    // Stops before the last part, which is the file itself. For "a/b/c.txt" below "out" it handles
    // out/a and then out/a/b. The target folder is not examined, so it may itself be a link.
    for (auto part = rel.begin(); part != rel.end() && std::next(part) != rel.end(); ++part) {
        current /= *part;
        std::error_code ec;
        // symlink_status describes the link itself; status would follow it and report the folder
        // behind it, and the test below would never match. A missing path matches none of the
        // three tests and reaches create_directory.
        const fs::file_status st = fs::symlink_status(current, ec);
        if (fs::is_symlink(st)) {
            Error("refusing entry '%s': %s is a symbolic link", Printable(name).c_str(), current.c_str());
            return false;
        }
        if (fs::is_directory(st)) continue;
        if (fs::exists(st)) {
            Error("%s: exists and is not a folder", current.c_str());
            return false;
        }
        // create_directory also returns false, without an error, when the folder has appeared in
        // the meantime, so only a set ec counts as failure.
        if (!fs::create_directory(current, ec) && ec) {
            Error("%s: %s", current.c_str(), ec.message().c_str());
            return false;
        }
    }
    return true;
}

// An existing regular file is replaced. O_NOFOLLOW covers the last path part only; the folders
// above it are checked by MakeEntryFolders, which has to run first.
bool WriteEntryFile(const fs::path& dest, const std::string& data) {
    // O_NOFOLLOW: an existing symbolic link in the target folder is not followed.
    const int fd = ::open(dest.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (fd < 0) {
        Error("%s: %s", dest.c_str(), std::strerror(errno));
        return false;
    }
    std::size_t done = 0;
    // A write may take fewer bytes than asked, so the loop goes on from done. An interrupted call
    // is repeated, while zero or another error stops the loop instead of spinning.
    while (done < data.size()) {
        const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) break;
        done += static_cast<std::size_t>(n);
    }
    const bool ok = done == data.size() && ::close(fd) == 0;
    if (!ok) Error("%s: cannot write", dest.c_str());
    return ok;
}

bool ExtractOne(CxPackFile& pack, int index, const fs::path& dir) {
    const char* name = pack.GetFileName(index);
    const fs::path rel = SafeRelativePath(name);
    if (rel.empty()) {
        Error("refusing entry '%s': absolute path or '..' would leave the target folder", Printable(name).c_str());
        return false;
    }
    std::string data(static_cast<std::size_t>(pack.GetOrgSize(index)), '\0');
    if (!pack.Expand(index, data.data(), static_cast<long>(data.size()))) {
        Error("entry '%s': %s", Printable(name).c_str(), pack.GetErrorText());
        return false;
    }
    // Folders are made only after the entry has been expanded, so a damaged entry leaves no empty
    // folders behind.
    if (!MakeEntryFolders(dir, rel, name)) return false;
    return WriteEntryFile(dir / rel, data);
}

int Extract(const std::vector<std::string>& args) {
    std::string archive;
    fs::path dir = ".";
    std::vector<std::string> wanted;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // -C may stand anywhere among the arguments, and the last one counts. The first other word
        // is the archive and the rest are entry names.
        if (args[i] == "-C") {
            if (i + 1 >= args.size()) return Usage("-C needs a folder");
            dir = args[++i];
        } else if (archive.empty()) {
            archive = args[i];
        } else {
            wanted.push_back(args[i]);
        }
    }
    if (archive.empty()) return Usage("extract needs an archive");
    CxPackFile pack;
    if (!OpenArchive(pack, archive)) return kFailure;

    std::vector<int> indices;
    bool ok = true;
    if (wanted.empty()) {
        for (int i = 0; i < pack.GetFileCount(); ++i) indices.push_back(i);
    }
    // All requested names are looked up before anything is written: each missing one is reported,
    // and a single miss stops the command with nothing extracted.
    for (const std::string& entry : wanted) {
        const int index = pack.GetFileIndex(entry.c_str());
        if (index < 0) {
            Error("%s: no entry '%s'", archive.c_str(), entry.c_str());
            ok = false;
        } else {
            indices.push_back(index);
        }
    }
    if (!ok) return kFailure;
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec) {
        Error("%s: %s", dir.c_str(), ec.message().c_str());
        return kFailure;
    }
    // ExtractOne stands left of && so that it runs even after an earlier failure. One bad entry
    // does not hold back the others, but the status is still 1.
    for (const int index : indices) ok = ExtractOne(pack, index, dir) && ok;
    return ok ? kOk : kFailure;
}

}  // namespace

int RunPackCommand(int argc, char** argv) {
    if (argc < 2) return Usage("missing command");
    const std::string command = argv[1];
    const std::vector<std::string> args(argv + 2, argv + argc);
    // Allocation and the standard library can throw, for instance on an entry size too large for a
    // string; that ends here as an ordinary failure with status 1.
    try {
        if (command == "create") return Create(args);
        if (command == "list") return List(args);
        if (command == "extract") return Extract(args);
        if (command == "help" || command == "-h" || command == "--help") {
            PrintUsage(stdout);
            return kOk;
        }
    } catch (const std::exception& e) {
        Error("%s", e.what());
        return kFailure;
    }
    return Usage(("unknown command '" + command + "'").c_str());
}
