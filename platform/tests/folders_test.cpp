#include "platform/folders.h"
#include "platform/testing/temp_folder.h"

#include <fstream>
#include <gtest/gtest.h>

using varokin::ChooseDataRoot;
using varokin::DataRootInputs;

namespace {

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
    setenv("VAROKIN_HOME", dir.Path().c_str(), 1);
    EXPECT_EQ(varokin::DataRoot(), dir.Path());
    unsetenv("VAROKIN_HOME");
    EXPECT_FALSE(varokin::ProgramFolder().empty());
}

TEST(Folders, WritabilityProbeAndEnsureFolder) {
    varokin::testing_support::TempFolder dir;
    EXPECT_TRUE(varokin::IsFolderWritable(dir.Path()));
    EXPECT_FALSE(varokin::IsFolderWritable(dir / "missing"));
    EXPECT_TRUE(varokin::EnsureFolder(dir / "userpar" / "deep"));
    EXPECT_TRUE(std::filesystem::is_empty(dir / "userpar" / "deep"));
}

TEST(Folders, ProgramLayoutFindsResourcesBesideOrBelowThePrefix) {
    varokin::testing_support::TempFolder dir;
    const auto make = [&](const std::filesystem::path& relative) {
        std::filesystem::create_directories(dir / relative);
    };
    // A build or portable copy: res/ beside the executable, even when a prefix layout exists.
    make("build/bin/res");
    make("build/share/varokin/res");
    // An installed copy in a prefix whose name has a space.
    make("my prefix/bin");
    make("my prefix/share/varokin/res");
    // Nothing at all: the executable's folder, not taken for an installed one.
    make("bare/bin");
    // share/varokin without res/ is not an installation.
    make("half/bin");
    make("half/share/varokin");

    struct Case {
        const char* exe;
        const char* resources;
        bool installed;
    };
    const Case cases[] = {
        {"build/bin", "build/bin", false},
        {"my prefix/bin", "my prefix/share/varokin", true},
        {"bare/bin", "bare/bin", false},
        {"half/bin", "half/bin", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.exe);
        const auto layout = varokin::FindProgramLayout(dir / c.exe, "../share/varokin");
        EXPECT_EQ(layout.executableFolder, dir / c.exe);
        EXPECT_EQ(layout.resourceFolder, (dir / c.resources).lexically_normal());
        EXPECT_EQ(layout.installed, c.installed);
    }
}

TEST(Folders, DataRootProblemNamesTheFolderItCannotUse) {
    varokin::testing_support::TempFolder dir;
    EXPECT_EQ(varokin::DataRootProblem(dir.Path()), "");
    // Not there yet but creatable on the first save; checking creates nothing.
    EXPECT_EQ(varokin::DataRootProblem(dir / "fresh" / "varokin"), "");
    EXPECT_FALSE(std::filesystem::exists(dir / "fresh"));

    // A folder below a plain file can never be created, whoever runs the test (root included).
    { std::ofstream(dir / "home-is-a-file") << "x"; }
    const auto blocked = dir / "home-is-a-file" / ".local" / "share" / "varokin";
    const std::string message = varokin::DataRootProblem(blocked);
    EXPECT_NE(message.find(blocked.string()), std::string::npos) << message;
    EXPECT_NE(message.find("无法写入"), std::string::npos) << message;

    // In traditional script the words change, the folder's own name does not.
    { std::ofstream(dir / "简体") << "x"; }
    const auto simplifiedName = dir / "简体" / "varokin";
    const std::string traditional =
        varokin::DataRootProblem(simplifiedName, varokin::UiScript::Traditional);
    EXPECT_NE(traditional.find("無法寫入"), std::string::npos) << traditional;
    EXPECT_NE(traditional.find(simplifiedName.string()), std::string::npos) << traditional;
}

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
