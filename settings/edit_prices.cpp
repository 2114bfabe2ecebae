/*
 * Carries out the price settings command in three steps. It checks the group number, lets
 * CPriceSettingsDlg::Edit return an edited price table, and hands that to ApplyConfirmedPrices for
 * replacement and saving.
 */
#include "settings/edit_prices.h"

#include "settings/price_settings_dlg.h"

namespace varokin::settings {

std::optional<PriceSaveOutcome> EditPricesAtGroup(QWidget* parent, int group,
                                                  pricing::PriceTable& table,
                                                  std::string_view profileName, UiScript script,
                                                  const std::filesystem::path& dataRoot) {
    // An out-of-range group returns before any dialog is opened.
    if (group < 1 || group > kGroupCount)
        return std::nullopt;
    const std::optional<pricing::PriceTable> edited =
        CPriceSettingsDlg::Edit(parent, table, group, script);
    // nullopt from the dialog means the operator cancelled, so nothing is applied.
    if (!edited)
        return std::nullopt;
    return ApplyConfirmedPrices(table, *edited, profileName, script, dataRoot);
}

} // namespace varokin::settings
