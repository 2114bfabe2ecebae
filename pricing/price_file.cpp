// Reading and writing price files. Each is one ini file; the whole file is loaded once and
// written once (atomically), so a failed save never leaves half a table behind.
#include "pricing/price_file.h"

#include "platform/ini_file.h"
#include "platform/numbers.h"
#include "platform/text.h"
#include "pricing/price_table.h"
#include "pricing/profile.h"

#include <array>
#include <cmath>
#include <system_error>

namespace varokin::pricing {

namespace {

// Folio suffixes in Folio order, so the i-th key of a run lands at the i-th index after the run's
// first.
constexpr std::array<std::string_view, kFolioCount> kFolioKeys{"2k",  "4k",  "8k", "12k",
                                                               "16k", "32k", "64k"};
// Big then Just, each in Folio order: a run starting at first puts Big at first..first+6 and Just
// at first+7..first+13.
constexpr std::array<std::string_view, 2 * kFolioCount> kSizedFolioKeys{
    "Big2k",  "Big4k",  "Big8k",  "Big12k",  "Big16k",  "Big32k",  "Big64k",
    "Just2k", "Just4k", "Just8k", "Just12k", "Just16k", "Just32k", "Just64k"};
// The four paper types in PaperTypeCaption order, then PaperWaste; each origin section takes all
// five.
constexpr std::array<std::string_view, 5> kPaperKeys{"CopperPlate", "MuteDust", "GluePlate",
                                                     "MengKen", "PaperWaste"};

// Filled at compile time; size counts the entries added, and keys has room for one entry per price
// value.
struct KeyTable {
    std::array<PriceFileKey, kPriceValueCount> keys{};
    std::size_t size = 0;

    constexpr void Add(std::string_view section, std::string_view key, int index) {
        keys[size++] = {section, key, index};
    }
    // Gives names[i] the index first + i, so each run takes consecutive indices.
    template <std::size_t N>
    constexpr void AddRun(std::string_view section, const std::array<std::string_view, N>& names,
                          int first) {
        for (std::size_t i = 0; i < N; ++i)
            Add(section, names[i], first + static_cast<int>(i));
    }
};

// Sections are added in file order, which differs from index order: RideNailPrice comes before
// LastWorkPrice yet takes 112..118, after SimpleExtractPrice's 98..111. Together the runs cover
// 0..131.
constexpr KeyTable BuildKeyTable() {
    KeyTable t;
    t.AddRun("DesignPrice", kFolioKeys, 0);
    t.AddRun("MultiColorPrice", kSizedFolioKeys, 7);
    t.AddRun("SingleColorPlatePrice", kSizedFolioKeys, 21);
    t.AddRun("BlackWhitePlatePrice", kSizedFolioKeys, 35);
    t.AddRun("BookMultiColorPrice",
             std::array<std::string_view, 11>{"Tie1", "Tie2", "Tie3", "Tie4", "Tie5", "Price1",
                                              "Price2", "Price3", "Price4", "Price5", "Price6"},
             49);
    t.AddRun("BookSignleColorPrice",
             std::array<std::string_view, 4>{"Tie1", "Price1", "Price2", "ChangeNum"}, 60);
    t.AddRun("FoulderPrice", kFolioKeys, 64);
    t.AddRun("LockLinePrice", kFolioKeys, 71);
    t.AddRun("NoLineGluePrice", kFolioKeys, 78);
    t.AddRun("PastGluePrice", kFolioKeys, 85);
    t.AddRun("RideNailPrice", kFolioKeys, 112);
    t.AddRun("LastWorkPrice",
             std::array<std::string_view, 6>{"BurnGold", "BurnArge", "UV", "Accident",
                                             "SingleFoulder", "SingleCut"},
             92);
    t.AddRun("SimpleExtractPrice", kSizedFolioKeys, 98);
    t.AddRun("PsPlatePrice", std::array<std::string_view, 2>{"PsPlate", "CtpPlate"}, 119);
    t.AddRun("ImportPrice", kPaperKeys, 121);
    t.AddRun("CountryPrice", kPaperKeys, 126);
    t.Add("TaxRate", "TaxRate", 131);
    return t;
}

constexpr KeyTable kKeyTable = BuildKeyTable();

constexpr bool EveryIndexOnce() {
    std::array<int, kPriceValueCount> seen{};
    for (const PriceFileKey& k : kKeyTable.keys)
        ++seen[static_cast<std::size_t>(k.canonicalIndex)];
    for (int n : seen)
        if (n != 1)
            return false;
    return kKeyTable.size == kPriceValueCount;
}
// Checked at compile time: every index is claimed by exactly one key and the table is full, so a
// run with a wrong first index stops the build.
static_assert(EveryIndexOnce(), "each value of the table has exactly one key");

// At most capacity - 1 characters (UTF-8 code points), as a fixed read buffer would keep.
std::string_view Clip(std::string_view value, std::size_t capacity) {
    // E.g. a capacity of 4 keeps at most three code points; counting is by code point, so a
    // multi-byte character is never cut in half.
    return text::FirstCodePoints(value, capacity - 1);
}

void WriteValues(const PriceTable& table, IniFile& file) {
    for (const PriceFileKey& k : PriceFileKeys()) {
        const double value = table.Value(k.canonicalIndex);
        // NaN and infinities are written as 0, so the saved file holds only finite numbers.
        file.Set(k.section, k.key, FormatG(std::isfinite(value) ? value : 0.0));
    }
}

// A binary file, a history file or an empty file holds none of these sections: loading it
// would turn every price into 0.
bool HasAnyPriceSection(const IniFile& file) {
    // One known section is enough for the file to count as a price file.
    for (const PriceFileKey& k : PriceFileKeys())
        if (file.HasSection(k.section))
            return true;
    return false;
}

} // namespace

std::span<const PriceFileKey> PriceFileKeys() {
    return kKeyTable.keys;
}

PriceLoadStatus PriceTable::LoadFrom(const std::filesystem::path& path) {
    const IniFile file = IniFile::Load(path);
    // A missing file is told apart from one that exists but cannot be read; PriceLoadMessage gives
    // no text for the missing case.
    if (file.LoadStatus() == ReadStatus::Missing)
        return PriceLoadStatus::NotFound;
    if (file.LoadStatus() != ReadStatus::Ok)
        return PriceLoadStatus::Unreadable;
    // Checked before any SetValue, so on NotAPriceFile, as on the two failures above, the table
    // keeps its current prices.
    if (!HasAnyPriceSection(file))
        return PriceLoadStatus::NotAPriceFile;
    for (const PriceFileKey& k : PriceFileKeys()) {
        const std::string text = file.Get(k.section, k.key);
        // Every key is read and stored, so one loaded file replaces all values at once; the text
        // is clipped as a fixed buffer would clip it, then parsed by ParseFiniteNumber.
        SetValue(k.canonicalIndex, ParseFiniteNumber(Clip(text, kPriceValueCapacity)));
    }
    return PriceLoadStatus::Loaded;
}

WriteStatus PriceTable::SaveTo(const std::filesystem::path& path) const {
    // Starts from the file as it stands rather than an empty one, overwrites every price key, and
    // writes it back with a single SaveAs.
    IniFile file = IniFile::Load(path);
    WriteValues(*this, file);
    return file.SaveAs(path);
}

std::string PriceLoadMessage(PriceLoadStatus status, const std::filesystem::path& path) {
    switch (status) {
    // NotFound returns empty like Loaded, so a missing file produces no message.
    case PriceLoadStatus::Loaded:
    case PriceLoadStatus::NotFound:
        return {};
    case PriceLoadStatus::Unreadable:
        return "无法读取单价文件: " + path.string();
    case PriceLoadStatus::NotAPriceFile:
        return "不是单价文件, 单价未改变: " + path.string();
    }
    return {};
}

PriceLoadStatus PriceTable::LoadProfile(std::string_view profileName,
                                        const std::filesystem::path& dataRoot) {
    // The path comes from ProfilePriceFile; loading then follows the same rules as LoadFrom.
    const std::filesystem::path path = ProfilePriceFile(dataRoot, profileName);
    return LoadFrom(path);
}

ProfileSaveResult PriceTable::SaveProfile(std::string_view profileName,
                                          const std::filesystem::path& dataRoot) const {
    const std::filesystem::path path = ProfilePriceFile(dataRoot, profileName);
    // The same write as SaveTo, with the clew mark added to the same file before the single
    // SaveAs.
    IniFile file = IniFile::Load(path);
    WriteValues(*this, file);
    const std::string mark = file.Get(kClewSection, kClewKey);
    // Any text other than exactly "1" after clipping counts as a first save, and the mark is then
    // set before writing.
    const bool firstSave = Clip(mark, kClewCapacity) != "1";
    if (firstSave)
        file.Set(kClewSection, kClewKey, "1");
    ProfileSaveResult result;
    result.status = file.SaveAs(path);
    // firstSave is reported only when the write succeeded.
    result.firstSave = firstSave && result.status == WriteStatus::Ok;
    return result;
}

} // namespace varokin::pricing
