#include "assets_loader.h"

#include <cctype>
#include <filesystem>
#include <vector>

namespace kgr::host {

namespace {

namespace fs = std::filesystem;

// Compares whole path components, not characters, so /a/bc does not count as inside /a/b.
bool IsInside(const fs::path& folder, const fs::path& path) {
    auto f = folder.begin();
    auto p = path.begin();
    for (; f != folder.end(); ++f, ++p) {
        if (f->empty()) continue;  // trailing separator of the folder
        if (p == path.end() || *f != *p) return false;
    }
    return true;
}

// A symbolic link left in a canonical path is one whose target does not exist
// (yet): writing through it would create a file wherever it points.
bool HasDanglingLink(const fs::path& realRoot, const fs::path& realFull) {
    fs::path prefix = realRoot;
    auto part = realFull.begin();
    for (auto r = realRoot.begin(); r != realRoot.end() && part != realFull.end(); ++r) ++part;
    for (; part != realFull.end(); ++part) {
        prefix /= *part;
        std::error_code ec;
        const fs::file_status status = fs::symlink_status(prefix, ec);
        if (ec || status.type() == fs::file_type::not_found) return false;
        if (fs::is_symlink(status)) return true;
    }
    return false;
}

}  // namespace

LoaderAnswer ResolveAsset(const std::string& folder, const std::string& name) {
    LoaderAnswer refuse;
    refuse.reason = "refused: the name is not a path inside " + folder;
    if (name.empty() || folder.empty()) return refuse;
    std::string unixName = name;
    for (char& c : unixName)
        if (c == '\\') c = '/';
    if (unixName.size() >= 2 && std::isalpha(static_cast<unsigned char>(unixName[0])) && unixName[1] == ':') return refuse;

    fs::path root = fs::path(folder);
    fs::path full;
    if (unixName[0] == '/') {
        // An absolute name is kept as it stands when it lies inside the folder
        // (a name this loader gave out, offered again, is one).
        full = fs::path(unixName).lexically_normal();
    } else {
        // Walk the parts: ".." may only step back over parts of the name itself.
        std::vector<std::string> parts;
        size_t start = 0;
        while (start <= unixName.size()) {
            size_t end = unixName.find('/', start);
            if (end == std::string::npos) end = unixName.size();
            std::string part = unixName.substr(start, end - start);
            if (part == "..") {
                if (parts.empty()) return refuse;
                parts.pop_back();
            } else if (!part.empty() && part != ".") {
                parts.push_back(part);
            }
            start = end + 1;
        }
        if (parts.empty()) return refuse;
        std::string relative;
        for (const std::string& part : parts) relative += (relative.empty() ? "" : "/") + part;
        full = root / relative;
    }

    // Symbolic links inside the folder must not lead out of it either.
    std::error_code ec;
    fs::path realRoot = fs::weakly_canonical(fs::absolute(root, ec), ec);
    if (ec) return refuse;
    fs::path realFull = fs::weakly_canonical(fs::absolute(full, ec), ec);
    if (ec || realFull == realRoot || !IsInside(realRoot, realFull) || HasDanglingLink(realRoot, realFull))
        return refuse;

    LoaderAnswer answer;
    answer.verdict = LoaderAnswer::Rewrite;
    answer.name = full.string();
    return answer;
}

LoaderPolicy AssetsLoaderPolicy(const std::string& folder) {
    return [folder](const std::string& name) { return ResolveAsset(folder, name); };
}

}  // namespace kgr::host
