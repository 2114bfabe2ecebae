// The calculator window's price settings command in one call.
#pragma once

#include "platform/folders.h"
#include "platform/script.h"
#include "pricing/price_table.h"
#include "settings/price_settings_command.h"

#include <filesystem>
#include <optional>
#include <string_view>

class QWidget;

namespace varokin::settings {

// After a double-click on grid button 102-108: opens the price settings modally at the
// button's group on a copy of table; when the operator confirms, the edited values replace
// table and are saved to the profile's price file (ApplyConfirmedPrices, with its first-save
// notice). nullopt when he cancels, and for any other button (nothing is opened). Locking the
// prices again is the caller's business.
std::optional<PriceSaveOutcome>
EditPricesForButton(QWidget* parent, int button, pricing::PriceTable& table,
                    std::string_view profileName, UiScript script,
                    const std::filesystem::path& dataRoot = DataRoot());

} // namespace varokin::settings
