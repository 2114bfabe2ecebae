// How the calculator window uses the price settings: which group a double-clicked price button
// opens, the result the dialog hands back, and storing a confirmed table in the profile's price
// file. No Qt here.
#pragma once

#include "platform/folders.h"
#include "platform/script.h"
#include "pricing/price_table.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace varokin::settings {

// The number of the message by which the dialog reports its result to the calculator window
// before it closes (CPriceSettingsDlg::Finished carries it).
inline constexpr int kPriceSettingsResultMessage = 1131;

// The dialog's result: the edited table when confirmed, nothing when cancelled.
struct PriceSettingsResult {
    int message = kPriceSettingsResultMessage;
    bool confirmed = false;
    std::optional<pricing::PriceTable> table; // set exactly when confirmed
};

// What storing a confirmed table did.
enum class PriceSaveOutcome {
    Saved,          // written to the profile's price file
    SavedFirstTime, // written, and the first-save notice "单价设置成功!" was shown
    Failed,         // the file could not be written: a message said why; the table is updated
};

// Takes a confirmed table into table (the prices of the next job) and saves it to the
// profile's price file under dataRoot. The first save into that file shows "单价设置成功!"
// (information icon); a failed write shows "单价保存失败" with the reason (exclamation icon).
// Every text through ToUiScript.
PriceSaveOutcome ApplyConfirmedPrices(pricing::PriceTable& table,
                                      const pricing::PriceTable& confirmed,
                                      std::string_view profileName, UiScript script,
                                      const std::filesystem::path& dataRoot = DataRoot());

} // namespace varokin::settings
