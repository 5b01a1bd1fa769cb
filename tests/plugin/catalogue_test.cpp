/*
 * Asks the loaded module for its function count and names by index and holds them against
 * kCatalogueNames, inside and outside the range.
 */
#include <climits>
#include <cstring>
#include <iterator>
#include <set>
#include <string>

#include "catalogue_names.h"
#include "module_host.h"

namespace {

using kgrtest::LoadedModule;

TEST(Catalogue, HasTheNamesInTheirOrder) {
    const auto& m = LoadedModule();
    ASSERT_NE(m.GetJobFuncCount, nullptr);
    ASSERT_NE(m.GetJobFuncName, nullptr);
    ASSERT_EQ(m.GetJobFuncCount(), static_cast<int>(std::size(kCatalogueNames)));
    ASSERT_EQ(m.GetJobFuncCount(), 136);
    // A name standing twice in both lists would pass the comparison by position; the set finds it.
    std::set<std::string> distinct;
    for (int i = 0; i < m.GetJobFuncCount(); ++i) {
        const char* name = m.GetJobFuncName(i);
        ASSERT_NE(name, nullptr) << i;
        EXPECT_STREQ(name, kCatalogueNames[i]) << i;
        distinct.insert(name);
    }
    EXPECT_EQ(distinct.size(), std::size(kCatalogueNames));
}

TEST(Catalogue, IndicesOutsideGiveNull) {
    const auto& m = LoadedModule();
    ASSERT_NE(m.GetJobFuncName, nullptr);
    // Valid indices run from 0 to 135, so 136 is the first one past the end.
    for (int index : {-1, 136, 137, INT_MIN, INT_MAX}) EXPECT_EQ(m.GetJobFuncName(index), nullptr) << index;
}

}  // namespace
