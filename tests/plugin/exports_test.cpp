// The module's exports seen without the platform layer: dlopen and dlsym on
// the file, and the file's own dynamic symbol table.
#include <dlfcn.h>
#include <elf.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "catalogue_names.h"
#include "module_host.h"

namespace {

// The module is looked for beside the test program, whatever the working directory. readlink adds
// no terminator, so the string is built from the returned length. If it fails, the bare name
// leaves the search to dlopen.
std::string ModulePath() {
    char path[4096];
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n <= 0) return "KroGr12.so";
    std::string exe(path, static_cast<std::size_t>(n));
    return exe.substr(0, exe.rfind('/') + 1) + "KroGr12.so";
}

// Names of the C functions the file exports (defined, global, default visibility).
std::vector<std::string> ExportedCFunctions(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> names;
    // A file that is missing or too short gives an empty list, which the caller must treat as a
    // failure.
    if (bytes.size() < sizeof(Elf64_Ehdr)) return names;
    const auto* header = reinterpret_cast<const Elf64_Ehdr*>(bytes.data());
    if (header->e_shoff == 0 || header->e_shoff + std::uint64_t(header->e_shnum) * sizeof(Elf64_Shdr) > bytes.size())
        return names;
    const auto* sections = reinterpret_cast<const Elf64_Shdr*>(bytes.data() + header->e_shoff);
    for (int i = 0; i < header->e_shnum; ++i) {
        // For a dynamic symbol table, sh_link is the index of the section that holds its names. It
        // is checked before it is used as an index, and both sections must lie within the file
        // before they are read.
        if (sections[i].sh_type != SHT_DYNSYM || sections[i].sh_link >= header->e_shnum) continue;
        const Elf64_Shdr& symtab = sections[i];
        const Elf64_Shdr& strtab = sections[symtab.sh_link];
        if (symtab.sh_offset + symtab.sh_size > bytes.size() || strtab.sh_offset + strtab.sh_size > bytes.size())
            continue;
        const auto* symbols = reinterpret_cast<const Elf64_Sym*>(bytes.data() + symtab.sh_offset);
        const std::size_t count = symtab.sh_size / sizeof(Elf64_Sym);
        for (std::size_t s = 0; s < count; ++s) {
            const Elf64_Sym& sym = symbols[s];
            // An undefined section index marks an import. Of the defined functions just the local
            // and the hidden ones drop out, so weak symbols count as exports.
            if (sym.st_shndx == SHN_UNDEF || ELF64_ST_TYPE(sym.st_info) != STT_FUNC) continue;
            if (ELF64_ST_BIND(sym.st_info) == STB_LOCAL || ELF64_ST_VISIBILITY(sym.st_other) != STV_DEFAULT) continue;
            if (sym.st_name >= strtab.sh_size) continue;
            std::string name(bytes.data() + strtab.sh_offset + sym.st_name);
            // C++ names (template code of the standard library) and the start-up hooks are not exports of ours.
            if (name.rfind("_Z", 0) == 0 || name == "_init" || name == "_fini" || name.rfind("__", 0) == 0) continue;
            names.push_back(name);
        }
    }
    return names;
}

class ModuleExports : public ::testing::Test {
protected:
    void SetUp() override {
        // RTLD_NOW resolves the module's functions at loading, so an unresolved one fails here and
        // not in the middle of a test.
        m_handle = dlopen(ModulePath().c_str(), RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(m_handle, nullptr) << dlerror();
    }
    void TearDown() override {
        // TearDown runs even when the assertion in SetUp has failed, and the handle is null then.
        if (m_handle) dlclose(m_handle);
    }
    void* m_handle = nullptr;
};

TEST_F(ModuleExports, EntryPointsResolveByName) {
    for (const char* name : kEntryPointNames) EXPECT_NE(dlsym(m_handle, name), nullptr) << name;
}

// Works in both directions: no export may be outside the two lists, and no entry point may be
// missing from the file. Catalogue names are not required to be exported.
TEST_F(ModuleExports, OnlyEntryPointsAndCatalogueNamesAreExported) {
    std::set<std::string> allowed(std::begin(kEntryPointNames), std::end(kEntryPointNames));
    allowed.insert(std::begin(kCatalogueNames), std::end(kCatalogueNames));
    const std::vector<std::string> exported = ExportedCFunctions(ModulePath());
    // Without this, a file that could not be read would pass the loop below with nothing checked.
    ASSERT_FALSE(exported.empty());
    for (const std::string& name : exported) {
        EXPECT_TRUE(allowed.count(name)) << name << " is exported but is no entry point or script function";
        // Every export the file lists is found by name.
        EXPECT_NE(dlsym(m_handle, name.c_str()), nullptr) << name;
    }
    for (const char* name : kEntryPointNames)
        EXPECT_NE(std::find(exported.begin(), exported.end(), name), exported.end()) << name;
}

std::set<std::string> NotBuiltYet() { return {std::begin(kNotBuiltYetNames), std::end(kNotBuiltYetNames)}; }

TEST(NotBuiltYetList, NamesCatalogueFunctionsOnce) {
    const std::set<std::string> catalogue(std::begin(kCatalogueNames), std::end(kCatalogueNames));
    const std::set<std::string> notBuilt = NotBuiltYet();
    EXPECT_EQ(notBuilt.size(), std::size(kNotBuiltYetNames)) << "a name is listed twice";
    for (const std::string& name : notBuilt) EXPECT_TRUE(catalogue.count(name)) << name << " is no script function";
}

// Every catalogue function off the not-built list is exported, in the file's
// symbol table and by dlsym; every one on it is not exported at all.
TEST_F(ModuleExports, ExactlyTheBuiltScriptFunctionsAreExported) {
    const std::vector<std::string> exportedList = ExportedCFunctions(ModulePath());
    const std::set<std::string> exported(exportedList.begin(), exportedList.end());
    ASSERT_FALSE(exported.empty());
    const std::set<std::string> notBuilt = NotBuiltYet();
    for (const char* name : kCatalogueNames) {
        if (notBuilt.count(name)) {
            EXPECT_FALSE(exported.count(name))
                << name << " is exported: strike it from kNotBuiltYetNames in tests/plugin/catalogue_names.h";
            EXPECT_EQ(dlsym(m_handle, name), nullptr) << name;
        } else {
            EXPECT_TRUE(exported.count(name)) << name << " is built but not exported";
            EXPECT_NE(dlsym(m_handle, name), nullptr) << name << " is built but not found by name";
        }
    }
}

// What a host binds: each name GetJobFuncName gives resolves exactly when it is built.
TEST(ModuleCatalogueExports, EachListedNameResolvesExactlyWhenBuilt) {
    const auto& m = kgrtest::LoadedModule();
    ASSERT_NE(m.GetJobFuncCount, nullptr);
    ASSERT_NE(m.GetJobFuncName, nullptr);
    const std::set<std::string> notBuilt = NotBuiltYet();
    for (int i = 0; i < m.GetJobFuncCount(); ++i) {
        const char* name = m.GetJobFuncName(i);
        ASSERT_NE(name, nullptr) << i;
        const bool built = !notBuilt.count(name);
        EXPECT_EQ(GetProcAddress(m.module, name) != nullptr, built)
            << name << (built ? " is built but not exported" : " is exported but listed as not built");
    }
}

}  // namespace
