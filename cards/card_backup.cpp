/*
 * Writes, lists, prunes and restores dated backups of a card book in one folder. MakeBackup picks
 * a free stamped name, writes the book, then prunes. FindBackups is the one place that recognises
 * backup names, so files that ParseBackupName rejects are neither listed nor deleted. Age is
 * judged from the stamp and sequence in the name, never from file times.
 */
#include "cards/card_backup.h"

#include "cards/card_xml_reader.h"
#include "cards/card_xml_writer.h"
#include "platform/atomic_file.h"

#include <algorithm>
#include <ctime>
#include <optional>
#include <system_error>

namespace varokin::cards {
namespace {

constexpr std::string_view kPrefix = "cards-";
constexpr std::string_view kExtension = ".nc";

// What a backup file name says: date, time and the same-second sequence number.
struct BackupKey {
    std::string date; // YYYYMMDD
    std::string time; // HHMMSS
    unsigned sequence = 1;

    // The fixed-width digit strings compare in the same order as the numbers they hold, so plain
    // string comparison orders dates and times. The sequence is compared as a number, so -10 is
    // newer than -9.
    bool NewerThan(const BackupKey& other) const {
        if (date != other.date)
            return date > other.date;
        if (time != other.time)
            return time > other.time;
        return sequence > other.sequence;
    }
};

bool Digits(std::string_view s, size_t count) {
    return s.size() == count &&
           std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// "cards-YYYYMMDD-HHMMSS.nc" or "cards-YYYYMMDD-HHMMSS-N.nc".
std::optional<BackupKey> ParseBackupName(std::string_view name) {
    if (!name.starts_with(kPrefix) || !name.ends_with(kExtension))
        return std::nullopt;
    name.remove_prefix(kPrefix.size());
    name.remove_suffix(kExtension.size());
    // With the prefix and extension stripped, the first 15 characters are YYYYMMDD-HHMMSS, and
    // anything after them must be the sequence suffix.
    if (name.size() < 15 || name[8] != '-')
        return std::nullopt;
    BackupKey key;
    key.date = std::string(name.substr(0, 8));
    key.time = std::string(name.substr(9, 6));
    if (!Digits(key.date, 8) || !Digits(key.time, 6))
        return std::nullopt;
    std::string_view rest = name.substr(15);
    if (!rest.empty()) {
        // The suffix is "-" plus one to five digits, at most 99999 as MakeBackup produces. "-1"
        // and "-01" are rejected, because the first file of a second carries no suffix.
        if (rest.size() < 2 || rest[0] != '-' || rest.size() > 6 ||
            !Digits(rest.substr(1), rest.size() - 1))
            return std::nullopt;
        key.sequence = static_cast<unsigned>(std::stoul(std::string(rest.substr(1))));
        if (key.sequence < 2)
            return std::nullopt;
    }
    return key;
}

std::string Label(const BackupKey& key) {
    return key.date.substr(0, 4) + "-" + key.date.substr(4, 2) + "-" + key.date.substr(6, 2) + " " +
           key.time.substr(0, 2) + ":" + key.time.substr(2, 2) + ":" + key.time.substr(4, 2);
}

struct Found {
    std::filesystem::path path;
    BackupKey key;
};

std::vector<Found> FindBackups(const std::filesystem::path& folder) {
    std::vector<Found> found;
    std::error_code ec;
    // A missing or unreadable folder, or an error while iterating, ends the scan with whatever was
    // found so far. Entries whose type cannot be read are skipped.
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end;
         it.increment(ec)) {
        if (!it->is_regular_file(ec))
            continue;
        if (auto key = ParseBackupName(it->path().filename().string()))
            found.push_back({it->path(), std::move(*key)});
    }
    std::sort(found.begin(), found.end(),
              [](const Found& a, const Found& b) { return a.key.NewerThan(b.key); });
    return found;
}

std::string Stamp(std::chrono::system_clock::time_point now) {
    const std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

} // namespace

std::filesystem::path BackupFolder(const std::filesystem::path& dataRoot, UiScript script) {
    return dataRoot / (script == UiScript::Traditional ? "backup-tf" : "backup");
}

BackupOutcome MakeBackup(const CardBook& book, const std::filesystem::path& folder,
                         std::chrono::system_clock::time_point now) {
    BackupOutcome outcome;
    const std::string stamp = Stamp(now);
    std::filesystem::path path;
    std::error_code ec;
    // Within one second the names run stamp.nc, then -2, -3 and on. The loop stops on the first
    // free name, on a failed exists (reported through ec), or at 99999, and keeps that name.
    for (unsigned sequence = 1;; ++sequence) {
        std::string name = std::string(kPrefix) + stamp;
        if (sequence > 1)
            name += "-" + std::to_string(sequence);
        path = folder / (name + std::string(kExtension));
        if (!std::filesystem::exists(path, ec) || sequence >= 99999)
            break;
    }
    if (WriteCardFile(book, path, CardXmlUse::Store) != CardFileStatus::Ok) {
        outcome.status = CardFileStatus::CannotWrite;
        return outcome;
    }
    outcome.path = path;
    // Keep the new backup and the newest others up to the limit.
    size_t kept = 1;
    for (const Found& old : FindBackups(folder)) {
        if (old.path == path)
            continue;
        if (kept < kBackupsKept)
            ++kept;
        else
            std::filesystem::remove(old.path, ec);
    }
    return outcome;
}

std::vector<BackupEntry> ListBackups(const std::filesystem::path& folder) {
    std::vector<BackupEntry> entries;
    for (Found& found : FindBackups(folder))
        entries.push_back({std::move(found.path), Label(found.key)});
    return entries;
}

CardFileStatus RestoreBackup(CardBook& book, const std::filesystem::path& backupFile) {
    CardBook restored(book.Script());
    const CardFileStatus status = ReadCardFile(restored, backupFile);
    if (status == CardFileStatus::Ok)
        book = std::move(restored);
    return status;
}

} // namespace varokin::cards
