/*
 * Exercises the INI layer end to end on real files in a temporary folder. It covers the
 * profile-style free functions that read, write and delete single entries, and the IniFile object
 * that loads, edits in memory and saves once. Table scenarios seed each file as GB18030 unless it
 * carries a byte-order mark or deliberately invalid bytes, run the writes, then compare raw bytes
 * or read-back values. Later tests cover huge and junk input, write failures injected through test
 * hooks, and files that cannot be read, which every write path must leave untouched.
 */
#include "platform/atomic_file.h"
#include "platform/codepage.h"
#include "platform/ini_file.h"
#include "platform/testing/temp_folder.h"
#include "platform/testing/write_faults.h"

#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

using varokin::IniFile;
using varokin::ReadWholeFile;
using varokin::WriteStatus;
using varokin::testing_support::TempFolder;

namespace {

// Encodes expected text the way the writer does, so byte comparisons match what lands on disk.
std::string Gb(std::string_view utf8) {
    return varokin::codepage::Utf8ToLegacy(utf8);
}

void Write(const std::filesystem::path& p, std::string_view bytes) {
    // ASSERT inside a void helper only returns from the helper. A failed seed write is reported,
    // but the calling test keeps running.
    ASSERT_EQ(varokin::WriteFileAtomically(p, bytes), WriteStatus::Ok);
}

// Each scenario starts from a file (or none), runs writes, and checks the file's bytes and/or
// what a read returns.
struct Scenario {
    const char* name;
    const char* initial; // nullptr: no file
    // Performs the writes under test; null means the scenario only reads.
    std::function<void(const std::filesystem::path&)> act;
    const char* expectedBytes; // nullptr: not checked
    // Runs read-side expectations after the byte check; null skips them.
    std::function<void(const std::filesystem::path&)> check;
};

TEST(IniFile, Scenarios) {
    using varokin::GetPrivateProfileString;
    using varokin::WritePrivateProfileString;
    // Lets scenarios pass only a path, section and key. The default value is empty and the
    // capacity is 256 unless given.
    const auto read = [](const std::filesystem::path& p, const char* s, const char* k,
                         const char* d = "", size_t cap = 256) {
        return GetPrivateProfileString(s, k, d, cap, p).value;
    };
    const Scenario scenarios[] = {
        {"fresh file gets sections in write order, CRLF, no blank lines", nullptr,
         [](auto& p) {
             WritePrivateProfileString("S1", "k", "v", p);
             WritePrivateProfileString("S2", "a", "1", p);
             WritePrivateProfileString("S1", "k2", "w", p);
         },
         "[S1]\r\nk=v\r\nk2=w\r\n[S2]\r\na=1\r\n", nullptr},
        {"replace in place keeps the key's first spelling and its place",
         "[Sec]\r\nAlpha=1\r\nBeta=2\r\n",
         [](auto& p) { WritePrivateProfileString("SEC", "alpha", "9", p); },
         "[Sec]\r\nAlpha=9\r\nBeta=2\r\n", nullptr},
        {"case-insensitive look-up, first of two equal keys counts",
         "[Prices]\r\nPlate=1\r\nplate=2\r\n", nullptr, nullptr,
         [&](auto& p) { EXPECT_EQ(read(p, "prices", "PLATE"), "1"); }},
        {"blanks and one pair of quotes removed, comments and blank lines ignored",
         "; comment\r\n\r\n[A]\r\n;k=no\r\nk =  \"quoted value\"  \r\nq='x'\r\nmixed=\"y'\r\n",
         nullptr, nullptr,
         [&](auto& p) {
             EXPECT_EQ(read(p, "A", "k"), "quoted value");
             EXPECT_EQ(read(p, "A", "q"), "x");
             EXPECT_EQ(read(p, "A", "mixed"), "\"y'");
             EXPECT_EQ(read(p, "A", ";k", "dflt"), "dflt");
         }},
        {"missing key, section or file gives the default without trailing blanks", "[A]\r\nk=1\r\n",
         nullptr, nullptr,
         [&](auto& p) {
             // Trailing blanks of the default are trimmed but leading ones are kept.
             EXPECT_EQ(read(p, "A", "missing", " def  "), " def");
             EXPECT_EQ(read(p, "B", "k", "d"), "d");
             EXPECT_EQ(read(p.parent_path() / "nothing.ini", "A", "k", "d"), "d");
             // Reading a missing file must not create it.
             EXPECT_FALSE(std::filesystem::exists(p.parent_path() / "nothing.ini"));
         }},
        {"truncation to capacity - 1 characters", "[A]\r\nk=报价单abc\r\n", nullptr, nullptr,
         [&](auto& p) {
             // Capacity 3 leaves room for two characters, counted as characters rather than bytes,
             // so multibyte UTF-8 characters are never split. Capacities 0 and 1 both give
             // nothing.
             auto r = GetPrivateProfileString("A", "k", "", 3, p);
             EXPECT_EQ(r.value, "报价");
             EXPECT_EQ(r.count, 2u);
             EXPECT_EQ(GetPrivateProfileString("A", "k", "", 0, p).value, "");
             EXPECT_EQ(GetPrivateProfileString("A", "k", "", 1, p).count, 0u);
         }},
        {"CR and LF in a value become blanks: no key or section can be injected", nullptr,
         [](auto& p) { WritePrivateProfileString("Note", "Explain", "a\r\n[Evil]\nx=1", p); },
         "[Note]\r\nExplain=a  [Evil] x=1\r\n",
         [&](auto& p) { EXPECT_FALSE(IniFile::Load(p).HasSection("Evil")); }},
        {"new key goes after the section's last entry, not after a blank separator",
         "[A]\r\nk=1\r\n\r\n[B]\r\nz=2\r\n",
         [](auto& p) { WritePrivateProfileString("A", "n", "2", p); },
         "[A]\r\nk=1\r\nn=2\r\n\r\n[B]\r\nz=2\r\n", nullptr},
        {"delete key and section", "[A]\r\nk=1\r\nj=2\r\n[B]\r\nz=3\r\n",
         [](auto& p) {
             varokin::DeletePrivateProfileKey("a", "K", p);
             varokin::DeletePrivateProfileSection("b", p);
         },
         "[A]\r\nj=2\r\n", nullptr},
        {"GB18030 round trip with characters outside code page 936", nullptr,
         [](auto& p) { WritePrivateProfileString("报价单", "名称", "报价单 䶮 😀", p); }, nullptr,
         [&](auto& p) {
             EXPECT_EQ(read(p, "报价单", "名称"), "报价单 䶮 😀");
             EXPECT_EQ(*ReadWholeFile(p), Gb("[报价单]\r\n名称=报价单 䶮 😀\r\n"));
             // The file begins directly with the bracket, so no byte-order mark is written for
             // GB18030 output.
             EXPECT_EQ(ReadWholeFile(p)->substr(0, 1), "[");
         }},
        {"UTF-16LE file with byte-order mark is read",
         "\xFF\xFE[\0A\0]\0\r\0\n\0k\0=\0\xA5\x62\xF7\x4E\r\0\n\0", nullptr, nullptr,
         [&](auto& p) { EXPECT_EQ(read(p, "A", "k"), "报价"); }},
        {"UTF-8 file with byte-order mark is read", "\xEF\xBB\xBF[A]\r\nk=报价\r\n", nullptr,
         nullptr, [&](auto& p) { EXPECT_EQ(read(p, "A", "k"), "报价"); }},
        {"malformed lines and invalid bytes do not stop the reader",
         "garbage\r\n[unclosed\r\n=novalue\r\n[A]\r\n\xFF\xFF=\x81\r\nk=1\r\n", nullptr, nullptr,
         [&](auto& p) {
             EXPECT_EQ(read(p, "A", "k"), "1");
             EXPECT_EQ(read(p, "unclosed", "x", "d"), "d");
         }},
    };
    for (const auto& s : scenarios) {
        SCOPED_TRACE(s.name);
        TempFolder dir;
        const auto path = dir / "file.ini";
        if (s.initial) {
            // Files start as GB18030, except those that carry their own encoding or junk.
            std::string bytes(s.initial);
            const auto first = static_cast<unsigned char>(bytes[0]);
            // The literal contains NUL bytes, so building the string from a char pointer alone
            // would stop at the first one. The length is the 2-byte mark plus 11 two-byte units:
            // seven for "[A]\r\nk=", two for the value and two for the line end.
            if (first == 0xFF) // UTF-16 contains NULs: take the literal's full length
                bytes = std::string(s.initial, 2 + 2 * 11);
            else if (first != 0xEF && bytes.find('\xFF') == std::string::npos)
                bytes = Gb(bytes);
            Write(path, bytes);
        }
        if (s.act)
            s.act(path);
        if (s.expectedBytes) {
            EXPECT_EQ(*ReadWholeFile(path), s.expectedBytes);
        }
        if (s.check)
            s.check(path);
    }
}

// Sixty Set calls are spread over six sections with ten keys each. Nothing may reach disk before
// Save, and keys keep insertion order, so S0 starts with k0.
TEST(IniFile, ManyEditsSaveOnce) {
    TempFolder dir;
    IniFile ini = IniFile::Load(dir / "prices.ini");
    EXPECT_FALSE(ini.Loaded());
    for (int i = 0; i < 60; ++i)
        ini.Set("S" + std::to_string(i % 6), "k" + std::to_string(i), std::to_string(i));
    EXPECT_FALSE(std::filesystem::exists(dir / "prices.ini")) << "nothing written before Save";
    ASSERT_EQ(ini.Save(), WriteStatus::Ok);
    const IniFile back = IniFile::Load(dir / "prices.ini");
    EXPECT_EQ(back.Sections().size(), 6u);
    EXPECT_EQ(back.Get("S5", "k59"), "59");
    EXPECT_EQ(back.Keys("S0").front(), "k0");
}

TEST(IniFile, MegabyteLineAndBinaryJunk) {
    // Builds a value of 2^20 characters, then 4096 junk bytes. Because the multiplier is odd, the
    // low byte of i*7919 runs through every byte value, including CR, LF and brackets. Section B
    // after the junk must still parse.
    std::string junk = "[A]\r\nk=" + std::string(1 << 20, 'x') + "\r\n";
    for (int i = 0; i < 4096; ++i)
        junk += static_cast<char>((i * 7919) & 0xFF);
    junk += "\r\n[B]\r\nk=2\r\n";
    const IniFile ini = IniFile::Parse(junk);
    EXPECT_EQ(ini.Get("A", "k").size(), 1u << 20);
    EXPECT_EQ(ini.Get("B", "k"), "2");
}

TEST(IniFile, UnwritableFolderIsReported) {
    TempFolder dir;
    // A regular file where a folder should be: no folder can be created below it, even as root.
    Write(dir / "blocker", "x");
    // Creating "sub" below a regular file fails, so the call must report CannotCreateFolder rather
    // than a later write error.
    EXPECT_EQ(varokin::WritePrivateProfileString("A", "k", "v", dir / "blocker" / "sub" / "f.ini"),
              WriteStatus::CannotCreateFolder);
}

// A file that exists but cannot be read must never be rewritten from an empty document: every
// way of writing into it fails, and the file keeps every section it had.
TEST(IniFile, AnUnreadableFileIsNeverOverwritten) {
    TempFolder dir;
    const auto path = dir / "shop.ini";
    const std::string before = "[Other]\r\nKeep=1\r\n[UserInfo]\r\nQuoteMan=Li\r\n";
    Write(path, before);
    // Each entry names one write path and returns its status, so every way of changing a file is
    // checked against the same unreadable target.
    const std::vector<std::pair<std::string, std::function<WriteStatus()>>> writes = {
        {"WritePrivateProfileString",
         [&] { return varokin::WritePrivateProfileString("UserInfo", "QuoteMan", "Wang", path); }},
        {"WritePrivateProfileKeys",
         [&] {
             return varokin::WritePrivateProfileKeys(
                 "UserInfo", {{"QuoteMan", "Wang"}, {"QuoteTel", "1"}}, path);
         }},
        {"DeletePrivateProfileKey",
         [&] { return varokin::DeletePrivateProfileKey("Other", "Keep", path); }},
        {"DeletePrivateProfileSection",
         [&] { return varokin::DeletePrivateProfileSection("Other", path); }},
        {"IniFile::Save",
         [&] {
             IniFile ini = IniFile::Load(path);
             ini.Set("UserInfo", "QuoteMan", "Wang");
             return ini.Save();
         }},
    };
    {
        // While the guard lives, the file cannot be read. Loading reports Unreadable, and every
        // write must refuse with TargetUnreadable rather than save a document built from nothing.
        varokin::testing_support::ScopedUnreadable unreadable(path);
        const IniFile ini = IniFile::Load(path);
        EXPECT_EQ(ini.LoadStatus(), varokin::ReadStatus::Unreadable);
        EXPECT_FALSE(ini.Loaded());
        for (const auto& [name, write] : writes)
            EXPECT_EQ(write(), WriteStatus::TargetUnreadable) << name;
    }
    // Once the guard ends, the original bytes must be intact. A missing file reports the distinct
    // status Missing, since writing a fresh file there is allowed.
    EXPECT_EQ(ReadWholeFile(path).value_or(""), before);
    EXPECT_EQ(IniFile::Load(dir / "missing.ini").LoadStatus(), varokin::ReadStatus::Missing);
}

TEST(IniFile, AFileBeyondTheLimitIsNotReadAndNotOverwritten) {
    TempFolder dir;
    const auto path = dir / "huge.ini";
    Write(path, "[A]\r\nk=1\r\n");
    // One byte over the limit is enough for loading to report TooLarge.
    std::filesystem::resize_file(path, varokin::kIniFileLimit + 1); // sparse: costs no disk
    EXPECT_EQ(IniFile::Load(path).LoadStatus(), varokin::ReadStatus::TooLarge);
    EXPECT_EQ(varokin::WritePrivateProfileString("A", "k", "2", path),
              WriteStatus::TargetUnreadable);
    // The unchanged size shows that the refused write left the oversized file alone.
    EXPECT_EQ(std::filesystem::file_size(path), varokin::kIniFileLimit + 1);
}

TEST(IniFile, SeveralKeysOfOneSectionAreWrittenTogether) {
    TempFolder dir;
    const auto path = dir / "userinfo" / "shop.ini";
    Write(path, "[UserClew]\r\nUserClew=1\r\n[UserInfo]\r\nQuoteMan=Li\r\n");
    // One call writes three keys of one section. The line break in Fax becomes a blank, as in
    // single writes, and the other section survives.
    ASSERT_EQ(
        varokin::WritePrivateProfileKeys(
            "UserInfo", {{"QuoteMan", "王五"}, {"QuoteTel", "0755"}, {"Fax", "line\nbreak"}}, path),
        WriteStatus::Ok);
    const IniFile ini = IniFile::Load(path);
    EXPECT_EQ(ini.Get("UserClew", "UserClew"), "1");
    EXPECT_EQ(ini.Get("UserInfo", "QuoteMan"), "王五");
    EXPECT_EQ(ini.Get("UserInfo", "QuoteTel"), "0755");
    EXPECT_EQ(ini.Get("UserInfo", "Fax"), "line break");
    {
        // The guard makes the next write fail with CannotReplace. That status must be passed back,
        // and the file must keep the earlier value.
        varokin::testing_support::ScopedWriteFailure fault(WriteStatus::CannotReplace);
        EXPECT_EQ(varokin::WritePrivateProfileKeys("UserInfo", {{"QuoteMan", "x"}}, path),
                  WriteStatus::CannotReplace);
    }
    EXPECT_EQ(IniFile::Load(path).Get("UserInfo", "QuoteMan"), "王五");
}

} // namespace
