// Frames as OUT/000001-<ms>.png ..., listed in OUT/frames.txt.
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "frame_recorder.h"
#include "png_writer.h"

namespace kgr::host {

namespace {

// Each picture is written to disk at once, while its line for frames.txt waits in memory until
// Finish. A run that ends without Finish leaves the PNGs but no list.
class PngFolderRecorder final : public FrameRecorder {
public:
    explicit PngFolderRecorder(std::filesystem::path folder) : folder_(std::move(folder)) {}

    bool Add(const ClientPicture& picture, std::uint32_t ms, std::string& error) override {
        char name[64];
        // The count goes up before the write, so numbering starts at 1: the third picture at 1250
        // ms is 000003-1250.png. A picture that fails to write has used up its number.
        std::snprintf(name, sizeof name, "%06u-%u.png", ++count_, ms);
        if (!WritePng((folder_ / name).string(), picture.width, picture.height, picture.pixels.data(), error))
            return false;
        char line[96];
        // Reached after the PNG is complete, so the list names no file that failed. The example
        // above gives the line "3 1250 000003-1250.png".
        std::snprintf(line, sizeof line, "%u %u %s\n", count_, ms, name);
        list_ += line;
        return true;
    }

    bool Finish(std::string& error) override {
        std::filesystem::path path = folder_ / "frames.txt";
        std::FILE* f = std::fopen(path.c_str(), "wb");
        bool ok = f && std::fwrite(list_.data(), 1, list_.size(), f) == list_.size();
        // Closing flushes what stdio still buffers, so a full disk may show up here and not in
        // fwrite.
        if (f && std::fclose(f) != 0) ok = false;
        if (!ok) error = path.string() + ": cannot write";
        return ok;
    }

private:
    std::filesystem::path folder_;
    unsigned count_ = 0;
    std::string list_ = "# index ms file\n";
};

}  // namespace

std::unique_ptr<FrameRecorder> MakePngFolderRecorder(const std::string& folder, std::string& error) {
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    // This check decides, not the result above: a folder that already exists is fine, while a
    // plain file of that name is refused.
    if (!std::filesystem::is_directory(folder, ec)) {
        error = "--record " + folder + ": cannot make the folder";
        return nullptr;
    }
    return std::make_unique<PngFolderRecorder>(folder);
}

bool IsVideoPath(const std::string& path) {
    auto endsWith = [&](const char* tail) {
        std::string t = tail;
        // The name must be longer than the ending and the case must match: "a.mp4" is a video,
        // ".mp4" and "a.MP4" are folders.
        return path.size() > t.size() && path.compare(path.size() - t.size(), t.size(), t) == 0;
    };
    return endsWith(".mp4") || endsWith(".mkv");
}

std::unique_ptr<FrameRecorder> MakeFrameRecorder(const std::string& path, std::string& error) {
    if (IsVideoPath(path)) return MakeVideoRecorder(path, error);
    return MakePngFolderRecorder(path, error);
}

}  // namespace kgr::host
