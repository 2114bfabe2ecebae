/*
 * Tests how the data folder is chosen, both as a pure rule over explicit inputs and from the live
 * environment. It also tests the helpers that probe whether a folder is writable, create nested
 * folders and turn user-supplied names into file stems.
 */
#include "platform/folders.h"
#include "platform/testing/temp_folder.h"

#include <gtest/gtest.h>

using varokin::ChooseDataRoot;
using varokin::DataRootInputs;

namespace {

// The table follows the rule's priority order: VAROKIN_HOME beats everything, then a writable
// program folder, then the XDG value plus "varokin", and last the home folder plus
// .local/share/varokin.
TEST(Folders, DataRootRules) {
    struct Case {
        const char* name;
        DataRootInputs in;
        std::filesystem::path expected;
    };
    const Case cases[] = {
        {"VAROKIN_HOME wins", {"/srv/shop", "/opt/varokin", true, "/x", "/home/u"}, "/srv/shop"},
        {"writable program folder",
         {std::nullopt, "/opt/varokin", true, "/x", "/home/u"},
         "/opt/varokin"},
        {"read-only program folder, XDG set",
         {std::nullopt, "/usr/lib/varokin", false, "/data", "/home/u"},
         "/data/varokin"},
        {"read-only program folder, XDG unset",
         {std::nullopt, "/usr/lib/varokin", false, std::nullopt, "/home/u"},
         "/home/u/.local/share/varokin"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ChooseDataRoot(c.in), c.expected);
    }
}

TEST(Folders, DataRootFromEnvironment) {
    varokin::testing_support::TempFolder dir;
    // The variable is removed right after the check so that later tests see the normal rule again.
    setenv("VAROKIN_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(varokin::DataRoot(), dir.Path());
    unsetenv("VAROKIN_HOME");
    EXPECT_FALSE(varokin::ProgramFolder().empty());
}

TEST(Folders, WritabilityProbeAndEnsureFolder) {
    varokin::testing_support::TempFolder dir;
    EXPECT_TRUE(varokin::IsFolderWritable(dir.Path()));
    // A path that does not exist counts as not writable; the probe does not create it.
    EXPECT_FALSE(varokin::IsFolderWritable(dir / "missing"));
    EXPECT_TRUE(varokin::EnsureFolder(dir / "userpar" / "deep"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "userpar" / "deep"));
}

// Separators, dots and blanks are stripped, so no result can climb out of its folder. A name left
// with nothing usable, such as "..", "" or one made only of non-ASCII characters, gets the
// default.
TEST(Folders, SafeFileStemCannotEscapeItsFolder) {
    struct Case {
        const char* in;
        const char* out;
    };
    const Case cases[] = {
        {"alice", "alice"},    {"../../etc/passwd", "etcpasswd"},
        {"..", "default"},     {"", "default"},
        {"张三", "default"},   {"a b/c\\d", "abcd"},
        {".hidden", "hidden"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(varokin::SafeFileStem(c.in, "default"), c.out) << c.in;
}

} // namespace
