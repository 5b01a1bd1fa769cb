// The files and names the script-call fuzzer hands to the module as string
// arguments: small fixture files in a private folder (a tiny bitmap in 8 and
// in 24 bits, a mask file, a pack archive holding both), hostile ones (a
// FIFO, a run-length bitmap of the largest surface size, a cut bitmap, a folder, a
// missing file), names of 259, 260 and 300 bytes, and text.
#pragma once

#include <string>
#include <vector>

namespace kgrfuzz {

class ScriptFixtures {
public:
    // Makes the folder (in TMPDIR) and its files; aborts when it cannot.
    // avoidKnown leaves out the names that meet faults being mended (the
    // FIFO, the huge run-length bitmap): they become the missing file.
    explicit ScriptFixtures(bool avoidKnown);
    ~ScriptFixtures();

    // Writes every fixture file again and removes whatever else the module
    // wrote into the folder (vsSave), so that every input starts alike.
    void Restore();

    // The folder; relative names (pack entry names given as files, texts
    // given as file names) resolve there while an input runs.
    const std::string& Folder() const { return m_folder; }
    // The string arguments; index taken modulo the count.
    const std::string& Pick(unsigned index) const { return m_strings[index % m_strings.size()]; }
    std::size_t Count() const { return m_strings.size(); }

private:
    std::string Path(const char* name) const { return m_folder + "/" + name; }
    // A name in the folder of exactly `length` bytes.
    std::string NameOfLength(std::size_t length) const;
    void WriteFiles() const;

    bool m_avoidKnown;
    std::string m_folder;
    std::vector<std::string> m_strings;
};

}  // namespace kgrfuzz
