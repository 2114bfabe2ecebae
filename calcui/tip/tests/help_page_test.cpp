/*
 * Checks the help address against real settings files in a temporary folder. HelpPageUrlTest
 * writes [Help] Address values and expects either the value itself or the installed page's file:
 * URL for a fixed program folder. The FileUrlTest cases check FileUrl's output against literal
 * URLs and against Qt's strict parser, which must decode each URL back to the normalised path.
 * Each fixture test gets its own mkdtemp folder, and TearDown removes it.
 */
#include "calcui/tip/help_page.h"
#include "platform/atomic_file.h"

#include <QString>
#include <QUrl>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>

namespace varokin {
namespace {

namespace fs = std::filesystem;

class HelpPageUrlTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "vk-help-XXXXXX").string();
        // mkdtemp replaces the trailing XXXXXX in place, so afterwards pattern holds the created
        // folder's name. A null result stops the test before root is used.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        settings = root / "userinfo" / "shop.ini";
        // The folder is made up front, so WriteSettings only has to create the file.
        fs::create_directories(settings.parent_path());
    }
    void TearDown() override { fs::remove_all(root); }

    // As a shop would save it from a text editor: UTF-8 with a byte-order mark.
    void WriteSettings(const std::string& text) {
        ASSERT_EQ(WriteFileAtomically(settings, "\xEF\xBB\xBF" + text), WriteStatus::Ok);
    }

    fs::path root;
    fs::path settings;
    // A fixed program folder that need not exist: the fallback only builds a path from it, so the
    // expected URL is known in advance.
    const fs::path program = "/opt/varokin/bin";
    // This is FileUrl of program/help/index.html. The absolute path brings its own leading slash,
    // giving three slashes after "file:".
    const std::string installed = "file:///opt/varokin/bin/help/index.html";
};

TEST_F(HelpPageUrlTest, WithoutSettingsTheInstalledPage) {
    EXPECT_EQ(HelpPageUrl(root / "userinfo" / "nobody.ini", program), installed);
    WriteSettings("[UserClew]\r\nUserClew=1\r\n");
    EXPECT_EQ(HelpPageUrl(settings, program), installed);
}

// What a shop may write as [Help] "Address", and what the web buttons then open.
TEST_F(HelpPageUrlTest, AddressRules) {
    struct Case {
        std::string value;
        std::string expected; // empty: the installed page
    };
    const Case cases[] = {
        {"https://shop.example.cn/help", "https://shop.example.cn/help"},
        {"http://192.0.2.7:8080/varokin/", "http://192.0.2.7:8080/varokin/"},
        {"HTTPS://Shop.Example/Help?x=1#steps", "HTTPS://Shop.Example/Help?x=1#steps"},
        {"  https://shop.example/  ", "https://shop.example/"}, // the profile read trims
        {"https://例子.中国/帮助", "https://例子.中国/帮助"},
        {"file:///srv/shop/help.html", "file:///srv/shop/help.html"},
        {"FILE:/srv/shop/help.html", "FILE:/srv/shop/help.html"},
        {"file://server/share/help.html", "file://server/share/help.html"},
        {"", ""},
        {"javascript:alert(1)", ""},
        {"ftp://shop.example/help", ""},
        {"mailto:help@shop.example", ""},
        {"data:text/html,<b>x</b>", ""},
        {"/srv/shop/help.html", ""},
        {"shop.example/help", ""},
        {"C:\\help\\index.html", ""},
        {"https:", ""},
        {"https://", ""},
        {"https:///path", ""},
        {"https://user@/path", ""},
        {"https:shop.example", ""},
        {"httpx://shop.example", ""},
        {"file:", ""},
        {"file:///", ""},
        {"https://shop.example/\x01help", ""},
        {"https://shop.example/\x7f", ""},
    };
    for (const Case& c : cases) {
        // Each case rewrites the whole file, so only one Address key is present at a time.
        WriteSettings("[Help]\r\nAddress=" + c.value + "\r\n");
        // An empty expectation stands for the installed page, so each refused value is checked
        // against the fallback URL.
        EXPECT_EQ(HelpPageUrl(settings, program), c.expected.empty() ? installed : c.expected)
            << c.value;
    }
}

TEST_F(HelpPageUrlTest, LongAddressIsNeverCutShort) {
    // 3000 characters is far beyond any small fixed read buffer; the read through IniFile must
    // return the address whole.
    const std::string address = "https://shop.example/" + std::string(3000, 'a');
    // The lower-case section and key names also check that the lookup ignores case.
    WriteSettings("[help]\r\naddress=" + address + "\r\n");
    EXPECT_EQ(HelpPageUrl(settings, program), address);
}

// The installed page's URL must name the same file when the browser decodes it.
TEST(FileUrlTest, EncodesWhatAUrlCannotHoldAndRoundTrips) {
    struct Case {
        fs::path path;
        std::string url;
    };
    const Case cases[] = {
        {"/opt/varokin/help/index.html", "file:///opt/varokin/help/index.html"},
        {"/opt/my app/help/index.html", "file:///opt/my%20app/help/index.html"},
        {"/home/印刷/help/index.html", "file:///home/%E5%8D%B0%E5%88%B7/help/index.html"},
        {"/srv/a#b?c%d/index.html", "file:///srv/a%23b%3Fc%25d/index.html"},
        {"/opt/./varokin/../v/help", "file:///opt/v/help"},
    };
    for (const Case& c : cases) {
        const std::string url = FileUrl(c.path);
        EXPECT_EQ(url, c.url) << c.path;
        // StrictMode rejects characters that should have been encoded, so a valid parse shows
        // FileUrl left nothing raw.
        const QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
        ASSERT_TRUE(parsed.isValid()) << url;
        // Decoding must give back the normalised generic path, so for example %20 turns back into
        // the space of "/opt/my app".
        EXPECT_EQ(parsed.toLocalFile().toStdString(),
                  fs::path(c.path).lexically_normal().generic_string())
            << url;
    }
}

TEST(FileUrlTest, RelativePathBecomesAbsolute) {
    const std::string url = FileUrl("help/index.html");
    // The expectation is built from the current directory, so the test holds wherever it is run
    // from.
    const std::string expected = FileUrl(fs::current_path() / "help" / "index.html");
    EXPECT_EQ(url, expected);
    // rfind from position 0 checks only for a prefix at the very start: an absolute POSIX path
    // yields exactly three slashes.
    EXPECT_EQ(url.rfind("file:///", 0), 0u);
}

} // namespace
} // namespace varokin
