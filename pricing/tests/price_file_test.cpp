/*
 * Tests how PriceTable saves to and loads from price files, and how profile names map to files
 * under the userpar and userinfo folders. Each fixture test gets a new folder from mkdtemp, and
 * TearDown deletes it with all its contents; the two plain TEST cases use a TempFolder instead.
 * Files are written with WriteFileAtomically and read back with IniFile. That lets a test check
 * both what SaveTo puts on disk and what LoadFrom makes of bytes written by hand. Loads are
 * checked against PriceLoadStatus and saves against WriteStatus.
 */
#include "platform/atomic_file.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/write_faults.h"
#include "pricing/price_file.h"
#include "pricing/price_table.h"
#include "pricing/profile.h"

#include <array>
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <limits>
#include <pwd.h>
#include <string>
#include <unistd.h>

namespace varokin::pricing {
namespace {

namespace fs = std::filesystem;

// Gives every test its own empty folder, so tests never see each other's files.
class PriceFileTest : public ::testing::Test {
protected:
    void SetUp() override {
        // mkdtemp replaces the trailing six X in place, so the pattern is passed through data() as
        // a writable buffer and afterwards names the created folder.
        std::string pattern = (fs::temp_directory_path() / "vk-prices-XXXXXX").string();
        // If no folder can be made, the test stops before dir is set.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        // The error_code overload of remove_all keeps a failed cleanup from throwing out of
        // TearDown.
        std::error_code ignored;
        fs::remove_all(dir, ignored);
    }
    void WriteText(const fs::path& path, std::string_view text) {
        // The given bytes become the whole file, which lets a test feed LoadFrom text the writer
        // would never produce.
        ASSERT_EQ(WriteFileAtomically(path, text), WriteStatus::Ok);
    }

    // The folder made in SetUp; every path in the fixture tests lies under it.
    fs::path dir;
};

TEST_F(PriceFileTest, WriterOrderOfSectionsAndKeys) {
    const fs::path path = dir / "prices.ini";
    ASSERT_EQ(PriceTable::Defaults().SaveTo(path), WriteStatus::Ok);
    const IniFile file = IniFile::Load(path);
    // Exact equality with all 17 names in writer order fails on any added, missing or reordered
    // section.
    const std::vector<std::string> sections{"DesignPrice",
                                            "MultiColorPrice",
                                            "SingleColorPlatePrice",
                                            "BlackWhitePlatePrice",
                                            "BookMultiColorPrice",
                                            "BookSignleColorPrice",
                                            "FoulderPrice",
                                            "LockLinePrice",
                                            "NoLineGluePrice",
                                            "PastGluePrice",
                                            "RideNailPrice",
                                            "LastWorkPrice",
                                            "SimpleExtractPrice",
                                            "PsPlatePrice",
                                            "ImportPrice",
                                            "CountryPrice",
                                            "TaxRate"};
    EXPECT_EQ(file.Sections(), sections);
    // Within this section the five Tie keys come before the six Price keys, rather than
    // alternating.
    EXPECT_EQ(file.Keys("BookMultiColorPrice"),
              (std::vector<std::string>{"Tie1", "Tie2", "Tie3", "Tie4", "Tie5", "Price1", "Price2",
                                        "Price3", "Price4", "Price5", "Price6"}));
    // Tie1 and Price1 are separate keys here, which the round-trip test relies on when it sets
    // BookSignleColorStart and BookSignleColorPrice[0] to different values.
    EXPECT_EQ(file.Keys("BookSignleColorPrice"),
              (std::vector<std::string>{"Tie1", "Price1", "Price2", "ChangeNum"}));
    EXPECT_EQ(file.Keys("ImportPrice"),
              (std::vector<std::string>{"CopperPlate", "MuteDust", "GluePlate", "MengKen",
                                        "PaperWaste"}));
    EXPECT_EQ(file.Keys("MultiColorPrice").front(), "Big2k");
    EXPECT_EQ(file.Keys("MultiColorPrice").back(), "Just64k");
    // Default values appear on disk as short decimal text: 0.0015 stays "0.0015", and 1000 has no
    // decimal point.
    EXPECT_EQ(file.Get("LastWorkPrice", "BurnGold"), "0.0015");
    EXPECT_EQ(file.Get("DesignPrice", "2k"), "1000");
    EXPECT_EQ(file.Get("RideNailPrice", "8k"), "0.03");
    EXPECT_EQ(file.Get("TaxRate", "TaxRate"), "0.07");
    // The key list has one entry per table value, so no value lacks a key.
    EXPECT_EQ(PriceFileKeys().size(), kPriceValueCount);
}

// Values are written with six significant digits, so only values with more digits change on the
// way back. In the expected table only those two fields are rounded.
TEST_F(PriceFileTest, RoundTripKeepsSixSignificantDigits) {
    const fs::path path = dir / "prices.ini";
    PriceTable table = PriceTable::Defaults();
    table.BookSignleColorStart = 4;
    table.BookSignleColorPrice[0] = 30; // Tie1 and Price1 are separate keys
    table.DesignPrice[0] = 1234567;     // "%g": 1.23457e+06
    table.UV = 0.1234567;
    table.TaxRate = 0.17;
    ASSERT_EQ(table.SaveTo(path), WriteStatus::Ok);
    // 1234567 has an exponent of 6, which is not below the precision, so %g switches to exponent
    // form and rounds to 1.23457e+06.
    EXPECT_EQ(IniFile::Load(path).Get("DesignPrice", "2k"), "1.23457e+06");

    // This starts from a default-constructed table, not from Defaults(), so every value checked
    // must come from the file.
    PriceTable loaded;
    ASSERT_EQ(loaded.LoadFrom(path), PriceLoadStatus::Loaded);
    PriceTable expected = table;
    // 1.23457e+06 read back is 1234570.
    expected.DesignPrice[0] = 1234570;
    expected.UV = 0.123457;
    EXPECT_EQ(loaded, expected);
    EXPECT_EQ(loaded.BookSignleColorStart, 4);
    EXPECT_EQ(loaded.BookSignleColorPrice[0], 30);
}

// Hand-edited text reads as its longest leading number. Text with no number, an empty value or an
// overflowing number reads as 0, and a value keeps only its first 28 characters.
TEST_F(PriceFileTest, HandEditedValuesReadWithTheNumberGrammar) {
    struct Case {
        std::string_view text;
        double value;
    };
    // "0.17abc" shows that trailing text is ignored, "  .5" that leading blanks are skipped, and
    // "-3e1" that signs and exponents are accepted. In the 29-character case, cutting to 28
    // characters leaves only zeros, so the value is 0.
    const Case cases[] = {
        {"abc", 0},
        {"0.17abc", 0.17},
        {"  .5", 0.5},
        {"-3e1", -30},
        {"", 0},
        {"0000000000000000000000000005", 5},  // 28 characters: read whole
        {"00000000000000000000000000005", 0}, // 29: the last digit is cut off
        {"1e999", 0},                         // too large for a double: unreadable
        {"-1e999", 0},
    };
    const fs::path path = dir / "edited.ini";
    for (const Case& c : cases) {
        // Each case replaces the whole file, so only TaxRate is present.
        WriteText(path, "[TaxRate]\r\nTaxRate=" + std::string(c.text) + "\r\n");
        // Starting from Defaults (TaxRate 0.07) makes a result of 0 prove that the load overwrote
        // the value.
        PriceTable table = PriceTable::Defaults();
        ASSERT_EQ(table.LoadFrom(path), PriceLoadStatus::Loaded);
        EXPECT_DOUBLE_EQ(table.TaxRate, c.value) << c.text;
        EXPECT_EQ(table.DesignPrice[0], 0); // absent keys read as 0, not the default
    }
}

// A price file is recognised by its sections, so an empty [TaxRate] section is enough for LoadFrom
// to accept the file.
TEST_F(PriceFileTest, OnePriceSectionIsEnoughAndEveryAbsentKeyGivesZero) {
    const fs::path path = dir / "sparse.ini";
    WriteText(path, "[TaxRate]\r\n");
    PriceTable table = PriceTable::Defaults();
    ASSERT_EQ(table.LoadFrom(path), PriceLoadStatus::Loaded);
    std::array<double, kPriceValueCount> values{};
    // Prefilling with -1 makes a value that CopyOut skipped show up as -1 instead of passing as 0.
    values.fill(-1);
    table.CopyOut(values);
    for (double v : values)
        EXPECT_EQ(v, 0);
}

// Inputs covered: an empty file, binary bytes, a file with other sections, a profile info file,
// and a price key with no section header. Each must give NotAPriceFile and leave the Defaults
// table as it was.
TEST_F(PriceFileTest, AFileWithoutAnyPriceSectionIsRefusedAndChangesNothing) {
    // The binary case gives its length explicitly because the bytes contain zero bytes, which
    // would otherwise end the string_view early.
    const std::string_view cases[] = {
        "",
        std::string_view("\x7F"
                         "ELF\x02\x01\x00\x00\xFF\xFE",
                         10),
        "[OperationName]\r\nOperationName=x\r\n[PriceStat]\r\nPriceTotal=100\r\n",
        "[ClewInfo]\r\nUserNewSetting=1\r\n",
        "DesignPrice=5\r\n", // a key without its section
    };
    const fs::path path = dir / "not-prices.ini";
    for (std::string_view bytes : cases) {
        WriteText(path, bytes);
        PriceTable table = PriceTable::Defaults();
        EXPECT_EQ(table.LoadFrom(path), PriceLoadStatus::NotAPriceFile) << bytes;
        EXPECT_EQ(table, PriceTable::Defaults());
    }
    // The NotAPriceFile message includes the path, so the user can see which file was refused.
    EXPECT_NE(PriceLoadMessage(PriceLoadStatus::NotAPriceFile, path).find(path.string()),
              std::string::npos);
}

// Infinity and NaN are written as "0", so the file only ever holds numbers the number grammar can
// read back.
TEST_F(PriceFileTest, NonFiniteValuesNeverReachTheFile) {
    PriceTable table = PriceTable::Defaults();
    table.TaxRate = std::numeric_limits<double>::infinity();
    table.PsPlate = std::numeric_limits<double>::quiet_NaN();
    const fs::path path = dir / "prices.ini";
    ASSERT_EQ(table.SaveTo(path), WriteStatus::Ok);
    const IniFile file = IniFile::Load(path);
    EXPECT_EQ(file.Get("TaxRate", "TaxRate"), "0");
    EXPECT_EQ(file.Get("PsPlatePrice", "PsPlate"), "0");
}

// Whatever sits in a price file the program cannot read must survive every save into it.
TEST(PriceFileUnreadable, SavesFailAndTheFileStaysAsItWas) {
    varokin::testing_support::TempFolder root;
    // ProfilePriceFile puts "shop" at root/userpar/shop.ini, the same file that LoadProfile and
    // SaveProfile use below.
    const fs::path path = ProfilePriceFile(root.Path(), "shop");
    // The content mixes a foreign section with a price section. A readable file like this would be
    // merged on save, keeping [Extra], which is why overwriting one that cannot be read is
    // refused.
    const std::string before = "[Extra]\r\nKeep=1\r\n[TaxRate]\r\nTaxRate=0.5\r\n";
    ASSERT_EQ(WriteFileAtomically(path, before), WriteStatus::Ok);
    {
        // The file cannot be read only while this object is in scope, so the final comparison can
        // read it again.
        varokin::testing_support::ScopedUnreadable unreadable(path);
        PriceTable table = PriceTable::Defaults();
        EXPECT_EQ(table.LoadFrom(path), PriceLoadStatus::Unreadable);
        // The profile route reaches the same file and reports the same status.
        EXPECT_EQ(table.LoadProfile("shop", root.Path()), PriceLoadStatus::Unreadable);
        EXPECT_EQ(table, PriceTable::Defaults());
        // Without a read, SaveTo cannot merge the other sections, so it refuses with
        // TargetUnreadable instead of replacing them.
        EXPECT_EQ(table.SaveTo(path), WriteStatus::TargetUnreadable);
        const ProfileSaveResult saved = table.SaveProfile("shop", root.Path());
        EXPECT_EQ(saved.status, WriteStatus::TargetUnreadable);
        // A refused save never counts as the profile's first save.
        EXPECT_FALSE(saved.firstSave);
    }
    // value_or("") makes a file that has gone missing fail the comparison rather than pass.
    EXPECT_EQ(ReadWholeFile(path).value_or(""), before);
    // Writing a different file is still possible.
    EXPECT_EQ(PriceTable::Defaults().SaveTo(root / "elsewhere.ini"), WriteStatus::Ok);
}

TEST_F(PriceFileTest, AMissingFileLeavesTheTableAlone) {
    PriceTable table = PriceTable::Defaults();
    // A missing file leaves every value untouched, unlike a present file with absent keys, which
    // sets them to 0.
    EXPECT_EQ(table.LoadFrom(dir / "nothing.ini"), PriceLoadStatus::NotFound);
    EXPECT_EQ(table, PriceTable::Defaults());
}

TEST_F(PriceFileTest, SavingKeepsOtherSectionsOfTheFile) {
    const fs::path path = dir / "prices.ini";
    // The [TaxRate] value of 0.5 should be replaced by the default 0.07, and the [ClewInfo]
    // section should stay.
    WriteText(path, "[ClewInfo]\r\nUserNewSetting=1\r\n[TaxRate]\r\nTaxRate=0.5\r\n");
    ASSERT_EQ(PriceTable::Defaults().SaveTo(path), WriteStatus::Ok);
    const IniFile file = IniFile::Load(path);
    EXPECT_EQ(file.Get("ClewInfo", "UserNewSetting"), "1");
    EXPECT_EQ(file.Get("TaxRate", "TaxRate"), "0.07");
}

TEST_F(PriceFileTest, ProfileSaveCreatesTheFolderAndNotifiesOncePerFile) {
    const PriceTable table = PriceTable::Defaults();
    PriceTable loaded;
    // With no file yet, LoadProfile gives NotFound and the default-constructed table is unchanged.
    EXPECT_EQ(loaded.LoadProfile("shop", dir), PriceLoadStatus::NotFound);
    EXPECT_EQ(loaded, PriceTable{});

    ProfileSaveResult first = table.SaveProfile("shop", dir);
    EXPECT_EQ(first.status, WriteStatus::Ok);
    EXPECT_TRUE(first.firstSave);
    // SaveProfile creates the missing userpar folder itself.
    EXPECT_TRUE(fs::is_regular_file(dir / "userpar" / "shop.ini"));
    // The first save leaves UserNewSetting=1 under [ClewInfo] in the price file.
    EXPECT_EQ(IniFile::Load(dir / "userpar" / "shop.ini").Get("ClewInfo", "UserNewSetting"), "1");

    // A second save of the same profile is not a first save, but another profile name gets its own
    // first save.
    EXPECT_FALSE(table.SaveProfile("shop", dir).firstSave);
    EXPECT_TRUE(table.SaveProfile("other", dir).firstSave); // another file, its own notice

    EXPECT_EQ(loaded.LoadProfile("shop", dir), PriceLoadStatus::Loaded);
    EXPECT_EQ(loaded, table);
}

TEST_F(PriceFileTest, AFailedProfileSaveShowsNoNoticeAndKeepsItForLater) {
    const PriceTable table = PriceTable::Defaults();
    {
        // While this object is in scope, writes fail with CannotWrite.
        varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotWrite);
        const ProfileSaveResult failed = table.SaveProfile("shop", dir);
        EXPECT_EQ(failed.status, WriteStatus::CannotWrite);
        EXPECT_FALSE(failed.firstSave);
    }
    // Because the failed save did not use up the first-save notice, the first successful save
    // still reports it.
    EXPECT_TRUE(table.SaveProfile("shop", dir).firstSave);
}

TEST_F(PriceFileTest, AMarkOtherThanOneStillGivesTheNotice) {
    const fs::path path = dir / "userpar" / "shop.ini";
    // The mark is present but holds 0 instead of 1.
    WriteText(path, "[ClewInfo]\r\nUserNewSetting=0\r\n");
    // A mark of 0 does not count as already notified.
    EXPECT_TRUE(PriceTable::Defaults().SaveProfile("shop", dir).firstSave);
}

// The window and the command-line tool must read the same price file even when $USER says
// otherwise than the account (su keeps the caller's $USER).
TEST(ProfileName, FollowsTheAccountNotAnInheritedUserVariable) {
    // The account comes from the effective user id, independent of the environment.
    const passwd* entry = getpwuid(geteuid());
    ASSERT_NE(entry, nullptr);
    const std::string account = entry->pw_name;
    const char* user = std::getenv("USER");
    const std::string savedUser = user ? user : "";
    // The 1 overwrites any existing $USER, so the variable really differs from the account.
    setenv("USER", "someone-else", 1);
    EXPECT_EQ(CurrentLoginName(), account);
    EXPECT_EQ(DefaultProfileName(), ProfileFileStem(account));
    // Restoring or unsetting $USER keeps the changed environment from reaching later tests.
    if (user)
        setenv("USER", savedUser.c_str(), 1);
    else
        unsetenv("USER");
}

// Separators, dots and non-ASCII characters are removed from the name. A name left empty by this
// becomes "default", so every name maps to a file directly inside userpar or userinfo.
TEST_F(PriceFileTest, ProfileNamesNeverLeaveTheirFolder) {
    struct Case {
        std::string_view name;
        std::string_view file;
    };
    const Case cases[] = {
        {"shop", "shop.ini"},      {"../../etc/passwd", "etcpasswd.ini"},
        {"..", "default.ini"},     {"", "default.ini"},
        {"a/b\\c", "abc.ini"},     {"张三", "default.ini"},
        {".hidden", "hidden.ini"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProfilePriceFile(dir, c.name), dir / "userpar" / c.file) << c.name;
        EXPECT_EQ(ProfileInfoFile(dir, c.name), dir / "userinfo" / c.file) << c.name;
    }
    EXPECT_FALSE(DefaultProfileName().empty());
    // The default name is already a valid stem, so ProfileFileStem returns it unchanged.
    EXPECT_EQ(ProfileFileStem(DefaultProfileName()), DefaultProfileName());
}

} // namespace
} // namespace varokin::pricing
