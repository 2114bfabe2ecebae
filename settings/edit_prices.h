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

// The price settings command (a double-click on grid buttons 102-108, which the calculator maps
// to its group): opens the price settings modally at group 1-17 on a copy of table; when the
// operator confirms, the edited values replace table and are saved to the profile's price file
// (ApplyConfirmedPrices, with its first-save notice). nullopt when he cancels, and for a group
// outside 1-17 (nothing is opened). Locking the prices again is the caller's business.
std::optional<PriceSaveOutcome>
EditPricesAtGroup(QWidget* parent, int group, pricing::PriceTable& table,
                  std::string_view profileName, UiScript script,
                  const std::filesystem::path& dataRoot = DataRoot());

} // namespace varokin::settings
